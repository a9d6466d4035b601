#include "RealProgram.h"
#include "SavedGameSeed.h"
#include "StoreFixture.h"
#include "TestRegistry.h"

#include <QElapsedTimer>
#include <QTest>

#include <csignal>

// The real program with a game in progress is asked to end by a signal, as
// when the session ends or someone runs `kill`: nobody is there to answer a
// question, so it asks none, keeps the game as the save-games mode says and
// ends at once.
class TerminationTest : public QObject
{
    Q_OBJECT

private slots:
    void aSignalEndsTheProgramAndKeepsTheGame_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("saved");
        QTest::newRow("SIGTERM, ask me") << int(SIGTERM) << 2 << true;
        QTest::newRow("SIGTERM, always") << int(SIGTERM) << 0 << true;
        QTest::newRow("SIGTERM, never") << int(SIGTERM) << 1 << false;
        QTest::newRow("SIGHUP, ask me") << int(SIGHUP) << 2 << true;
        QTest::newRow("SIGINT, ask me") << int(SIGINT) << 2 << true;
    }

    void aSignalEndsTheProgramAndKeepsTheGame()
    {
        QFETCH(int, signal);
        QFETCH(int, mode);
        QFETCH(bool, saved);
        RealProgram program;
        QVERIFY2(RealProgram::HasXdotool(), "xdotool is not installed");
        QVERIFY2(program.StartServer(), "Xvfb is not installed or does not start");
        QVERIFY(StartWithFreeCellInProgress(program, mode));

        QElapsedTimer clock;
        clock.start();
        QVERIFY(::kill(pid_t(program.Program().processId()), signal) == 0);
        // Within a second on an idle machine; the bound leaves room for a
        // sanitizer build on a busy one.
        QVERIFY(program.Program().waitForFinished(5000));
        qInfo("ended %lld ms after the signal", qint64(clock.elapsed()));
        QCOMPARE(program.Program().exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.Program().exitCode(), 0);
        QCOMPARE(FreeCellOutcome(program),
                 saved ? QStringLiteral("saved") : QStringLiteral("lost"));
    }

    // Ctrl+Q asks the close question of a quit, which waits for its answer,
    // also when the window manager's close box of the play window is clicked
    // meanwhile: the window stays under the question. A signal still ends the
    // program and keeps the game, the question left unanswered.
    void aSignalUnderTheCloseQuestionKeepsTheGame_data()
    {
        QTest::addColumn<bool>("refusedClose");
        QTest::newRow("question") << false;
        QTest::newRow("question, refused close") << true;
    }

    void aSignalUnderTheCloseQuestionKeepsTheGame()
    {
        QFETCH(bool, refusedClose);
        RealProgram program;
        QVERIFY2(RealProgram::HasXdotool(), "xdotool is not installed");
        QVERIFY2(program.StartServer(), "Xvfb is not installed or does not start");
        QVERIFY(StartWithFreeCellInProgress(program, 2));
        const QString playWindow = QStringLiteral("^Free Cell - Deal");
        const quint32 window = program.VisibleWindow(playWindow);
        QVERIFY(window);
        QVERIFY(program.Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                                 QString::number(window), QStringLiteral("key"),
                                 QStringLiteral("ctrl+q")}));
        QVERIFY(program.VisibleWindow(QStringLiteral("^Deckhaven$")));

        if (refusedClose) {
            QVERIFY(program.RequestClose(window));
            // A refused close changes nothing there is to wait for: a short
            // look that the window stays.
            QTest::qWait(500);
            QVERIFY(program.ShownWindow(playWindow));
            QCOMPARE(program.Program().state(), QProcess::Running);
        }

        QVERIFY(::kill(pid_t(program.Program().processId()), SIGTERM) == 0);
        QVERIFY(program.Program().waitForFinished(5000));
        QCOMPARE(program.Program().exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.Program().exitCode(), 0);
        QCOMPARE(FreeCellOutcome(program), QStringLiteral("saved"));
    }

    // Another program holds the store (an open exclusive transaction) when
    // the signal comes: the program waits for the lock once (five seconds),
    // not once for every write of its shut-down, names the failure once on
    // the error output, and leaves the store whole for the next start.
    void aSignalWithTheStoreLockedWaitsForItOnce_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("told");
        QTest::newRow("always") << 0 << "Free Cell could not be saved.";
        QTest::newRow("never") << 1 << "Free Cell could not be recorded as lost.";
    }

    void aSignalWithTheStoreLockedWaitsForItOnce()
    {
        QFETCH(int, mode);
        QFETCH(QString, told);
        RealProgram program;
        QVERIFY2(RealProgram::HasXdotool(), "xdotool is not installed");
        QVERIFY2(program.StartServer(), "Xvfb is not installed or does not start");
        QVERIFY(StartWithFreeCellInProgress(program, mode));

        qint64 elapsed = 0;
        {
            RawDb other(program.DatabasePath());
            QVERIFY(other.Exec(QStringLiteral("BEGIN EXCLUSIVE")));
            QElapsedTimer clock;
            clock.start();
            QVERIFY(::kill(pid_t(program.Program().processId()), SIGTERM) == 0);
            // One wait of five seconds, with room for a sanitizer build on a
            // busy machine.
            QVERIFY(program.Program().waitForFinished(9000));
            elapsed = clock.elapsed();
        }
        qInfo("ended %lld ms after the signal", elapsed);
        QCOMPARE(program.Program().exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.Program().exitCode(), 0);
        const QString errors = QString::fromLocal8Bit(program.Program().readAllStandardError());
        QVERIFY2(errors.contains(told) && errors.count(QStringLiteral("database is locked")) == 1,
                 qPrintable(errors));

        QCOMPARE(program.Query("PRAGMA integrity_check"), QStringLiteral("ok"));
        QCOMPARE(program.Query("SELECT PrefValue FROM Prefs WHERE PrefName = 'RanOnce'"),
                 QStringLiteral("Yes"));
    }
};

DECKHAVEN_TEST(TerminationTest)
#include "TerminationTest.moc"
