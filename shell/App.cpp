#include "shell/App.h"

#include "engine/GameClass.h"
#include "engine/TableClass.h"
#include "finder/GameFinderWindow.h"
#include "platform/MessageDialog.h"
#include "platform/Random.h"
#include "platform/SystemServices.h"
#include "platform/WebSite.h"
#include "playwindow/PlayWindow.h"
#include "shell/AppWindow.h"
#include "shell/DefaultFrames.h"
#include "shell/Globals.h"
#include "shell/MainMenuBar.h"
#include "store/GlobalPrefsClass.h"
#include "store/PrefKeys.h"
#include "store/PrefsDatabaseClass.h"
#include "windows/AboutDeckhavenWindow.h"
#include "windows/HelpWindow.h"
#include "windows/PrefsWindow.h"
#include "windows/QuickStartWindow.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QMenu>
#include <QScreen>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QUrl>

namespace {

// The packed form of the oldest system version the program runs on.
constexpr int kOldestSystemVersion = 0x1030;
// The processor code that selects the newer drawing path.
constexpr int kNewRendererProcessor = 10;

// Exit code of a start-up that cannot go on (the store cannot be opened, or
// another copy of the program holds it).
constexpr int kFatalExitCode = 1;

// Every application command begins with this: while the mouse button is held
// (a shortcut typed during a drag), it beeps and runs nothing.
template <typename Command> bool Guarded(Command command)
{
    if (SystemServices::Get().MouseDown()) {
        SystemServices::Get().Beep();
        return false;
    }
    command();
    return false;
}

QList<AppWindow*> OpenWindows()
{
    QList<AppWindow*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<AppWindow*>(widget))
            windows.append(window);
    }
    return windows;
}

// The open windows in the order a quit closes them. Only the play window may
// refuse (its game is not to be lost): it comes first, so that a refusal
// leaves every other window as it was.
QList<AppWindow*> WindowsInClosingOrder()
{
    QList<AppWindow*> windows = OpenWindows();
    if (AppWindow* play = gPlayWindow.data()) {
        windows.removeOne(play);
        windows.prepend(play);
    }
    return windows;
}

// How long a quit without questions waits for a handler to return before it
// looks again.
constexpr int kHandlerRetryMilliseconds = 20;

} // namespace

App::App() : mMenuBar(std::make_unique<MainMenuBar>())
{
    gShell = this;
    _ApplicationAddMenuHandlers();
}

App::~App()
{
    // Normally Shutdown has run; this covers an App that never started.
    Shutdown();
    if (gShell == this)
        gShell = nullptr;
}

PlayWindowInterface* App::PlayWindow()
{
    return gPlayWindow.data();
}

GameFinderInterface* App::GameFinderWindow()
{
    return gGameFinderWindow.data();
}

void App::ShowPlayWindow()
{
    Globals::ShowPlayWindow();
}

void App::ShowGameFinderWindow(int tab)
{
    Globals::ShowGameFinderWindow(tab);
}

void App::ShowHelpWindow()
{
    Globals::ShowHelpWindow();
}

std::unique_ptr<GameClass> App::CreateGameObjectFromName(const QString& name)
{
    return Globals::CreateGameObjectFromName(name);
}

void App::SetMenuItemChecked(const QString& menuName, const QString& itemName, bool checked)
{
    if (QAction* item = mMenuBar->Item(menuName, itemName))
        item->setChecked(checked);
}

void App::_ApplicationAddMenuHandlers()
{
    MainMenuBar& bar = *mMenuBar;
    const std::pair<const char*, bool (App::*)()> handlers[] = {
        {"AppleAboutDeckhaven", &App::_AppleAboutDeckhaven_Action},
        {"WindowBringAlltoFront", &App::_WindowBringAlltoFront_Action},
        {"WindowGameFinder", &App::_WindowGameFinder_Action},
        {"ApplePreferences", &App::_ApplePreferences_Action},
        {"HelpDeckhavenHelp", &App::_HelpDeckhavenHelp_Action},
        {"OnlineVisitDeckhaven", &App::_OnlineVisitDeckhaven_Action},
        {"HelpContactQuorvane", &App::_HelpContactQuorvane_Action},
        {"HelpQuickStartGuide", &App::_HelpQuickStartGuide_Action},
        {"OnlineTellFriends", &App::_OnlineTellFriends_Action},
        {"OnlineGetUpgradeNotices", &App::_OnlineGetUpgradeNotices_Action},
        {"OnlineCheckforUpdate", &App::_OnlineCheckforUpdate_Action},
        {"WindowResetAlltoDefaultPositions", &App::_WindowResetAlltoDefaultPositions_Action},
    };
    for (const auto& [name, operation] : handlers)
        bar.AddApplicationHandler(QString::fromLatin1(name),
                                  [this, operation] { return (this->*operation)(); });
    // Quit goes through the application's own quit, which closes the windows first.
    bar.AddApplicationHandler(QStringLiteral("FileQuit"), [this] {
        RequestQuit();
        return false;
    });
    bar.SetApplicationEnabler([this] { Event_EnableMenuItems(); });
}

QString App::LockFilePath()
{
    return QFileInfo(PrefsDatabaseClass::DefaultPath()).absolutePath() +
           QStringLiteral("/org.deckhaven.Deckhaven.lock");
}

bool App::TakeInstanceLock()
{
    QDir().mkpath(QFileInfo(LockFilePath()).absolutePath());
    mLock = std::make_unique<QLockFile>(LockFilePath());
    // A lock left by a copy that has crashed is taken over; a live copy keeps it
    // however long it runs.
    mLock->setStaleLockTime(0);
    if (mLock->tryLock(0))
        return true;
    const bool heldByAnotherCopy = mLock->error() == QLockFile::LockFailedError;
    mLock.reset();
    if (!heldByAnotherCopy)
        return true;
    MessageDialog dialog;
    dialog.mIcon = MessageDialog::Icon::Stop;
    dialog.mMessage = QStringLiteral("Deckhaven is already running.");
    dialog.mExplanation = QStringLiteral(
        "Only one copy of Deckhaven can use your preferences and statistics at a time. "
        "Switch to the copy that is already open.");
    dialog.mActionCaption = QStringLiteral("Quit");
    dialog.ShowModal();
    return false;
}

bool App::Event_Open()
{
    // 1. The system version.
    if (const std::optional<int> version = SystemServices::Get().SystemVersion();
        version && *version < kOldestSystemVersion) {
        MessageDialog alert;
        alert.mIcon = MessageDialog::Icon::Question;
        alert.mCancelVisible = false;
        alert.mActionCaption = QStringLiteral("Quit");
        alert.mMessage = QStringLiteral("Newer Mac OS X version required.");
        alert.mExplanation =
            QStringLiteral("Deckhaven requires Mac OS X 10.3 (Panther) or higher.");
        alert.ShowModal();
        mExitCode = 0;
        return false;
    }

    // 2. The processor chooses the drawing path.
    if (const std::optional<int> processor = SystemServices::Get().ProcessorType())
        gUseOldRenderer = *processor != kNewRendererProcessor;

    // 3. The shared random number generator.
    mRandom = std::make_unique<Random>();
    gRandom = mRandom.get();

    // A second copy of the program must not write the same database file.
    if (!TakeInstanceLock()) {
        mExitCode = kFatalExitCode;
        return false;
    }

    // 4. to 6. The preferences with their defaults, the database, then the
    // stored preferences.
    mPrefs = std::make_unique<GlobalPrefsClass>();
    gPrefs = mPrefs.get();
    // A new file's tables and the first run's preferences (step 9) reach the
    // disk in one transaction: each commit waits for the disk.
    mPrefsDatabase = std::make_unique<PrefsDatabaseClass>(PrefsDatabaseClass::DefaultPath(),
                                                          PrefsDatabaseClass::Writes::InOneBatch);
    gPrefsDatabase = mPrefsDatabase.get();
    if (gPrefsDatabase->OpenFailed()) {
        // The user has been told; nothing else of the start-up runs.
        mExitCode = kFatalExitCode;
        return false;
    }
    gPrefs->LoadPrefs();

    // 7. The screen depth, read once.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        gBitDepth = screen->depth();

    // 8. Every card picture, so that dealing never waits for a file.
    Globals::PreloadPictures();

    // 9. The first window(s).
    const bool firstRun = gPrefsDatabase->GetPref(PrefKeys::RanOnce).isNull();
    if (firstRun) {
        gPrefsDatabase->SetPref(PrefKeys::RanOnce, QStringLiteral("Yes"));
        gPrefsDatabase->SetPref(PrefKeys::CurrentGame, QStringLiteral("Klondike Deal 1"));
    }
    gPrefsDatabase->EndWriteBatch();
    Globals::ShowGameFinderWindow(-1);
    if (!firstRun) {
        EnableAutomaticQuit();
        return true;
    }
    // The guide opens over the Game Finder one event-loop turn later, so that
    // the Game Finder goes to the screen without waiting for the guide to be
    // built. Step 10 follows it, as on every start.
    QTimer::singleShot(0, this, [this] {
        // A quit asked for in between wins.
        if (AppWindow::IsQuitting())
            return;
        QuickStartWindow::Shared()->BringToFront();
        EnableAutomaticQuit();
    });
    return true;
}

void App::EnableAutomaticQuit()
{
    // 10. From now on closing the last window quits.
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        application->setQuitOnLastWindowClosed(true);
}

void App::Event_Close()
{
    if (mClosed)
        return;
    mClosed = true;
    ReleaseStore();

    // Normally already gone: each window clears its global when it closes.
    // A window released here writes nothing, since the database is closed.
    delete gPrefsWindow.data();
    delete gHelpWindow.data();
    delete gGameFinderWindow.data();
    gTable = nullptr; // the play window's child, released with it
    delete gPlayWindow.data();
}

bool App::RequestQuit()
{
    // Asked before anything closes, and not left to the play window's own
    // close request: a close asked again while the window's close question
    // shows would pass for done without reaching it.
    if (gPlayWindow && gPlayWindow->RefuseWhileDialogShows())
        return false;
    if (AppWindow::IsQuitting())
        return false;
    AppWindow::SetQuitting(true);
    if (gPrefsDatabase)
        gPrefsDatabase->BeginClosing();
    for (AppWindow* window : WindowsInClosingOrder()) {
        if (window->isVisible() && !window->close()) {
            // A window kept itself open (its game was not to be lost): the
            // application keeps running.
            AppWindow::SetQuitting(false);
            if (gPrefsDatabase)
                gPrefsDatabase->EndClosing();
            return false;
        }
    }
    QCoreApplication::exit(0);
    return true;
}

void App::QuitWithoutQuestions()
{
    if (mQuittingWithoutQuestions)
        return;
    mQuittingWithoutQuestions = true;
    if (gPrefsDatabase) {
        gPrefsDatabase->ReportToErrorOutput();
        gPrefsDatabase->BeginClosing();
    }
    FinishQuitWithoutQuestions();
}

void App::FinishQuitWithoutQuestions()
{
    // A dialog waits for an answer that will not come, inside a handler that
    // still works on its window (a table dialog inside a game's move, the
    // close question inside a quit). The dialog goes as if cancelled; the
    // windows go only once that handler has returned.
    const bool handlerRunning = QThread::currentThread()->loopLevel() > 1 ||
                                (gPlayWindow && gPlayWindow->ModalDialogIsShowing());
    if (handlerRunning) {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible())
                dialog->reject();
        }
        QTimer::singleShot(kHandlerRetryMilliseconds, this,
                           [this] { FinishQuitWithoutQuestions(); });
        return;
    }
    AppWindow::SetQuitting(true);
    if (gPlayWindow)
        gPlayWindow->SettleWithoutAsking();
    for (AppWindow* window : WindowsInClosingOrder()) {
        if (window->isVisible())
            window->close();
    }
    QCoreApplication::exit(0);
}

bool App::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != QCoreApplication::instance() || event->type() != QEvent::Quit ||
        !event->spontaneous())
        return QObject::eventFilter(watched, event);
    QuitWithoutQuestions();
    return true;
}

void App::EndWithoutDisplay()
{
    if (mClosed)
        return;
    mClosed = true;
    if (gPrefsDatabase) {
        gPrefsDatabase->ReportToErrorOutput();
        gPrefsDatabase->BeginClosing();
    }
    if (gTable)
        gTable->SettleGameInProgress(TableClass::Leaving::WithNobodyToAsk);
    // As Event_Close, less the windows, which would reach for the display.
    ReleaseStore();
}

void App::ReleaseStore()
{
    // However the run ends (also when the last window closed), its last
    // writes wait for a locked store once.
    if (gPrefsDatabase)
        gPrefsDatabase->BeginClosing();
    // The preferences write themselves into the database, which must still be
    // open; only then is the database compacted and closed.
    gPrefs = nullptr;
    mPrefs.reset();
    gPrefsDatabase = nullptr;
    mPrefsDatabase.reset();
    mLock.reset();
}

void App::Shutdown()
{
    Event_Close();
    // Windows that closed are waiting for their deferred deletion; windows that
    // never closed (a hidden play window) go now, before the menus they show.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (AppWindow* window : OpenWindows())
        delete window;
    mMenuBar.reset();
    gRandom = nullptr;
    mRandom.reset();
    AppWindow::SetQuitting(false);
}

void App::Event_EnableMenuItems()
{
    bool enabled = false;
    for (AppWindow* window : OpenWindows()) {
        if (window->isVisible() && !window->isMinimized())
            enabled = true;
    }
    if (QAction* item =
            mMenuBar->Item(QStringLiteral("WindowMenu"), QStringLiteral("WindowBringAlltoFront")))
        item->setEnabled(enabled);
}

void App::OpenWebPage(const QString& path)
{
    SystemServices::Get().OpenUrl(QUrl(WebSite::Url(path)));
}

bool App::_AppleAboutDeckhaven_Action()
{
    return Guarded([] { AboutDeckhavenWindow::Shared()->BringToFront(); });
}

bool App::_WindowBringAlltoFront_Action()
{
    return Guarded([] {
        // Raise every visible window of the program above other programs'
        // windows, keeping the active one in front.
        QWidget* active = QApplication::activeWindow();
        for (AppWindow* window : OpenWindows()) {
            if (window->isVisible() && !window->isMinimized() && window != active)
                window->raise();
        }
        if (active) {
            active->raise();
            active->activateWindow();
        }
    });
}

bool App::_WindowGameFinder_Action()
{
    return Guarded([] { Globals::ShowGameFinderWindow(-1); });
}

bool App::_ApplePreferences_Action()
{
    return Guarded([] { Globals::ShowPrefsWindow(); });
}

bool App::_HelpDeckhavenHelp_Action()
{
    return Guarded([] { Globals::ShowHelpWindow(); });
}

bool App::_OnlineVisitDeckhaven_Action()
{
    return Guarded([this] { OpenWebPage(QStringLiteral("/")); });
}

bool App::_HelpContactQuorvane_Action()
{
    return Guarded([this] { OpenWebPage(QStringLiteral("/contact/")); });
}

bool App::_HelpQuickStartGuide_Action()
{
    return Guarded([] { QuickStartWindow::Shared()->BringToFront(); });
}

bool App::_OnlineTellFriends_Action()
{
    return Guarded([this] { OpenWebPage(QStringLiteral("/share/")); });
}

bool App::_OnlineGetUpgradeNotices_Action()
{
    return Guarded([this] { OpenWebPage(QStringLiteral("/elist/")); });
}

bool App::_OnlineCheckforUpdate_Action()
{
    return Guarded([this] { OpenWebPage(QStringLiteral("/upgrade/?version=1.2")); });
}

bool App::_WindowResetAlltoDefaultPositions_Action()
{
    return Guarded([] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QRect whole = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
        const QRect available = screen ? screen->availableGeometry() : whole;

        const auto reset = [](const QString& prefix, const QRect& frame, AppWindow* window) {
            AppWindow::StoreFrame(prefix, frame);
            if (window)
                window->SetFrame(frame);
        };
        reset(PrefKeys::PlayWindowFrame, DefaultFrames::PlayWindow(whole, available), gPlayWindow);
        reset(PrefKeys::GameFinderWindowFrame, DefaultFrames::GameFinderWindow(whole, available),
              gGameFinderWindow);
        reset(PrefKeys::HelpWindowFrame, DefaultFrames::HelpWindow(whole, available), gHelpWindow);
    });
}
