/*
 * Tests the play window through a fresh PlayWindowFixture for each test function and data row,
 * made in init and dropped in cleanup, so each gets its own store, scripted dialogs and stepping
 * system. DealGame deals Klondike Deal 1 as deal 8 at card size 2 and sets whether it has started
 * and been won. The data-driven tests combine the save-games modes 0, 1 and 2 with queued
 * MessageDialog answers, then check which dialogs were shown, what the store holds as saved games,
 * stats and card sizes, and the globals gPlayWindow and gTable.
 */
#include "FakeShell.h"
#include "PlayWindowFixture.h"
#include "StoreFixture.h"
#include "TestGlobals.h"
#include "TestRegistry.h"
#include "cards/CardClass.h"
#include "cards/DeckClass.h"
#include "engine/GameClass.h"
#include "engine/TableClass.h"
#include "playwindow/PaddedEditField.h"
#include "playwindow/PlayWindowToolbarClass.h"
#include "playwindow/RulesSidebarTimerClass.h"
#include "shell/App.h"
#include "shell/MainMenuBar.h"
#include "shell/WindowMenuItem.h"
#include "store/GlobalPrefsClass.h"
#include "store/PrefsDatabaseClass.h"

#include <QDateTime>
#include <QLabel>
#include <QMenu>
#include <QTest>

// Declaring the button type lets QTest carry it as a data column in closeRequest_data.
Q_DECLARE_METATYPE(MessageDialog::Button)

namespace {

// True while the action is among the shared menu bar's Window menu actions, which is how the tests
// see the window's entry being added on open and removed on close.
bool InWindowMenu(QAction* entry)
{
    return MainMenuBar::Instance().Menu(QStringLiteral("WindowMenu"))->actions().contains(entry);
}

} // namespace

// The window itself: its design, frame, title and Window-menu entry; the close
// request for a game in progress by each save-games mode and answer; the
// close order; minimising and restoring with the game clock.
class PlayWindowTest : public QObject
{
    Q_OBJECT

private:
    // Recreated by init for each row and reset by cleanup, which closes and deletes leftover
    // windows before the store and app go.
    std::unique_ptr<PlayWindowFixture> f;

    // A dealt Klondike game, started (its first mouse-down) or not, and won
    // or not.
    GameClass* DealGame(bool started, bool won)
    {
        // Card size 2 is the value closeRequest later expects the store to hold for a game that
        // leaves the table.
        GameClass* game = f->Deal(QStringLiteral("Klondike Deal 1"), 8, 2);
        if (started)
            game->Start();
        // The won flag is set directly, without playing; a won game closes without any question.
        game->mWon = won;
        return game;
    }

private slots:
    void init() { f = std::make_unique<PlayWindowFixture>(); }
    void cleanup() { f.reset(); }

    void builtHiddenToTheDesign()
    {
        // Opened hidden, as the shell builds it, so the state before the first show can be
        // checked.
        PlayWindow* window = f->Open(false);
        QVERIFY(!window->isVisible());
        QCOMPARE(gTable, window->Table());
        QCOMPARE(window->windowTitle(), QStringLiteral("Vellorin"));
        QVERIFY(InWindowMenu(window->mWindowMenuItem.get()));
        QVERIFY(window->mWindowMenuItem->text().isEmpty());
        QVERIFY(!window->mMinimized);
        QVERIFY(window->mRulesSidebarTimer && !window->mRulesSidebarTimer->isActive());

        QVERIFY(f->Activate(window));
        // The 780 by 520 content splits into a 490-high table and a 31-high status bar at y 489,
        // which overlaps the table's last row by one pixel; the 260-wide rules drawer fills the
        // table's right part from x 520.
        QCOMPARE(window->ContentSize(), QSize(780, 520));
        QCOMPARE(window->Table()->geometry(), QRect(0, 0, 780, 490));
        QCOMPARE(window->RulesPaddedEditField()->geometry(), QRect(520, 0, 260, 490));
        QCOMPARE(window->StatusText()->parentWidget()->geometry(), QRect(0, 489, 780, 31));
        QCOMPARE(window->StatusText()->geometry().topLeft(), QPoint(20, 9));
        // The table lies over the drawer; the status bar over the table's last row.
        const QObjectList order = window->Content()->children();
        // Later children paint over earlier ones, so this order puts the table above the drawer
        // and the status bar above the table.
        QVERIFY(order.indexOf(window->RulesPaddedEditField()) < order.indexOf(window->Table()));
        QVERIFY(order.indexOf(window->Table()) <
                order.indexOf(window->StatusText()->parentWidget()));

        window->SetTitle(QStringLiteral("Free Cell - Deal #17"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Free Cell - Deal #17"));
        QCOMPARE(window->mWindowMenuItem->text(), QStringLiteral("Free Cell - Deal #17"));
    }

    void theFrameIsStoredAndRestored()
    {
        PlayWindow* window = f->Open();
        // Partly off the screen, and smaller than the design.
        window->SetFrame(QRect(-120, 40, 500, 300));
        // QTRY_COMPARE waits, because the window system applies a new frame through events rather
        // than at once.
        QTRY_COMPARE(window->ContentSize(), QSize(500, 300));
        const QRect frame = window->Frame();
        // Closing stores the frame in the preferences; the next Open reads it back, and the table
        // is the 300-high content less 30 for the status bar.
        window->close();
        QCOMPARE(StoredInteger(QStringLiteral("PlayWindowPosX")), frame.left());
        QCOMPARE(StoredInteger(QStringLiteral("PlayWindowPosY")), frame.top());
        QCOMPARE(StoredInteger(QStringLiteral("PlayWindowWidth")), 500);
        QCOMPARE(StoredInteger(QStringLiteral("PlayWindowHeight")), 300);

        PlayWindow* next = f->Open();
        QTRY_COMPARE(next->Frame(), frame);
        QCOMPARE(next->TableWidth(), 500);
        QCOMPARE(next->Table()->height(), 270);
    }

    void closeRequest_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("started");
        QTest::addColumn<bool>("won");
        QTest::addColumn<MessageDialog::Button>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<int>("saves");
        QTest::addColumn<int>("losses");
        QTest::addColumn<bool>("closed");

        using B = MessageDialog::Button;
        // Mode 0 saves, mode 1 records a loss and mode 2 asks, as the row names say; Action
        // answers Save and Alternate answers Lose.
        QTest::newRow("never started: closes at once")
            << 2 << false << false << B::Action << false << 0 << 0 << true;
        QTest::newRow("won: closes at once")
            << 2 << true << true << B::Action << false << 0 << 0 << true;
        QTest::newRow("always: saves")
            << 0 << true << false << B::Action << false << 1 << 0 << true;
        QTest::newRow("never: records a loss")
            << 1 << true << false << B::Action << false << 0 << 1 << true;
        QTest::newRow("ask, Save") << 2 << true << false << B::Action << true << 1 << 0 << true;
        QTest::newRow("ask, Lose") << 2 << true << false << B::Alternate << true << 0 << 1 << true;
        QTest::newRow("ask, Cancel: stays open")
            << 2 << true << false << B::Cancel << true << 0 << 0 << false;
    }

    void closeRequest()
    {
        QFETCH(int, mode);
        QFETCH(bool, started);
        QFETCH(bool, won);
        QFETCH(MessageDialog::Button, answer);
        QFETCH(bool, asked);
        QFETCH(int, saves);
        QFETCH(int, losses);
        QFETCH(bool, closed);

        // The mode is set before Open so the window's close path reads it.
        gPrefs->SetSaveGames(mode);
        RecordingPlayWindow* window = f->Open();
        const QPointer<RecordingPlayWindow> guard = window;
        DealGame(started, won);
        // Resetting the card size after dealing means any nonzero value found later was stored by
        // the close itself.
        gPrefsDatabase->SetCardSize(QStringLiteral("Klondike Deal 1"), 0);
        // The answer is queued before closing; the scripted dialogs give it to the next question
        // shown.
        f->mDialogs.Answer(answer);

        // close() returns false when Cancel keeps the window, so the result matches the closed
        // column.
        QCOMPARE(window->close(), closed);
        QCOMPARE(f->mDialogs.mShown.size(), asked ? 1 : 0);
        if (asked) {
            const MessageDialog& question = f->mDialogs.mShown.first();
            QCOMPARE(question.mMessage,
                     QStringLiteral("Do you want to save Klondike Deal 1 before closing?"));
            QCOMPARE(question.mExplanation,
                     QStringLiteral("If you don't save, the current game will be lost."));
            QVERIFY(question.mIcon == MessageDialog::Icon::Question);
            QCOMPARE(question.mActionCaption, QStringLiteral("Save"));
            QVERIFY(question.mAlternateVisible && question.mCancelVisible);
            QCOMPARE(question.mAlternateCaption, QStringLiteral("Lose"));
        }
        QCOMPARE(HasSavedGame(f->mDatabasePath, QStringLiteral("Klondike Deal 1")), saves == 1);
        const StatClass stats = gPrefsDatabase->GetStats(QStringLiteral("Klondike Deal 1"));
        QCOMPARE(stats.mTotal, losses);
        QCOMPARE(stats.mWins, 0);
        // The card size is stored for every game in progress that leaves the
        // table; one kept by Cancel has it stored when it leaves.
        QCOMPARE(gPrefsDatabase->GetCardSize(QStringLiteral("Klondike Deal 1")),
                 started && !won && closed ? 2 : 0);
        // gPlayWindow is a guarded pointer, so it reads null once the closed window is gone.
        QCOMPARE(gPlayWindow.isNull(), closed);
        QVERIFY(!window->mModalDialogIsShowing);
        if (!closed) {
            QVERIFY(window->isVisible());
            // A cancelled close must leave the game as it was, still started.
            QVERIFY(window->Table()->mCurrentGame->mStarted);
        }
    }

    void theFlagIsUpWhileTheQuestionShows()
    {
        RecordingPlayWindow* window = f->Open();
        DealGame(true, false);
        std::optional<bool> flagWhileAsking;
        // The handler reads the flag at the moment the question shows and answers Cancel, so the
        // window stays open for the check after.
        MessageDialog::SetHandler([&](const MessageDialog&, QWidget*) {
            flagWhileAsking = gPlayWindow->ModalDialogIsShowing();
            return MessageDialog::Button::Cancel;
        });
        window->close();
        // The test's scripted answers take over again.
        const ScriptedDialogs restore;
        QCOMPARE(flagWhileAsking, std::optional<bool>(true));
        QVERIFY(!window->ModalDialogIsShowing());
    }

    void aCancelStopsTheQuit()
    {
        gPrefs->SetSaveGames(2);
        RecordingPlayWindow* window = f->Open();
        DealGame(true, false);
        f->mDialogs.Answer(MessageDialog::Button::Cancel);
        // Quitting asks the same question as closing; Cancel makes RequestQuit return false and
        // must leave the application not quitting.
        QVERIFY(!f->mApp->RequestQuit());
        QCOMPARE(f->mDialogs.mShown.size(), 1);
        QVERIFY(!AppWindow::IsQuitting());
        QCOMPARE(gPlayWindow.data(), window);
        QVERIFY(window->isVisible());
    }

    // A store that cannot take the save (a full disk): closing or quitting
    // under "Always", or after "Save", never passes silently. The store's
    // message shows every time; Cancel keeps the window and the game, giving
    // the game up records the loss and lets the window close.
    void aFailedSaveIsShownEveryTime_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("quit");
        QTest::newRow("always, close") << 0 << false;
        QTest::newRow("always, quit") << 0 << true;
        QTest::newRow("ask and Save, close") << 2 << false;
        QTest::newRow("ask and Save, quit") << 2 << true;
    }

    void aFailedSaveIsShownEveryTime()
    {
        QFETCH(int, mode);
        QFETCH(bool, quit);
        using B = MessageDialog::Button;
        gPrefs->SetSaveGames(mode);
        RecordingPlayWindow* window = f->Open();
        GameClass* game = DealGame(true, false);
        // From here every insert into the SaveGame table fails with that message, as a full disk
        // would.
        QVERIFY(FailInsertsInto(f->mDatabasePath, QStringLiteral("SaveGame"),
                                QStringLiteral("database or disk is full")));
        const auto request = [&] { return quit ? f->mApp->RequestQuit() : window->close(); };
        const QString question =
            QStringLiteral("Do you want to save Klondike Deal 1 before closing?");
        const QString failure = QStringLiteral("Klondike Deal 1 could not be saved.");

        QStringList expected;
        // Two attempts show the failure is reported each time, not only the first; with mode 2
        // each attempt shows the question first, so the expected list grows by two messages, else
        // by one.
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (mode == 2) {
                f->mDialogs.Answer(B::Action);
                expected << question;
            }
            // Cancel answers the failure message, which keeps the window, the same game object and
            // no recorded loss.
            f->mDialogs.Answer(B::Cancel);
            expected << failure;
            QVERIFY(!request());
            QCOMPARE(f->mDialogs.Messages(), expected);
            QCOMPARE(gPlayWindow.data(), window);
            QVERIFY(window->isVisible());
            QCOMPARE(window->Table()->mCurrentGame.get(), game);
            QVERIFY(game->mStarted && !game->mWon);
            QCOMPARE(gPrefsDatabase->GetStats(QStringLiteral("Klondike Deal 1")).mTotal, 0);
        }
        const MessageDialog& shown = f->mDialogs.mShown.last();
        QCOMPARE(shown.mIcon, MessageDialog::Icon::Caution);
        QVERIFY2(shown.mExplanation.startsWith(
                     QStringLiteral("Database Error 19: database or disk is full")),
                 qPrintable(shown.mExplanation));
        // The failure message offers Give Up and Cancel only, with no alternate button.
        QCOMPARE(shown.mActionCaption, QStringLiteral("Give Up"));
        QVERIFY(shown.mCancelVisible && !shown.mAlternateVisible);

        // Giving the game up.
        if (mode == 2)
            f->mDialogs.Answer(B::Action);
        f->mDialogs.Answer(B::Action);
        // Giving up lets the close or quit go through, records one game in the stats and leaves no
        // saved game.
        QVERIFY(request());
        QVERIFY(!gPlayWindow);
        QCOMPARE(gPrefsDatabase->GetStats(QStringLiteral("Klondike Deal 1")).mTotal, 1);
        QVERIFY(!HasSavedGame(f->mDatabasePath, QStringLiteral("Klondike Deal 1")));
    }

    void aLossRefreshesTheGameFinderOnThatGame_data()
    {
        QTest::addColumn<bool>("finderOpen");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("refreshes");
        // The rows show the finder's selected game is matched without regard to letter case, and
        // only an open finder on that game is refreshed.
        QTest::newRow("showing the game") << true << "Klondike Deal 1" << 1;
        QTest::newRow("showing it in other letters") << true << "klondike deal 1" << 1;
        QTest::newRow("showing another game") << true << "Klondike Deal 3" << 0;
        QTest::newRow("closed") << false << "Klondike Deal 1" << 0;
    }

    void aLossRefreshesTheGameFinderOnThatGame()
    {
        QFETCH(bool, finderOpen);
        QFETCH(QString, shown);
        QFETCH(int, refreshes);
        // Mode 1 records the loss on close without a question, which is what triggers the refresh.
        gPrefs->SetSaveGames(1);
        PlayWindow* window = f->Open();
        DealGame(true, false);
        // The FakeShell gives the window a game finder whose open state and selected game each row
        // sets.
        FakeShell shell;
        shell.mGameFinderOpen = finderOpen;
        shell.mGameFinder.mSelectedGame = shown;
        window->close();
        QCOMPARE(shell.mGameFinder.mStatisticsRefreshes, refreshes);
        QCOMPARE(gPrefsDatabase->GetStats(QStringLiteral("Klondike Deal 1")).mTotal, 1);
    }

    void closingTearsDownInOrder()
    {
        PlayWindow* window = f->Open();
        GameClass* game = DealGame(true, false);
        // Mode 0 saves on close without asking, so close succeeds with no queued answer.
        gPrefs->SetSaveGames(0);
        QAction* entry = window->mWindowMenuItem.get();
        const QPointer<TableClass> table = window->Table();
        QVERIFY(window->close());

        QVERIFY(!gTable && !gPlayWindow);
        // The entry's action outlives the menu, so it can still be looked for after close.
        QVERIFY(!InWindowMenu(entry));
        QVERIFY(!window->mWindowMenuItem && !window->mRulesSidebarTimer);
        // The table goes with the window, later; its stacks are gone already
        // and no card links a stack or another card.
        QVERIFY(table);
        QVERIFY(table->mStacks.empty());
        for (const auto& card : table->mDeck->mDeck)
            QVERIFY(!card->mStack && !card->mNextCard);
        // The clock of the dropped game may still tick until then: no window
        // hears it.
        QVERIFY(!OpenPlayWindow());
        // Firing the dropped game's timer after close must reach no window, since no play window
        // is open.
        game->mTimer->Event_Action();
        // Flushing deferred deletes removes the table, which the guarded pointer then reports as
        // null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!table);
    }

    void minimiseAndRestore_data()
    {
        QTest::addColumn<bool>("started");
        QTest::addColumn<bool>("won");
        QTest::addColumn<bool>("runsAfter");
        QTest::newRow("game in progress: runs again") << true << false << true;
        QTest::newRow("won game: stays stopped") << true << true << false;
        QTest::newRow("game not started: stays stopped") << false << false << false;
    }

    void minimiseAndRestore()
    {
        QFETCH(bool, started);
        QFETCH(bool, won);
        QFETCH(bool, runsAfter);
        // The newer system shows the toolbar afresh on restore; it must end
        // up showing.
        f->mSystem->mVersion = 0x1050;
        PlayWindow* window = f->Open();
        GameClass* game = DealGame(started, false);
        if (won) {
            game->mWon = true;
            // Pausing the timer as a win does means the restore must leave it stopped.
            game->mTimer->Pause();
        }
        QVERIFY(window->mWindowMenuItem->isChecked());

        window->showMinimized();
        // Minimising stops the game clock and unchecks the Window menu entry; QTRY waits because
        // the state arrives through window events.
        QTRY_VERIFY(window->mMinimized);
        QVERIFY(!game->mTimer->isActive());
        QVERIFY(!window->mWindowMenuItem->isChecked());

        window->showNormal();
        QTRY_VERIFY(!window->mMinimized);
        // Only a started, unwon game has its clock running again after restore, and the toolbar
        // must show in every row.
        QCOMPARE(game->mTimer->isActive(), runsAfter);
        QVERIFY(window->PlayWindowToolbar()->isVisible());
    }
};

DECKHAVEN_TEST(PlayWindowTest)
#include "PlayWindowTest.moc"
