#include "RealProgram.h"
#include "TestRegistry.h"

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
        RealProgram program;
        if (!program.StartServer())
            QSKIP("Xvfb is not installed");
        // Qt ends the program with exit() here, past every destructor that
        // would free its windows: a leak report would only be noise.
        QVERIFY(
            program.Start({{QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0")}}));

        // Start-up is over once the first run has been recorded.
        const QString database = program.DatabasePath();
        QTRY_COMPARE_WITH_TIMEOUT(
            QueryValue(database, "SELECT PrefValue FROM Prefs WHERE PrefName = 'RanOnce'"),
            QStringLiteral("Yes"), 20000);
        QTest::qWait(300);

        program.Server().terminate();
        QVERIFY(program.Server().waitForFinished(10000));
        QVERIFY(program.Program().waitForFinished(20000));
        QCOMPARE(program.Program().exitStatus(), QProcess::NormalExit);
        QVERIFY(program.Program().exitCode() != 0);
        QCOMPARE(QueryValue(database, "PRAGMA integrity_check"), QStringLiteral("ok"));
    }
};

DECKHAVEN_TEST(DisplayLossTest)
#include "DisplayLossTest.moc"
