#pragma once

#include "engine/PlayWindowInterface.h"
#include "shell/AppWindow.h"

#include <QPointer>
#include <QString>
#include <memory>

class EdgeLockLayout;
class GameClass;
class PaddedEditField;
class PlayWindowToolbarClass;
class QLabel;
class RulesSidebarTimerClass;
class TableClass;
class ToolButton;
class WindowMenuItem;

// The window in which the user plays: the play table, the rules drawer behind
// the table's right edge, the status line along the bottom and the toolbar. It
// serves the game commands of the menu bar while it is the front window.
//
// There is at most one; it is built hidden and first shown when its first game
// starts. Its Window-menu entry carries the same text as its title. Closing it
// settles a game in progress first (save, record a loss, or ask), and a cancel
// keeps it open, which also stops a quit.
class PlayWindow : public AppWindow, public PlayWindowInterface
{
    Q_OBJECT

public:
    PlayWindow();
    ~PlayWindow() override;

    // The window's title and its Window-menu entry.
    void SetTitle(const QString& title) override;

    // The status line. The setters take bare values and add the labels; each
    // recomposes the line only when its part changed.
    void SetMovesText(const QString& text) override;
    void SetScoreText(const QString& text) override;
    void SetTimerText(const QString& text) override;
    void SetStockText(const QString& text) override;
    void ClearStockText() override;
    // The help text of the stack under the pointer; its first "<REDEAL_TEXT>"
    // becomes the current game's number of redeals left.
    void SetStackText(const QString& text) override;
    // Composes the line from the parts the preferences show; the text control
    // is set and repainted only when the line differs from the one shown.
    void ResetStatusText() override;

    // The rules drawer: opens it when hidden, else shuts it (a drawer sliding
    // shut is still showing, so it goes on shutting).
    void ToggleRulesDrawer();
    void ShowRulesDrawer();
    void HideRulesDrawer();
    void SetRulesText(const QString& text) override;

    // The toolbar item of that name (any case), or nullptr.
    ToolButton* GetToolbarButton(const QString& name) const;
    void EnableUndoButton() override;
    void DisableUndoButton() override;
    void SetAutoPlayButtonEnabled(bool enabled) override;
    // Takes every item of that name (any case) off the toolbar.
    void RemoveToolbarItem(const QString& name);

    bool ModalDialogIsShowing() const override { return mModalDialogIsShowing; }
    void SetModalDialogIsShowing(bool showing) override { mModalDialogIsShowing = showing; }
    void Show() override { BringToFront(); }

    // While a dialog of the table (or this window's own question) waits for
    // its answer, the handler that showed it still works on the table: a
    // close or a quit now would ask a second question over it and tear the
    // stacks down under it. Such a request is refused: the dialog comes to
    // the front, with a beep. True when refused. Every way of closing the
    // window comes through here: the window system's close request, Close
    // Window and a quit.
    bool RefuseWhileDialogShows();

    // The next close settles a game in progress without a question, as when
    // the program ends with nobody to answer: saved under "Always" and "Ask
    // me", recorded as lost under "Never"; a failed save goes to the error
    // output. Such a close is never refused.
    void SettleWithoutAsking() { mNobodyToAsk = true; }

    // Starts deal `deal` (0 for a random one) of the game `name` on the table:
    // New Game and the deal-number sheet come through here.
    virtual void TableNewGame(const QString& name, int deal);

    // The controls.
    TableClass* Table() const { return mTable; }
    PaddedEditField* RulesPaddedEditField() const { return mRulesPaddedEditField; }
    PlayWindowToolbarClass* PlayWindowToolbar() const { return mPlayWindowToolbar; }
    QLabel* StatusText() const { return mStatusText; }
    RulesSidebarTimerClass* RulesSidebarTimer() const { return mRulesSidebarTimer.get(); }

    // The widths the drawer's slide works with: the window's (its content
    // area's) and the table's. The table keeps its distance to the window's
    // right edge when the window is resized; a width below 0 leaves the table
    // at 0 wide, keeping the distance it asks for.
    int WindowWidth() const;
    int TableWidth() const;
    void SetTableWidth(int width);

    std::unique_ptr<WindowMenuItem> mWindowMenuItem;
    QString mScoreText;
    QString mTimerText;
    QString mStockText;
    QString mStackText;
    bool mModalDialogIsShowing = false;
    QString mStatusString;
    QString mMovesText;
    std::unique_ptr<RulesSidebarTimerClass> mRulesSidebarTimer;

protected:
    // Where the commands reach the table for what the table offers; tests
    // record them.
    virtual bool TableCheckForClickLockCycle() const;

    QAction* WindowMenuEntry() const override;
    void Event_Minimize() override;
    void Event_Restore() override;
    bool Event_CancelClose(bool quitting) override;
    void Event_Close() override;
    void Event_EnableMenuItems() override;

    QMenu* createPopupMenu() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Sets one labelled part of the status line.
    void SetStatusPart(QString& part, const QString& text);
    void CreateControls();
    void Event_Open();
    void RulesPaddedEditField_Open();
    void PlayWindowToolbar_Open();
    void PlayWindowToolbar_Action(ToolButton* item);
    void AddMenuHandlers();
    void LayOutTable();

    // The table's game, or nullptr.
    GameClass* CurrentGame() const;
    // Started and not won.
    bool GameInProgress() const;

    bool _WindowMinimize_Action();
    bool _EditUndo_Action();
    bool _GameNew_Action();
    bool _GameRestart_Action();
    bool _HelpGameRules_Action();
    bool _ViewStatistics_Action();
    bool _ViewSmallCards_Action();
    bool _ViewMediumCards_Action();
    bool _ViewLargeCards_Action();
    bool _GameCloseWindow_Action();
    bool _EditAutoPlay_Action();
    bool _GamePlayGameNumber_Action();

    PaddedEditField* mRulesPaddedEditField = nullptr;
    QLabel* mStatusBarBgCanvas = nullptr;
    QLabel* mStatusText = nullptr;
    TableClass* mTable = nullptr;
    PlayWindowToolbarClass* mPlayWindowToolbar = nullptr;
    // How far the table's right edge stays from the window's.
    int mTableRightMargin = 0;
    bool mNobodyToAsk = false;
};

// The open play window, or nullptr.
extern QPointer<PlayWindow> gPlayWindow;
