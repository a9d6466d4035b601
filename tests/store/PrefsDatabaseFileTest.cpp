/*
 * Tests the store file as a whole: where it is made, the schema a first start writes, and how
 * later starts treat an existing file. It also covers a damaged file, a failed creation, a
 * read-only file, a lock held by another connection, and the compaction on close. kSchema is the
 * exact set of type|name|sql rows a new file must hold. Schema reads the same form back from
 * sqlite_master, so the two compare as sorted lists. CheckEveryOperationGivesItsDefault drives
 * every operation on an object whose open did not succeed. ScriptedDialogs records the boxes
 * shown, so each test checks how many messages the user sees and which ones.
 */
#include "StoreFixture.h"
#include "TestRegistry.h"
#include "store/PrefsDatabaseClass.h"

#include <QDateTime>
#include <QDir>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <csignal>
#include <future>
#include <sys/resource.h>
#include <thread>

namespace {

// Box text for an existing file that cannot be used as a database. It is shown with the stop icon,
// and OpenFailed then reports true.
const QString kOpenError = QStringLiteral(
    "Error opening preferences. Please try running the software again or report this error to "
    "Quorvane.");
// Box text for a file that cannot be made. OpenFailed stays false in that case, and start-up goes
// on without a store.
const QString kCreateError = QStringLiteral("Error creating preferences.");

// Each entry is the type, the name and the creating statement joined by '|'. The test for tables
// made meanwhile also runs the part after the second '|' as SQL.
const QStringList kSchema = {
    "table|Version|CREATE TABLE Version (VersionNumber TEXT, Timestamp TEXT DEFAULT "
    "CURRENT_TIMESTAMP)",
    "table|Stats|CREATE TABLE Stats (GameName TEXT UNIQUE, Timestamp TEXT DEFAULT "
    "CURRENT_TIMESTAMP, TotalGameTime NUMERIC, TotalWinTime NUMERIC, CurrentStreak NUMERIC, "
    "CurrentStreakDirection NUMERIC, HighestScore NUMERIC, LongestLossStreak NUMERIC, "
    "LongestWinStreak NUMERIC, LongestWinTime NUMERIC, LowestScore NUMERIC, Score NUMERIC, "
    "ShortestWinTime NUMERIC, Total NUMERIC, TotalWithoutUndo NUMERIC, Wins NUMERIC, "
    "WinnableGamesWins NUMERIC, FewestWinMoves NUMERIC, MostWinMoves NUMERIC)",
    "table|Prefs|CREATE TABLE Prefs (PrefName TEXT UNIQUE, Timestamp TEXT DEFAULT "
    "CURRENT_TIMESTAMP, PrefValue BLOB)",
    "table|SaveGame|CREATE TABLE SaveGame (GameName TEXT UNIQUE, Timestamp TEXT DEFAULT "
    "CURRENT_TIMESTAMP, GameData BLOB, GameNumber NUMERIC, IsWinnable NUMERIC)",
    "table|CardSizes|CREATE TABLE CardSizes (GameName TEXT UNIQUE, Timestamp TEXT DEFAULT "
    "CURRENT_TIMESTAMP, CardSize NUMERIC)",
    "table|UnsyncedWinnableGames|CREATE TABLE UnsyncedWinnableGames (GameName TEXT, Code1 TEXT, "
    "Code2 TEXT)",
    "index|Index_UnsyncedWinnableGames|CREATE INDEX Index_UnsyncedWinnableGames ON "
    "UnsyncedWinnableGames (GameName)",
    "table|WinnableGames|CREATE TABLE WinnableGames (GameName TEXT, GameNumber NUMERIC, IsWon "
    "NUMERIC)",
    "index|Index_WinnableGames|CREATE UNIQUE INDEX Index_WinnableGames ON WinnableGames "
    "(GameName,GameNumber)",
};

// The schema as SQLite holds it, without the indexes it makes for UNIQUE columns.
QStringList Schema(RawDb& db)
{
    QStringList schema;
    for (const QVariantList& row :
         db.Rows("SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL ORDER BY rowid"))
        schema.append(row[0].toString() + '|' + row[1].toString() + '|' + row[2].toString());
    // Compaction may reorder the schema rows; the order means nothing.
    schema.sort();
    return schema;
}

// Sorts a copy, so that kSchema can be compared with the sorted output of Schema.
QStringList Sorted(QStringList list)
{
    list.sort();
    return list;
}

// Gives the current time in the text form of the Timestamp values, so that string order is time
// order.
QString Now()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Returns the whole file, or an empty array if the file cannot be opened.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every operation, each checked for its default result.
void CheckEveryOperationGivesItsDefault(PrefsDatabaseClass& db)
{
    // Each write comes before its read, so a default read shows the write stored nothing.
    db.SetPref("Key", 5);
    QVERIFY(!db.GetPref("Key").isValid());
    StatClass stats;
    stats.mWins = 3;
    db.SetStats("Spider", stats);
    QCOMPARE(db.GetStats("Spider"), StatClass());
    db.ClearStats("Spider");
    db.SetSaveGame("Spider", QByteArray("record"), 12, true);
    // The output arguments start with values other than their defaults, so the checks below show
    // that the failed GetSaveGame resets them.
    QByteArray record("x");
    QDateTime savedAt = QDateTime::currentDateTime();
    int number = 9;
    bool winnable = true;
    QVERIFY(!db.GetSaveGame("Spider", record, savedAt, number, winnable));
    QVERIFY(record.isEmpty());
    QVERIFY(!savedAt.isValid());
    QCOMPARE(number, 0);
    db.ClearSaveGame("Spider");
    db.SetCardSize("Spider", 2);
    QCOMPARE(db.GetCardSize("Spider"), 0);
    db.AddUnsyncedWinnableGame("Spider", 7);
    QCOMPARE(db.GetUnsyncedWinnableGames("Spider"), QList<int>());
    // AddWinnableGames reports its failure by returning false.
    QVERIFY(!db.AddWinnableGames("Spider", {1, 2, 3}));
    db.DeleteUnsyncedWinnableGames();
    QCOMPARE(db.GetWinnableGameTotalCount("Spider"), 0);
    db.AddWinnableGame("Spider", 4, 1);
    QCOMPARE(db.GetWinnableGames("Spider"), QList<int>());
    QCOMPARE(db.GetWinnableGameWonCount("Spider"), 0);
    QCOMPARE(db.GetWinnableGameUnwonCount("Spider"), 0);
    db.MarkWinnableGameAsWon("Spider", 1);
    db.ClearWinnableGamesWon("Spider");
    QCOMPARE(db.GetUnsyncedWinnableGameCount("Spider"), 0);
    db.DeleteUnsyncedWinnableGamesForGame("Spider");
    db.DeleteSentUnsyncedWinnableGames("Spider", {7});
}

} // namespace

class PrefsDatabaseFileTest : public QObject
{
    Q_OBJECT

private slots:
    // DefaultPath puts the file directly in the folder XDG_CONFIG_HOME names. Opening with no path
    // creates the file there, with the full schema, a single 1.0 version row stamped during the
    // open, all other tables empty, and an intact file.
    void firstStartCreatesTheSchemaInTheConfigurationFolder()
    {
        const QString path = PrefsDatabaseClass::DefaultPath();
        QCOMPARE(path, qEnvironmentVariable("XDG_CONFIG_HOME") + "/org.deckhaven.Deckhaven.prefs");
        // Removing any file left from before makes this a real first start.
        QFile::remove(path);

        ScriptedDialogs dialogs;
        const QString before = Now();
        {
            PrefsDatabaseClass db;
            QVERIFY(db.IsOpen());
            QVERIFY(!db.OpenFailed());
            QVERIFY(QFile::exists(path));
        }
        const QString after = Now();
        QCOMPARE(dialogs.Messages(), QStringList());
        // Nothing but the file is left in the folder.
        QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files),
                 QStringList{"org.deckhaven.Deckhaven.prefs"});

        RawDb raw(path);
        QCOMPARE(Schema(raw), Sorted(kSchema));
        QCOMPARE(raw.Value("SELECT \"unique\" FROM pragma_index_list('WinnableGames') WHERE name = "
                           "'Index_WinnableGames'"),
                 QVariant(1LL));
        QCOMPARE(raw.Value("SELECT \"unique\" FROM pragma_index_list('UnsyncedWinnableGames') "
                           "WHERE name = 'Index_UnsyncedWinnableGames'"),
                 QVariant(0LL));
        const QList<QVariantList> version =
            raw.Rows("SELECT VersionNumber, Timestamp FROM Version");
        QCOMPARE(version.size(), 1);
        QCOMPARE(version[0][0], QVariant("1.0"));
        const QString created = version[0][1].toString();
        // Both bounds are inclusive because the Timestamp has whole seconds.
        QVERIFY2(created >= before && created <= after, qPrintable(created));
        for (const char* table :
             {"Stats", "Prefs", "SaveGame", "CardSizes", "UnsyncedWinnableGames", "WinnableGames"})
            QCOMPARE(raw.Count(table), 0LL);
        QCOMPARE(raw.Value("PRAGMA integrity_check"), QVariant("ok"));
        // This file is not in a scratch folder, so it is removed here.
        QFile::remove(path);
    }

    // An existing file is used as found. Its old version row is kept, no missing table is added,
    // and Prefs works normally. Operations on absent tables fail with one box per distinct
    // message, so the second CardSizes failure adds no box.
    void laterStartsUseTheFileAsItIs()
    {
        StoreFolder folder;
        {
            // A file from another version, without most tables.
            sqlite3* handle = nullptr;
            // The file is written with the plain SQLite API before any store object opens it.
            sqlite3_open(folder.mPath.toUtf8().constData(), &handle);
            sqlite3_exec(
                handle,
                "CREATE TABLE Version (VersionNumber TEXT, Timestamp TEXT);"
                "INSERT INTO Version VALUES ('7.5', '2001-02-03 04:05:06');"
                "CREATE TABLE Prefs (PrefName TEXT UNIQUE, Timestamp TEXT, PrefValue BLOB)",
                nullptr, nullptr, nullptr);
            sqlite3_close(handle);
        }
        ScriptedDialogs dialogs;
        {
            PrefsDatabaseClass db(folder.mPath);
            QVERIFY(db.IsOpen());
            QCOMPARE(dialogs.Messages(), QStringList());
            db.SetPref("RanOnce", "Yes");
            QCOMPARE(db.GetPref("RanOnce"), QVariant("Yes"));
            QCOMPARE(dialogs.Messages(), QStringList());

            // A missing table is not made: its operations fail and read defaults.
            QCOMPARE(db.GetStats("Spider"), StatClass());
            db.SetCardSize("Spider", 2);
            QCOMPARE(db.GetCardSize("Spider"), 0);
            QCOMPARE(dialogs.Messages(),
                     (QStringList{"Database Error 1: no such table: Stats",
                                  "Database Error 1: no such table: CardSizes"}));
        }
        RawDb raw(folder.mPath);
        QCOMPARE(raw.Rows("SELECT VersionNumber, Timestamp FROM Version"),
                 (QList<QVariantList>{{"7.5", "2001-02-03 04:05:06"}}));
        QCOMPARE(raw.Count("sqlite_master"), 3LL); // two tables and Prefs' unique index
    }

    // Reopening a file that the store made itself leaves the version rows and the schema exactly
    // as the first start wrote them, and shows no box.
    void aSecondStartChangesNothing()
    {
        StoreFolder folder;
        {
            PrefsDatabaseClass db(folder.mPath);
        }
        QList<QVariantList> version;
        QStringList schema;
        {
            RawDb raw(folder.mPath);
            version = raw.Rows("SELECT * FROM Version");
            schema = Schema(raw);
        }
        QTest::qSleep(1100); // a rewritten version row would get a later time
        ScriptedDialogs dialogs;
        {
            PrefsDatabaseClass db(folder.mPath);
            QVERIFY(db.IsOpen());
        }
        QCOMPARE(dialogs.Messages(), QStringList());
        RawDb raw(folder.mPath);
        QCOMPARE(raw.Rows("SELECT * FROM Version"), version);
        QCOMPARE(Schema(raw), schema);
    }

    // There are three kinds of unusable content: random bytes, plain text, and a valid 16-byte
    // SQLite header followed by random bytes.
    void aDamagedFileStopsTheStart_data()
    {
        QTest::addColumn<QByteArray>("content");
        QByteArray garbage(16384, '\0');
        // A fixed seed gives the same bytes on every run, so a failure can be repeated.
        QRandomGenerator random(42);
        for (char& byte : garbage)
            byte = char(random.bounded(256));
        QTest::newRow("random bytes") << garbage;
        QTest::newRow("text") << QByteArray("Deckhaven preferences\nBackgroundColor=green\n");
        QTest::newRow("database header, damaged body")
            << QByteArray("SQLite format 3\0", 16) + garbage.left(4096);
    }
    // A file that exists but cannot be used sets OpenFailed, shows the stop box once, and leaves
    // every operation at its default.
    void aDamagedFileStopsTheStart()
    {
        QFETCH(QByteArray, content);
        StoreFolder folder;
        {
            QFile file(folder.mPath);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        ScriptedDialogs dialogs;
        {
            PrefsDatabaseClass db(folder.mPath);
            QVERIFY(db.OpenFailed());
            QVERIFY(!db.IsOpen());
            QCOMPARE(dialogs.mShown.size(), 1);
            QCOMPARE(dialogs.mShown[0].mMessage, kOpenError);
            QCOMPARE(dialogs.mShown[0].mIcon, MessageDialog::Icon::Stop);
            // Until the application has quit, nothing crashes and nothing is written.
            CheckEveryOperationGivesItsDefault(db);
        }
        // No further box appears when the object is destroyed, and the file holds the same bytes
        // as before.
        QCOMPARE(dialogs.mShown.size(), 1);
        QCOMPARE(ReadAll(folder.mPath), content);
    }

    // If the parent folder cannot be made, creation fails with a single box. OpenFailed stays
    // false, so the caller carries on, and every operation gives its default.
    void creationFailureLeavesNoStore()
    {
        StoreFolder folder;
        // The folder cannot be made: a file stands where it should be.
        const QString blocker = folder.mDir.filePath("config");
        {
            QFile file(blocker);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        ScriptedDialogs dialogs;
        {
            PrefsDatabaseClass db(blocker + "/test.prefs");
            QVERIFY(!db.IsOpen());
            QVERIFY(!db.OpenFailed()); // start-up goes on
            QCOMPARE(dialogs.Messages(), QStringList{kCreateError});
            CheckEveryOperationGivesItsDefault(db);
        }
        // Neither the operations nor the compaction at the end show a box.
        QCOMPARE(dialogs.Messages(), QStringList{kCreateError});
    }

    // If the tables cannot be committed to a new file, the part-made file and any files beside it
    // are deleted. The next start then creates the file afresh with the full schema.
    void aHalfMadeFileIsRemoved()
    {
        StoreFolder folder;
        ScriptedDialogs dialogs;
        {
            // Writes beyond 2 KB fail: the tables cannot be committed.
            rlimit old{};
            QVERIFY(getrlimit(RLIMIT_FSIZE, &old) == 0);
            rlimit small = old;
            small.rlim_cur = 2048;
            const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
            QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
            PrefsDatabaseClass db(folder.mPath);
            // The limit and the handler are restored as soon as the open returns, so the checks
            // and later tests can write normally.
            setrlimit(RLIMIT_FSIZE, &old);
            std::signal(SIGXFSZ, oldHandler);

            QVERIFY(!db.IsOpen());
            QVERIFY(!db.OpenFailed());
            QCOMPARE(dialogs.Messages(), QStringList{kCreateError});
            CheckEveryOperationGivesItsDefault(db);
        }
        // QDir::Hidden is included, so no file of any kind may be left in the folder.
        QCOMPARE(QDir(folder.mDir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(dialogs.Messages(), QStringList{kCreateError});

        // The next start makes the file afresh.
        PrefsDatabaseClass db(folder.mPath);
        QVERIFY(db.IsOpen());
        RawDb raw(folder.mPath);
        QCOMPARE(Schema(raw), Sorted(kSchema));
    }

    // A zero-byte file is treated as a first start that never finished. The schema and one version
    // row are made, and the store works with no box shown.
    void aFileLeftWithoutTablesIsMadeAgain()
    {
        // A first start that ended while making the file leaves it empty.
        StoreFolder folder;
        {
            QFile file(folder.mPath);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        ScriptedDialogs dialogs;
        {
            PrefsDatabaseClass db(folder.mPath);
            QVERIFY(db.IsOpen());
            db.SetCardSize("Spider", 2);
            QCOMPARE(db.GetCardSize("Spider"), 2);
        }
        QCOMPARE(dialogs.Messages(), QStringList());
        RawDb raw(folder.mPath);
        QCOMPARE(Schema(raw), Sorted(kSchema));
        QCOMPARE(raw.Count("Version"), 1LL);
    }

    // Another connection holds the write lock while it creates the tables. The open waits for that
    // lock, then uses the schema and data as committed, keeping the other connection's version row
    // instead of adding its own.
    void tablesMadeByAnotherCopyMeanwhileAreUsed()
    {
        StoreFolder folder;
        std::promise<void> locked;
        std::thread other([&] {
            // Another copy has made the file and is writing its tables.
            sqlite3* handle = nullptr;
            sqlite3_open(folder.mPath.toUtf8().constData(), &handle);
            // BEGIN IMMEDIATE takes the write lock at once. The promise then tells the main thread
            // that the lock is held before the store opens the file.
            sqlite3_exec(handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            locked.set_value();
            // The 300 ms delay means the open runs into the held lock.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            for (const QString& row : kSchema)
                sqlite3_exec(handle, row.section('|', 2).toUtf8().constData(), nullptr, nullptr,
                             nullptr);
            sqlite3_exec(handle,
                         "INSERT INTO Version VALUES ('1.0', '2001-02-03 04:05:06');"
                         "INSERT INTO CardSizes (GameName, CardSize) VALUES ('Spider', 3);"
                         "COMMIT",
                         nullptr, nullptr, nullptr);
            sqlite3_close(handle);
        });
        locked.get_future().wait();
        ScriptedDialogs dialogs;
        {
            PrefsDatabaseClass db(folder.mPath);
            // The thread is joined before the checks, so its connection is closed and its commit
            // is done.
            other.join();
            QVERIFY(db.IsOpen());
            // The card size of 3 comes from the other connection's insert, which shows the open
            // did not make tables of its own over that schema.
            QCOMPARE(db.GetCardSize("Spider"), 3);
        }
        QCOMPARE(dialogs.Messages(), QStringList());
        RawDb raw(folder.mPath);
        QCOMPARE(raw.Rows("SELECT * FROM Version"),
                 (QList<QVariantList>{{"1.0", "2001-02-03 04:05:06"}}));
    }

    // With a read-only file, reads work and a reset with nothing to change stays silent. The first
    // failed write shows one box with error 8. The write to another table adds no box because its
    // message is the same, and the stored values stay unchanged.
    void aReadOnlyFileReadsButDoesNotWrite()
    {
        StoreFolder folder;
        {
            PrefsDatabaseClass db(folder.mPath);
            db.SetPref("ShowScore", false);
            db.SetCardSize("Spider", 3);
            db.AddWinnableGames("Spider", {1});
        }
        // The file is made read-only only after the writing object has closed, so the data above
        // is already in it.
        QVERIFY(MakeReadOnly(folder.mPath));
        ScriptedDialogs dialogs;
        {
            PrefsDatabaseClass db(folder.mPath);
            QVERIFY(db.IsOpen());
            QCOMPARE(PrefsDatabaseClass::PrefToBoolean(db.GetPref("ShowScore")), false);
            QCOMPARE(db.GetCardSize("Spider"), 3);
            // A reset with no won deal to clear has nothing to write.
            db.ClearWinnableGamesWon("Spider");
            QCOMPARE(dialogs.Messages(), QStringList());

            // Every write fails alike; the user is told once.
            db.SetPref("ShowScore", true);
            db.AddWinnableGames("Spider", {1, 2});
            QCOMPARE(dialogs.Messages(),
                     QStringList{"Database Error 8: attempt to write a readonly database"});
            QCOMPARE(PrefsDatabaseClass::PrefToBoolean(db.GetPref("ShowScore")), false);
            QCOMPARE(db.GetWinnableGameTotalCount("Spider"), 1);
        }
        // The compaction fails as well, without a box.
        QCOMPARE(dialogs.mShown.size(), 1);
    }

    // An insert fails and its rollback then succeeds. The box shows the insert's error rather than
    // the rollback's result, and no row is left behind.
    void theBoxShowsTheFirstFailure()
    {
        StoreFolder folder;
        PrefsDatabaseClass db(folder.mPath);
        {
            RawDb raw(folder.mPath);
            QVERIFY(FailInsertsInto(raw, "Prefs", "first failure"));
        }
        ScriptedDialogs dialogs;
        // The insert fails, then the rollback succeeds: the box still tells the insert's failure.
        db.SetPref("New", 1);
        QCOMPARE(dialogs.Messages(), QStringList{"Database Error 19: first failure"});
        // The next operation starts clean.
        QVERIFY(!db.GetPref("New").isValid());
        QCOMPARE(dialogs.mShown.size(), 1);
    }

    // Closing compacts the file. A large saved game is written and then cleared, and after closing
    // the file must be under a quarter of its earlier size and pass the integrity check.
    void closingCompactsTheFile()
    {
        StoreFolder folder;
        qint64 full = 0;
        {
            PrefsDatabaseClass db(folder.mPath);
            // The 400000 bytes make the file large, so after the clear its freed pages make up
            // most of its size.
            db.SetSaveGame("Spider", QByteArray(400000, 'x'), 1, false);
            db.ClearSaveGame("Spider");
            // The size is measured while the object is still open, before the compaction on close.
            full = QFileInfo(folder.mPath).size();
        }
        QVERIFY2(QFileInfo(folder.mPath).size() < full / 4,
                 qPrintable(QString::number(QFileInfo(folder.mPath).size())));
        RawDb raw(folder.mPath);
        QCOMPARE(raw.Value("PRAGMA integrity_check"), QVariant("ok"));
    }

    // A write that meets another connection's write lock waits for that connection to commit
    // instead of failing, and both rows are kept.
    void aWriteWaitsForAnotherCopysLock()
    {
        StoreFolder folder;
        PrefsDatabaseClass db(folder.mPath);
        std::promise<void> locked;
        std::thread other([&] {
            RawDb raw(folder.mPath);
            // The write lock is held for 300 ms after the promise is set, so the SetPref below
            // starts while the lock is still held.
            raw.Exec("BEGIN IMMEDIATE");
            raw.Exec("INSERT INTO Prefs (PrefName, PrefValue) VALUES ('Other', 1)");
            locked.set_value();
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            raw.Exec("COMMIT");
        });
        locked.get_future().wait();
        // Without a busy time-out this write would fail at once with "database is locked".
        ScriptedDialogs dialogs;
        db.SetPref("Mine", 2);
        other.join();
        QCOMPARE(dialogs.Messages(), QStringList());
        QCOMPARE(PrefsDatabaseClass::PrefToInteger(db.GetPref("Mine")), 2);
        // The other connection's row is also present, so its commit was not lost by the waiting
        // write.
        QCOMPARE(PrefsDatabaseClass::PrefToInteger(db.GetPref("Other")), 1);
    }
};

DECKHAVEN_TEST(PrefsDatabaseFileTest)
#include "PrefsDatabaseFileTest.moc"
