/*
 * Tests how a sync run ends when the service or network misbehaves, using one data-driven test.
 * Each row builds a Setup, a function applied to a fresh SyncFixture, from small helpers that
 * queue deals locally, seed deals or ids on the fake service, or install a script that replaces
 * one reply. fault runs the sync, waits so any late request would show, and compares the final
 * text, the request log, the stored deals, the upload queue and the stored server ids with the
 * row's expectations. Rows use service web names with underscores in the log and game names with
 * spaces in the store.
 */
#include "SyncFixture.h"
#include "TestRegistry.h"

#include <functional>

namespace {

using Setup = std::function<void(SyncFixture&)>;

const QString kUnknown = QStringLiteral(
    "An unknown network error has occurred. Please check your Internet connection and try again.");
const QString kLost =
    QStringLiteral("Lost network connection. Please check your Internet connection and try again.");
const QString kUnreachable = QStringLiteral(
    "Could not connect to server. The server may be temporarily unreachable or your network "
    "connection may be down. Please check your Internet connection and try again.");

// A script that answers the first request of `kind` with `reply` and leaves the
// rest to the service's model.
Setup Answer(const QString& kind, const FakeSyncReply& reply)
{
    // The returned Setup only installs the script; each call of the script checks it against one
    // request.
    return [kind, reply](SyncFixture& sync) {
        sync.mService.mScript =
            [kind, reply,
             used = false](const FakeSyncRequest& request) mutable -> std::optional<FakeSyncReply> {
            // used is the lambda's own mutable copy, so only the first request of this kind is
            // replaced and later ones reach the model.
            if (used || request.Kind() != kind)
                return std::nullopt;
            used = true;
            return reply;
        };
    };
}

// Applies first and then second; when both install a script, the second one replaces the first.
Setup Then(Setup first, Setup second)
{
    return [first, second](SyncFixture& sync) {
        first(sync);
        second(sync);
    };
}

Setup Queue(const QString& game, const QList<int>& deals)
{
    return [game, deals](SyncFixture&) {
        for (const int deal : deals)
            gPrefsDatabase->AddUnsyncedWinnableGame(game, deal);
    };
}

Setup Deals(const QString& webName, const QList<int>& deals, qint64 firstId = 0)
{
    return [webName, deals, firstId](SyncFixture& sync) {
        sync.mService.AddDeals(webName, deals, firstId);
    };
}

Setup ServerId(const QString& game, int id)
{
    // The stored id is the highest already received; later runs ask from one past it.
    return [game, id](SyncFixture&) { gPrefsDatabase->SetPref("HighestServerID-" + game, id); };
}

Setup FailCountOf(const QString& webName)
{
    return [webName](SyncFixture& sync) {
        sync.mService.mScript =
            [webName](const FakeSyncRequest& request) -> std::optional<FakeSyncReply> {
            // Unlike Answer, this fails every count request for that game, not just the first.
            if (request.Kind() == "count" && request.Game() == webName)
                return FakeSyncReply::Page(500, "<html>Server error</html>");
            return std::nullopt;
        };
    };
}

FakeSyncReply Redirect(const QByteArray& location)
{
    FakeSyncReply reply = FakeSyncReply::Page(302, "Moved");
    reply.mHeaders.append({"Location", location});
    return reply;
}

FakeSyncReply Oversized()
{
    FakeSyncReply reply;
    // A 9 MiB body, to test how replies of that size are handled.
    reply.mFillerSize = 9 * 1024 * 1024;
    return reply;
}

FakeSyncReply Cut(const QByteArray& body)
{
    FakeSyncReply reply = FakeSyncReply::Page(200, body);
    // The server closes the connection while sending this reply, which ends the run with kLost
    // rather than kUnknown.
    reply.mAction = FakeSyncReply::Action::CloseMidReply;
    return reply;
}

} // namespace

// Lets Setup be a QTest data column and be read with QFETCH.
Q_DECLARE_METATYPE(Setup)

// Faults of the service or the network: each ends the sync on the right page
// with the right text, makes no request after the failing one, and stores
// nothing that the failing request brought.
class SyncFaultTest : public QObject
{
    Q_OBJECT

private slots:
    void fault_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("queued");
        QTest::addColumn<QStringList>("serverIds");

        const QStringList none;
        // The two queued deals are sent in one upload as "5,6"; a failed upload leaves both
        // queued.
        const QStringList queue{"Klondike Deal 1 5", "Klondike Deal 1 6"};
        const Setup queued = Queue("Klondike Deal 1", {5, 6});

        QTest::newRow("500 on upload")
            << Then(queued, Answer("add", FakeSyncReply::Page(500, "<html>Server error</html>")))
            << kUnknown << QStringList{"add Klondike_Deal_1 5,6"} << none << queue << none;
        QTest::newRow("redirected upload")
            << Then(queued, Answer("add", Redirect("/sync/addgamenumbers.php"))) << kUnknown
            << QStringList{"add Klondike_Deal_1 5,6"} << none << queue << none;
        // A count reply must be plain text; an HTML page or an empty body is an unknown error.
        QTest::newRow("HTML page as count")
            << Answer("count", FakeSyncReply::Page(200, "<html><body>3</body></html>")) << kUnknown
            << QStringList{"count Klondike_Deal_1 1"} << none << none << none;
        QTest::newRow("empty count")
            << Answer("count", FakeSyncReply::Page(200, "")) << kUnknown
            << QStringList{"count Klondike_Deal_1 1"} << none << none << none;
        // Stored id is 10, so the run asks from 11; a batch reporting 10 does not advance and
        // fails, leaving the stored id at 10.
        QTest::newRow("non-advancing fetch")
            << Then(Then(ServerId("Klondike Deal 1", 10), Deals("Klondike_Deal_1", {1, 2}, 11)),
                    Answer("fetch", FakeSyncReply::Page(200, "BATCH\n10\n1,2")))
            << kUnknown << QStringList{"count Klondike_Deal_1 11", "fetch Klondike_Deal_1 11"}
            << none << none << QStringList{"HighestServerID-Klondike Deal 1 10"};
        // 2147483647 is the largest int; the row expects it to be refused with nothing stored.
        QTest::newRow("server id beyond 2147483646")
            << Then(Deals("Klondike_Deal_1", {1}),
                    Answer("fetch", FakeSyncReply::Page(200, "BATCH\n2147483647\n1,2")))
            << kUnknown << QStringList{"count Klondike_Deal_1 1", "fetch Klondike_Deal_1 1"} << none
            << none << none;
        QTest::newRow("fetch reply of one line")
            << Then(Deals("Klondike_Deal_1", {1}),
                    Answer("fetch", FakeSyncReply::Page(200, "Please come back later")))
            << kUnknown << QStringList{"count Klondike_Deal_1 1", "fetch Klondike_Deal_1 1"} << none
            << none << none;
        // The status code is checked before the body: a 404 fails even though its page parses as a
        // batch.
        QTest::newRow("404 fetch with a batch as its page")
            << Then(Deals("Klondike_Deal_1", {1}),
                    Answer("fetch", FakeSyncReply::Page(404, "BATCH\n5\n1,2")))
            << kUnknown << QStringList{"count Klondike_Deal_1 1", "fetch Klondike_Deal_1 1"} << none
            << none << none;
        QTest::newRow("oversized fetch reply")
            << Then(Deals("Klondike_Deal_1", {1}), Answer("fetch", Oversized())) << kUnknown
            << QStringList{"count Klondike_Deal_1 1", "fetch Klondike_Deal_1 1"} << none << none
            << none;
        QTest::newRow("connection closed mid-reply")
            << Then(Deals("Klondike_Deal_1", {1}), Answer("fetch", Cut("BATCH\n2\n1,2"))) << kLost
            << QStringList{"count Klondike_Deal_1 1", "fetch Klondike_Deal_1 1"} << none << none
            << none;
        // The request timeout is lowered to 300 ms so a reply that never comes ends the run
        // quickly as unreachable.
        QTest::newRow("silent server")
            << Then(
                   [](SyncFixture&) { SyncService::SetRequestTimeoutForTesting(300); },
                   Then(queued, Answer("add", FakeSyncReply::Doing(FakeSyncReply::Action::Silent))))
            << kUnreachable << QStringList{"add Klondike_Deal_1 5,6"} << none << queue << none;
        // With no listener no request reaches the service, so the log stays empty.
        QTest::newRow("refused connection")
            << Setup([](SyncFixture& sync) { sync.mService.StopListening(); }) << kUnreachable
            << none << none << none << none;
        // Games are worked in the order Klondike_Deal_1, Klondike_Deal_3, Free_Cell, Spider;
        // batches stored for the first two stay, and Spider's upload is never reached, so its deal
        // stays queued.
        QTest::newRow("error on the third game")
            << Then(Then(Deals("Klondike_Deal_1", {1, 2}), Deals("Klondike_Deal_3", {3})),
                    Then(Queue("Spider", {4}), FailCountOf("Free_Cell")))
            << kUnknown << QStringList{"count Klondike_Deal_1 1", "fetch Klondike_Deal_1 1",
                                       "fetch Klondike_Deal_1 3", "count Klondike_Deal_3 1",
                                       "fetch Klondike_Deal_3 1", "fetch Klondike_Deal_3 2",
                                       "count Free_Cell 1"}
            << QStringList{"Klondike Deal 1 1 open", "Klondike Deal 1 2 open",
                           "Klondike Deal 3 3 open"}
            << QStringList{"Spider 4"}
            << QStringList{"HighestServerID-Klondike Deal 1 2",
                           "HighestServerID-Klondike Deal 3 1"};
        // Only 5, 12 and 999999999 are kept: empty, non-numeric, zero, negative, 1000000000,
        // decimal, exponent and hex entries are dropped, spaces around a number are trimmed, and
        // the line after the list is ignored. The run succeeds, asks from 8 next, and counts the
        // remaining games.
        QTest::newRow("bad deal numbers are skipped")
            << Then(Deals("Klondike_Deal_1", {1}),
                    Answer("fetch",
                           FakeSyncReply::Page(200, "BATCH\n7\n5,,abc,0,1000000000,-4, 12 ,"
                                                    "999999999,3.5,1e3,0x10\nignored line")))
            << "All games synced.\n\n0 deals sent.\n\n3 deals received."
            << QStringList{"count Klondike_Deal_1 1", "fetch Klondike_Deal_1 1",
                           "fetch Klondike_Deal_1 8", "count Klondike_Deal_3 1",
                           "count Free_Cell 1",       "count Spider 1",
                           "count Spider_One_Suit 1", "count Spider_Two_Suits 1"}
            << QStringList{"Klondike Deal 1 5 open", "Klondike Deal 1 12 open",
                           "Klondike Deal 1 999999999 open"}
            << none << QStringList{"HighestServerID-Klondike Deal 1 7"};
    }

    void fault()
    {
        QFETCH(Setup, setup);
        QFETCH(QString, text);
        QFETCH(QStringList, log);
        QFETCH(QStringList, listed);
        QFETCH(QStringList, queued);
        QFETCH(QStringList, serverIds);

        SyncFixture sync;
        setup(sync);
        QCOMPARE(sync.Run(), text);
        // Nothing follows the end of the run.
        WaitUntil([] { return false; }, 100);
        QCOMPARE(sync.Log(), log);
        QCOMPARE(sync.Listed(), listed);
        QCOMPARE(sync.Queued(), queued);
        QCOMPARE(sync.ServerIds(), serverIds);
        // Failures are reported only through the run's text; no dialog is shown.
        QVERIFY(sync.mDialogs.mShown.isEmpty());
    }
};

DECKHAVEN_TEST(SyncFaultTest)
#include "SyncFaultTest.moc"
