/*
 * Checks two per-game lists kept by PrefsDatabaseClass: the deals known to be winnable, each with
 * a won flag, and a queue of won deals waiting for upload. Each test builds a fresh store in a
 * temporary folder; Listed and RawDb read the tables directly, and triggers added through RawDb
 * make chosen writes fail. The queue tests cover how entries are read back as deal numbers, how
 * rows that cannot be read are counted and removed, and how a finished upload removes only what it
 * sent.
 */
#include "StoreFixture.h"
#include "TestRegistry.h"
#include "store/PrefsDatabaseClass.h"

class WinnableGamesTest : public QObject
{
    Q_OBJECT

    StoreFolder* mFolder = nullptr;
    PrefsDatabaseClass* mDb = nullptr;

    // Raw rows of one game, sorted by deal number; SQLite integers come back as qlonglong, which
    // is why the expected values carry LL.
    QList<QVariantList> Listed(const QString& game)
    {
        RawDb raw(mFolder->mPath);
        return raw.Rows("SELECT GameNumber, IsWon FROM WinnableGames WHERE GameName = '" + game +
                        "' ORDER BY GameNumber");
    }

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

    void aBatchAddsEachNewDealOnce()
    {
        ScriptedDialogs dialogs;
        // Deals already listed and repeats within a batch are skipped: 3 keeps its won flag, 5 and
        // 8 appear once, and an empty batch still succeeds.
        QVERIFY(mDb->AddWinnableGames("Spider", {5, 3}));
        mDb->MarkWinnableGameAsWon("Spider", 3);
        QVERIFY(mDb->AddWinnableGames("Spider", {3, 8, 8, 5, 1}));
        QVERIFY(mDb->AddWinnableGames("Spider", {}));
        QCOMPARE(Listed("Spider"),
                 (QList<QVariantList>{{1LL, 0LL}, {3LL, 1LL}, {5LL, 0LL}, {8LL, 0LL}}));
        QCOMPARE(dialogs.Messages(), QStringList());
    }

    void aBatchIsAddedWholeOrNotAtAll()
    {
        {
            RawDb raw(mFolder->mPath);
            // Aborts only the insert of deal 3, partway through the batch.
            QVERIFY(raw.Exec("CREATE TRIGGER refuse BEFORE INSERT ON WinnableGames WHEN "
                             "NEW.GameNumber = 3 BEGIN SELECT RAISE(ABORT, 'bad deal'); END"));
        }
        ScriptedDialogs dialogs;
        QVERIFY(!mDb->AddWinnableGames("Spider", {1, 2, 3, 4}));
        QCOMPARE(dialogs.Messages(), QStringList{"Database Error 19: bad deal"});
        // Deals 1 and 2 were rolled back with it; the failure both returns false and shows one
        // dialog.
        QCOMPARE(mDb->GetWinnableGameTotalCount("Spider"), 0);
    }

    void aLargeBatch()
    {
        QList<int> numbers;
        // Numbers fall by 7 from 999999999 to 999930006, so the sorted check shows that the list
        // comes back in ascending order, not insertion order.
        for (int i = 0; i < 10000; ++i)
            numbers.append(999999999 - i * 7);
        mDb->AddWinnableGames("Free Cell", numbers);
        QCOMPARE(mDb->GetWinnableGameTotalCount("Free Cell"), 10000);
        const QList<int> unwon = mDb->GetWinnableGames("Free Cell");
        QCOMPARE(unwon.size(), 10000);
        QVERIFY(std::is_sorted(unwon.begin(), unwon.end()));
        QCOMPARE(unwon.last(), 999999999);
    }

    void addingOneDealKeepsAListedDealsFlag()
    {
        mDb->AddWinnableGames("Spider", {10});
        // A single add only inserts: deal 10 keeps its unwon flag despite the 1, and deal 11 keeps
        // the 1 it was first added with.
        mDb->AddWinnableGame("Spider", 10, 1);
        mDb->AddWinnableGame("Spider", 11, 1);
        mDb->AddWinnableGame("Spider", 11, 0);
        QCOMPARE(Listed("Spider"), (QList<QVariantList>{{10LL, 0LL}, {11LL, 1LL}}));
    }

    void markingAndCounting()
    {
        mDb->AddWinnableGames("Spider", {30, 10, 20, 40});
        mDb->AddWinnableGames("Free Cell", {10, 50});
        mDb->MarkWinnableGameAsWon("Spider", 20);
        mDb->MarkWinnableGameAsWon("Spider", 40);
        mDb->MarkWinnableGameAsWon("Spider", 99); // not listed: no row, no trace
        mDb->MarkWinnableGameAsWon("Free Cell", 50);
        // Only unwon deals are listed, in ascending order; the counts split into total, won and
        // unwon, and names match with letter case.
        QCOMPARE(mDb->GetWinnableGames("Spider"), (QList<int>{10, 30}));
        QCOMPARE(mDb->GetWinnableGameTotalCount("Spider"), 4);
        QCOMPARE(mDb->GetWinnableGameWonCount("Spider"), 2);
        QCOMPARE(mDb->GetWinnableGameUnwonCount("Spider"), 2);
        QCOMPARE(mDb->GetWinnableGameTotalCount("spider"), 0);
        QCOMPARE(mDb->GetWinnableGames("Spider Two Suits"), QList<int>());

        // Clearing resets the won flags of one game only and keeps its rows; Free Cell's win
        // remains.
        mDb->ClearWinnableGamesWon("Spider");
        QCOMPARE(mDb->GetWinnableGames("Spider"), (QList<int>{10, 20, 30, 40}));
        QCOMPARE(mDb->GetWinnableGameWonCount("Spider"), 0);
        QCOMPARE(mDb->GetWinnableGameWonCount("Free Cell"), 1);
        mDb->ClearWinnableGamesWon("Spider One Suit"); // nothing to clear
        QCOMPARE(mDb->GetWinnableGameTotalCount("Spider"), 4);
    }

    void theUploadQueue()
    {
        ScriptedDialogs dialogs;
        // The queue keeps duplicates, and the test does not rely on the order in which entries
        // come back, so the results are sorted before comparing.
        mDb->AddUnsyncedWinnableGame("Spider", 123456789);
        mDb->AddUnsyncedWinnableGame("Spider", 5);
        mDb->AddUnsyncedWinnableGame("Spider", 5); // won twice: queued twice
        mDb->AddUnsyncedWinnableGame("Free Cell", 77);
        {
            RawDb raw(mFolder->mPath);
            // Each queued deal is stored as encoded text in Code1, with Code2 left NULL.
            QCOMPARE(
                raw.Rows("SELECT Code1, Code2 FROM UnsyncedWinnableGames ORDER BY rowid LIMIT 1"),
                (QList<QVariantList>{{"MTIzNDU2Nzg5", QVariant()}}));
        }
        QList<int> queued = mDb->GetUnsyncedWinnableGames("Spider");
        std::sort(queued.begin(), queued.end());
        QCOMPARE(queued, (QList<int>{5, 5, 123456789}));
        QCOMPARE(mDb->GetUnsyncedWinnableGameCount("Spider"), 3);
        QCOMPARE(mDb->GetUnsyncedWinnableGames("Free Cell"), QList<int>{77});

        // Deletes one game's queue first, then every game's.
        mDb->DeleteUnsyncedWinnableGamesForGame("Spider");
        QCOMPARE(mDb->GetUnsyncedWinnableGameCount("Spider"), 0);
        QCOMPARE(mDb->GetUnsyncedWinnableGameCount("Free Cell"), 1);
        mDb->DeleteUnsyncedWinnableGames();
        QCOMPARE(mDb->GetUnsyncedWinnableGameCount("Free Cell"), 0);
        QCOMPARE(dialogs.Messages(), QStringList());
    }

    void aDealWonDuringAnUploadStaysQueued()
    {
        mDb->AddUnsyncedWinnableGame("Spider", 5);
        mDb->AddUnsyncedWinnableGame("Spider", 7);
        mDb->AddUnsyncedWinnableGame("Spider", 7);
        mDb->AddUnsyncedWinnableGame("Free Cell", 5);
        // sent holds 5, 7 and 7; the two wins added afterwards must survive the delete.
        const QList<int> sent = mDb->GetUnsyncedWinnableGames("Spider");
        // Won while the upload was under way.
        mDb->AddUnsyncedWinnableGame("Spider", 7);
        mDb->AddUnsyncedWinnableGame("Spider", 9);
        // Removes one row for each entry of sent rather than every row with a sent number, so one
        // of the three rows for deal 7 is left, along with 9.
        mDb->DeleteSentUnsyncedWinnableGames("Spider", sent);
        QList<int> left = mDb->GetUnsyncedWinnableGames("Spider");
        std::sort(left.begin(), left.end());
        QCOMPARE(left, (QList<int>{7, 9}));
        QCOMPARE(mDb->GetUnsyncedWinnableGames("Free Cell"), QList<int>{5});
    }

    void codesWithoutADealNumberAreSkipped()
    {
        {
            RawDb raw(mFolder->mPath);
            // Codes are Base64 of text. Only the last two carry a deal number the store accepts,
            // the spaced one after trimming; invalid Base64, non-digits, zero, a negative, one
            // billion, NULL and an empty string are skipped.
            const QStringList codes = {
                "'!!!'",
                "'" + QByteArray("abc").toBase64() + "'",
                "'" + QByteArray("0").toBase64() + "'",
                "'" + QByteArray("-5").toBase64() + "'",
                "'" + QByteArray("1000000000").toBase64() + "'",
                "NULL",
                "''",
                "'" + QByteArray(" 42\n").toBase64() + "'",
                "'" + QByteArray("31").toBase64() + "'",
            };
            for (const QString& code : codes)
                QVERIFY(raw.Exec("INSERT INTO UnsyncedWinnableGames (GameName, Code1) VALUES "
                                 "('Spider', " +
                                 code + ")"));
        }
        ScriptedDialogs dialogs;
        QList<int> queued = mDb->GetUnsyncedWinnableGames("Spider");
        std::sort(queued.begin(), queued.end());
        QCOMPARE(queued, (QList<int>{31, 42}));
        // Only what can be sent counts.
        QCOMPARE(mDb->GetUnsyncedWinnableGameCount("Spider"), 2);
        // Deleting what was read leaves the seven unreadable rows, which neither the read nor the
        // count sees.
        mDb->DeleteSentUnsyncedWinnableGames("Spider", queued);
        QCOMPARE(mDb->GetUnsyncedWinnableGames("Spider"), QList<int>());
        QCOMPARE(mDb->GetUnsyncedWinnableGameCount("Spider"), 0);
        mDb->AddUnsyncedWinnableGame("Spider", 8);
        mDb->AddUnsyncedWinnableGame("Free Cell", 9);

        // The unreadable rows stay until they are removed, in queue order;
        // readable ones and other games' stay after that.
        QCOMPARE(mDb->DeleteUnreadableUnsyncedWinnableGames("Spider"),
                 (QStringList{"!!!", "YWJj", "MA==", "LTU=", "MTAwMDAwMDAwMA==", "", ""}));
        // The first removal returned each unreadable code as stored, with NULL given as an empty
        // string like the '' row; a second call finds nothing to remove.
        QCOMPARE(mDb->DeleteUnreadableUnsyncedWinnableGames("Spider"), QStringList());
        QCOMPARE(mDb->GetUnsyncedWinnableGames("Spider"), QList<int>{8});
        QCOMPARE(mDb->GetUnsyncedWinnableGames("Free Cell"), QList<int>{9});
        {
            RawDb raw(mFolder->mPath);
            // Only Spider's 8 and Free Cell's 9 remain.
            QCOMPARE(raw.Count("UnsyncedWinnableGames"), 2);
        }
        QCOMPARE(dialogs.Messages(), QStringList());
    }

    void unreadableQueueRowsThatCannotBeRemovedStay()
    {
        mDb->AddUnsyncedWinnableGame("Spider", 8);
        {
            RawDb raw(mFolder->mPath);
            QVERIFY(raw.Exec("INSERT INTO UnsyncedWinnableGames (GameName, Code1) VALUES "
                             "('Spider', 'YWJj')"));
            // Blocks every delete from the queue.
            QVERIFY(raw.Exec("CREATE TRIGGER keep BEFORE DELETE ON UnsyncedWinnableGames BEGIN "
                             "SELECT RAISE(ABORT, 'kept'); END"));
        }
        ScriptedDialogs dialogs;
        // When the delete fails, no code is returned as removed; the error is shown, and the
        // readable deal 8 is still the only one counted.
        QCOMPARE(mDb->DeleteUnreadableUnsyncedWinnableGames("Spider"), QStringList());
        QCOMPARE(dialogs.Messages(), QStringList{"Database Error 19: kept"});
        QCOMPARE(mDb->GetUnsyncedWinnableGameCount("Spider"), 1);
    }

    void gameNamesAreBoundNotPasted()
    {
        // A name containing a quote and statement text: every call must treat it as plain data, so
        // its rows are found and Free Cell's deal survives.
        const QString name = "Spider'); DELETE FROM WinnableGames; --";
        mDb->AddWinnableGames("Free Cell", {1});
        mDb->AddWinnableGames(name, {2, 3});
        mDb->MarkWinnableGameAsWon(name, 2);
        mDb->AddUnsyncedWinnableGame(name, 4);
        QCOMPARE(mDb->GetWinnableGames(name), QList<int>{3});
        QCOMPARE(mDb->GetWinnableGameWonCount(name), 1);
        QCOMPARE(mDb->GetUnsyncedWinnableGames(name), QList<int>{4});
        QCOMPARE(mDb->GetWinnableGameTotalCount("Free Cell"), 1);
    }

    void aMissingQueueTable()
    {
        {
            RawDb raw(mFolder->mPath);
            QVERIFY(raw.Exec("DROP TABLE UnsyncedWinnableGames"));
        }
        ScriptedDialogs dialogs;
        // The read tries three times and then shows one box; the count shows none.
        QCOMPARE(mDb->GetUnsyncedWinnableGames("Spider"), QList<int>());
        // Two failed reads give one dialog: the count adds no message of its own.
        QCOMPARE(mDb->GetUnsyncedWinnableGameCount("Spider"), 0);
        QCOMPARE(dialogs.Messages(),
                 QStringList{"Database Error 1: no such table: UnsyncedWinnableGames"});
    }
};

DECKHAVEN_TEST(WinnableGamesTest)
#include "WinnableGamesTest.moc"
