#include "platform/FormPostClient.h"
#include "CapturedErrorOutput.h"
#include "TestRegistry.h"

#include <QSignalSpy>
#include <QTest>

// The client without its network module: every request fails as "the network
// could not be set up", told from the event loop as a failed request would be,
// so that a caller still setting up its own state after Post is not called
// back in the middle of it. (The requests that go out through the module are
// tested with the sync, against a fake service.)
class FormPostClientTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        FormPostClient::SetModulePath(QStringLiteral("/nonexistent/deckhaven_network.so"));
    }
    void cleanup() { FormPostClient::SetModulePath(QStringLiteral(DECKHAVEN_NETWORK_MODULE)); }

    void withoutTheModuleARequestFailsOneTurnLater()
    {
        FormPostClient client;
        QSignalSpy errors(&client, &FormPostClient::Error);
        QSignalSpy pages(&client, &FormPostClient::PageReceived);
        CapturedErrorOutput output;
        client.Post(QUrl(QStringLiteral("https://sync.example.invalid/x")), {{"a", "b"}});
        QCOMPARE(errors.count(), 0);
        QVERIFY(client.IsBusy());

        QTRY_COMPARE(errors.count(), 1);
        QVERIFY(output.Take().startsWith(QStringLiteral("Deckhaven: no network module: ")));
        QCOMPARE(errors.first().first().toInt(), FormPostClient::kNetworkInitError);
        QVERIFY(!client.IsBusy());
        // A second request tries the module again, and fails alike.
        client.Post(QUrl(QStringLiteral("https://sync.example.invalid/y")), {});
        QTRY_COMPARE(errors.count(), 2);
        QTest::qWait(20);
        QCOMPARE(errors.count(), 2);
        QCOMPARE(pages.count(), 0);
    }

    // A request replaced before its failure is told, or cancelled, is one
    // failure at the most.
    void aReplacedOrCancelledRequestIsToldOnceOrNotAtAll()
    {
        FormPostClient client;
        QSignalSpy errors(&client, &FormPostClient::Error);
        client.Post(QUrl(QStringLiteral("https://sync.example.invalid/x")), {});
        client.Post(QUrl(QStringLiteral("https://sync.example.invalid/y")), {});
        QTRY_COMPARE(errors.count(), 1);

        client.Post(QUrl(QStringLiteral("https://sync.example.invalid/z")), {});
        client.Cancel();
        QVERIFY(!client.IsBusy());
        QTest::qWait(20);
        QCOMPARE(errors.count(), 1);
    }
};

DECKHAVEN_TEST(FormPostClientTest)
#include "FormPostClientTest.moc"
