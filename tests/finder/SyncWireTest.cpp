/*
 * Checks the raw requests a sync sends to the fake service. CheckHead compares the method, path,
 * HTTP version and exact body. It requires Content-Length, Content-Type, Accept and
 * Accept-Language to appear exactly once each, with fixed values, and Host to match the base URL's
 * authority. Each test sets up queued wins, service deals or a stored server id, runs a whole
 * sync, and reads the request list that the service keeps in arrival order.
 */
#include "SyncFixture.h"
#include "TestRegistry.h"

#include <QSignalSpy>

// What goes over the wire: paths, headers, exact bodies, and which requests a
// sync makes in which order.
class SyncWireTest : public QObject
{
    Q_OBJECT

    static void CheckHead(const FakeSyncRequest& request, const QByteArray& path,
                          const QByteArray& body, const QString& baseUrl)
    {
        QCOMPARE(request.mMethod, QByteArray("POST"));
        QCOMPARE(request.mPath, path);
        QCOMPARE(request.mVersion, QByteArray("HTTP/1.1"));
        QCOMPARE(request.mBody, body);
        // Header stores in count how many times the name occurred, so a repeated header fails even
        // when its first value is right.
        int count = 0;
        QCOMPARE(request.Header("Content-Length", &count), QByteArray::number(body.size()));
        QCOMPARE(count, 1);
        QCOMPARE(request.Header("Content-Type", &count),
                 QByteArray("application/x-www-form-urlencoded"));
        QCOMPARE(count, 1);
        QCOMPARE(request.Header("Accept", &count), QByteArray("*/*"));
        QCOMPARE(count, 1);
        QCOMPARE(request.Header("Accept-Language", &count), QByteArray("en"));
        QCOMPARE(count, 1);
        // Host is checked by value only: it must equal the base URL's authority, with the port
        // included when the URL has one.
        QCOMPARE(request.Header("Host"), QUrl(baseUrl).authority().toLatin1());
    }

private slots:
    void uploadOfThreeDeals()
    {
        SyncFixture sync;
        for (const int deal : {5, 17, 204})
            gPrefsDatabase->AddUnsyncedWinnableGame("Klondike Deal 1", deal);

        QCOMPARE(sync.Run(), QString("All games synced.\n\n3 deals sent.\n\n0 deals received."));
        QVERIFY(!sync.mService.mRequests.isEmpty());
        // The store name Klondike Deal 1 goes out as Klondike_Deal_1 with each underscore escaped
        // as %5F. The deal list goes out as 5,17,204 in queue order, with each comma escaped as
        // %2C.
        const QByteArray body = "GameName=Klondike%5FDeal%5F1&GameNumbers=5%2C17%2C204";
        // 28 bytes for the name pair, 1 for the ampersand and 24 for GameNumbers and its value
        // give the 53 that Content-Length must state.
        QCOMPARE(body.size(), 53);
        CheckHead(sync.mService.mRequests.first(), "/sync/addgamenumbers.php", body,
                  sync.mService.BaseUrl());
    }

    void countAndFetchRequests()
    {
        SyncFixture sync;
        sync.mService.mBatchSize = 2;
        // Three Free Cell deals with a batch size of 2, and a stored Spider id of 41, so Spider's
        // count starts after that id.
        sync.mService.AddDeals("Free_Cell", {300, 100, 200});
        gPrefsDatabase->SetPref("HighestServerID-Spider", 41);

        sync.Run();
        const QList<FakeSyncRequest>& requests = sync.mService.mRequests;
        // Six counts plus three Free Cell fetches. StartID 1 returns two deals and StartID 3 the
        // last one, and requests[5] is one more Free Cell fetch that finds nothing.
        QCOMPARE(requests.size(), 9);
        CheckHead(requests[2], "/sync/getgamenumbercount.php", "GameName=Free%5FCell&StartID=1",
                  sync.mService.BaseUrl());
        CheckHead(requests[3], "/sync/getgamenumbers.php", "GameName=Free%5FCell&StartID=1",
                  sync.mService.BaseUrl());
        CheckHead(requests[4], "/sync/getgamenumbers.php", "GameName=Free%5FCell&StartID=3",
                  sync.mService.BaseUrl());
        // Spider comes fourth, after Free Cell's count and three fetches, and asks from 42, one
        // past the stored 41.
        CheckHead(requests[6], "/sync/getgamenumbercount.php", "GameName=Spider&StartID=42",
                  sync.mService.BaseUrl());
    }

    // Games run in a fixed list order, and a game's add comes just before its count. Only a game
    // whose count is nonzero is fetched: here Spider One Suit, until an empty batch at StartID 2.
    void gamesInListOrderAndNoFetchWithoutCount()
    {
        SyncFixture sync;
        sync.mService.AddDeals("Spider_One_Suit", {9});
        gPrefsDatabase->AddUnsyncedWinnableGame("Spider", 77);
        QSignalSpy moved(sync.Open(), &SyncWindow::WinnableDealsChanged);
        QCOMPARE(SyncFixture::WaitForEnd(sync.mSheet),
                 QString("All games synced.\n\n1 deal sent.\n\n1 deal received."));
        QCOMPARE(sync.Log(), (QStringList{
                                 "count Klondike_Deal_1 1",
                                 "count Klondike_Deal_3 1",
                                 "count Free_Cell 1",
                                 "add Spider 77",
                                 "count Spider 1",
                                 "count Spider_One_Suit 1",
                                 "fetch Spider_One_Suit 1",
                                 "fetch Spider_One_Suit 2",
                                 "count Spider_Two_Suits 1",
                             }));
        // One WinnableDealsChanged for the whole run, not one per game.
        QCOMPARE(moved.count(), 1);
    }

    // With nothing queued and nothing on the service, each of the six games makes only its count
    // request, and no signal or dialog follows.
    void nothingToDoMakesSixCounts()
    {
        SyncFixture sync;
        QSignalSpy moved(sync.Open(), &SyncWindow::WinnableDealsChanged);
        QCOMPARE(SyncFixture::WaitForEnd(sync.mSheet),
                 QString("All games synced.\n\nNo new winnable deals available."));
        QCOMPARE(sync.Log(), (QStringList{"count Klondike_Deal_1 1", "count Klondike_Deal_3 1",
                                          "count Free_Cell 1", "count Spider 1",
                                          "count Spider_One_Suit 1", "count Spider_Two_Suits 1"}));
        QCOMPARE(moved.count(), 0);
        QVERIFY(sync.mDialogs.mShown.isEmpty());
    }
};

DECKHAVEN_TEST(SyncWireTest)
#include "SyncWireTest.moc"
