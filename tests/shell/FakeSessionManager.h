#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTest>

#include <utility>

// The desktop's session manager, played by a small program of the tests
// (sessionmanager/main.cpp). A program started with Environment() registers
// with it; Send() has it send that program a request, and WaitFor() waits for
// what it reports back.
//   FakeSessionManager session;
//   QVERIFY(session.Start());
//   program.Start({session.Environment()});
//   QVERIFY(session.WaitFor("registered"));
//   session.Send("save both 0 none 0");
//   QVERIFY(session.WaitFor("save-done 1"));
class FakeSessionManager
{
public:
    FakeSessionManager() = default;
    ~FakeSessionManager()
    {
        if (mProcess.state() == QProcess::NotRunning)
            return;
        // It ends when its input closes.
        mProcess.closeWriteChannel();
        if (!mProcess.waitForFinished(5000)) {
            mProcess.kill();
            mProcess.waitForFinished(5000);
        }
    }
    FakeSessionManager(const FakeSessionManager&) = delete;
    FakeSessionManager& operator=(const FakeSessionManager&) = delete;

    // True once it listens.
    bool Start()
    {
        mProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        mProcess.start(QStringLiteral(DECKHAVEN_SESSION_MANAGER), {});
        const QString listening = QStringLiteral("listening ");
        if (!mProcess.waitForStarted() || !WaitFor(listening, 5000, Match::Start))
            return false;
        mAddress = mLast.mid(listening.size());
        return true;
    }

    // The variable that makes a program register with this manager.
    std::pair<QString, QString> Environment() const
    {
        return {QStringLiteral("SESSION_MANAGER"), mAddress};
    }

    // save <global|local|both> <shutdown 0|1> <none|errors|any> <fast 0|1>, or die.
    void Send(const QString& command)
    {
        mProcess.write(command.toLatin1() + '\n');
        // Now, not at the next turn of the event loop: the test may be
        // blocked waiting for the program by then.
        mProcess.waitForBytesWritten(5000);
    }

    // Waits for the next report that is `line` (or starts with it), passing
    // over those before it; false when none comes in time.
    enum class Match
    {
        Whole,
        Start,
    };
    bool WaitFor(const QString& line, int timeout = 20000, Match match = Match::Whole)
    {
        return QTest::qWaitFor(
            [&] {
                while (mProcess.canReadLine()) {
                    mLast = QString::fromLatin1(mProcess.readLine()).trimmed();
                    mReports.append(mLast);
                    if (match == Match::Whole ? mLast == line : mLast.startsWith(line))
                        return true;
                }
                return false;
            },
            timeout);
    }

    // Everything reported so far, for a failure's message.
    QString Reports() const { return mReports.join(QStringLiteral(" | ")); }

private:
    QProcess mProcess;
    QString mAddress;
    QString mLast;
    QStringList mReports;
};
