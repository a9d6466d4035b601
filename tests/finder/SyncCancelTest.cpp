/*
 * Tests ending a sync run while a request is still in flight: pressing Cancel or Escape on the
 * SyncWindow, closing the Game Finder, or quitting the App. A fake service scripted by SlowUpload
 * or a lambda holds one reply back for 150 ms, and Linger waits past that so a reply that was not
 * stopped would arrive and be handled. Each test then checks the request log, the queued and
 * stored deals and the WinnableDealsChanged signal, showing that nothing after the cancel was sent
 * or stored and that batches stored earlier remain.
 */
#include "FakeSystem.h"
#include "SyncFixture.h"
#include "TestRegistry.h"
#include "finder/GameFinderWindow.h"
#include "platform/ResourceItems.h"
#include "shell/App.h"

#include <QApplication>
#include <QFile>

namespace {

// Answers every upload after `delayMs`; a run that was not cancelled would
// then go on with the count.
std::optional<FakeSyncReply> SlowUpload(const FakeSyncRequest& request)
{
    // Only upload requests are delayed; returning nullopt leaves every other request to the fake
    // service's own answers.
    if (request.Kind() != "add")
        return std::nullopt;
    FakeSyncReply reply = FakeSyncReply::Page(200, "OK");
    reply.mDelayMs = 150;
    return reply;
}

} // namespace

// Ending a run while a request is in flight: the Cancel button, closing the
// Game Finder, quitting. The request stops, nothing later is sent or stored,
// and what was stored before stays.
class SyncCancelTest : public QObject
{
    Q_OBJECT

    // Lets a reply that was not stopped arrive and be handled.
    static void Linger()
    {
        // The predicate never holds, so this always waits the full 400 ms, well past the 150 ms
        // reply delay.
        WaitUntil([] { return false; }, 400);
    }

private slots:
    void cancelDuringAnUpload()
    {
        SyncFixture sync;
        gPrefsDatabase->AddUnsyncedWinnableGame("Free Cell", 31);
        sync.mService.mScript = SlowUpload;
        QPointer<SyncWindow> sheet = sync.Open();
        QSignalSpy moved(sheet.data(), &SyncWindow::WinnableDealsChanged);
        // The third request is the upload, confirmed by the last log entry.
        QVERIFY(sync.WaitForRequests(3));
        QCOMPARE(sync.Log().last(), QString("add Free_Cell 31"));

        SyncFixture::Click(sheet, "CancelPushButton");
        // The sheet may already be deleted or only hidden at this point; after Linger it must be
        // gone.
        QVERIFY(!sheet || !sheet->isVisible());
        Linger();
        QVERIFY(!sheet);
        QCOMPARE(sync.Log().size(), 3);
        // The deal stays queued and no WinnableDealsChanged is emitted, because the delayed
        // upload's reply was never handled.
        QCOMPARE(sync.Queued(), QStringList{"Free Cell 31"});
        QCOMPARE(sync.Listed(), QStringList());
        QCOMPARE(moved.count(), 0);
    }

    void cancelDuringAFetchKeepsTheBatchesStored()
    {
        SyncFixture sync;
        // With batches of 2, the five deals come in fetches starting at ids 1, 3 and 5; only the
        // third is delayed.
        sync.mService.mBatchSize = 2;
        sync.mService.AddDeals("Klondike_Deal_1", {11, 12, 13, 14, 15});
        sync.mService.mScript = [](const FakeSyncRequest& request) -> std::optional<FakeSyncReply> {
            if (request.Kind() == "fetch" && request.Field("StartID") == "5") {
                FakeSyncReply reply = FakeSyncReply::Page(200, "BATCH\n5\n15");
                reply.mDelayMs = 150;
                return reply;
            }
            return std::nullopt;
        };
        QPointer<SyncWindow> sheet = sync.Open();
        QSignalSpy moved(sheet.data(), &SyncWindow::WinnableDealsChanged);
        QVERIFY(sync.WaitForRequests(4));

        // Escape works like Cancel.
        QTest::keyClick(sheet, Qt::Key_Escape);
        Linger();
        QVERIFY(!sheet);
        QCOMPARE(sync.Log(), (QStringList{"count Klondike_Deal_1 1", "fetch Klondike_Deal_1 1",
                                          "fetch Klondike_Deal_1 3", "fetch Klondike_Deal_1 5"}));
        QCOMPARE(sync.Listed().size(), 4);
        // The first two batches were stored before Escape: four deals and a highest server id of
        // 4.
        QCOMPARE(sync.ServerIds(), QStringList{"HighestServerID-Klondike Deal 1 4"});
        QCOMPARE(moved.count(), 1);

        // The next sync asks from there.
        sync.mService.mScript = nullptr;
        sync.mService.mRequests.clear();
        // The next run counts and fetches from 5, one past the stored id, then asks from 6 after
        // that batch; only deal 15 is new.
        QCOMPARE(sync.Run(), QString("All games synced.\n\n0 deals sent.\n\n1 deal received."));
        QCOMPARE(sync.Log().mid(0, 3),
                 (QStringList{"count Klondike_Deal_1 5", "fetch Klondike_Deal_1 5",
                              "fetch Klondike_Deal_1 6"}));
        QCOMPARE(sync.Listed().size(), 5);
    }

    void closingTheHostOrQuitting_data()
    {
        QTest::addColumn<bool>("quit");
        QTest::newRow("closing the Game Finder") << false;
        QTest::newRow("quitting") << true;
    }
    void closingTheHostOrQuitting()
    {
        QFETCH(bool, quit);
        // Removing the prefs and lock files lets App start from a fresh store.
        QFile::remove(PrefsDatabaseClass::DefaultPath());
        QFile::remove(App::LockFilePath());
        QTemporaryDir resources;
        ResourceItems::SetResourcesFolder(resources.path());
        FakeSystem system;
        SyncFixture sync(false);
        auto app = std::make_unique<App>();
        QVERIFY(app->Event_Open());
        QVERIFY(gGameFinderWindow);
        gPrefsDatabase->AddUnsyncedWinnableGame("Spider", 8);
        sync.mService.mScript = SlowUpload;

        // The sheet opens on the App's Game Finder, so closing that window or quitting must end
        // the run.
        QPointer<SyncWindow> sheet = sync.Open(gGameFinderWindow);
        QVERIFY(sync.WaitForRequests(4));
        if (quit) {
            QVERIFY(app->RequestQuit());
            app->Shutdown();
        } else {
            gGameFinderWindow->close();
        }
        QVERIFY(!gGameFinderWindow);
        Linger();
        QVERIFY(!sheet);
        // No request was sent after the fourth, the delayed upload.
        QCOMPARE(sync.Log().size(), 4);
        if (!quit)
            app->Shutdown();
        app.reset();
        // Restored so closing windows in later tests does not end the application.
        QApplication::setQuitOnLastWindowClosed(false);
        ResourceItems::SetResourcesFolder(QString());

        // The upload was stopped: the deal is still queued in the file.
        PrefsDatabaseClass store;
        QCOMPARE(store.GetUnsyncedWinnableGames("Spider"), QList<int>{8});
        QCOMPARE(store.GetWinnableGameTotalCount("Spider"), 0);
    }
};

DECKHAVEN_TEST(SyncCancelTest)
#include "SyncCancelTest.moc"
