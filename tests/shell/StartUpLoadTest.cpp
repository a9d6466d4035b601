/*
 * Starts the real program on a display of its own, waits until its store records the first run,
 * then reads the process's memory map to check that the widgets library and picture pack are
 * loaded while no network code is. The store is read directly through SQLite, read-only, so the
 * test never writes to it while the program runs.
 */
#include "RealProgram.h"
#include "TestRegistry.h"

#include <QFile>
#include <QTest>

#include <sqlite3.h>

namespace {

// The map lists one mapped region per line with its file path; an unreadable map gives an empty
// result, so the absence checks below would pass but the presence checks fail.
QByteArray MappedFiles(qint64 pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
}

// False when the file cannot be opened, when it has no Prefs table yet (the prepare fails) or when
// it has no RanOnce row.
bool FirstRunRecorded(const QString& path)
{
    sqlite3* db = nullptr;
    bool recorded = false;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        recorded = sqlite3_prepare_v2(db, "SELECT 1 FROM Prefs WHERE PrefName = 'RanOnce'", -1,
                                      &statement, nullptr) == SQLITE_OK &&
                   sqlite3_step(statement) == SQLITE_ROW;
        // Finalize and close both accept null, so they run whether or not the open and the prepare
        // succeeded; a failed open still leaves a handle to close.
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return recorded;
}

} // namespace

// What the real program loads to start: the network code waits for the first
// sync, and the pictures come from the picture pack.
class StartUpLoadTest : public QObject
{
    Q_OBJECT

private slots:
    void startUpLoadsNoNetworkCode()
    {
        RealProgram program;
        QVERIFY2(program.StartServer(), "Xvfb is not installed or does not start");
        QVERIFY(program.Start());
        // Start-up has at least reached the first-run record before the map is read, so code
        // loaded that early is already mapped.
        QTRY_VERIFY_WITH_TIMEOUT(FirstRunRecorded(program.DatabasePath()), 20000);

        const QByteArray mapped = MappedFiles(program.Program().processId());
        QVERIFY(mapped.contains("libQt6Widgets"));
        QVERIFY(mapped.contains("pictures.pack"));
        QVERIFY(!mapped.contains("libQt6Network"));
        QVERIFY(!mapped.contains("deckhaven_network"));
    }
};

DECKHAVEN_TEST(StartUpLoadTest)
#include "StartUpLoadTest.moc"
