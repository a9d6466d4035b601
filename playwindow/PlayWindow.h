#pragma once

#include "engine/PlayWindowInterface.h"
#include "shell/AppWindow.h"

#include <QPointer>
#include <QString>
#include <memory>

class QLabel;
class QTextEdit;
class TableClass;
class WindowMenuItem;

// The play window: the play table with a status line below it. It is built
// hidden and first shown when its first game starts; its Window-menu entry
// carries the same text as its title.
class PlayWindow : public AppWindow, public PlayWindowInterface
{
    Q_OBJECT

public:
    PlayWindow();
    ~PlayWindow() override;

    // Sets the window's title and its Window-menu entry to `text`.
    void SetTitle(const QString& text) override;

    // The status line's parts; each gets its label in front.
    void SetMovesText(const QString& text) override;
    void SetScoreText(const QString& text) override;
    void SetTimerText(const QString& text) override;
    void SetStockText(const QString& text) override;
    void ClearStockText() override;
    void SetStackText(const QString& text) override;
    void ResetStatusText() override;

    // The toolbar's buttons come with the toolbar; until then there is nothing
    // to enable.
    void EnableUndoButton() override {}
    void DisableUndoButton() override {}
    void SetAutoPlayButtonEnabled(bool) override {}

    void SetRulesText(const QString& text) override;
    bool ModalDialogIsShowing() const override { return mModalDialogIsShowing; }
    void SetModalDialogIsShowing(bool showing) override { mModalDialogIsShowing = showing; }
    void Show() override { BringToFront(); }

    TableClass* Table() const { return mTable; }

    std::unique_ptr<WindowMenuItem> mWindowMenuItem;
    bool mModalDialogIsShowing = false;
    QString mScoreText;
    QString mTimerText;
    QString mStockText;
    QString mMovesText;
    QString mStackText;
    QString mStatusString;

protected:
    QAction* WindowMenuEntry() const override;
    void Event_Close() override;
    void Event_EnableMenuItems() override;

private:
    void CreateControls();
    void Event_Open();
    void AddMenuHandlers();

    bool _WindowMinimize_Action();
    bool _ViewStatistics_Action();

    TableClass* mTable = nullptr;
    QTextEdit* mRulesPaddedEditField = nullptr;
    QLabel* mStatusBarBgCanvas = nullptr;
    QLabel* mStatusText = nullptr;
};

// The open play window, or nullptr.
extern QPointer<PlayWindow> gPlayWindow;
