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
#include <QTest>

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
};

DECKHAVEN_TEST(QuitTest)
#include "QuitTest.moc"
