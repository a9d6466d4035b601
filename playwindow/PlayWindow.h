#pragma once

#include "shell/AppWindow.h"

#include <QString>
#include <memory>

class QLabel;
class QTextEdit;
class TableClass;
class WindowMenuItem;

// The play window: the play table with a status line below it. It is built
// hidden and first shown when its first game starts; its Window-menu entry
// carries the same text as its title.
class PlayWindow : public AppWindow
{
    Q_OBJECT

public:
    PlayWindow();
    ~PlayWindow() override;

    // Sets the window's title and its Window-menu entry to `text`.
    void SetTitle(const QString& text);

    // The status line's parts; each gets its label in front.
    void SetMovesText(const QString& text);
    void SetScoreText(const QString& text);
    void SetTimerText(const QString& text);
    void SetStockText(const QString& text);
    void ResetStatusText();

    TableClass* Table() const { return mTable; }

    std::unique_ptr<WindowMenuItem> mWindowMenuItem;
    bool mModalDialogIsShowing = false;
    QString mScoreText;
    QString mTimerText;
    QString mStockText;
    QString mMovesText;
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
