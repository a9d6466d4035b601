/*
 * Checks the statistics rows of PrefsDatabaseClass: each StatClass field is written to and read
 * from its own column of the Stats table, one row per game name. Each test gets a new store in a
 * temporary folder and inspects the file, or makes writes fail, through a RawDb connection.
 * Distinct builds records whose fields all differ, so a field sent to the wrong column changes
 * what is read back.
 */
#include "StoreFixture.h"
#include "TestRegistry.h"
#include "store/PrefsDatabaseClass.h"

#include <limits>

namespace {

// Each column with its field, written out independently of the store's own table.
struct Column
{
    const char* name;
    // Pointer to the StatClass member this column holds, so that tests can loop over all seventeen
    // listed fields.
    int32_t StatClass::*field;
};
const Column kColumns[] = {
    {"Total", &StatClass::mTotal},
    {"Wins", &StatClass::mWins},
    {"ShortestWinTime", &StatClass::mShortestWinTime},
    {"LongestWinTime", &StatClass::mLongestWinTime},
    {"LongestWinStreak", &StatClass::mLongestWinStreak},
    {"LongestLossStreak", &StatClass::mLongestLossStreak},
    {"CurrentStreak", &StatClass::mCurrentStreak},
    {"Score", &StatClass::mScore},
    {"HighestScore", &StatClass::mHighestScore},
    {"LowestScore", &StatClass::mLowestScore},
    {"CurrentStreakDirection", &StatClass::mCurrentStreakDirection},
    {"TotalWithoutUndo", &StatClass::mTotalWithoutUndo},
    {"TotalGameTime", &StatClass::mTotalGameTime},
    {"TotalWinTime", &StatClass::mTotalWinTime},
    {"WinnableGamesWins", &StatClass::mWinnableGamesWins},
    {"FewestWinMoves", &StatClass::mFewestWinMoves},
    {"MostWinMoves", &StatClass::mMostWinMoves},
};

// Every field different, so a column swapped with another shows.
StatClass Distinct(int base)
{
    StatClass stats;
    int value = base;
    for (const Column& column : kColumns)
        stats.*column.field = value++;
    stats.mScore = -52;
    stats.mLowestScore = std::numeric_limits<int32_t>::min();
    stats.mTotalGameTime = std::numeric_limits<int32_t>::max();
    return stats;
}

} // namespace

class StatsTest : public QObject
{
    Q_OBJECT

    StoreFolder* mFolder = nullptr;
    PrefsDatabaseClass* mDb = nullptr;

private slots:
    void init()
    {
        mFolder = new StoreFolder;
        mDb = new PrefsDatabaseClass(mFolder->mPath);
    }
    void cleanup()
    {
        delete mDb;
        delete mFolder;
    }

    void aNewRecordStartsAtZero()
    {
        StatClass stats = Distinct(1);
        // Initialize must undo every field set by Distinct, giving the same record as a
        // default-constructed one.
        stats.Initialize();
        QCOMPARE(stats, StatClass());
        QCOMPARE(StatClass().mMostWinMoves, 0);
        QCOMPARE(StatClass().mTotal, 0);
    }

    void everyFieldGoesToItsOwnColumn()
    {
        ScriptedDialogs dialogs;
        const StatClass stats = Distinct(100);
        mDb->SetStats("Free Cell", stats);
        RawDb raw(mFolder->mPath);
        // Each column is read by name through a separate connection, so the store's own column
        // mapping is not used to check itself; values come back as 64-bit integers.
        for (const Column& column : kColumns)
            QCOMPARE(
                raw.Value(
                    QString("SELECT %1 FROM Stats WHERE GameName = 'Free Cell'").arg(column.name)),
                QVariant(qlonglong(stats.*column.field)));
        QCOMPARE(raw.Value("SELECT typeof(Total) FROM Stats"), QVariant("integer"));
        QCOMPARE(mDb->GetStats("Free Cell"), stats);
        QCOMPARE(dialogs.Messages(), QStringList());
    }

    void aSecondWriteUpdatesTheOneRow()
    {
        mDb->SetStats("Spider", Distinct(1));
        RawDb raw(mFolder->mPath);
        // Backdating the timestamp lets the second write show that it refreshes it; year-first
        // fixed-width text compares in time order as a string.
        QVERIFY(raw.Exec("UPDATE Stats SET Timestamp = '2000-01-01 00:00:00'"));
        mDb->SetStats("Spider", Distinct(500));
        QCOMPARE(raw.Count("Stats"), 1LL);
        QVERIFY(raw.Value("SELECT Timestamp FROM Stats").toString() > "2000-01-01 00:00:00");
        QCOMPARE(mDb->GetStats("Spider"), Distinct(500));
    }

    void readingAMissingRowGivesZerosAndAddsNone()
    {
        mDb->SetStats("Spider", Distinct(1));
        // A miss returns zeros and inserts nothing, so the count stays at the one Spider row.
        QCOMPARE(mDb->GetStats("Free Cell"), StatClass());
        QCOMPARE(mDb->GetStats("spider"), StatClass()); // letter case matters
        RawDb raw(mFolder->mPath);
        QCOMPARE(raw.Count("Stats"), 1LL);
    }

    void clearingWritesZerosAndKeepsTheRow_data()
    {
        QTest::addColumn<bool>("hadRow");
        QTest::newRow("no row yet") << false;
        QTest::newRow("existing row") << true;
    }
    void clearingWritesZerosAndKeepsTheRow()
    {
        QFETCH(bool, hadRow);
        if (hadRow)
            mDb->SetStats("Spider", Distinct(7));
        // Clearing leaves exactly one all-zero row in both cases, inserting it when the game had
        // none.
        mDb->ClearStats("Spider");
        RawDb raw(mFolder->mPath);
        QCOMPARE(raw.Count("Stats"), 1LL);
        QCOMPARE(raw.Value("SELECT Wins FROM Stats"), QVariant(0LL));
        QCOMPARE(mDb->GetStats("Spider"), StatClass());
    }

    void valuesOfOtherWritersConvert_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("read");
        // Values from other writers: NULL and text read as 0, reals are truncated toward zero, and
        // values outside int range clamp to its limits.
        QTest::newRow("NULL") << "NULL" << 0;
        QTest::newRow("words") << "'many'" << 0;
        QTest::newRow("real") << "12.7" << 12;
        QTest::newRow("negative real") << "-3.5" << -3;
        QTest::newRow("too large") << "1e12" << std::numeric_limits<int>::max();
        QTest::newRow("too small") << "-99999999999" << std::numeric_limits<int>::min();
    }
    void valuesOfOtherWritersConvert()
    {
        QFETCH(QString, stored);
        QFETCH(int, read);
        {
            RawDb raw(mFolder->mPath);
            QVERIFY(raw.Exec("INSERT INTO Stats (GameName, Wins, Total) VALUES ('Spider', " +
                             stored + ", 4)"));
        }
        // Columns left out of the insert read as 0, as Score shows.
        const StatClass stats = mDb->GetStats("Spider");
        QCOMPARE(stats.mWins, read);
        QCOMPARE(stats.mTotal, 4);
        QCOMPARE(stats.mScore, 0);
    }

    void aFailedWriteChangesNothing()
    {
        mDb->SetStats("Spider", Distinct(1));
        {
            RawDb raw(mFolder->mPath);
            QVERIFY(FailInsertsInto(raw, "Stats", "stats refused"));
            // Inserts and updates now fail with different texts, which tells which path each call
            // took.
            QVERIFY(raw.Exec("CREATE TRIGGER refuse_update BEFORE UPDATE ON Stats BEGIN SELECT "
                             "RAISE(ABORT, 'update refused'); END"));
        }
        ScriptedDialogs dialogs;
        const StatClass stats = Distinct(9);
        mDb->SetStats("Klondike Deal 3", stats);
        mDb->ClearStats("Spider");
        // A new game name is written by insert and an existing row is cleared by update; each
        // failure shows one dialog, in call order.
        QCOMPARE(dialogs.Messages(), (QStringList{"Database Error 19: stats refused",
                                                  "Database Error 19: update refused"}));
        // The failed writes leave the caller's record unchanged, add no row for the new name and
        // keep the Spider row as it was.
        QCOMPARE(stats, Distinct(9));
        QCOMPARE(mDb->GetStats("Klondike Deal 3"), StatClass());
        QCOMPARE(mDb->GetStats("Spider"), Distinct(1));
    }
};

DECKHAVEN_TEST(StatsTest)
#include "StatsTest.moc"
