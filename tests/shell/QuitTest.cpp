#include "AppFixture.h"
#include "CapturedErrorOutput.h"
#include "CardFixtures.h"
#include "ScriptedDialogs.h"
#include "StoreFixture.h"
#include "TestRegistry.h"
#include "cards/CardClass.h"
#include "cards/CardCodes.h"
#include "cards/StackClass.h"
#include "engine/GameClass.h"
#include "engine/TableClass.h"
#include "finder/GameFinderWindow.h"
#include "playwindow/PlayWindow.h"
#include "shell/App.h"
#include "shell/Globals.h"
#include "shell/MainMenuBar.h"
#include "store/GlobalPrefsClass.h"
#include "store/PrefKeys.h"
#include "store/PrefsDatabaseClass.h"
#include "windows/HelpWindow.h"
#include "windows/PrefsWindow.h"
#include "windows/QuickStartWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

Q_DECLARE_METATYPE(MessageDialog::Button)

namespace {

// What the event loop returns when the test, not the program, ended it.
constexpr int kStillRunning = 42;

// The close box of the window's frame: the window system asks the window to
// close, as on a click there or a WM_DELETE_WINDOW message. True when the
// window took the request.
bool CloseBox(QWidget* window)
{
    return QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(
        window->windowHandle());
}

bool Activate(QWidget* window)
{
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

const QString kCloseQuestion = QStringLiteral("Do you want to save Free Cell before closing?");
const QString kSaveFailed = QStringLiteral("Free Cell could not be saved.");
const QString kLossFailed = QStringLiteral("Free Cell could not be recorded as lost.");

// The store's wait for another program's lock in these tests: short, so that
// a wait too many shows without making the tests slow.
constexpr int kBusyWait = 1000;
// Under two waits, with room for the rest of a quit on a busy machine.
constexpr int kOneWaitAtMost = kBusyWait * 9 / 5;

} // namespace

// Quitting the real application with a game in progress on the play window,
// beside the Game Finder and the other windows.
class QuitTest : public QObject, protected AppFixture
{
    Q_OBJECT

    // Starts the application and plays Free Cell from the Game Finder, with
    // one recorded action: a game in progress.
    GameClass* StartWithAGameInProgress()
    {
        if (!mApp->Event_Open())
            return nullptr;
        gGameFinderWindow->SelectGame(QStringLiteral("Free Cell"));
        gGameFinderWindow->findChild<QPushButton*>(QStringLiteral("PlayButton"))->click();
        if (!gTable || !gTable->mCurrentGame)
            return nullptr;
        GameClass* game = gTable->mCurrentGame.get();
        game->Start();
        game->UndoSave();
        return game;
    }

    // Makes every insert into the store's `tables` fail as a full disk would.
    static bool FailInserts(const QStringList& tables)
    {
        RawDb db(PrefsDatabaseClass::DefaultPath());
        for (const QString& table : tables) {
            if (!FailInsertsInto(db, table, QStringLiteral("database or disk is full")))
                return false;
        }
        return true;
    }

    // Plays Spider from the Game Finder (the Free Cell game is saved) and
    // moves the cards of one column onto another: the stock may not be dealt.
    void PlaySpiderWithAnEmptyColumn()
    {
        gGameFinderWindow->SelectGame(QStringLiteral("Spider"));
        gGameFinderWindow->findChild<QPushButton*>(QStringLiteral("PlayButton"))->click();
        gTable->mCurrentGame->Start();
        std::vector<StackClass*> columns;
        for (const auto& stack : gTable->mStacks) {
            const int cards = stack->GetNumCards(Face::Any);
            if (cards == 5 || cards == 6)
                columns.push_back(stack.get());
        }
        QCOMPARE(columns.size(), size_t(10));
        while (CardClass* card = columns[0]->mTopCard)
            gTable->MoveCardToStackAnimated(card, columns[1], Face::Up);
    }

    // Shows the dialog of the row the way a player would meet it: from the
    // command or move whose handler shows it.
    void ShowTableDialog(const QString& row)
    {
        if (row == QLatin1String("restart question")) {
            gTable->GameRestart();
        } else if (row == QLatin1String("win notice")) {
            gTable->mCurrentGame->mWon = true;
            gTable->ShowWin();
        } else if (row == QLatin1String("empty column message")) {
            StackClass* stock = nullptr;
            for (const auto& stack : gTable->mStacks) {
                if (stack->GetNumCards(Face::Any) == 50)
                    stock = stack.get();
            }
            QVERIFY(stock);
            const int x = stock->mPosX + 1;
            const int y = stock->mPosY + 1;
            const QPointer<TableClass> table = gTable;
            QVERIFY(table->Event_MouseDown(x, y, false));
            if (table)
                table->Event_MouseUp(x, y, false);
        } else if (row == QLatin1String("loaded notice")) {
            // Another game type saves Free Cell; playing it again loads it.
            auto* play = gGameFinderWindow->findChild<QPushButton*>(QStringLiteral("PlayButton"));
            gGameFinderWindow->SelectGame(QStringLiteral("Spider"));
            play->click();
            gGameFinderWindow->SelectGame(QStringLiteral("Free Cell"));
            play->click();
        } else {
            gPlayWindow->close();
        }
    }

    // Asks for the question or message of the play window the way a player
    // would: a command chosen in the play window or the Game Finder, or
    // another game played from the Game Finder.
    static void AskTheQuestion(const QString& way)
    {
        MainMenuBar& bar = MainMenuBar::Instance();
        const auto choose = [&bar](QWidget* window, const char* item) {
            QVERIFY(Activate(window));
            QVERIFY(bar.Choose(QString::fromLatin1(item)));
        };
        if (way == QLatin1String("close window")) {
            choose(gPlayWindow, "GameCloseWindow");
        } else if (way == QLatin1String("quit") || way == QLatin1String("save failure")) {
            choose(gPlayWindow, "FileQuit");
        } else if (way == QLatin1String("quit from the game finder")) {
            choose(gGameFinderWindow, "FileQuit");
        } else if (way == QLatin1String("new game")) {
            choose(gPlayWindow, "GameNew");
        } else {
            gGameFinderWindow->SelectGame(QStringLiteral("Spider"));
            gGameFinderWindow->findChild<QPushButton*>(QStringLiteral("PlayButton"))->click();
        }
    }

    // Once `other` has let go of the store after a quit: nothing in the file
    // is damaged, and the next start opens it with everything it held.
    void CheckStoreWholeAfterTheLock(RawDb& other)
    {
        QVERIFY(other.Exec(QStringLiteral("ROLLBACK")));
        QCOMPARE(other.Value(QStringLiteral("PRAGMA integrity_check")), QVariant("ok"));
        const int shown = int(mDialogs->mShown.size());
        PrefsDatabaseClass next;
        QVERIFY(next.IsOpen());
        QCOMPARE(PrefsDatabaseClass::PrefToText(next.GetPref(PrefKeys::RanOnce)),
                 QStringLiteral("Yes"));
        QCOMPARE(int(mDialogs->mShown.size()), shown);
    }

private slots:
    void init() { SetUpApp(); }

    void cleanup() { TearDownApp(); }

    // The play window's question is the only way a quit is refused. It is
    // asked before any other window closes, so a Cancel leaves every window
    // open as it was.
    void aCancelledQuitLeavesEveryWindowOpen()
    {
        GameClass* game = StartWithAGameInProgress();
        QVERIFY(game);
        Globals::ShowHelpWindow();
        Globals::ShowPrefsWindow();
        QuickStartWindow::Shared()->BringToFront();
        const QList<QPointer<QWidget>> windows = {gGameFinderWindow.data(), gHelpWindow.data(),
                                                  gPrefsWindow.data(), QuickStartWindow::Shared(),
                                                  gPlayWindow.data()};
        gPrefs->SetSaveGames(2);
        mDialogs->Answer(MessageDialog::Button::Cancel);

        QVERIFY(!mApp->RequestQuit());

        QCOMPARE(mDialogs->Messages(),
                 QStringList{"Do you want to save Free Cell before closing?"});
        for (const QPointer<QWidget>& window : windows) {
            QVERIFY(window);
            QVERIFY2(window->isVisible(), window->metaObject()->className());
        }
        QVERIFY(gGameFinderWindow && gHelpWindow && gPrefsWindow && gPlayWindow);
        QCOMPARE(gTable->mCurrentGame.get(), game);
        QVERIFY(!AppWindow::IsQuitting());

        // The quit asked again goes through and keeps the game.
        mDialogs->Answer(MessageDialog::Button::Action);
        QVERIFY(mApp->RequestQuit());
        QVERIFY(!gGameFinderWindow && !gHelpWindow && !gPrefsWindow && !gPlayWindow);
        QVERIFY(HasSavedGame(PrefsDatabaseClass::DefaultPath(), QStringLiteral("Free Cell")));
    }

    // A termination signal or the end of the session: nobody answers, so
    // nothing asks. The game is saved under "Always" and "Ask me", recorded
    // as lost under "Never", and every window closes.
    void quitWithoutQuestionsSettlesByTheMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("saved");
        QTest::newRow("always") << 0 << true;
        QTest::newRow("never") << 1 << false;
        QTest::newRow("ask me") << 2 << true;
    }

    void quitWithoutQuestionsSettlesByTheMode()
    {
        QFETCH(int, mode);
        QFETCH(bool, saved);
        QVERIFY(StartWithAGameInProgress());
        Globals::ShowHelpWindow();
        gPrefs->SetSaveGames(mode);

        mApp->QuitWithoutQuestions();

        QVERIFY(mDialogs->mShown.isEmpty());
        QVERIFY(!gGameFinderWindow && !gHelpWindow && !gPlayWindow);
        QCOMPARE(HasSavedGame(PrefsDatabaseClass::DefaultPath(), QStringLiteral("Free Cell")),
                 saved);
        QCOMPARE(gPrefsDatabase->GetStats(QStringLiteral("Free Cell")).mTotal, saved ? 0 : 1);
    }

    // A game played only by right-clicks is a game in progress like any
    // other: closing its window, a new game of its type and a quit without
    // questions settle it. Here the right-click sends the ace of clubs, on
    // top of the fifth column of this deal, to a foundation.
    void aRightClickMoveMakesAGameInProgress_data()
    {
        QTest::addColumn<QString>("leaving");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<int>("losses");
        // Every dialog is answered with its action button: Save, Play.
        QTest::newRow("close, ask me")
            << "close" << 2 << "Do you want to save Klondike Deal 1 before closing?" << true << 0;
        QTest::newRow("close, always") << "close" << 0 << QString() << true << 0;
        QTest::newRow("close, never") << "close" << 1 << QString() << false << 1;
        QTest::newRow("new game of its type")
            << "new game" << 2 << "Are you sure you want to play a new game of Klondike Deal 1?"
            << false << 1;
        QTest::newRow("quit without questions")
            << "quit without questions" << 2 << QString() << true << 0;
    }

    void aRightClickMoveMakesAGameInProgress()
    {
        QFETCH(QString, leaving);
        QFETCH(int, mode);
        QFETCH(QString, dialog);
        QFETCH(bool, saved);
        QFETCH(int, losses);
        const QString name = QStringLiteral("Klondike Deal 1");
        QVERIFY(mApp->Event_Open());
        Globals::ShowPlayWindow();
        gTable->NewGame(name, 41050583);
        gPrefs->SetSaveGames(mode);
        const CardClass* ace = gTable->GetStackFromID(8)->mTopCard;
        QVERIFY(ace && ace->mRank == 1 && ace->mSuit == Suit::Clubs);

        QTest::mouseClick(gTable, Qt::RightButton, {}, QPoint(ace->mPosX + 5, ace->mPosY + 5));
        const GameClass* game = gTable->mCurrentGame.get();
        QVERIFY(ace->GetStack() && ace->GetStack()->mStackID < 4);
        QCOMPARE(game->mMoves->GetMoves(), 1);
        QCOMPARE(game->mScore->GetScore(), -49);

        if (leaving == QLatin1String("close"))
            QVERIFY(gPlayWindow->close());
        else if (leaving == QLatin1String("new game"))
            gTable->NewGame(name, 0);
        else
            mApp->QuitWithoutQuestions();

        QCOMPARE(mDialogs->Messages(), dialog.isEmpty() ? QStringList() : QStringList{dialog});
        QCOMPARE(HasSavedGame(PrefsDatabaseClass::DefaultPath(), name), saved);
        QCOMPARE(gPrefsDatabase->GetStats(name).mTotal, losses);
    }

    // The signal comes while the close question of a quit waits for its
    // answer: the question goes as if cancelled, and once the quit that
    // asked it has returned, the game is saved without a second question and
    // everything closes.
    void aSignalDuringTheCloseQuestionEndsTheQuestion()
    {
        QVERIFY(StartWithAGameInProgress());
        gPrefs->SetSaveGames(2);
        int asked = 0;
        MessageDialog::SetHandler([&](const MessageDialog&, QWidget*) {
            ++asked;
            mApp->QuitWithoutQuestions();
            // Still up: the quit waits for this question's handler.
            [&] { QVERIFY(gPlayWindow && gGameFinderWindow); }();
            return MessageDialog::Button::Cancel;
        });
        const bool quit = mApp->RequestQuit();
        mDialogs = std::make_unique<ScriptedDialogs>();

        QVERIFY(!quit);
        QCOMPARE(asked, 1);
        QTRY_VERIFY(!gPlayWindow);
        QVERIFY(!gGameFinderWindow);
        QVERIFY(mDialogs->mShown.isEmpty());
        QVERIFY(HasSavedGame(PrefsDatabaseClass::DefaultPath(), QStringLiteral("Free Cell")));
    }

    // A save that fails with nobody to tell: the failure goes to the error
    // output, no dialog waits, and the program still ends.
    void aFailedSaveWithoutQuestionsGoesToTheErrorOutput()
    {
        QVERIFY(StartWithAGameInProgress());
        gPrefs->SetSaveGames(0);
        QVERIFY(FailInserts({QStringLiteral("SaveGame")}));

        CapturedErrorOutput errors;
        mApp->QuitWithoutQuestions();
        const QString written = errors.Take();

        QVERIFY(mDialogs->mShown.isEmpty());
        QVERIFY(!gPlayWindow && !gGameFinderWindow);
        QVERIFY2(written.startsWith(QStringLiteral("Deckhaven: Free Cell could not be saved.")) &&
                     written.contains(QStringLiteral("database or disk is full")),
                 qPrintable(written));
    }

    // A dialog of the table shows, and the handler that showed it still runs
    // on the table's stacks: a quit from the Game Finder (which stays usable)
    // or a close of the play window now is refused with a beep and asks
    // nothing, so there are never two questions at once and nothing is torn
    // down under the handler. Once the dialog and its handler are done, the
    // game goes on, and a quit goes through.
    void aQuitWhileATableDialogShowsIsRefused_data()
    {
        QTest::addColumn<QString>("dialog");
        // The window's own close question is asked inside its close, where
        // Qt takes a second close of it for the one under way.
        QTest::addColumn<bool>("closeAgain");
        QTest::newRow("restart question") << "Restart this game from the beginning?" << true;
        QTest::newRow("win notice") << "You won Free Cell!" << true;
        QTest::newRow("empty column message") << "Empty tableau spaces must be filled before "
                                                 "cards can be dealt from the stock."
                                              << true;
        QTest::newRow("loaded notice") << "Loaded a saved game of Free Cell." << true;
        QTest::newRow("close question") << "Do you want to save Free Cell before closing?" << false;
    }

    void aQuitWhileATableDialogShowsIsRefused()
    {
        QFETCH(QString, dialog);
        QFETCH(bool, closeAgain);
        QVERIFY(StartWithAGameInProgress());
        gPrefs->SetSaveGames(dialog.startsWith(QLatin1String("Do you")) ? 2 : 0);
        const QString row = QString::fromLatin1(QTest::currentDataTag());
        if (row == QLatin1String("empty column message")) {
            PlaySpiderWithAnEmptyColumn();
            QVERIFY(gTable->mCurrentGame);
        }

        QStringList others;
        int refusedQuits = 0;
        int refusedCloses = 0;
        bool windowsWhole = false;
        MessageDialog::SetHandler([&](const MessageDialog& shown, QWidget*) {
            if (shown.mMessage != dialog) {
                others << shown.mMessage;
                return MessageDialog::Button::Action;
            }
            refusedQuits += !mApp->RequestQuit();
            if (closeAgain)
                refusedCloses += gPlayWindow && !gPlayWindow->close();
            windowsWhole = gPlayWindow && gGameFinderWindow && gTable && !gTable->mStacks.empty();
            // The close question is cancelled: the game goes on.
            return row == QLatin1String("close question") ? MessageDialog::Button::Cancel
                                                          : MessageDialog::Button::Action;
        });
        const int beeps = mSystem->mBeeps;
        ShowTableDialog(row);
        mDialogs = std::make_unique<ScriptedDialogs>();

        QCOMPARE(others, QStringList());
        QCOMPARE(refusedQuits, 1);
        QCOMPARE(refusedCloses, closeAgain ? 1 : 0);
        QCOMPARE(mSystem->mBeeps, beeps + (closeAgain ? 2 : 1));
        QVERIFY(windowsWhole);
        QVERIFY(gPlayWindow && gPlayWindow->isVisible() && gGameFinderWindow);
        QVERIFY(!gPlayWindow->ModalDialogIsShowing());
        QVERIFY(gTable->mCurrentGame && !gTable->mStacks.empty());
        QVERIFY(!AppWindow::IsQuitting());

        gPrefs->SetSaveGames(0);
        QVERIFY(mApp->RequestQuit());
        QVERIFY(!gPlayWindow && !gGameFinderWindow);
        QVERIFY(mDialogs->mShown.isEmpty());
    }

    // The same dialogs when a signal or the end of the session asks for the
    // quit: nobody will answer, so nothing is refused; the quit waits until
    // the dialog's handler has returned, then keeps the game (here saved)
    // and closes everything.
    void aSignalWhileATableDialogShowsWaitsForItsHandler_data()
    {
        aQuitWhileATableDialogShowsIsRefused_data();
    }

    void aSignalWhileATableDialogShowsWaitsForItsHandler()
    {
        QFETCH(QString, dialog);
        QVERIFY(StartWithAGameInProgress());
        gPrefs->SetSaveGames(dialog.startsWith(QLatin1String("Do you")) ? 2 : 0);
        const QString row = QString::fromLatin1(QTest::currentDataTag());
        if (row == QLatin1String("empty column message"))
            PlaySpiderWithAnEmptyColumn();

        QStringList others;
        QString game;
        bool inProgress = false;
        bool windowsWhole = false;
        MessageDialog::SetHandler([&](const MessageDialog& shown, QWidget*) {
            if (shown.mMessage != dialog) {
                others << shown.mMessage;
                return MessageDialog::Button::Action;
            }
            mApp->QuitWithoutQuestions();
            windowsWhole = gPlayWindow && gGameFinderWindow && gTable && !gTable->mStacks.empty();
            game = gTable->mCurrentGame->mName;
            inProgress = gTable->mCurrentGame->mStarted && !gTable->mCurrentGame->mWon;
            // As when the quit closes the dialog.
            return shown.mCancelVisible ? MessageDialog::Button::Cancel
                                        : MessageDialog::Button::Action;
        });
        ShowTableDialog(row);
        mDialogs = std::make_unique<ScriptedDialogs>();

        QVERIFY(windowsWhole);
        QTRY_VERIFY(!gPlayWindow);
        QVERIFY(!gGameFinderWindow);
        QCOMPARE(others, QStringList());
        QVERIFY(mDialogs->mShown.isEmpty());
        QCOMPARE(HasSavedGame(PrefsDatabaseClass::DefaultPath(), game), inProgress);
        QCOMPARE(inProgress, row != QLatin1String("win notice"));
    }

    // While a question or message of the play window waits for its answer,
    // whatever asked it (a close, a quit from either window, a failing save,
    // a new game), every further close of the window is refused alike, with
    // a beep: its close box, Close Window and another quit. The window keeps
    // its native window, no second question is asked, and the answer then
    // decides as it always does.
    void aCloseWhileAQuestionShowsIsRefused_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("question");
        QTest::addColumn<MessageDialog::Button>("answer");
        QTest::addColumn<bool>("windowStays");
        QTest::addColumn<bool>("finderStays");
        QTest::addColumn<QString>("outcome");
        using B = MessageDialog::Button;
        const QString closing = QStringLiteral("Do you want to save Free Cell before closing?");
        for (const char* way : {"close window", "quit", "quit from the game finder"}) {
            const bool quit = QByteArray(way) != "close window";
            QTest::addRow("%s, save", way)
                << way << closing << B::Action << false << !quit << "saved";
            QTest::addRow("%s, lose", way)
                << way << closing << B::Alternate << false << !quit << "lost";
            QTest::addRow("%s, cancel", way)
                << way << closing << B::Cancel << true << true << "going on";
        }
        const QString failure = QStringLiteral("Free Cell could not be saved.");
        QTest::newRow("save failure, give up")
            << "save failure" << failure << B::Action << false << false << "lost";
        QTest::newRow("save failure, cancel")
            << "save failure" << failure << B::Cancel << true << true << "going on";
        const QString again =
            QStringLiteral("Are you sure you want to play a new game of Free Cell?");
        QTest::newRow("new game, play")
            << "new game" << again << B::Action << true << true << "lost";
        QTest::newRow("new game, cancel")
            << "new game" << again << B::Cancel << true << true << "going on";
        const QString other =
            QStringLiteral("Do you want to save Free Cell before starting a different game?");
        QTest::newRow("another game, save")
            << "another game" << other << B::Action << true << true << "saved";
        QTest::newRow("another game, don't save")
            << "another game" << other << B::Alternate << true << true << "lost";
        QTest::newRow("another game, cancel")
            << "another game" << other << B::Cancel << true << true << "going on";
    }

    void aCloseWhileAQuestionShowsIsRefused()
    {
        QFETCH(QString, way);
        QFETCH(QString, question);
        QFETCH(MessageDialog::Button, answer);
        QFETCH(bool, windowStays);
        QFETCH(bool, finderStays);
        QFETCH(QString, outcome);
        QVERIFY(StartWithAGameInProgress());
        // The guide of the first run takes the front when it comes.
        QTRY_VERIFY(QApplication::quitOnLastWindowClosed());
        gPrefs->SetSaveGames(way == QLatin1String("save failure") ? 0 : 2);
        if (way == QLatin1String("save failure"))
            QVERIFY(FailInserts({QStringLiteral("SaveGame")}));

        QStringList asked;
        bool closeBoxTaken = true;
        bool quitAgain = true;
        int refusals = 0;
        bool windowWhole = false;
        MessageDialog::SetHandler([&](const MessageDialog& shown, QWidget*) {
            asked << shown.mMessage;
            const QPointer<PlayWindow> window = gPlayWindow.data();
            const int beeps = mSystem->mBeeps;
            closeBoxTaken = CloseBox(window);
            if (window && window->isVisible() && Activate(window))
                MainMenuBar::Instance().Choose(QStringLiteral("GameCloseWindow"));
            quitAgain = mApp->RequestQuit();
            refusals = mSystem->mBeeps - beeps;
            windowWhole = window && window->isVisible() && window->windowHandle()->handle() &&
                          gTable && !gTable->mStacks.empty();
            return answer;
        });
        AskTheQuestion(way);
        mDialogs = std::make_unique<ScriptedDialogs>();

        QCOMPARE(asked, QStringList{question});
        QVERIFY(!closeBoxTaken);
        QVERIFY(!quitAgain);
        QCOMPARE(refusals, 3);
        QVERIFY(windowWhole);

        QCOMPARE(bool(gPlayWindow), windowStays);
        if (windowStays)
            QVERIFY(gPlayWindow->isVisible() && !gPlayWindow->ModalDialogIsShowing());
        QCOMPARE(bool(gGameFinderWindow), finderStays);
        const bool saved =
            HasSavedGame(PrefsDatabaseClass::DefaultPath(), QStringLiteral("Free Cell"));
        const bool lost = gPrefsDatabase->GetStats(QStringLiteral("Free Cell")).mTotal == 1;
        // A game dealt in its place has not been started.
        const bool goingOn = gTable && gTable->mCurrentGame && gTable->mCurrentGame->mStarted;
        QCOMPARE(saved, outcome == QLatin1String("saved"));
        QCOMPARE(lost, outcome == QLatin1String("lost"));
        QCOMPARE(goingOn, outcome == QLatin1String("going on"));
    }

    // With every other window closed the play window is the last one: a
    // close box taken while its close question shows would end the program
    // through the automatic quit, losing the game. Refused, the program runs
    // on and the game with it.
    void aRefusedCloseOfTheLastWindowDoesNotEndTheProgram()
    {
        GameClass* game = StartWithAGameInProgress();
        QVERIFY(game);
        QTRY_VERIFY(QApplication::quitOnLastWindowClosed());
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window != gPlayWindow && window->isVisible())
                QVERIFY(window->close());
        }
        QVERIFY(!gGameFinderWindow);
        gPrefs->SetSaveGames(2);
        bool closeBoxTaken = true;
        MessageDialog::SetHandler([&](const MessageDialog&, QWidget*) {
            closeBoxTaken = CloseBox(gPlayWindow);
            return MessageDialog::Button::Cancel;
        });

        // Qt's automatic quit acts only inside the application's event loop.
        QTimer::singleShot(0, this, [this] {
            AskTheQuestion(QStringLiteral("close window"));
            QTimer::singleShot(100, this, [] { QCoreApplication::exit(kStillRunning); });
        });
        const int ended = QCoreApplication::exec();
        mDialogs = std::make_unique<ScriptedDialogs>();

        QVERIFY(!closeBoxTaken);
        QCOMPARE(ended, kStillRunning);
        QVERIFY(gPlayWindow && gPlayWindow->isVisible());
        QCOMPARE(gTable->mCurrentGame.get(), game);
    }

    // Another program holds the store (an open exclusive transaction) when
    // the player quits or closes the play window: the close waits for the
    // lock once, not once per write, and tells it once, in the message about
    // the game when there is one. Cancel goes back to play, where a write
    // waits for the lock again; a quit that goes through leaves the store
    // whole for the next start.
    void aLockedStoreIsWaitedForOnce_data()
    {
        using B = MessageDialog::Button;
        QTest::addColumn<bool>("play");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("quit");
        QTest::addColumn<QList<B>>("answers");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("closes");
        QTest::newRow("quit, always, Cancel")
            << true << 0 << true << QList<B>{B::Cancel} << QStringList{kSaveFailed} << false;
        QTest::newRow("quit, always, Give Up") << true << 0 << true << QList<B>{B::Action}
                                               << QStringList{kSaveFailed, kLossFailed} << true;
        QTest::newRow("quit, ask me, Cancel")
            << true << 2 << true << QList<B>{B::Cancel} << QStringList{kCloseQuestion} << false;
        QTest::newRow("quit, ask me, Save, Give Up")
            << true << 2 << true << QList<B>{B::Action, B::Action}
            << QStringList{kCloseQuestion, kSaveFailed, kLossFailed} << true;
        QTest::newRow("quit, ask me, Lose") << true << 2 << true << QList<B>{B::Alternate}
                                            << QStringList{kCloseQuestion, kLossFailed} << true;
        QTest::newRow("quit, never")
            << true << 1 << true << QList<B>{} << QStringList{kLossFailed} << true;
        QTest::newRow("quit, no game")
            << false << 0 << true << QList<B>{}
            << QStringList{"Database Error 5: database is locked"} << true;
        QTest::newRow("close, always, Give Up") << true << 0 << false << QList<B>{B::Action}
                                                << QStringList{kSaveFailed, kLossFailed} << true;
        QTest::newRow("close, ask me, Save, Cancel")
            << true << 2 << false << QList<B>{B::Action, B::Cancel}
            << QStringList{kCloseQuestion, kSaveFailed} << false;
    }

    void aLockedStoreIsWaitedForOnce()
    {
        QFETCH(bool, play);
        QFETCH(int, mode);
        QFETCH(bool, quit);
        QFETCH(QList<MessageDialog::Button>, answers);
        QFETCH(QStringList, messages);
        QFETCH(bool, closes);
        QVERIFY(play ? StartWithAGameInProgress() != nullptr : mApp->Event_Open());
        gPrefs->SetSaveGames(mode);
        gPrefsDatabase->SetBusyTimeout(kBusyWait);
        for (const MessageDialog::Button answer : answers)
            mDialogs->Answer(answer);
        {
            RawDb other(PrefsDatabaseClass::DefaultPath());
            QVERIFY(other.Exec(QStringLiteral("BEGIN EXCLUSIVE")));

            QElapsedTimer clock;
            clock.start();
            const bool closed = quit ? mApp->RequestQuit() : gPlayWindow->close();
            // With the preferences and the compaction that end every run.
            if (quit && closed)
                mApp->Shutdown();
            const qint64 elapsed = clock.elapsed();

            QCOMPARE(closed, closes);
            QCOMPARE(mDialogs->Messages(), messages);
            for (const MessageDialog& shown : mDialogs->mShown) {
                if (shown.mMessage != kCloseQuestion)
                    QVERIFY2((shown.mMessage + shown.mExplanation)
                                 .contains(QStringLiteral("Database Error 5: database is locked")),
                             qPrintable(shown.mExplanation));
            }
            QVERIFY2(elapsed < kOneWaitAtMost, qPrintable(QString::number(elapsed)));
            QCOMPARE(!gPlayWindow, closes);
            if (quit && closed) {
                CheckStoreWholeAfterTheLock(other);
                return;
            }

            // Back in play: a write waits for the lock as before.
            QVERIFY(!AppWindow::IsQuitting());
            clock.restart();
            gPrefsDatabase->SetPref(QStringLiteral("Probe"), 1);
            QVERIFY2(clock.elapsed() >= kBusyWait * 9 / 10,
                     qPrintable(QString::number(clock.elapsed())));
        }
    }

    // The store refuses every insert, as a full disk would: when the game is
    // given up (or lost by the mode or the answer) and the loss cannot be
    // recorded either, the player is told so with the store's message, once,
    // and the window closes as asked.
    void aLossThatCannotBeRecordedIsTold_data()
    {
        using B = MessageDialog::Button;
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("quit");
        QTest::addColumn<QList<B>>("answers");
        QTest::addColumn<QStringList>("messages");
        for (const bool quit : {false, true}) {
            const QString how = quit ? QStringLiteral("quit, ") : QStringLiteral("close, ");
            QTest::newRow(qPrintable(how + "always, Give Up"))
                << 0 << quit << QList<B>{B::Action} << QStringList{kSaveFailed, kLossFailed};
            QTest::newRow(qPrintable(how + "ask me, Save, Give Up"))
                << 2 << quit << QList<B>{B::Action, B::Action}
                << QStringList{kCloseQuestion, kSaveFailed, kLossFailed};
            QTest::newRow(qPrintable(how + "ask me, Lose"))
                << 2 << quit << QList<B>{B::Alternate} << QStringList{kCloseQuestion, kLossFailed};
            QTest::newRow(qPrintable(how + "never"))
                << 1 << quit << QList<B>{} << QStringList{kLossFailed};
        }
    }

    void aLossThatCannotBeRecordedIsTold()
    {
        QFETCH(int, mode);
        QFETCH(bool, quit);
        QFETCH(QList<MessageDialog::Button>, answers);
        QFETCH(QStringList, messages);
        QVERIFY(StartWithAGameInProgress());
        gPrefs->SetSaveGames(mode);
        QVERIFY(FailInserts({QStringLiteral("SaveGame"), QStringLiteral("Stats"),
                             QStringLiteral("CardSizes"), QStringLiteral("Prefs")}));
        for (const MessageDialog::Button answer : answers)
            mDialogs->Answer(answer);

        QVERIFY(quit ? mApp->RequestQuit() : gPlayWindow->close());

        QCOMPARE(mDialogs->Messages(), messages);
        const MessageDialog& told = mDialogs->mShown.last();
        QCOMPARE(told.mIcon, MessageDialog::Icon::Caution);
        QVERIFY2(told.mExplanation.startsWith(
                     QStringLiteral("Database Error 19: database or disk is full")),
                 qPrintable(told.mExplanation));
        QVERIFY(!gPlayWindow);
        QCOMPARE(gPrefsDatabase->GetStats(QStringLiteral("Free Cell")).mTotal, 0);
    }
};

DECKHAVEN_TEST(QuitTest)
#include "QuitTest.moc"
