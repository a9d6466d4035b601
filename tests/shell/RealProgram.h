#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <sqlite3.h>
#include <xcb/xcb.h>

// The real program, started on an X server of its own with empty user folders.
//   RealProgram program;
//   QVERIFY2(program.StartServer(), "Xvfb is not installed or does not start");
//   QVERIFY(program.Start());
// The machine's setup installs Xvfb and xdotool: a test that finds one missing
// fails rather than skips, or the test run would pass without running it.
class RealProgram
{
public:
    RealProgram() = default;
    ~RealProgram()
    {
        if (mProgram.state() != QProcess::NotRunning) {
            mProgram.kill();
            mProgram.waitForFinished(5000);
        }
        if (mServer.state() != QProcess::NotRunning) {
            mServer.terminate();
            mServer.waitForFinished(5000);
        }
    }
    RealProgram(const RealProgram&) = delete;
    RealProgram& operator=(const RealProgram&) = delete;

    // False when Xvfb is not installed or does not start. `options` add to
    // its command line.
    bool StartServer(const QStringList& options = {})
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return false;
        // Xvfb picks a free display and writes its number to the given descriptor.
        // Without -noreset the server starts over each time its last client
        // leaves, and drops a connection that arrives meanwhile: a test that
        // polls with xdotool while the program starts would then see the
        // program fail to connect.
        mServer.start(xvfb, QStringList({QStringLiteral("-displayfd"), QStringLiteral("1"),
                                         QStringLiteral("-noreset"),
                                         QStringLiteral("-screen"), QStringLiteral("0"),
                                         QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                                         QStringLiteral("tcp")}) +
                                options);
        if (!mServer.waitForStarted())
            return false;
        for (int waited = 0; !mServer.canReadLine() && waited < 10000; waited += 50)
            mServer.waitForReadyRead(50);
        if (!mServer.canReadLine())
            return false;
        mDisplay = QStringLiteral(":") + QString::fromLatin1(mServer.readLine()).trimmed();
        return true;
    }

    // Starts the program on the server; `environment` adds to its environment
    // (an entry with a null value takes the variable away).
    bool Start(const QList<std::pair<QString, QString>>& environment = {})
    {
        QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
        variables.insert(QStringLiteral("DISPLAY"), mDisplay);
        variables.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        variables.insert(QStringLiteral("HOME"), mHome.path());
        variables.insert(QStringLiteral("XDG_CONFIG_HOME"),
                         mHome.filePath(QStringLiteral("config")));
        for (const auto& [name, value] : environment) {
            if (value.isNull())
                variables.remove(name);
            else
                variables.insert(name, value);
        }
        mProgram.setProcessEnvironment(variables);
        mProgram.start(QStringLiteral(DECKHAVEN_APP), {});
        return mProgram.waitForStarted();
    }

    QString DatabasePath() const
    {
        return mHome.filePath(QStringLiteral("config/org.deckhaven.Deckhaven.prefs"));
    }

    // The server's display name, such as ":5".
    QString Display() const { return mDisplay; }

    // The first value of a query on the program's database, read behind its
    // back; empty when the file or the row is not there.
    QString Query(const char* sql) const
    {
        QString value;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(DatabasePath().toUtf8().constData(), &db, SQLITE_OPEN_READONLY,
                            nullptr) == SQLITE_OK) {
            sqlite3_busy_timeout(db, 2000);
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
                sqlite3_step(statement) == SQLITE_ROW)
                value = QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        return value;
    }

    // Runs xdotool on the program's display (keys and clicks as a user's) and
    // returns what it printed; nothing when it is not installed or fails.
    std::optional<QString> Xdotool(const QStringList& arguments)
    {
        const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
        if (xdotool.isEmpty())
            return std::nullopt;
        QProcess run;
        QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
        variables.insert(QStringLiteral("DISPLAY"), mDisplay);
        run.setProcessEnvironment(variables);
        run.start(xdotool, arguments);
        if (!run.waitForFinished(20000) || run.exitStatus() != QProcess::NormalExit ||
            run.exitCode() != 0)
            return std::nullopt;
        return QString::fromLatin1(run.readAllStandardOutput()).trimmed();
    }

    // The program's visible window whose title matches `title` (a regular
    // expression), once it shows; 0 when none shows within 20 seconds.
    quint32 VisibleWindow(const QString& title)
    {
        return FindWindow({QStringLiteral("--sync")}, title);
    }

    // The program's visible window whose title matches `title` (a regular
    // expression) as things stand, without waiting; 0 when there is none.
    quint32 ShownWindow(const QString& title) { return FindWindow({}, title); }

    // Asks the window to close as a window manager's close box does, with a
    // WM_DELETE_WINDOW message (xdotool's windowclose destroys the window
    // instead). True once the X server has passed it on.
    bool RequestClose(quint32 window)
    {
        xcb_connection_t* connection = xcb_connect(mDisplay.toLatin1().constData(), nullptr);
        xcb_client_message_event_t message;
        std::memset(&message, 0, sizeof message);
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        bool sent = !xcb_connection_has_error(connection);
        if (sent) {
            message.type = Atom(connection, "WM_PROTOCOLS");
            message.data.data32[0] = Atom(connection, "WM_DELETE_WINDOW");
            message.data.data32[1] = XCB_CURRENT_TIME;
            sent = message.type != XCB_ATOM_NONE && message.data.data32[0] != XCB_ATOM_NONE;
        }
        if (sent) {
            xcb_generic_error_t* error = xcb_request_check(
                connection, xcb_send_event_checked(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                                                   reinterpret_cast<const char*>(&message)));
            sent = !error;
            std::free(error);
        }
        xcb_disconnect(connection);
        return sent;
    }

    static bool HasXdotool()
    {
        return !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
    }

    // Plays the game the Game Finder shows, as the Return key does, once the
    // Game Finder is on the screen.
    bool PlayFromGameFinder()
    {
        return Xdotool({QStringLiteral("search"), QStringLiteral("--sync"),
                        QStringLiteral("--name"), QStringLiteral("Deckhaven Game Finder"),
                        QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                        QStringLiteral("key"), QStringLiteral("Return")})
            .has_value();
    }

    QProcess& Server() { return mServer; }
    QProcess& Program() { return mProgram; }

private:
    quint32 FindWindow(const QStringList& options, const QString& title)
    {
        // Finding none, xdotool fails.
        const std::optional<QString> found =
            Xdotool(QStringList({QStringLiteral("search")}) + options +
                    QStringList({QStringLiteral("--onlyvisible"), QStringLiteral("--name"), title}));
        return found ? found->section(QLatin1Char('\n'), 0, 0).toUInt() : 0;
    }

    static xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
    {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }

    QProcess mServer;
    QProcess mProgram;
    QString mDisplay;
    QTemporaryDir mHome;
};
