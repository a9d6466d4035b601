#include "CardFixtures.h"
#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "engine/GameClass.h"
#include "engine/TableClass.h"
#include "finder/GameFinderWindow.h"
#include "playwindow/PlayWindow.h"
#include "shell/App.h"
#include "shell/Globals.h"
#include "store/GlobalPrefsClass.h"
#include "store/PrefsDatabaseClass.h"
#include "windows/HelpWindow.h"
#include "windows/PrefsWindow.h"
#include "windows/QuickStartWindow.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryFile>
#include <QTest>

#include <cstdio>
#include <sqlite3.h>
#include <unistd.h>

Q_DECLARE_METATYPE(MessageDialog::Button)

// Quitting the real application with a game in progress on the play window,
// beside the Game Finder and the other windows.
class QuitTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CardPictures> mPictures;
    std::unique_ptr<SteppingSystem> mSystem;
    std::unique_ptr<ScriptedDialogs> mDialogs;
    std::unique_ptr<App> mApp;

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

    // Makes every save fail with `message`, as a full disk would.
    static bool FailInserts(const char* message)
    {
        sqlite3* db = nullptr;
        bool done = sqlite3_open_v2(PrefsDatabaseClass::DefaultPath().toUtf8().constData(), &db,
                                    SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
        const QByteArray sql = QByteArray("CREATE TRIGGER full BEFORE INSERT ON SaveGame BEGIN "
                                          "SELECT RAISE(ABORT, '") +
                               message + "'); END";
        done = done && sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(db);
        return done;
    }

    // Sends the standard error output into a file while it lives.
    class ErrorOutputTo
    {
    public:
        explicit ErrorOutputTo(int file) : mSaved(::dup(STDERR_FILENO))
        {
            std::fflush(stderr);
            ::dup2(file, STDERR_FILENO);
        }
        ~ErrorOutputTo()
        {
            std::fflush(stderr);
            ::dup2(mSaved, STDERR_FILENO);
            ::close(mSaved);
        }
        ErrorOutputTo(const ErrorOutputTo&) = delete;
        ErrorOutputTo& operator=(const ErrorOutputTo&) = delete;

    private:
        int mSaved;
    };

    static bool HasSavedGame(const QString& name)
    {
        QByteArray record;
        QDateTime savedAt;
        int number = 0;
        bool winnable = false;
        return gPrefsDatabase->GetSaveGame(name, record, savedAt, number, winnable);
    }

private slots:
    void init()
    {
        QFile::remove(PrefsDatabaseClass::DefaultPath());
        QFile::remove(App::LockFilePath());
        QApplication::setQuitOnLastWindowClosed(false);
        mPictures = std::make_unique<CardPictures>();
        mSystem = std::make_unique<SteppingSystem>();
        mDialogs = std::make_unique<ScriptedDialogs>();
        mApp = std::make_unique<App>();
    }

    void cleanup()
    {
        mApp->Shutdown();
        mApp.reset();
        QApplication::setQuitOnLastWindowClosed(false);
        mDialogs.reset();
        mSystem.reset();
        mPictures.reset();
    }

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
        QVERIFY(HasSavedGame(QStringLiteral("Free Cell")));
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
        QCOMPARE(HasSavedGame(QStringLiteral("Free Cell")), saved);
        QCOMPARE(gPrefsDatabase->GetStats(QStringLiteral("Free Cell")).mTotal, saved ? 0 : 1);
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
        QVERIFY(HasSavedGame(QStringLiteral("Free Cell")));
    }

    // A save that fails with nobody to tell: the failure goes to the error
    // output, no dialog waits, and the program still ends.
    void aFailedSaveWithoutQuestionsGoesToTheErrorOutput()
    {
        QVERIFY(StartWithAGameInProgress());
        gPrefs->SetSaveGames(0);
        QVERIFY(FailInserts("database or disk is full"));

        QTemporaryFile errors;
        QVERIFY(errors.open());
        {
            const ErrorOutputTo redirect(errors.handle());
            mApp->QuitWithoutQuestions();
        }

        QVERIFY(mDialogs->mShown.isEmpty());
        QVERIFY(!gPlayWindow && !gGameFinderWindow);
        QVERIFY(errors.seek(0));
        const QString written = QString::fromLocal8Bit(errors.readAll());
        QVERIFY2(written.contains(QStringLiteral("Free Cell could not be saved.")) &&
                     written.contains(QStringLiteral("database or disk is full")),
                 qPrintable(written));
    }
};

DECKHAVEN_TEST(QuitTest)
#include "QuitTest.moc"
