/*
 * Checks the sync sheet in three ways: its static completion and error texts against data rows,
 * its labels and two progress bars as each request reaches the fake service, and how it opens on a
 * host and closes. Tests that run a sync build a SyncFixture, which points the sync at the fake
 * service and a fresh store. Run or WaitForEnd then drives the event loop until the sheet leaves
 * page 0, the running page. Snapshot is called from a RequestReceived connection, so each string
 * records the sheet as it stood when the service took that request.
 */
#include "FinderFixtures.h"
#include "SyncFixture.h"
#include "TestRegistry.h"

#include <QPushButton>
#include <QTextEdit>

// The sheet: its texts, its two bars while the games run, and how it opens and
// closes.
class SyncSheetTest : public QObject
{
    Q_OBJECT

    // The sheet as a request reaches the service: game name, number text, and
    // both bars as value/maximum.
    static QString Snapshot(SyncWindow* sheet)
    {
        // Formats one bar as value/maximum, so the game bar on the second of six games reads
        // "2/6".
        const auto bar = [sheet](const char* name) {
            QProgressBar* progress = SyncFixture::Bar(sheet, name);
            return QString::number(progress->value()) + '/' + QString::number(progress->maximum());
        };
        return SyncFixture::Text(sheet, "GameNameStaticText") + " | " +
               SyncFixture::Text(sheet, "GameNumberStaticText") + " | " +
               bar("GameSyncProgressBar") + " | " + bar("NumberSyncProgressBar");
    }

private slots:
    // Both counts at zero give one fixed sentence. Otherwise each count is written with "deal" at
    // exactly 1 and with comma grouping, so 1234 reads "1,234".
    void completionText_data()
    {
        QTest::addColumn<int>("sent");
        QTest::addColumn<int>("received");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing moved")
            << 0 << 0 << "All games synced.\n\nNo new winnable deals available.";
        QTest::newRow("one sent") << 1 << 0
                                  << "All games synced.\n\n1 deal sent.\n\n0 deals received.";
        QTest::newRow("one received")
            << 0 << 1 << "All games synced.\n\n0 deals sent.\n\n1 deal received.";
        QTest::newRow("grouped digits")
            << 2 << 1234 << "All games synced.\n\n2 deals sent.\n\n1,234 deals received.";
        QTest::newRow("millions") << 1000000 << 999
                                  << "All games synced.\n\n1,000,000 deals sent.\n\n999 deals "
                                     "received.";
    }
    // CompletionText is static, so this test needs no sync and no sheet.
    void completionText()
    {
        QFETCH(int, sent);
        QFETCH(int, received);
        QFETCH(QString, text);
        QCOMPARE(SyncWindow::CompletionText(sent, received), text);
    }

    // Codes 100, 102 and 103 each have a text of their own, and kStoreError names the refused
    // batch. Codes 101 and 104 and the invalid-reply code all fall back to the unknown-error text.
    void errorText_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        const QString unknown = "An unknown network error has occurred. Please check your "
                                "Internet connection and try again.";
        QTest::newRow("100") << 100
                             << "Could not initialize network. Please check your Internet "
                                "connection.";
        QTest::newRow("102") << 102
                             << "Lost network connection. Please check your Internet connection "
                                "and try again.";
        QTest::newRow("103") << 103
                             << "Could not connect to server. The server may be temporarily "
                                "unreachable or your network connection may be down. Please "
                                "check your Internet connection and try again.";
        QTest::newRow("101") << 101 << unknown;
        QTest::newRow("104") << 104 << unknown;
        QTest::newRow("invalid reply") << int(SyncService::kInvalidReplyError) << unknown;
        QTest::newRow("batch not stored")
            << int(SyncService::kStoreError)
            << "The winnable deals received could not be stored. They will be fetched again at "
               "the next sync.";
    }
    void errorText()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        QCOMPARE(SyncWindow::ErrorText(code), text);
    }

    // One queued win of Klondike Deal 1, and one deal on the service for Spider Two Suits. The
    // service keys games by web name with underscores, while the sheet shows the name with spaces.
    void progressAsTheGamesRun()
    {
        SyncFixture sync;
        gPrefsDatabase->AddUnsyncedWinnableGame("Klondike Deal 1", 5);
        sync.mService.AddDeals("Spider_Two_Suits", {1});
        QStringList snapshots;
        // Open inside Run sets mSheet before the first request, so the lambda always has a sheet
        // to read.
        connect(&sync.mService, &FakeSyncService::RequestReceived, this,
                [&] { snapshots.append(Snapshot(sync.mSheet)); });

        QCOMPARE(sync.Run(), QString("All games synced.\n\n1 deal sent.\n\n1 deal received."));
        // Every status text ends with this ellipsis character, not with three dots.
        const QString dots = QStringLiteral("\u2026");
        // Nine requests. The add and the count of Klondike Deal 1 both show the sending text. Each
        // game's count then moves the game bar to that game's place among the six. Spider Two
        // Suits makes two fetches: the number bar takes its maximum, 1, from the count, and reads
        // 1/1 at the second fetch because the first fetch stored its one deal.
        QCOMPARE(snapshots, (QStringList{
                                "Klondike Deal 1 | Sending 1 deals" + dots + " | 1/6 | 0/0",
                                "Klondike Deal 1 | Sending 1 deals" + dots + " | 1/6 | 0/0",
                                "Klondike Deal 3 | Syncing" + dots + " | 2/6 | 0/0",
                                "Free Cell | Syncing" + dots + " | 3/6 | 0/0",
                                "Spider | Syncing" + dots + " | 4/6 | 0/0",
                                "Spider One Suit | Syncing" + dots + " | 5/6 | 0/0",
                                "Spider Two Suits | Syncing" + dots + " | 6/6 | 0/0",
                                "Spider Two Suits | Retrieving 1 deals" + dots + " | 6/6 | 0/1",
                                "Spider Two Suits | Retrieving 1 deals" + dots + " | 6/6 | 1/1",
                            }));
    }

    // The count says 2, but five deals wait in batches of 3, so fetching does not stop at the
    // count.
    void moreDealsThanCountedFillTheBarAndTheFetchGoesOn()
    {
        SyncFixture sync;
        sync.mService.mBatchSize = 3;
        sync.mService.AddDeals("Free_Cell", {1, 2, 3, 4, 5});
        // Every other request falls through to the service's normal replies.
        sync.mService.mScript = [](const FakeSyncRequest& request) -> std::optional<FakeSyncReply> {
            if (request.Kind() == "count" && request.Game() == "Free_Cell")
                return FakeSyncReply::Page(200, "2\n");
            return std::nullopt;
        };
        QStringList bars;
        // Only fetches are recorded, since the count requests would add nothing to this check.
        connect(&sync.mService, &FakeSyncService::RequestReceived, this, [&] {
            if (sync.mService.mRequests.last().Kind() == "fetch")
                bars.append(Snapshot(sync.mSheet));
        });
        // All five deals arrive, although the count said 2.
        QCOMPARE(sync.Run(), QString("All games synced.\n\n0 deals sent.\n\n5 deals received."));
        // Free Cell is the third of the six games, hence 3/6, and the text names the counted 2.
        const QString retrieving = QStringLiteral("Free Cell | Retrieving 2 deals\u2026 | 3/6 | ");
        // The first batch alone passes the count.
        QCOMPARE(bars, (QStringList{retrieving + "0/2", retrieving + "2/2", retrieving + "2/2"}));
    }

    // Checks the parent, the window modality and a fixed 350 by 190 size. It then checks that the
    // sheet ends on page 1 with OK as the default button.
    void aWindowModalSheetThatGoesWithOK()
    {
        SyncFixture sync;
        QPointer<SyncWindow> sheet = sync.Open();
        QCOMPARE(sheet->parentWidget(), &sync.mHost);
        QCOMPARE(sheet->windowModality(), Qt::WindowModal);
        QVERIFY(sheet->isVisible());
        QCOMPARE(sheet->size(), QSize(350, 190));
        QCOMPARE(sheet->minimumSize(), sheet->maximumSize());
        QCOMPARE(SyncFixture::Page(sheet), 0);

        SyncFixture::WaitForEnd(sheet);
        QCOMPARE(SyncFixture::Page(sheet), 1);
        QVERIFY(sheet->findChild<QPushButton*>("OKPushButton")->isDefault());
        SyncFixture::Click(sheet, "OKPushButton");
        // WaitUntil also delivers deferred-delete events, so the QPointer turns null even if the
        // sheet is removed through deleteLater.
        QVERIFY(WaitUntil([&] { return sheet.isNull(); }));
        // Closing the sheet must leave its host open.
        QVERIFY(sync.mHost.isVisible());
    }

    // Requests for Klondike Deal 3 fail with status 500 after the two deals of Klondike Deal 1
    // were stored. The sheet therefore ends on page 2, the error page, which has its own OK
    // button.
    void theErrorPageGoesWithOKAndReportsDealsAlreadyStored()
    {
        SyncFixture sync;
        sync.mService.AddDeals("Klondike_Deal_1", {4, 5});
        sync.mService.mScript = [](const FakeSyncRequest& request) -> std::optional<FakeSyncReply> {
            if (request.Game() == "Klondike_Deal_3")
                return FakeSyncReply::Page(500, "");
            return std::nullopt;
        };
        QPointer<SyncWindow> sheet = sync.Open();
        // The spy is made before waiting, so an emission during the run is caught.
        QSignalSpy moved(sheet.data(), &SyncWindow::WinnableDealsChanged);
        SyncFixture::WaitForEnd(sheet);
        QCOMPARE(SyncFixture::Page(sheet), 2);
        // One emission, for the deals stored before the failure. The check after closing shows
        // that the OK button adds none.
        QCOMPARE(moved.count(), 1);
        QVERIFY(sheet->findChild<QPushButton*>("OKPushButton1")->isDefault());
        SyncFixture::Click(sheet, "OKPushButton1");
        QVERIFY(WaitUntil([&] { return sheet.isNull(); }));
        QCOMPARE(moved.count(), 1);
    }

    // Sync All on the Game Finder opens the sheet on it, and deals received
    // show in the Game Finder's winnable-deal text when the run ends.
    void syncAllOpensTheSheetAndRefreshesTheText()
    {
        // FinderFixture provides gPrefsDatabase, so the sync fixture is told not to make its own.
        // Because it is declared after the finder fixture, the sync fixture is also destroyed
        // first.
        FinderFixture finder;
        SyncFixture sync(false);
        sync.mService.AddDeals(QStringLiteral("Spider"), {101, 102, 103});
        RecordingFinder* window = finder.Open();
        window->show();
        window->SelectGame(QStringLiteral("Spider"));
        auto* text = window->findChild<QTextEdit*>(QStringLiteral("WinnableDealsEditField"));
        // Makes sure the later check proves a refresh, not text that was there from the start.
        QVERIFY(!text->toPlainText().contains(QStringLiteral("3 winnable deals")));

        window->findChild<QPushButton*>(QStringLiteral("SyncButton"))->click();
        // The sheet is a child of the finder window. It is looked up here, because sync.mSheet
        // stays unset when the sync is started by the button.
        auto* sheet = window->findChild<SyncWindow*>();
        QVERIFY(sheet);
        QCOMPARE(sheet->windowModality(), Qt::WindowModal);
        QVERIFY(SyncFixture::WaitForEnd(sheet).endsWith(QStringLiteral("3 deals received.")));
        QVERIFY2(text->toPlainText().contains(QStringLiteral("3 winnable deals")),
                 qPrintable(text->toPlainText()));
    }
};

DECKHAVEN_TEST(SyncSheetTest)
#include "SyncSheetTest.moc"
