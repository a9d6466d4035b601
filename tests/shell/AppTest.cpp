/*
 * Drives the application's start-up, quit and menu commands against a real App. init removes the
 * database and lock file, points resources at a fresh temporary folder and creates a FakeSystem
 * and ScriptedDialogs before the App; cleanup shuts the App down and resets the globals start-up
 * sets. The helpers open the preference database with sqlite directly, so a test can read or
 * change stored rows apart from the program's own connection. Tests call Event_Open, RequestQuit,
 * Event_Close and Shutdown themselves and check the globals, top-level widgets, dialogs shown, and
 * the URLs and beeps FakeSystem records.
 */
#include "shell/App.h"
#include "FakeSystem.h"
#include "FileOpenWatcher.h"
#include "ScriptedDialogs.h"
#include "ShellFixtures.h"
#include "TestRegistry.h"
#include "finder/GameFinderWindow.h"
#include "platform/Random.h"
#include "platform/ResourceItems.h"
#include "playwindow/PlayWindow.h"
#include "shell/DefaultFrames.h"
#include "shell/Globals.h"
#include "shell/MainMenuBar.h"
#include "store/GlobalPrefsClass.h"
#include "store/PrefsDatabaseClass.h"
#include "windows/AboutDeckhavenWindow.h"
#include "windows/HelpWindow.h"
#include "windows/PrefsWindow.h"
#include "windows/QuickStartWindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLockFile>
#include <QMenu>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

namespace {

// Reads the preference rows of the database file behind the program's back.
QMap<QString, QString> StoredPrefs()
{
    // Opened read-only, so a missing file, or one without a Prefs table, yields an empty map
    // rather than a failure.
    QMap<QString, QString> prefs;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(PrefsDatabaseClass::DefaultPath().toUtf8().constData(), &db,
                        SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT PrefName, PrefValue FROM Prefs", -1, &statement,
                               nullptr) == SQLITE_OK) {
            // Each row becomes an entry keyed by PrefName, its value read as text, so a stored 2
            // comes back as "2"; a NULL value gives an empty string.
            while (sqlite3_step(statement) == SQLITE_ROW)
                prefs.insert(QString::fromUtf8(
                                 reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))),
                             QString::fromUtf8(
                                 reinterpret_cast<const char*>(sqlite3_column_text(statement, 1))));
        }
        // sqlite3_finalize and sqlite3_close both accept null, so cleanup runs whether or not open
        // and prepare succeeded.
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return prefs;
}

// Returns the first column of the statement's first row as an int, or -1 when the file cannot be
// opened, the statement fails or it returns no row.
int Pragma(const char* sql)
{
    int value = -1;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(PrefsDatabaseClass::DefaultPath().toUtf8().constData(), &db,
                        SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            value = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return value;
}

// Runs SQL on the file; a failed QCOMPARE returns from this helper only, so the calling test goes
// on after a failed statement.
void Execute(const char* sql)
{
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open_v2(PrefsDatabaseClass::DefaultPath().toUtf8().constData(), &db,
                             SQLITE_OPEN_READWRITE, nullptr),
             SQLITE_OK);
    QCOMPARE(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// Counts top-level QuickStartWindow widgets, so tests can tell none, one and a duplicate guide
// apart.
int OpenGuides()
{
    int guides = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        guides += qobject_cast<QuickStartWindow*>(widget) != nullptr;
    return guides;
}

// A database from an earlier run, holding `prefs`.
void SeedDatabase(const QList<std::pair<QString, QVariant>>& prefs)
{
    // A ScriptedDialogs exists for the seeding, so dialogs the store shows go to it; the database
    // object is destroyed at return, before the test's Event_Open.
    ScriptedDialogs quiet;
    PrefsDatabaseClass database;
    // Each pair is stored through the program's own store, as an earlier run would have stored it.
    for (const auto& [key, value] : prefs)
        database.SetPref(key, value);
}

} // namespace

class AppTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Each test starts with no database and no lock file, so first-run behaviour is what
        // Event_Open sees unless a test seeds the file.
        QFile::remove(PrefsDatabaseClass::DefaultPath());
        QFile::remove(App::LockFilePath());
        // As main() leaves it until start-up has opened its windows.
        QApplication::setQuitOnLastWindowClosed(false);
        // A fresh, empty resources folder per test, so a picture file one test writes does not
        // reach the next.
        mResources = std::make_unique<QTemporaryDir>();
        ResourceItems::SetResourcesFolder(mResources->path());
        mSystem = std::make_unique<FakeSystem>();
        mDialogs = std::make_unique<ScriptedDialogs>();
        // The App is built last, after the fake system and scripted dialogs are in place.
        mApp = std::make_unique<App>();
    }

    void cleanup()
    {
        // Shutdown comes before the App is destroyed, as after the event loop; the fake system and
        // dialogs go after the App that used them.
        mApp->Shutdown();
        mApp.reset();
        QApplication::setQuitOnLastWindowClosed(false);
        // Start-up sets these globals, and resetting them keeps the processor and bit-depth checks
        // from carrying over.
        gUseOldRenderer = false;
        gBitDepth = 0;
        mDialogs.reset();
        mSystem.reset();
        ResourceItems::SetResourcesFolder(QString());
    }

    void firstRunStoresTheKeysAndShowsTheGuideOverTheFinder()
    {
        QVERIFY(mApp->Event_Open());
        QVERIFY(gRandom && gPrefs && gPrefsDatabase);
        QVERIFY(gBitDepth > 0);
        QVERIFY(mDialogs->mShown.isEmpty());

        const QMap<QString, QString> prefs = StoredPrefs();
        // The first run stores RanOnce as Yes and Klondike Deal 1 as the current game.
        QCOMPARE(prefs.value(QStringLiteral("RanOnce")), QStringLiteral("Yes"));
        QCOMPARE(prefs.value(QStringLiteral("CurrentGame")), QStringLiteral("Klondike Deal 1"));

        QVERIFY(gGameFinderWindow && gGameFinderWindow->isVisible());
        // No frame is stored yet: the window manager places the window.
        QVERIFY(!gGameFinderWindow->testAttribute(Qt::WA_Moved));
        // The guide follows one event-loop turn later, then the automatic quit.
        QCOMPARE(OpenGuides(), 0);
        QVERIFY(!QApplication::quitOnLastWindowClosed());
        // The quit setting stays off until the deferred step; QTRY_VERIFY turns the event loop
        // until it is on, and by then the guide is open.
        QTRY_VERIFY(QApplication::quitOnLastWindowClosed());
        QCOMPARE(OpenGuides(), 1);
        QuickStartWindow* guide = QuickStartWindow::Shared();
        QVERIFY(guide->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(guide));
        QCOMPARE(QApplication::activeWindow(), guide);
        // The first run opens only the finder and the guide.
        QVERIFY(!gPlayWindow && !gHelpWindow && !gPrefsWindow);
        const QList<QAction*> entries = WindowMenuEntries();
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.first()->text(), QStringLiteral("Quick Start Guide"));
        // The guide is the Window menu's only entry, and that entry is checked.
        QVERIFY(entries.first()->isChecked());
    }

    // Quitting in the turn before the guide opens: the guide does not open
    // over a program that is quitting.
    void quitBeforeTheGuideOpensKeepsItClosed()
    {
        QVERIFY(mApp->Event_Open());
        QVERIFY(mApp->RequestQuit());
        // The short wait lets the deferred step run; it must open no guide after RequestQuit has
        // closed the finder.
        QTest::qWait(20);
        QCOMPARE(OpenGuides(), 0);
        QVERIFY(!gGameFinderWindow);
    }

    // Every transaction that writes goes through the rollback journal: the
    // new file's tables and the first run's two preferences go through it
    // together, one wait for the disk instead of three.
    void firstRunWritesTheFileInOneTransaction()
    {
        const QString folder = QFileInfo(PrefsDatabaseClass::DefaultPath()).absolutePath();
        QVERIFY(QDir().mkpath(folder));
        FileOpenWatcher watcher(folder);
        QVERIFY(watcher.IsWatching());
        QVERIFY(mApp->Event_Open());
        const QStringList opened = watcher.Opened();
        // The folder is watched for file opens; one open of the journal file means all the writes
        // went through one transaction.
        QCOMPARE(opened.count(QStringLiteral("org.deckhaven.Deckhaven.prefs-journal")), 1);
        QCOMPARE(StoredPrefs().value(QStringLiteral("RanOnce")), QStringLiteral("Yes"));
    }

    void laterRunLoadsThePreferencesAndOpensOnlyTheFinder()
    {
        // A later run: RanOnce is No, and three preferences differ from the defaults.
        SeedDatabase({{QStringLiteral("RanOnce"), QStringLiteral("No")},
                      {QStringLiteral("CurrentGame"), QStringLiteral("Spider")},
                      {QStringLiteral("ShowScore"), false},
                      {QStringLiteral("CardBack"), 2}});
        QVERIFY(mApp->Event_Open());
        QVERIFY(!gPrefs->GetShowScore());
        QCOMPARE(gPrefs->GetCardBack(), 2);
        // A preference missing from the seed keeps its default, on for ShowTimer.
        QVERIFY(gPrefs->GetShowTimer());
        QVERIFY(gGameFinderWindow && gGameFinderWindow->isVisible());
        // The finder selects the stored current game.
        QCOMPARE(gGameFinderWindow->mSelectedGame, QStringLiteral("Spider"));
        // No guide is deferred, so the quit setting is already on.
        QVERIFY(QApplication::quitOnLastWindowClosed());
        // Nor later.
        QTest::qWait(20);
        QVERIFY(WindowMenuEntries().isEmpty());
        QCOMPARE(OpenGuides(), 0);
        // Start-up rewrote neither stored value.
        QCOMPARE(StoredPrefs().value(QStringLiteral("CurrentGame")), QStringLiteral("Spider"));
        QCOMPARE(StoredPrefs().value(QStringLiteral("RanOnce")), QStringLiteral("No"));
    }

    void startUpPreloadsTheCardPictures()
    {
        QImage face(6, 8, QImage::Format_RGB32);
        face.fill(Qt::red);
        const QString file =
            mResources->filePath(ResourceItems::PictureFileName(QStringLiteral("card10H_80")));
        QVERIFY(face.save(file));
        QVERIFY(mApp->Event_Open());
        // Loaded at start-up: the item keeps its picture after the file is gone.
        QVERIFY(QFile::remove(file));
        QVERIFY(ResourceItems::Picture(QStringLiteral("card10H_80")));
    }

    void oldSystemShowsTheAlertAndQuits_data()
    {
        QTest::addColumn<std::optional<int>>("version");
        QTest::addColumn<bool>("alert");
        // Only the first row's version gets the alert and a failed start; the second row's version
        // and no answer from the system let start-up run.
        QTest::newRow("10.2.8") << std::optional<int>(0x1028) << true;
        QTest::newRow("10.3.0") << std::optional<int>(0x1030) << false;
        QTest::newRow("no answer") << std::optional<int>() << false;
    }

    void oldSystemShowsTheAlertAndQuits()
    {
        QFETCH(std::optional<int>, version);
        QFETCH(bool, alert);
        mSystem->mVersion = version;
        // Event_Open fails exactly when the alert is shown.
        QCOMPARE(mApp->Event_Open(), !alert);
        QCOMPARE(mDialogs->mShown.size(), alert ? 1 : 0);
        if (!alert) {
            QVERIFY(gGameFinderWindow);
            return;
        }
        const MessageDialog& shown = mDialogs->mShown.first();
        QCOMPARE(shown.mMessage, QStringLiteral("Newer Mac OS X version required."));
        QCOMPARE(shown.mExplanation,
                 QStringLiteral("Deckhaven requires Mac OS X 10.3 (Panther) or higher."));
        QCOMPARE(shown.mActionCaption, QStringLiteral("Quit"));
        QVERIFY(!shown.mCancelVisible);
        QCOMPARE(shown.mIcon, MessageDialog::Icon::Question);
        // Quitting from the alert still gives exit code 0.
        QCOMPARE(mApp->ExitCode(), 0);
        // Nothing else of the start-up ran.
        QVERIFY(!gPrefs && !gPrefsDatabase && !gGameFinderWindow);
        QVERIFY(!QFile::exists(PrefsDatabaseClass::DefaultPath()));
    }

    void processorChoosesTheDrawingPath_data()
    {
        QTest::addColumn<std::optional<int>>("processor");
        QTest::addColumn<bool>("oldRenderer");
        // The older processor row selects the old renderer; the newer one and no answer keep the
        // other drawing path.
        QTest::newRow("newer processor") << std::optional<int>(10) << false;
        QTest::newRow("older processor") << std::optional<int>(2) << true;
        QTest::newRow("no answer") << std::optional<int>() << false;
    }

    void processorChoosesTheDrawingPath()
    {
        QFETCH(std::optional<int>, processor);
        QFETCH(bool, oldRenderer);
        mSystem->mProcessor = processor;
        QVERIFY(mApp->Event_Open());
        QCOMPARE(gUseOldRenderer, oldRenderer);
    }

    void unreadableDatabaseEndsTheStartWithAFailureCode()
    {
        QFile file(PrefsDatabaseClass::DefaultPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 4096 bytes of 'x' are not a valid database, so opening the store fails.
        file.write(QByteArray(4096, 'x'));
        file.close();
        QVERIFY(!mApp->Event_Open());
        // The start stops with a nonzero exit code and one error dialog, before the finder opens.
        QVERIFY(mApp->ExitCode() != 0);
        QCOMPARE(mDialogs->mShown.size(), 1);
        QVERIFY(mDialogs->mShown.first().mMessage.startsWith(
            QStringLiteral("Error opening preferences.")));
        QVERIFY(!gGameFinderWindow);
    }

    void secondCopyIsToldAndLeavesTheFileAlone()
    {
        QLockFile running(App::LockFilePath());
        // Holding the lock file here acts as a running copy; tryLock(0) takes it without waiting.
        QVERIFY(running.tryLock(0));
        QVERIFY(!mApp->Event_Open());
        QVERIFY(mApp->ExitCode() != 0);
        QCOMPARE(mDialogs->mShown.size(), 1);
        QCOMPARE(mDialogs->mShown.first().mMessage,
                 QStringLiteral("Deckhaven is already running."));
        QVERIFY(!gPrefsDatabase && !gGameFinderWindow);
        // The second copy must not create the database.
        QVERIFY(!QFile::exists(PrefsDatabaseClass::DefaultPath()));
    }

    // A folder where nothing can be made is no second copy: the store says
    // what went wrong and the program starts with the default preferences.
    void aFolderWhereNothingCanBeMadeStartsWithTheDefaults()
    {
        QTemporaryDir outside;
        QFile blocker(outside.filePath(QStringLiteral("not-a-folder")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
        // XDG_CONFIG_HOME points inside a regular file, so no folder below it can be created.
        qputenv("XDG_CONFIG_HOME", blocker.fileName().toUtf8() + "/config");
        const bool started = mApp->Event_Open();
        // Put back right after Event_Open, so later code sees the original value.
        qputenv("XDG_CONFIG_HOME", previous);

        QVERIFY(started);
        // One error dialog, then start-up goes on with the defaults: ShowScore on and card back 0.
        QCOMPARE(mDialogs->Messages(), QStringList{QStringLiteral("Error creating preferences.")});
        QVERIFY(gGameFinderWindow && gGameFinderWindow->isVisible());
        QVERIFY(gPrefs->GetShowScore());
        QCOMPARE(gPrefs->GetCardBack(), 0);
    }

    void lockIsReleasedAtQuit()
    {
        QVERIFY(mApp->Event_Open());
        QLockFile other(App::LockFilePath());
        // While the App runs, a second QLockFile cannot take the lock; after Shutdown it can.
        QVERIFY(!other.tryLock(0));
        mApp->Shutdown();
        QVERIFY(other.tryLock(0));
    }

    void quitClosesTheWindowsThenWritesThePreferencesBeforeCompacting()
    {
        QVERIFY(mApp->Event_Open());
        gGameFinderWindow->SetTab(2);
        // A preference row removed behind the program's back comes back at quit:
        // the preferences are written while the database is still open.
        Execute("DELETE FROM Prefs WHERE PrefName = 'ShowMoves'");
        // Leave free pages for the compaction to reclaim.
        Execute("CREATE TABLE Filler (x BLOB)");
        // A 200000-byte blob inserted and then dropped leaves free pages, so a free list of 0
        // after quit shows the file was compacted.
        Execute("INSERT INTO Filler VALUES (zeroblob(200000))");
        Execute("DROP TABLE Filler");
        QVERIFY(Pragma("PRAGMA freelist_count") > 0);

        QVERIFY(mApp->RequestQuit());
        // RequestQuit closes the finder at once.
        QVERIFY(!gGameFinderWindow);
        mApp->Shutdown();
        QVERIFY(!gPrefs && !gPrefsDatabase);

        const QMap<QString, QString> prefs = StoredPrefs();
        // Every key listed must be in the file after quit, the deleted ShowMoves included.
        for (const char* key : {"BackgroundColor", "CardBack", "SaveGames", "AlwaysAutoPlay",
                                "ShowScore", "ShowScoreCumulative", "ShowTimer", "ShowMoves",
                                "ShowGameLoadedMessage", "ConfirmNewGame", "UseClickLock"})
            QVERIFY2(prefs.contains(QString::fromLatin1(key)), key);
        // The windows closed before the release and stored their frames.
        QVERIFY(prefs.contains(QStringLiteral("GameFinderWindowPosX")));
        // The finder stored its tab, 2, as text.
        QCOMPARE(prefs.value(QStringLiteral("GameFinderWindowTabIndex")), QStringLiteral("2"));
        // No free pages left: compaction ran after the writes.
        QCOMPARE(Pragma("PRAGMA freelist_count"), 0);
    }

    void closeHandlingRunsOnceAndWindowsReleasedLaterWriteNothing()
    {
        QVERIFY(mApp->Event_Open());
        Globals::ShowHelpWindow();
        Globals::ShowPrefsWindow();
        QVERIFY(gHelpWindow && gPrefsWindow);
        // The loop ended without the windows closing (an exit during start-up).
        mApp->Event_Close();
        QVERIFY(!gHelpWindow && !gPrefsWindow && !gGameFinderWindow && !gPrefsDatabase);
        // A second call must do nothing more.
        mApp->Event_Close();
        mApp->Shutdown();
        const QMap<QString, QString> prefs = StoredPrefs();
        QVERIFY(prefs.contains(QStringLiteral("ShowScore")));
        // No frames are written: the help and finder windows are released without their frames
        // reaching the file.
        QVERIFY(!prefs.contains(QStringLiteral("HelpWindowPosX")));
        QVERIFY(!prefs.contains(QStringLiteral("GameFinderWindowPosX")));
    }

    void commandsBeepAndDoNothingWhileTheMouseIsHeld_data()
    {
        QTest::addColumn<QString>("item");
        // Every command in this list is checked while the mouse button is held.
        for (const char* item : {"AppleAboutDeckhaven", "WindowBringAlltoFront", "WindowGameFinder",
                                 "ApplePreferences", "HelpDeckhavenHelp", "OnlineVisitDeckhaven",
                                 "HelpContactQuorvane", "HelpQuickStartGuide", "OnlineTellFriends",
                                 "OnlineGetUpgradeNotices", "OnlineCheckforUpdate",
                                 "WindowResetAlltoDefaultPositions"})
            QTest::newRow(item) << QString::fromLatin1(item);
    }

    void commandsBeepAndDoNothingWhileTheMouseIsHeld()
    {
        QFETCH(QString, item);
        // RanOnce is Yes, so no guide opens and the finder is the only window.
        SeedDatabase({{QStringLiteral("RanOnce"), QStringLiteral("Yes")}});
        QVERIFY(mApp->Event_Open());
        // Bring All to Front needs a visible window to be enabled at all.
        if (item != QLatin1String("WindowBringAlltoFront")) {
            // With the finder closed, Game Finder would have to open a new one, so doing nothing
            // shows as gGameFinderWindow staying null.
            gGameFinderWindow->close();
            QVERIFY(!gGameFinderWindow);
        }
        GameFinderWindow* finder = gGameFinderWindow;
        const QMap<QString, QString> before = StoredPrefs();
        const int windows = int(QApplication::topLevelWidgets().size());

        // FakeSystem now reports the mouse button as held.
        mSystem->mMouseDown = true;
        // Choose returns true, so the item exists and runs; the command must then beep once and do
        // nothing else: no URL, no new window and no preference written.
        QVERIFY(MainMenuBar::Instance().Choose(item));
        QCOMPARE(mSystem->mBeeps, 1);
        QVERIFY(mSystem->mOpenedUrls.isEmpty());
        QCOMPARE(gGameFinderWindow, finder);
        QVERIFY(!gHelpWindow && !gPrefsWindow);
        QCOMPARE(int(QApplication::topLevelWidgets().size()), windows);
        QCOMPARE(StoredPrefs(), before);
    }

    void webCommandsOpenTheirPages_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("path");
        // Each item opens one page, the site's base URL followed by its path.
        QTest::newRow("visit") << "OnlineVisitDeckhaven"
                               << "/";
        QTest::newRow("contact") << "HelpContactQuorvane"
                                 << "/contact/";
        QTest::newRow("tell friends") << "OnlineTellFriends"
                                      << "/share/";
        QTest::newRow("upgrade notices") << "OnlineGetUpgradeNotices"
                                         << "/elist/";
        QTest::newRow("check for update") << "OnlineCheckforUpdate"
                                          << "/upgrade/?version=1.2";
    }

    void webCommandsOpenTheirPages()
    {
        QFETCH(QString, item);
        QFETCH(QString, path);
        QVERIFY(mApp->Event_Open());
        QVERIFY(MainMenuBar::Instance().Choose(item));
        QCOMPARE(mSystem->mOpenedUrls.size(), 1);
        const QUrl url = mSystem->mOpenedUrls.first();
        QCOMPARE(url.toString(), QStringLiteral(DECKHAVEN_SITE_BASE_URL) + path);
        // Each page opens over https, with no beep.
        QCOMPARE(url.scheme(), QStringLiteral("https"));
        QCOMPARE(mSystem->mBeeps, 0);
    }

    void singleInstanceCommandsBringTheOpenWindowForward()
    {
        QVERIFY(mApp->Event_Open());
        MainMenuBar& bar = MainMenuBar::Instance();
        // Two rounds: the second must reuse the windows the first opened.
        for (int round = 0; round < 2; ++round) {
            bar.Choose(QStringLiteral("AppleAboutDeckhaven"));
            bar.Choose(QStringLiteral("HelpQuickStartGuide"));
            bar.Choose(QStringLiteral("HelpDeckhavenHelp"));
            bar.Choose(QStringLiteral("ApplePreferences"));
        }
        int about = 0, guides = 0, help = 0, prefs = 0;
        // Counts each window class among the top-level widgets; one of each means no duplicates.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            about += qobject_cast<AboutDeckhavenWindow*>(widget) != nullptr;
            guides += qobject_cast<QuickStartWindow*>(widget) != nullptr;
            help += qobject_cast<HelpWindow*>(widget) != nullptr;
            prefs += qobject_cast<PrefsWindow*>(widget) != nullptr;
        }
        QCOMPARE(about, 1);
        QCOMPARE(guides, 1);
        QCOMPARE(help, 1);
        QCOMPARE(prefs, 1);
        // One entry each for the guide and the help window, in opening order.
        QStringList captions;
        for (QAction* entry : WindowMenuEntries())
            captions << entry->text();
        // About and Preferences get no Window menu entry; the guide and help entries keep their
        // opening order.
        QCOMPARE(captions, QStringList({"Quick Start Guide", "Deckhaven Help"}));
    }

    void gameFinderCommandKeepsTheTab()
    {
        QVERIFY(mApp->Event_Open());
        GameFinderWindow* finder = gGameFinderWindow;
        finder->SetTab(2);
        QVERIFY(MainMenuBar::Instance().Choose(QStringLiteral("WindowGameFinder")));
        QCOMPARE(gGameFinderWindow, finder);
        // Choosing Game Finder again keeps the same window and its tab.
        QCOMPARE(finder->CurrentTab(), 2);
    }

    void resetPutsTheWindowsAtTheirDefaultFrames()
    {
        QVERIFY(mApp->Event_Open());
        // A frame away from the default, so the reset has to move the window.
        gGameFinderWindow->SetFrame(QRect(300, 200, 600, 500));
        QVERIFY(MainMenuBar::Instance().Choose(QStringLiteral("WindowResetAlltoDefaultPositions")));

        const QScreen* screen = QGuiApplication::primaryScreen();
        // The play and help defaults are computed from the screen's full and available geometry;
        // the finder's stored default below is fixed at 10,50 with size 450x400.
        const QRect play =
            DefaultFrames::PlayWindow(screen->geometry(), screen->availableGeometry());
        const QRect help =
            DefaultFrames::HelpWindow(screen->geometry(), screen->availableGeometry());
        const QMap<QString, QString> prefs = StoredPrefs();
        // Builds a frame from the four rows named by the prefix plus PosX, PosY, Width and Height;
        // a missing row reads as 0.
        const auto frameOf = [&prefs](const QString& prefix) {
            return QRect(prefs.value(prefix + "PosX").toInt(), prefs.value(prefix + "PosY").toInt(),
                         prefs.value(prefix + "Width").toInt(),
                         prefs.value(prefix + "Height").toInt());
        };
        QCOMPARE(frameOf(QStringLiteral("PlayWindow")), play);
        QCOMPARE(frameOf(QStringLiteral("HelpWindow")), help);
        QCOMPARE(frameOf(QStringLiteral("GameFinderWindow")), QRect(10, 50, 450, 400));
        // The open finder moves at once, and its content size matches the stored width and height.
        QCOMPARE(gGameFinderWindow->pos(), QPoint(10, 50));
        QCOMPARE(gGameFinderWindow->ContentSize(), QSize(450, 400));

        // A help window opened later starts at its default frame.
        Globals::ShowHelpWindow();
        QCOMPARE(gHelpWindow->Frame(), help);
    }

    void bringAllToFrontNeedsAVisibleWindow()
    {
        MainMenuBar& bar = MainMenuBar::Instance();
        QAction* item =
            bar.Item(QStringLiteral("WindowMenu"), QStringLiteral("WindowBringAlltoFront"));
        // Before Event_Open no window exists, so Bring All to Front is disabled.
        mApp->Event_EnableMenuItems();
        QVERIFY(!item->isEnabled());

        SeedDatabase({{QStringLiteral("RanOnce"), QStringLiteral("Yes")}});
        QVERIFY(mApp->Event_Open());
        bar.UpdateEnabling();
        QVERIFY(item->isEnabled());

        gGameFinderWindow->showMinimized();
        // A minimized window does not count as visible; QTRY_VERIFY waits for the state to take
        // effect before the enabling is updated.
        QTRY_VERIFY(gGameFinderWindow->isMinimized());
        bar.UpdateEnabling();
        QVERIFY(!item->isEnabled());
        gGameFinderWindow->showNormal();
        QTRY_VERIFY(!gGameFinderWindow->isMinimized());
        bar.UpdateEnabling();
        QVERIFY(item->isEnabled());
    }

private:
    // Replaced at each init, which destroys the previous QTemporaryDir and with it that test's
    // folder.
    std::unique_ptr<QTemporaryDir> mResources;
    std::unique_ptr<FakeSystem> mSystem;
    std::unique_ptr<ScriptedDialogs> mDialogs;
    std::unique_ptr<App> mApp;
};

// Registers the class with the test runner so its slots run.
DECKHAVEN_TEST(AppTest)
#include "AppTest.moc"
