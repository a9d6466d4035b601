#include "shell/App.h"
#include "shell/ApplicationStyle.h"
#include "shell/StartUpWorker.h"
#include "shell/TerminationSignals.h"

#include <QAccessible>
#include <QApplication>
#include <QTimer>

#include <cstdlib>
#include <malloc.h>

namespace {

// The application while its event loop runs. Qt's X11 plugin calls exit()
// from inside the loop when the display goes away, so main() never sees the
// loop end; the exit handler below then keeps the game and closes the store.
App* gRunningApp = nullptr;

void EndWithoutDisplay()
{
    if (gRunningApp)
        gRunningApp->EndWithoutDisplay();
}

} // namespace

int main(int argc, char* argv[])
{
    // The program's own work runs on one thread. Without this, the start-up
    // worker and Qt's D-Bus thread would each get a heap of their own, about
    // 0.2 MB of memory between them for the whole run.
    mallopt(M_ARENA_MAX, 1);
    QApplication application(argc, argv);
    QApplication::setStyle(new ApplicationStyle);
    // Fonts and the session bus, meanwhile (see StartUpWorker).
    const StartUpWorker worker;
    QApplication::setApplicationName(QStringLiteral("Deckhaven"));
    QApplication::setOrganizationDomain(QStringLiteral("deckhaven.org"));
    // Until start-up has opened its first window, an alert closing must not
    // end the program by itself.
    QApplication::setQuitOnLastWindowClosed(false);

    int exitCode = 0;
    {
        App app;
        // A termination request (logging out, `kill`, Ctrl+C in a
        // terminal) quits without a question, since nobody may be there to
        // answer.
        QObject::connect(new TerminationSignals(&app), &TerminationSignals::Received, &app,
                         &App::QuitWithoutQuestions);
        // The end of the desktop session (see App::eventFilter).
        application.installEventFilter(&app);
        // The session manager's requests to save (commitDataRequest), at a
        // checkpoint or before the session ends, need nothing: every write
        // of the store is in the file when it returns, and the session may
        // go on, so no window closes and the game stays on the table.

        // Start-up runs inside the event loop, where quitting works.
        QTimer::singleShot(0, &app, [&app] {
            if (!app.Event_Open()) {
                QCoreApplication::exit(app.ExitCode());
                return;
            }
            // Registered this late on purpose: exit handlers and the
            // destructors of statics run in the reverse order of their
            // making, so this one runs while every static made so far (those
            // of the store and of Qt that the game's save uses) is whole.
            gRunningApp = &app;
            std::atexit(EndWithoutDisplay);
            // The accessibility root object, set once the first window is on
            // its way to the screen (see below).
            QTimer::singleShot(0, &app, [] { QAccessible::setRootObject(qApp); });
        });
        // QGuiApplication::exec() would set the accessibility root object
        // before the first event, and with it make the accessibility bridge
        // and connect it to the session bus right away, before the worker
        // above has done so. The bare event loop leaves the bridge to the
        // first widget that reports to it, in the Game Finder, by which time
        // the bus is connected, and the root object to the call above.
        exitCode = QCoreApplication::exec();
        gRunningApp = nullptr;
        // Whichever way the loop ended, the close handling runs once here: the
        // preferences are written, then the database is compacted and closed,
        // then the windows are released.
        app.Shutdown();
        if (app.ExitCode() != 0)
            exitCode = app.ExitCode();
    }
    return exitCode;
}
