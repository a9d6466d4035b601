#pragma once

#include "engine/GameFinderInterface.h"
#include "shell/AppWindow.h"

#include <QPointer>
#include <QString>

class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QToolButton;

// The home window: one game at a time, its name in a header and its rules,
// statistics and winnable deals on three tabs; a pop-up chooses the game and
// Play starts a random deal of it. In the Window menu it is the fixed item
// "Game Finder", checked while the window is active.
class GameFinderWindow : public AppWindow, public GameFinderInterface
{
    Q_OBJECT

public:
    GameFinderWindow();

    // Selects page `tab`: 0 "Rules", 1 "Statistics", 2 "Winnable Deals".
    void SetTab(int tab) override;
    int CurrentTab() const;
    // Shows `name` as the game shown; an empty name changes nothing.
    void SelectGame(const QString& name) override;
    QString SelectedGame() const override { return mSelectedGame; }
    // The statistics list comes with the Statistics tab.
    void SetStatistics() override {}
    // Makes `name` the game shown.
    void SetGameInfo(const QString& name);

    // The game shown.
    QString mSelectedGame;
    // The Window menu's fixed item "Game Finder".
    QAction* mWindowMenuItem = nullptr;

protected:
    QAction* WindowMenuEntry() const override { return mWindowMenuItem; }
    void Event_Close() override;
    void Event_EnableMenuItems() override;

private:
    void CreateControls();
    void Event_Open();
    void AddMenuHandlers();
    void GamesListPopupMenu_Open();
    void PlayButton_Action();
    void HelpButton_Action();

    bool _WindowMinimize_Action();
    bool _ViewStatistics_Action();
    bool _HelpGameRules_Action();

    QTabWidget* mGameFinderTabPanel = nullptr;
    QTextEdit* mRulesEditField = nullptr;
    QListWidget* mStatisticsListBox = nullptr;
    QTextEdit* mWinnableDealsEditField = nullptr;
    QPushButton* mPlayWinnableButton = nullptr;
    QPushButton* mSyncButton = nullptr;
    QPushButton* mStatisticsResetButton = nullptr;
    QLabel* mGameNameStaticText = nullptr;
    QLabel* mCanvas1 = nullptr;
    QComboBox* mGamesListPopupMenu = nullptr;
    QPushButton* mPlayButton = nullptr;
};

// The open Game Finder, or nullptr.
extern QPointer<GameFinderWindow> gGameFinderWindow;
