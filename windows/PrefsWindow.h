#pragma once

#include "shell/AppWindow.h"

#include <QPointer>

class ColorWell;
class ProgrammableCheckboxClass;
class ProgrammableRadioButtonClass;
class QComboBox;
class QPainter;
class QWidget;

// The preferences window: ten of the user preferences in four groups (game,
// status bar, table colour, card back). There is no OK or Cancel: each change
// is written through gPrefs at once and shown straight away on the open
// table, status line and score. It has no frame of its own to remember (it
// always opens centred at its design size) and no Window-menu entry. There is
// at most one, kept in gPrefsWindow.
class PrefsWindow : public AppWindow
{
    Q_OBJECT

public:
    // The three basic table colours of the radio buttons.
    static constexpr int kBasicGreen = 0x26400D;
    static constexpr int kBasicRed = 0x591212;
    static constexpr int kBasicBlue = 0x13214D;

    // Builds the window and fills its controls from gPrefs, writing nothing.
    PrefsWindow();
    ~PrefsWindow() override;

    // The card-back code that a click at `x` in the chooser picks: the four
    // backs share the chooser's width, each up to the left edge of the next
    // one's frame.
    static int CardbackCodeAt(int x);

protected:
    void Event_Close() override;
    // Draws the chooser: the four small backs, and the highlight frame round
    // the stored one.
    void DrawCardbackSelectCanvas(QPainter& g);

private:
    void CreateControls();
    void Event_Open();

    void BackgroundColorWell_Change(int color);
    void GreenRadioButton_Action();
    void RedRadioButton_Action();
    void BlueRadioButton_Action();
    void CustomRadioButton_Action();
    void CardbackSelectCanvas_MouseDown(int x, int y);
    void ShowScoreCheckBox_Action();
    void ShowTimerCheckBox_Action();
    void ShowScorePopupMenu_Change();
    void ShowMovesCheckBox_Action();
    void SaveGamesPopupMenu_Change();
    void ShowGameLoadedMessageCheckBox_Action();
    void UseClickLockCheckBox_Action();
    void ConfirmNewGameCheckBox_Action();

    // Stores `color` and paints the open table with it.
    void ChooseBackgroundColor(int color);

    ColorWell* mBackgroundColorWell = nullptr;
    ProgrammableRadioButtonClass* mGreenRadioButton = nullptr;
    ProgrammableRadioButtonClass* mRedRadioButton = nullptr;
    ProgrammableRadioButtonClass* mBlueRadioButton = nullptr;
    ProgrammableRadioButtonClass* mCustomRadioButton = nullptr;
    QWidget* mCardbackSelectCanvas = nullptr;
    ProgrammableCheckboxClass* mShowScoreCheckBox = nullptr;
    ProgrammableCheckboxClass* mShowTimerCheckBox = nullptr;
    QComboBox* mShowScorePopupMenu = nullptr;
    ProgrammableCheckboxClass* mShowMovesCheckBox = nullptr;
    QComboBox* mSaveGamesPopupMenu = nullptr;
    ProgrammableCheckboxClass* mShowGameLoadedMessageCheckBox = nullptr;
    ProgrammableCheckboxClass* mUseClickLockCheckBox = nullptr;
    ProgrammableCheckboxClass* mConfirmNewGameCheckBox = nullptr;
};

// The open preferences window, or nullptr.
extern QPointer<PrefsWindow> gPrefsWindow;
