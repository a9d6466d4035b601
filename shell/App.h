#pragma once

#include "engine/ShellInterface.h"

#include <QObject>
#include <QString>
#include <memory>

class GlobalPrefsClass;
class MainMenuBar;
class PrefsDatabaseClass;
class QLockFile;
class Random;

// The application object: the start-up sequence, the release of the global
// objects at quit, and the application-wide menu commands.
//
// It owns everything that lives for the whole run: the menu bar, the random
// number generator, the preferences and the database (the globals gRandom,
// gPrefs and gPrefsDatabase only point at them), and it deletes the windows
// still open at shut-down. main() keeps it on its stack, so nothing of Qt's is
// left in static storage: when the display goes away and Qt calls exit(), no
// destructor of ours runs after the event loop.
//
// main() creates it, runs Event_Open from inside the event loop and, after the
// loop, calls Shutdown, which runs the close handling exactly once whichever
// way the application quit.
class App : public QObject, public ShellInterface
{
    Q_OBJECT

public:
    // Makes this the one application object and the shell (gShell), builds
    // the shared menu bar and binds the application's menu handlers.
    App();
    ~App() override;
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // What the engine and the windows ask of the shell.
    PlayWindowInterface* PlayWindow() override;
    GameFinderInterface* GameFinderWindow() override;
    void ShowPlayWindow() override;
    void ShowGameFinderWindow(int tab) override;
    void ShowHelpWindow() override;
    std::unique_ptr<GameClass> CreateGameObjectFromName(const QString& name) override;
    void SetMenuItemChecked(const QString& menuName, const QString& itemName,
                            bool checked) override;

    // The start-up sequence. Returns false when the application must end now;
    // ExitCode() then tells with which code. On a first run the quick start
    // guide, and after it the automatic quit, follow one event-loop turn later.
    bool Event_Open();
    // Releases the global objects in their fixed order: the preferences (which
    // writes them into the still-open database), the database (compacted and
    // closed), then any window still open. Runs once; later calls do nothing.
    void Event_Close();
    // Enables "Bring All to Front" while at least one window is visible and not
    // minimised.
    void Event_EnableMenuItems();

    // Quit: closes every window, the play window first (it may refuse, to
    // keep its game), then ends the event loop. Returns false when the play
    // window refused, or a dialog of its table shows (that is refused with a
    // beep): every window is then as it was. From the start of a quit to the
    // end of the run, a locked store is waited for once in all; a refused
    // quit goes back to the wait of normal play.
    bool RequestQuit();
    // Quit with nobody to answer (a termination signal, the end of the
    // session): the game in progress is settled without a question, failures
    // go to the error output instead of dialogs, every window closes and the
    // event loop ends with 0. A dialog that shows is closed as if cancelled,
    // and the windows go once the handler that opened it has returned.
    void QuitWithoutQuestions();
    // The process ends from inside the event loop without returning from it:
    // Qt calls exit() when the display goes away. Only data work runs here,
    // nothing that needs the display: the game in progress is settled as
    // without questions, then the preferences are written and the database
    // closed (failures go to the error output). The windows are left alone.
    void EndWithoutDisplay();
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

    // The lock file that keeps a second copy of the program off the database.
    static QString LockFilePath();

protected:
    // Installed on the application: the end of the desktop session. Qt's X11
    // plugin delivers the session manager's Die as a spontaneous Quit event,
    // which would close every window as the Quit command does, the play
    // window's question included, with nobody left to answer it; it quits
    // without questions instead, as on a termination signal. Qt's own quit
    // once the last window has closed is a posted Quit, not a spontaneous one,
    // and passes.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _ApplicationAddMenuHandlers();
    // The last step of start-up: closing the last window quits from now on.
    void EnableAutomaticQuit();
    // False when another copy of the program holds the lock (the user has been
    // told). A lock file that cannot be made at all is no second copy: the
    // store then meets the same folder and says so itself.
    bool TakeInstanceLock();
    void OpenWebPage(const QString& path);
    // The preferences, written into the database, then the database,
    // compacted and closed, and the lock that keeps other copies off it.
    void ReleaseStore();
    // The second half of QuitWithoutQuestions, tried again until no handler
    // of a dialog runs any more.
    void FinishQuitWithoutQuestions();

    std::unique_ptr<MainMenuBar> mMenuBar;
    std::unique_ptr<Random> mRandom;
    std::unique_ptr<GlobalPrefsClass> mPrefs;
    std::unique_ptr<PrefsDatabaseClass> mPrefsDatabase;
    std::unique_ptr<QLockFile> mLock;
    int mExitCode = 0;
    bool mClosed = false;
    bool mQuittingWithoutQuestions = false;
};
