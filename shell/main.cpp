#include "shell/App.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Deckhaven"));
    QApplication::setOrganizationDomain(QStringLiteral("deckhaven.org"));
    // Until start-up has opened its first window, an alert closing must not
    // end the program by itself.
    QApplication::setQuitOnLastWindowClosed(false);

    int exitCode = 0;
    {
        App app;
        // Start-up runs inside the event loop, where quitting works.
        QTimer::singleShot(0, &app, [&app] {
            if (!app.Event_Open())
                QCoreApplication::exit(app.ExitCode());
        });
        exitCode = QApplication::exec();
        // Whichever way the loop ended, the close handling runs once here: the
        // preferences are written, then the database is compacted and closed,
        // then the windows are released.
        app.Shutdown();
        if (app.ExitCode() != 0)
            exitCode = app.ExitCode();
    }
    return exitCode;
}
