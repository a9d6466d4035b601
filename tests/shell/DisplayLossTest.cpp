#include "TestRegistry.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

namespace {

// One value of a query on the file, read behind the program's back; empty when
// the file or the row is not there.
QString QueryValue(const QString& path, const char* sql)
{
    QString value;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_busy_timeout(db, 2000);
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            value =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return value;
}

} // namespace

// The real program on a display of its own that goes away under it, as when the
// X server stops or the session ends.
class DisplayLossTest : public QObject
{
    Q_OBJECT

private slots:
    void losingTheDisplayEndsTheProgramWithoutACrash()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            QSKIP("Xvfb is not installed");

        QProcess server;
        // Xvfb picks a free display and writes its number to the given descriptor.
        server.start(xvfb,
                     {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                      QStringLiteral("0"), QStringLiteral("1024x768x24"),
                      QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        QVERIFY(server.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(server.canReadLine(), 10000);
        const QString display =
            QStringLiteral(":") + QString::fromLatin1(server.readLine()).trimmed();

        QTemporaryDir home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           home.filePath(QStringLiteral("config")));
        // Qt ends the program with exit() here, past every destructor that
        // would free its windows: a leak report would only be noise.
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(DECKHAVEN_APP), {});
        QVERIFY(program.waitForStarted());

        // Start-up is over once the first run has been recorded.
        const QString database =
            home.filePath(QStringLiteral("config/org.deckhaven.Deckhaven.prefs"));
        QTRY_COMPARE_WITH_TIMEOUT(
            QueryValue(database, "SELECT PrefValue FROM Prefs WHERE PrefName = 'RanOnce'"),
            QStringLiteral("Yes"), 20000);
        QTest::qWait(300);

        server.terminate();
        QVERIFY(server.waitForFinished(10000));
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QVERIFY(program.exitCode() != 0);
        QCOMPARE(QueryValue(database, "PRAGMA integrity_check"), QStringLiteral("ok"));
    }
};

DECKHAVEN_TEST(DisplayLossTest)
#include "DisplayLossTest.moc"
