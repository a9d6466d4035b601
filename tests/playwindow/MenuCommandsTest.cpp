/*
 * Checks the play window's menu commands, chosen through MainMenuBar, against the fixture's
 * RecordingPlayWindow, whose recorded new games, dialogs and beeps show what a command did.
 * enabling sets up state (a game, an undo step, a win, a click-lock cycle, the minimised flag),
 * runs one UpdateEnabling pass and reads each item's enabled state. theMouseHeldGuard chooses each
 * of the twelve play-window items with the mouse button flagged as held and expects exactly one
 * beep and no effect. The remaining tests each choose one command and check its effect on the
 * table, the preferences, the Game Finder or the window.
 */
#include "PlayWindowFixture.h"
#include "TestRegistry.h"
#include "engine/GameClass.h"
#include "engine/ShellInterface.h"
#include "engine/TableClass.h"
#include "finder/GameFinderWindow.h"
#include "playwindow/PaddedEditField.h"
#include "playwindow/PlayGameNumberWindow.h"
#include "playwindow/RulesSidebarTimerClass.h"
#include "playwindow/ToolButton.h"
#include "shell/MainMenuBar.h"
#include "shell/WindowMenuItem.h"
#include "store/PrefsDatabaseClass.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The items that a click-lock cycle turns off.
const QStringList kClickLockItems = {"GameNew",
                                     "GameRestart",
                                     "GameCloseWindow",
                                     "ApplePreferences",
                                     "EditUndo",
                                     "EditAutoPlay",
                                     "ViewStatistics",
                                     "ViewSmallCards",
                                     "ViewMediumCards",
                                     "ViewLargeCards",
                                     "OnlineVisitDeckhaven",
                                     "OnlineCheckforUpdate",
                                     "OnlineGetUpgradeNotices",
                                     "OnlineTellFriends",
                                     "WindowMinimize",
                                     "WindowBringAlltoFront",
                                     "WindowResetAlltoDefaultPositions",
                                     "WindowGameFinder",
                                     "HelpDeckhavenHelp",
                                     "HelpGameRules",
                                     "HelpQuickStartGuide",
                                     "HelpContactQuorvane",
                                     "AppleAboutDeckhaven"};

// theMouseHeldGuard_data makes one data row for each item in this list.
const QStringList kPlayWindowItems = {"WindowMinimize",  "EditUndo",        "GameNew",
                                      "GameRestart",     "HelpGameRules",   "ViewStatistics",
                                      "ViewSmallCards",  "ViewMediumCards", "ViewLargeCards",
                                      "GameCloseWindow", "EditAutoPlay",    "GamePlayGameNumber"};

// A game that counts its auto plays.
class AutoPlayCounter : public GameClass
{
public:
    // Counting calls instead of moving cards shows that the menu command reached the game.
    void AutoPlay() override { ++mAutoPlays; }
    int mAutoPlays = 0;
};

bool Choose(const QString& item)
{
    // The result says whether the menu bar took the command. theMouseHeldGuard expects true even
    // for a command that is refused with a beep.
    return MainMenuBar::Instance().Choose(item);
}

} // namespace

// The twelve commands of the play window, their enabling and the guard that
// refuses them while the mouse button is held.
class MenuCommandsTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PlayWindowFixture> f;

private slots:
    void init() { f = std::make_unique<PlayWindowFixture>(); }
    void cleanup() { f.reset(); }

    void enabling_data()
    {
        QTest::addColumn<QString>("game");
        QTest::addColumn<bool>("undoStep");
        QTest::addColumn<bool>("won");
        QTest::addColumn<bool>("clickLock");
        QTest::addColumn<bool>("minimised");
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<QStringList>("disabled");

        // No UndoSave has been made, so EditUndo is disabled.
        QTest::newRow("fresh Klondike deal")
            << "Klondike Deal 1" << false << false << false << false
            << QStringList{"GameNew",        "GameRestart",   "EditAutoPlay",
                           "WindowMinimize", "HelpGameRules", "GamePlayGameNumber"}
            << QStringList{"EditUndo"};
        // Unlike the Klondike row, EditAutoPlay is disabled for this game. GameNew is not checked.
        QTest::newRow("fresh Spider deal: no auto play")
            << "Spider" << false << false << false << false
            << QStringList{"GameRestart", "WindowMinimize", "HelpGameRules"}
            << QStringList{"EditUndo", "EditAutoPlay"};
        // A single UndoSave gives one step to undo, which enables EditUndo.
        QTest::newRow("a move to undo") << "Free Cell" << true << false << false << false
                                        << QStringList{"EditUndo", "EditAutoPlay"} << QStringList{};
        // A won game disables GameRestart along with EditUndo and EditAutoPlay.
        QTest::newRow("won game") << "Klondike Deal 3" << false << true << false << false
                                  << QStringList{"GameNew", "WindowMinimize", "HelpGameRules"}
                                  << QStringList{"EditUndo", "EditAutoPlay", "GameRestart"};
        // With no game, GameNew and GameRestart stay enabled. withoutAGameTheGameCommandsDoNothing
        // checks that choosing them then does nothing.
        QTest::newRow("no game") << QString() << false << false << false << false
                                 << QStringList{"GameNew", "GameRestart", "WindowMinimize"}
                                 << QStringList{"EditUndo", "EditAutoPlay"};
        // During the cycle every item in kClickLockItems is off, even with an undo step.
        // GamePlayGameNumber and FileQuit stay on.
        QTest::newRow("click-lock cycle")
            << "Klondike Deal 1" << true << false << true << false
            << QStringList{"GamePlayGameNumber", "FileQuit"} << kClickLockItems;
        // With an undo step but the minimised flag set, EditUndo and EditAutoPlay are off, and so
        // are WindowMinimize and HelpGameRules.
        QTest::newRow("minimised: the automatic states stay")
            << "Klondike Deal 1" << true << false << false << true
            << QStringList{"GameNew", "GameRestart"}
            << QStringList{"EditUndo", "EditAutoPlay", "WindowMinimize", "HelpGameRules"};
    }

    void enabling()
    {
        QFETCH(QString, game);
        QFETCH(bool, undoStep);
        QFETCH(bool, won);
        QFETCH(bool, clickLock);
        QFETCH(bool, minimised);
        QFETCH(QStringList, enabled);
        QFETCH(QStringList, disabled);

        RecordingPlayWindow* window = f->Open();
        // An empty game name leaves the window without a deal.
        if (!game.isEmpty()) {
            GameClass* dealt = f->Deal(game);
            if (undoStep)
                dealt->UndoSave();
            // The win is set directly, so no game is played.
            dealt->mWon = won;
        }
        window->mClickLockCycle = clickLock;
        // The flag alone: the window stays the front window, so that its
        // enabling runs.
        window->mMinimized = minimised;
        // Enabling is worked out in this one pass, after every flag has been set. The checks below
        // only read the result.
        MainMenuBar::Instance().UpdateEnabling();
        for (const QString& item : enabled)
            QVERIFY2(f->Item(item)->isEnabled(), qPrintable(item));
        for (const QString& item : disabled)
            QVERIFY2(!f->Item(item)->isEnabled(), qPrintable(item));
    }

    void theClickLockCycleEnds()
    {
        RecordingPlayWindow* window = f->Open();
        f->Deal(QStringLiteral("Klondike Deal 1"))->UndoSave();
        window->mClickLockCycle = true;
        MainMenuBar::Instance().UpdateEnabling();
        QVERIFY(!f->Item(QStringLiteral("ViewLargeCards"))->isEnabled());
        // A shortcut during the cycle is refused.
        QVERIFY(!Choose(QStringLiteral("ViewSmallCards")));
        QCOMPARE(window->Table()->mCardSize, 3);

        // Once the flag is cleared and enabling runs again, every item that the cycle turned off
        // is on again.
        window->mClickLockCycle = false;
        MainMenuBar::Instance().UpdateEnabling();
        for (const QString& item : kClickLockItems)
            QVERIFY2(f->Item(item)->isEnabled(), qPrintable(item));
    }

    void theMouseHeldGuard_data()
    {
        QTest::addColumn<QString>("item");
        for (const QString& item : kPlayWindowItems)
            QTest::newRow(qPrintable(item)) << item;
    }

    void theMouseHeldGuard()
    {
        QFETCH(QString, item);
        RecordingPlayWindow* window = f->Open();
        GameClass* game = f->Deal(QStringLiteral("Klondike Deal 1"));
        game->UndoSave();
        // The undo step and the running timer let the checks below see whether the command undid
        // anything or stopped the clock.
        game->Start();
        const int size = window->Table()->mCardSize;

        // The fixture's system flag makes the button look held down.
        f->mSystem->mMouseDown = true;
        QVERIFY(Choose(item));
        QCOMPARE(f->mSystem->mBeeps, 1);
        // Events are processed so that any posted effect of the command would have shown up before
        // the checks run.
        QCoreApplication::processEvents();

        QVERIFY(window->mNewGames.isEmpty());
        QVERIFY(f->mDialogs.mShown.isEmpty());
        QVERIFY(!f->Sheet());
        QVERIFY(window->isVisible() && !window->isMinimized() && !window->mMinimized);
        QCOMPARE(window->Table()->mCardSize, size);
        QCOMPARE(game->mUndo.size(), size_t(1));
        QVERIFY(!window->RulesPaddedEditField()->isVisible());
        QVERIFY(!window->RulesSidebarTimer()->isActive());
        QVERIFY(!gGameFinderWindow);
        QVERIFY(game->mTimer->isActive());
    }

    void withoutAGameTheGameCommandsDoNothing()
    {
        RecordingPlayWindow* window = f->Open();
        // The results are ignored, because with no game these commands only have to do nothing.
        for (const char* item :
             {"GameNew", "GameRestart", "ViewStatistics", "EditUndo", "EditAutoPlay"})
            Choose(QString::fromLatin1(item));
        QVERIFY(window->mNewGames.isEmpty());
        QVERIFY(f->mDialogs.mShown.isEmpty());
        QVERIFY(!gGameFinderWindow);

        // The sheet opens, but its Play has no game to start a deal of.
        QVERIFY(Choose(QStringLiteral("GamePlayGameNumber")));
        PlayGameNumberWindow* sheet = f->Sheet();
        QVERIFY(sheet);
        QTest::keyClicks(sheet->GameNumberEditField(), QStringLiteral("42"));
        sheet->PlayPushButton()->click();
        QTRY_VERIFY(!f->Sheet());
        QVERIFY(window->mNewGames.isEmpty());

        // Minimising works even without a game.
        QVERIFY(Choose(QStringLiteral("WindowMinimize")));
        QTRY_VERIFY(window->isMinimized());
        QVERIFY(window->mMinimized);
    }

    void newGameDealsTheSameGameAtRandom()
    {
        RecordingPlayWindow* window = f->Open();
        // The deal is made with game number 77, but the recorded new game has number 0.
        f->Deal(QStringLiteral("Spider Two Suits"), 77);
        QVERIFY(Choose(QStringLiteral("GameNew")));
        QCOMPARE(window->mNewGames, (QList<QPair<QString, int>>{{"Spider Two Suits", 0}}));
    }

    void cardSizes_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("size");
        QTest::newRow("small") << "ViewSmallCards" << 1;
        QTest::newRow("medium") << "ViewMediumCards" << 2;
        QTest::newRow("large") << "ViewLargeCards" << 3;
    }

    void cardSizes()
    {
        QFETCH(QString, item);
        QFETCH(int, size);
        RecordingPlayWindow* window = f->Open();
        // The starting size is always different from the target: size 2 starts at 3, and sizes 1
        // and 3 start at 2.
        f->Deal(QStringLiteral("Free Cell"), 5, size == 2 ? 3 : 2);
        // The preference is set to 0 first, so reading 1, 2 or 3 back shows that the command
        // stored it.
        gPrefsDatabase->SetCardSize(QStringLiteral("Free Cell"), 0);

        QVERIFY(Choose(item));
        QCOMPARE(window->Table()->mCardSize, size);
        QCOMPARE(gPrefsDatabase->GetCardSize(QStringLiteral("Free Cell")), size);
        // Only the chosen size item is checked.
        for (const char* other : {"ViewSmallCards", "ViewMediumCards", "ViewLargeCards"})
            QCOMPARE(f->Item(QString::fromLatin1(other))->isChecked(),
                     QLatin1String(other) == item);
    }

    void undoTakesBackTheLastStep()
    {
        RecordingPlayWindow* window = f->Open();
        GameClass* game = f->Deal(QStringLiteral("Klondike Deal 1"));
        game->UndoSave();
        game->mScore->SetScore(100);
        // After a score and a move, undo has to bring the moves text back to "Moves: 0".
        game->mMoves->AddMove();
        QVERIFY(window->GetToolbarButton(QStringLiteral("UndoToolItem"))->isEnabled());

        QVERIFY(Choose(QStringLiteral("EditUndo")));
        // The current game is read again after undo, because the old pointer is not assumed to
        // still be valid.
        game = window->Table()->mCurrentGame.get();
        QVERIFY(game->mUndo.empty());
        QCOMPARE(window->mMovesText, QStringLiteral("Moves: 0"));
        QVERIFY(!window->GetToolbarButton(QStringLiteral("UndoToolItem"))->isEnabled());
        QCOMPARE(window->windowTitle(), QStringLiteral("Klondike Deal 1 - Deal #1234"));
    }

    void autoPlayAndRestartReachTheGame()
    {
        f->Open();
        auto game = std::make_unique<AutoPlayCounter>();
        AutoPlayCounter* counter = game.get();
        game->mName = QStringLiteral("Klondike Deal 1");
        f->mWindow->Table()->mCurrentGame = std::move(game);
        // Constructor runs after the counter is installed as the table's current game.
        counter->Constructor();

        QVERIFY(Choose(QStringLiteral("EditAutoPlay")));
        QCOMPARE(counter->mAutoPlays, 1);

        // The next dialog is answered with Cancel, so the restart is declined. Only the question
        // it asks is checked.
        f->mDialogs.Answer(MessageDialog::Button::Cancel);
        QVERIFY(Choose(QStringLiteral("GameRestart")));
        QCOMPARE(f->mDialogs.Messages(),
                 QStringList{QStringLiteral("Restart this game from the beginning?")});
    }

    void statisticsShowsTheGameInTheGameFinder_data()
    {
        QTest::addColumn<bool>("finderOpen");
        QTest::newRow("Game Finder closed") << false;
        QTest::newRow("Game Finder open on another game and tab") << true;
    }

    void statisticsShowsTheGameInTheGameFinder()
    {
        QFETCH(bool, finderOpen);
        f->Open();
        f->Deal(QStringLiteral("Spider One Suit"));
        if (finderOpen) {
            // The Game Finder opens on tab 2 with another game selected. The play window is then
            // brought to the front again so that its commands answer.
            gShell->ShowGameFinderWindow(2);
            gGameFinderWindow->SelectGame(QStringLiteral("Free Cell"));
            QVERIFY(f->Activate(f->mWindow));
        }
        QVERIFY(Choose(QStringLiteral("ViewStatistics")));
        QVERIFY(gGameFinderWindow);
        // Statistics switches the Game Finder to tab 1 and selects the current game.
        QCOMPARE(gGameFinderWindow->CurrentTab(), 1);
        QCOMPARE(gGameFinderWindow->SelectedGame(), QStringLiteral("Spider One Suit"));
    }

    void minimizePausesTheClock()
    {
        RecordingPlayWindow* window = f->Open();
        GameClass* game = f->Deal(QStringLiteral("Klondike Deal 1"));
        game->Start();
        QVERIFY(window->mWindowMenuItem->isChecked());

        QVERIFY(Choose(QStringLiteral("WindowMinimize")));
        QVERIFY(window->mMinimized);
        // Minimising unchecks the window's entry in the Window menu and stops the game clock.
        QVERIFY(!window->mWindowMenuItem->isChecked());
        QVERIFY(!game->mTimer->isActive());
        QTRY_VERIFY(window->isMinimized());
    }

    void closeWindowCloses()
    {
        RecordingPlayWindow* window = f->Open();
        f->Deal(QStringLiteral("Klondike Deal 1"));
        // The QPointer becomes null once the window has been deleted.
        const QPointer<RecordingPlayWindow> guard = window;
        QVERIFY(Choose(QStringLiteral("GameCloseWindow")));
        QVERIFY(!gPlayWindow && !gTable);
        // Sending the DeferredDelete events carries out the window's pending deletion now, so the
        // guard can be checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!guard);
    }
};

DECKHAVEN_TEST(MenuCommandsTest)
#include "MenuCommandsTest.moc"
