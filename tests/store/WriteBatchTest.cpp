#include "StoreFixture.h"
#include "TestRegistry.h"
#include "store/PrefsDatabaseClass.h"
#include "store/SqliteDatabase.h"

#include <QDir>

#include <csignal>
#include <sys/resource.h>

namespace {

const QString kCreateError = QStringLiteral("Error creating preferences.");

// The tables and rows another connection sees in the file.
qlonglong TableCount(const QString& path)
{
    RawDb raw(path);
    return raw.Value(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'"))
        .toLongLong();
}

QVariant StoredPref(const QString& path, const QString& key)
{
    RawDb raw(path);
    return raw.Value(QStringLiteral("SELECT PrefValue FROM Prefs WHERE PrefName = '%1'").arg(key));
}

// Runs `work` with writes to the file limited to `bytes`: a commit that needs
// more fails.
template <typename Work> void WithFileSizeLimit(rlim_t bytes, Work work)
{
    rlimit old{};
    QVERIFY(getrlimit(RLIMIT_FSIZE, &old) == 0);
    rlimit small = old;
    small.rlim_cur = bytes;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
    work();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
}

} // namespace

// Start-up's writes in one transaction: a new file's tables and the first
// run's preferences reach the disk together.
class WriteBatchTest : public QObject
{
    Q_OBJECT

private slots:
    void batchReachesTheFileWhenItEnds()
    {
        StoreFolder folder;
        ScriptedDialogs dialogs;
        PrefsDatabaseClass db(folder.mPath, PrefsDatabaseClass::Writes::InOneBatch);
        QVERIFY(db.IsOpen());
        db.SetPref(QStringLiteral("RanOnce"), QStringLiteral("Yes"));
        db.SetPref(QStringLiteral("CurrentGame"), QStringLiteral("Klondike Deal 1"));
        // The store reads its own writes; the file holds none of them yet.
        QCOMPARE(db.GetPref(QStringLiteral("RanOnce")), QVariant(QStringLiteral("Yes")));
        QCOMPARE(TableCount(folder.mPath), 0LL);

        db.EndWriteBatch();
        QCOMPARE(TableCount(folder.mPath), 7LL);
        QCOMPARE(StoredPref(folder.mPath, QStringLiteral("CurrentGame")),
                 QVariant(QStringLiteral("Klondike Deal 1")));
        // From now on each write is in the file when it returns.
        db.SetCardSize(QStringLiteral("Spider"), 2);
        RawDb raw(folder.mPath);
        QCOMPARE(raw.Count(QStringLiteral("CardSizes")), 1LL);
        QCOMPARE(dialogs.Messages(), QStringList());
    }

    // A write that fails inside the batch has no effect, as outside one; the
    // batch's other writes still go in.
    void failedWriteInABatchLeavesTheOthers()
    {
        StoreFolder folder;
        ScriptedDialogs dialogs;
        {
            PrefsDatabaseClass made(folder.mPath);
        }
        {
            RawDb raw(folder.mPath);
            QVERIFY(FailInsertsInto(raw, QStringLiteral("CardSizes")));
        }
        PrefsDatabaseClass db(folder.mPath, PrefsDatabaseClass::Writes::InOneBatch);
        db.SetPref(QStringLiteral("Before"), 1);
        db.SetCardSize(QStringLiteral("Spider"), 2);
        db.SetPref(QStringLiteral("After"), 2);
        QCOMPARE(dialogs.Messages(), QStringList{QStringLiteral("Database Error 19: refused")});
        db.EndWriteBatch();
        QCOMPARE(StoredPref(folder.mPath, QStringLiteral("Before")), QVariant(QStringLiteral("1")));
        QCOMPARE(StoredPref(folder.mPath, QStringLiteral("After")), QVariant(QStringLiteral("2")));
        RawDb raw(folder.mPath);
        QCOMPARE(raw.Count(QStringLiteral("CardSizes")), 0LL);
        QCOMPARE(dialogs.Messages().size(), 1);
    }

    // An existing file is not locked by a batch that has written nothing: a
    // later start that only reads leaves other programs free to write.
    void batchWithoutWritesHoldsNoLock()
    {
        StoreFolder folder;
        ScriptedDialogs dialogs;
        {
            PrefsDatabaseClass made(folder.mPath);
        }
        PrefsDatabaseClass db(folder.mPath, PrefsDatabaseClass::Writes::InOneBatch);
        QCOMPARE(db.GetPref(QStringLiteral("RanOnce")), QVariant());
        {
            RawDb raw(folder.mPath);
            raw.Exec(QStringLiteral("PRAGMA busy_timeout = 0"));
            QVERIFY(raw.Exec(QStringLiteral("INSERT INTO Prefs (PrefName, PrefValue) VALUES "
                                            "('Other', 'x')")));
        }
        db.EndWriteBatch();
        QCOMPARE(db.GetPref(QStringLiteral("Other")), QVariant(QStringLiteral("x")));
        QCOMPARE(dialogs.Messages(), QStringList());
    }

    void closingEndsTheBatch()
    {
        StoreFolder folder;
        ScriptedDialogs dialogs;
        {
            PrefsDatabaseClass db(folder.mPath, PrefsDatabaseClass::Writes::InOneBatch);
            db.SetPref(QStringLiteral("RanOnce"), QStringLiteral("Yes"));
        }
        QCOMPARE(StoredPref(folder.mPath, QStringLiteral("RanOnce")),
                 QVariant(QStringLiteral("Yes")));
        RawDb raw(folder.mPath);
        QCOMPARE(raw.Value(QStringLiteral("PRAGMA integrity_check")), QVariant("ok"));
        QCOMPARE(dialogs.Messages(), QStringList());
    }

    // The tables of a new file were in the batch: when it cannot be
    // committed, this is a failure to create the file, with its message, no
    // store and no file left; the next start makes the file afresh.
    void newFileWhoseBatchFailsIsRemoved()
    {
        StoreFolder folder;
        ScriptedDialogs dialogs;
        {
            PrefsDatabaseClass db(folder.mPath, PrefsDatabaseClass::Writes::InOneBatch);
            QVERIFY(db.IsOpen());
            db.SetPref(QStringLiteral("RanOnce"), QStringLiteral("Yes"));
            QCOMPARE(dialogs.Messages(), QStringList());
            WithFileSizeLimit(2048, [&] { db.EndWriteBatch(); });
            QVERIFY(!db.IsOpen());
            QVERIFY(!db.OpenFailed());
            QCOMPARE(dialogs.Messages(), QStringList{kCreateError});
            QCOMPARE(db.GetPref(QStringLiteral("RanOnce")), QVariant());
        }
        QCOMPARE(QDir(folder.mDir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(dialogs.Messages(), QStringList{kCreateError});

        PrefsDatabaseClass again(folder.mPath, PrefsDatabaseClass::Writes::InOneBatch);
        again.EndWriteBatch();
        QCOMPARE(TableCount(folder.mPath), 7LL);
    }

    // The connection's batch: writes are savepoints of one transaction; one
    // that is rolled back takes only itself away.
    void connectionBatchCommitsTheWritesThatWereCommitted()
    {
        StoreFolder folder;
        SqliteDatabase db;
        QVERIFY(db.Open(folder.mPath, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE));
        QVERIFY(db.Execute("CREATE TABLE T (v)"));
        db.BeginBatch();
        QVERIFY(!db.InTransaction());
        const auto write = [&db](const char* sql, bool commit) {
            SqliteDatabase::Transaction transaction(db);
            QVERIFY(transaction.IsActive());
            QVERIFY(db.Execute(sql));
            if (commit)
                QVERIFY(transaction.Commit());
        };
        write("INSERT INTO T VALUES (1)", true);
        write("INSERT INTO T VALUES (2)", false);
        write("INSERT INTO T VALUES (3)", true);
        QVERIFY(db.InTransaction());
        {
            RawDb raw(folder.mPath);
            QCOMPARE(raw.Count(QStringLiteral("T")), 0LL);
        }
        QVERIFY(db.EndBatch());
        QVERIFY(!db.InTransaction());
        RawDb raw(folder.mPath);
        QCOMPARE(raw.Rows(QStringLiteral("SELECT v FROM T ORDER BY v")),
                 (QList<QVariantList>{{1LL}, {3LL}}));
    }
};

DECKHAVEN_TEST(WriteBatchTest)
#include "WriteBatchTest.moc"
