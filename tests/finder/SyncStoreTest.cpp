#include "CapturedErrorOutput.h"
#include "SyncFixture.h"
#include "TestRegistry.h"

// What a sync leaves in the store: deals sent as won, deals received as open,
// exactly the sent entries and those that could never be sent gone from the
// queue, and the server id from which the next sync goes on.
class SyncStoreTest : public QObject
{
    Q_OBJECT

private slots:
    void sentDealsWonAndReceivedDealsOpen()
    {
        SyncFixture sync;
        sync.mService.mBatchSize = 2;
        sync.mService.AddDeals("Spider", {12, 13, 14});
        sync.mService.AddDeals("Free_Cell", {8});
        gPrefsDatabase->AddUnsyncedWinnableGame("Spider", 11);
        gPrefsDatabase->AddUnsyncedWinnableGame("Spider", 12);
        gPrefsDatabase->AddUnsyncedWinnableGame("Free Cell", 3);

        QCOMPARE(sync.Run(), QString("All games synced.\n\n3 deals sent.\n\n4 deals received."));
        // A deal sent as won and then received keeps its won flag.
        QCOMPARE(sync.Listed(), (QStringList{"Free Cell 3 won", "Free Cell 8 open", "Spider 11 won",
                                             "Spider 12 won", "Spider 13 open", "Spider 14 open"}));
        QCOMPARE(sync.Queued(), QStringList());
        QCOMPARE(sync.ServerIds(),
                 (QStringList{"HighestServerID-Free Cell 1", "HighestServerID-Spider 3"}));
        QCOMPARE(sync.mService.mUploads.value("Spider"), (QList<QList<int>>{{11, 12}}));
        QVERIFY(sync.mDialogs.mShown.isEmpty());
    }

    void dealsQueuedDuringTheUploadStayQueued()
    {
        SyncFixture sync;
        // The same deal queued twice is sent twice; one more win of it while
        // the upload is under way must stay for the next upload.
        for (const int deal : {7, 7, 9})
            gPrefsDatabase->AddUnsyncedWinnableGame("Spider", deal);
        sync.mService.mScript = [](const FakeSyncRequest& request) -> std::optional<FakeSyncReply> {
            if (request.Kind() == "add") {
                gPrefsDatabase->AddUnsyncedWinnableGame("Spider", 7);
                gPrefsDatabase->AddUnsyncedWinnableGame("Spider", 10);
            }
            return std::nullopt;
        };

        QCOMPARE(sync.Run(), QString("All games synced.\n\n3 deals sent.\n\n0 deals received."));
        QCOMPARE(sync.Log().at(3), QString("add Spider 7,7,9"));
        QCOMPARE(sync.Queued(), (QStringList{"Spider 7", "Spider 10"}));
        QCOMPARE(sync.Listed(), (QStringList{"Spider 7 won", "Spider 9 won"}));
    }

    void queueEntriesWithoutADealNumberAreRemoved()
    {
        SyncFixture sync;
        gPrefsDatabase->AddUnsyncedWinnableGame("Spider", 7);
        // "abc", "0", a text that is not Base64, and no code at all; Free Cell
        // has nothing else queued.
        QVERIFY(sync.Exec("INSERT INTO UnsyncedWinnableGames (GameName, Code1) VALUES "
                          "('Spider', 'YWJj'), ('Free Cell', 'MA=='), ('Spider', '!!'), "
                          "('Spider', NULL)"));
        CapturedErrorOutput errors;
        QCOMPARE(sync.Run(), QString("All games synced.\n\n1 deal sent.\n\n0 deals received."));
        QCOMPARE(
            errors.Take(),
            QString(
                R"(Deckhaven: Upload queue of Free Cell: removed "MA==", which holds no deal number.
Deckhaven: Upload queue of Spider: removed "YWJj", which holds no deal number.
Deckhaven: Upload queue of Spider: removed "!!", which holds no deal number.
Deckhaven: Upload queue of Spider: removed "", which holds no deal number.
)"));
        QCOMPARE(sync.mService.mUploads.keys(), QStringList{"Spider"});
        QCOMPARE(sync.mService.mUploads.value("Spider"), QList<QList<int>>{{7}});
        QCOMPARE(sync.Queued(), QStringList());
        QVERIFY(sync.mDialogs.mShown.isEmpty());
    }

    void aBatchTheStoreCannotWriteIsFetchedAgain()
    {
        SyncFixture sync;
        sync.mService.mBatchSize = 2;
        sync.mService.AddDeals("Klondike_Deal_1", {21, 22, 23, 24, 25});
        QVERIFY(sync.Exec("CREATE TRIGGER refuse BEFORE INSERT ON WinnableGames WHEN "
                          "NEW.GameNumber = 23 BEGIN SELECT RAISE(ABORT, 'disk trouble'); END"));

        // The second batch is refused: the run ends there, and the server id
        // stays at the last batch that was stored.
        SyncWindow* sheet = sync.Open();
        QCOMPARE(SyncFixture::WaitForEnd(sheet),
                 QString("The winnable deals received could not be stored. They will be fetched "
                         "again at the next sync."));
        QCOMPARE(sync.mDialogs.Messages(), QStringList{"Database Error 19: disk trouble"});
        WaitUntil([] { return false; }, 100);
        QCOMPARE(sync.Log(), (QStringList{"count Klondike_Deal_1 1", "fetch Klondike_Deal_1 1",
                                          "fetch Klondike_Deal_1 3"}));
        QCOMPARE(sync.Listed(),
                 (QStringList{"Klondike Deal 1 21 open", "Klondike Deal 1 22 open"}));
        QCOMPARE(sync.ServerIds(), QStringList{"HighestServerID-Klondike Deal 1 2"});
        SyncFixture::Click(sheet, "OKPushButton1");

        // Once the store writes again, the next sync fetches the refused batch.
        QVERIFY(sync.Exec("DROP TRIGGER refuse"));
        sync.mService.mRequests.clear();
        QCOMPARE(sync.Run(), QString("All games synced.\n\n0 deals sent.\n\n3 deals received."));
        QCOMPARE(sync.Log().mid(0, 3),
                 (QStringList{"count Klondike_Deal_1 3", "fetch Klondike_Deal_1 3",
                              "fetch Klondike_Deal_1 5"}));
        QCOMPARE(sync.Listed().size(), 5);
        QCOMPARE(sync.ServerIds(), QStringList{"HighestServerID-Klondike Deal 1 5"});
    }

    void aSecondSyncGoesOnFromTheStoredServerId()
    {
        SyncFixture sync;
        sync.mService.mBatchSize = 2;
        sync.mService.AddDeals("Klondike_Deal_3", {101, 102, 103});
        QCOMPARE(sync.Run(), QString("All games synced.\n\n0 deals sent.\n\n3 deals received."));
        QCOMPARE(sync.ServerIds(), QStringList{"HighestServerID-Klondike Deal 3 3"});

        // New deals on the service, after a gap in its ids.
        sync.mService.AddDeals("Klondike_Deal_3", {104, 105}, 10);
        sync.mService.mRequests.clear();
        QCOMPARE(sync.Run(), QString("All games synced.\n\n0 deals sent.\n\n2 deals received."));
        QCOMPARE(sync.Log().mid(1, 3),
                 (QStringList{"count Klondike_Deal_3 4", "fetch Klondike_Deal_3 4",
                              "fetch Klondike_Deal_3 12"}));
        QCOMPARE(sync.ServerIds(), QStringList{"HighestServerID-Klondike Deal 3 11"});
        QCOMPARE(sync.Listed().size(), 5);
    }
};

DECKHAVEN_TEST(SyncStoreTest)
#include "SyncStoreTest.moc"
