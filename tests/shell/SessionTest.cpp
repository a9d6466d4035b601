#include "FakeSessionManager.h"
#include "RealProgram.h"
#include "SavedGameSeed.h"
#include "TestRegistry.h"

#include <QTest>

#include <csignal>

namespace {

// What FreeCellOutcome tells while the game is neither saved nor counted as
// lost: it is still on the table.
const QString kOnTheTable = QStringLiteral("gone");

// True while the play window of the seeded game shows.
bool PlayWindowShows(RealProgram& program)
{
    // Finding none, xdotool fails.
    return program
        .Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                  QStringLiteral("--name"), QStringLiteral("^Free Cell - Deal")})
        .has_value();
}

// True when the program has ended, or ends within `timeout` milliseconds.
bool Ends(RealProgram& program, int timeout)
{
    // Waiting for a process that is already known to have ended fails.
    program.Program().waitForFinished(timeout);
    return program.Program().state() == QProcess::NotRunning;
}

} // namespace

// The real program in a desktop session, with a game in progress, and the
// session manager asking it to save: at a checkpoint, where the session goes
// on, and before the session ends, where the manager then tells it to die.
// A save request only saves; the end of the session ends the program without
// a question, like a termination signal.
class SessionTest : public QObject
{
    Q_OBJECT

private slots:
    void aCheckpointLeavesTheProgramAndItsGameAsTheyAre_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("both, ask me")
            << QStringLiteral("save both 0 none 0") << 2 << QStringLiteral("saved");
        QTest::newRow("both, never")
            << QStringLiteral("save both 0 none 0") << 1 << QStringLiteral("lost");
        QTest::newRow("global, any interaction, always")
            << QStringLiteral("save global 0 any 0") << 0 << QStringLiteral("saved");
    }

    void aCheckpointLeavesTheProgramAndItsGameAsTheyAre()
    {
        QFETCH(QString, request);
        QFETCH(int, mode);
        QFETCH(QString, outcome);
        RealProgram program;
        FakeSessionManager session;
        StartInSession(program, session, mode);
        if (QTest::currentTestFailed())
            return;

        session.Send(request);
        QVERIFY2(session.WaitFor(QStringLiteral("save-done 1")), qPrintable(session.Reports()));
        // Whatever it would do, it has done by the time it answers; the
        // wait is for a quit on its way out.
        QVERIFY(!Ends(program, 3000));
        QCOMPARE(FreeCellOutcome(program), kOnTheTable);
        QVERIFY(PlayWindowShows(program));

        // The game is still there to be kept at the end.
        QVERIFY(::kill(pid_t(program.Program().processId()), SIGTERM) == 0);
        QVERIFY(Ends(program, 5000));
        QCOMPARE(program.Program().exitCode(), 0);
        QCOMPARE(FreeCellOutcome(program), outcome);
    }

    void theEndOfTheSessionEndsTheProgramAndKeepsTheGame_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("ask me") << 2 << QStringLiteral("saved");
        QTest::newRow("always") << 0 << QStringLiteral("saved");
        QTest::newRow("never") << 1 << QStringLiteral("lost");
    }

    void theEndOfTheSessionEndsTheProgramAndKeepsTheGame()
    {
        QFETCH(int, mode);
        QFETCH(QString, outcome);
        RealProgram program;
        FakeSessionManager session;
        StartInSession(program, session, mode);
        if (QTest::currentTestFailed())
            return;

        // Logging out: the save before the end asks for nothing yet, since
        // another program may still cancel the logout.
        session.Send(QStringLiteral("save both 1 any 0"));
        QVERIFY2(session.WaitFor(QStringLiteral("save-done 1")), qPrintable(session.Reports()));
        QCOMPARE(FreeCellOutcome(program), kOnTheTable);
        QVERIFY(PlayWindowShows(program));

        session.Send(QStringLiteral("die"));
        QVERIFY(Ends(program, 5000));
        QCOMPARE(program.Program().exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.Program().exitCode(), 0);
        QCOMPARE(FreeCellOutcome(program), outcome);
        QVERIFY2(session.WaitFor(QStringLiteral("closed"), 5000), qPrintable(session.Reports()));
    }

    // Qt's own quit once the last window has closed is a Quit event too, as
    // the end of the session is: it must still end the program.
    void closingTheLastWindowStillEndsTheProgram()
    {
        RealProgram program;
        FakeSessionManager session;
        QVERIFY2(RealProgram::HasXdotool(), "xdotool is not installed");
        QVERIFY2(program.StartServer(), "Xvfb is not installed or does not start");
        QVERIFY2(session.Start(), "the session manager of the tests does not start");
        QVERIFY(SeedSavedFreeCell(program.DatabasePath(), 2));
        QVERIFY(program.Start({session.Environment()}));
        QVERIFY2(session.WaitFor(QStringLiteral("registered")), qPrintable(session.Reports()));

        // The tool may fail to release the key, its window being gone.
        program.Xdotool({QStringLiteral("search"), QStringLiteral("--sync"),
                         QStringLiteral("--name"), QStringLiteral("Deckhaven Game Finder"),
                         QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                         QStringLiteral("key"), QStringLiteral("ctrl+w")});
        QVERIFY(Ends(program, 10000));
        QCOMPARE(program.Program().exitCode(), 0);
    }

private:
    // The program on a display of its own, registered with `session`, with a
    // game of Free Cell in progress under save-games mode `mode`.
    void StartInSession(RealProgram& program, FakeSessionManager& session, int mode)
    {
        QVERIFY2(RealProgram::HasXdotool(), "xdotool is not installed");
        QVERIFY2(program.StartServer(), "Xvfb is not installed or does not start");
        QVERIFY2(session.Start(), "the session manager of the tests does not start");
        QVERIFY(StartWithFreeCellInProgress(program, mode, {session.Environment()}));
        QVERIFY2(session.WaitFor(QStringLiteral("registered")), qPrintable(session.Reports()));
    }
};

DECKHAVEN_TEST(SessionTest)
#include "SessionTest.moc"
