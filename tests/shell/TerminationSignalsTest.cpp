#include "TestRegistry.h"
#include "shell/TerminationSignals.h"

#include <QSignalSpy>
#include <QTest>

#include <cerrno>
#include <csignal>

// Termination signals reach the event loop as TerminationSignals::Received.
class TerminationSignalsTest : public QObject
{
    Q_OBJECT

private slots:
    void eachSignalIsReceivedOnTheEventLoop_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGHUP") << int(SIGHUP);
        QTest::newRow("SIGINT") << int(SIGINT);
    }

    void eachSignalIsReceivedOnTheEventLoop()
    {
        QFETCH(int, signal);
        const TerminationSignals watcher;
        QSignalSpy received(&watcher, &TerminationSignals::Received);
        QVERIFY(::raise(signal) == 0);
        QCOMPARE(received.count(), 0);
        QTRY_COMPARE(received.count(), 1);
    }

    // The handler interrupts the program anywhere, also between a failing
    // call and the reading of its errno. A burst of signals fills the socket
    // behind it; the handler neither blocks on it nor leaves an errno of its
    // own behind.
    void aBurstOfSignalsNeitherBlocksNorChangesErrno()
    {
        const TerminationSignals watcher;
        QSignalSpy received(&watcher, &TerminationSignals::Received);
        for (int i = 0; i < 20000; ++i) {
            errno = ENOTTY;
            QVERIFY(::raise(SIGTERM) == 0);
            QCOMPARE(errno, ENOTTY);
        }
        QTRY_VERIFY(received.count() >= 1);
    }

    // Gone, it leaves the handlers it found.
    void theEarlierHandlersComeBack()
    {
        struct sigaction before = {};
        ::sigaction(SIGTERM, nullptr, &before);
        {
            const TerminationSignals watcher;
        }
        struct sigaction after = {};
        ::sigaction(SIGTERM, nullptr, &after);
        QVERIFY(after.sa_handler == before.sa_handler);
    }
};

DECKHAVEN_TEST(TerminationSignalsTest)
#include "TerminationSignalsTest.moc"
