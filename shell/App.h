#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QLockFile;

// The application object: the start-up sequence, the release of the global
// objects at quit, and the application-wide menu commands.
//
// main() creates it, runs Event_Open from inside the event loop and, after the
// loop, calls Shutdown, which runs the close handling exactly once whichever
// way the application quit.
class App : public QObject
{
    Q_OBJECT

public:
    // Makes this the one application object, builds the shared menu bar and
    // binds the application's menu handlers.
    App();
    ~App() override;
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The one application object, or nullptr.
    static App* Get();
    // True while a quit is closing the windows.
    static bool IsQuitting();

    // The start-up sequence. Returns false when the application must end now;
    // ExitCode() then tells with which code.
    bool Event_Open();
    // Releases the global objects in their fixed order: the preferences (which
    // writes them into the still-open database), the database (compacted and
    // closed), then any window still open. Runs once; later calls do nothing.
    void Event_Close();
    // Enables "Bring All to Front" while at least one window is visible and not
    // minimised.
    void Event_EnableMenuItems();

    // Quit: closes every window (each runs its close handling and may refuse),
    // then ends the event loop. Returns false when a window refused.
    bool RequestQuit();
    // After the event loop: the close handling (once), then every remaining
    // window and the menu bar are released.
    void Shutdown();
    int ExitCode() const { return mExitCode; }

    // Application menu commands; each beeps and does nothing while the mouse
    // button is held down, and returns false.
    bool _AppleAboutDeckhaven_Action();
    bool _WindowBringAlltoFront_Action();
    bool _WindowGameFinder_Action();
    bool _ApplePreferences_Action();
    bool _HelpDeckhavenHelp_Action();
    bool _OnlineVisitDeckhaven_Action();
    bool _HelpContactQuorvane_Action();
    bool _HelpQuickStartGuide_Action();
    bool _OnlineTellFriends_Action();
    bool _OnlineGetUpgradeNotices_Action();
    bool _OnlineCheckforUpdate_Action();
    bool _WindowResetAlltoDefaultPositions_Action();

    // The product web site's page at `path` ("/contact/").
    static QString SiteUrl(const QString& path);
    // The lock file that keeps a second copy of the program off the database.
    static QString LockFilePath();

private:
    void _ApplicationAddMenuHandlers();
    bool TakeInstanceLock();
    void OpenWebPage(const QString& path);

    std::unique_ptr<QLockFile> mLock;
    int mExitCode = 0;
    bool mClosed = false;
};
