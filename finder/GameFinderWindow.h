#pragma once

#include "engine/GameFinderInterface.h"
#include "shell/AppWindow.h"

#include <QList>
#include <QPointer>
#include <QString>

class QAction;
class QComboBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QToolButton;
class StatisticsListBox;

// The home window: one game at a time, its name in a header and its rules,
// statistics and winnable deals on three tabs. The pop-up below the tabs
// chooses the game; Play starts a random deal of the game shown and Play
// Winnable one of its open winnable deals. In the Window menu it is the fixed
// item "Game Finder", checked while the window is active.
class GameFinderWindow : public AppWindow, public GameFinderInterface
{
    Q_OBJECT

public:
    GameFinderWindow();

    // Selects tab 0 "Rules", 1 "Statistics" or 2 "Winnable Deals"; any other
    // index is ignored.
    void SetTab(int index) override;
    int CurrentTab() const;
    // Shows `name`; an empty name changes nothing. The pop-up keeps its row.
    void SelectGame(const QString& name) override;
    QString SelectedGame() const override { return mSelectedGame; }
    // Makes `name` the game shown: header, rules, statistics, winnable deals.
    void SetGameInfo(const QString& name);
    // Rebuilds the statistics list from the store.
    void SetStatistics() override;
    // Rewrites the winnable-deal text from the store's counts and enables Play
    // Winnable exactly while an open deal remains.
    void SetWinnableDeals();

    // The Window menu's fixed item "Game Finder".
    QAction* mWindowMenuItem = nullptr;
    // The game shown; set only by SetGameInfo.
    QString mSelectedGame;

protected:
    QAction* WindowMenuEntry() const override { return mWindowMenuItem; }
    void Event_Close() override;
    void Event_EnableMenuItems() override;
    // Return and Enter press Play, the window's default button.
    void keyPressEvent(QKeyEvent* event) override;

    // Opens the play window and starts a deal there (0 asks for a random one).
    virtual void StartNewGame(const QString& name, int deal);
    // Opens the help window on a topic of its "How to Play" list.
    virtual void ShowHelpTopic(const QString& topic);

private:
    void CreateControls();
    void ShowControlsOfTab(int index);
    void Event_Open();
    void AddMenuHandlers();
    void GamesListPopupMenu_Open();
    void GamesListPopupMenu_Change(int row);

    void StatisticsResetButton_Action();
    void PlayWinnableButton_Action();
    void SyncButton_Action();
    void PlayButton_Action();

    bool _WindowMinimize_Action();
    bool _ViewStatistics_Action();
    bool _HelpGameRules_Action();

    void AddStatToListBox(const QString& label, const QString& value);
    void AddHeaderToListBox(const QString& header);

    QTabWidget* mGameFinderTabPanel = nullptr;
    QTextEdit* mRulesEditField = nullptr;
    StatisticsListBox* mStatisticsListBox = nullptr;
    QPushButton* mStatisticsResetButton = nullptr;
    QTextEdit* mWinnableDealsEditField = nullptr;
    QPushButton* mPlayWinnableButton = nullptr;
    QPushButton* mSyncButton = nullptr;
    QToolButton* mWinnableDealsHelpButton = nullptr;
    QToolButton* mRulesHelpButton = nullptr;
    QToolButton* mStatisticsHelpButton = nullptr;
    QLabel* mGameNameStaticText = nullptr;
    QLabel* mCanvas1 = nullptr;
    QComboBox* mGamesListPopupMenu = nullptr;
    QPushButton* mPlayButton = nullptr;
    // The controls that stand on each tab, shown only while it is selected.
    QList<QWidget*> mTabControls[3];
};

// The open Game Finder, or nullptr.
extern QPointer<GameFinderWindow> gGameFinderWindow;
