#include "RealProgram.h"
#include "TestRegistry.h"

#include <QTest>

// The real program on a display of its own that goes away under it, as when the
// X server stops or the session ends.
class DisplayLossTest : public QObject
{
    Q_OBJECT

private slots:
    void losingTheDisplayEndsTheProgramWithoutACrash()
    {
        RealProgram program;
        if (!program.StartServer())
            QSKIP("Xvfb is not installed");
        // Qt ends the program with exit() here, past every destructor that
        // would free its windows: a leak report would only be noise.
        QVERIFY(
            program.Start({{QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0")}}));

        // Start-up is over once the first run has been recorded.
        QTRY_COMPARE_WITH_TIMEOUT(
            program.Query("SELECT PrefValue FROM Prefs WHERE PrefName = 'RanOnce'"),
            QStringLiteral("Yes"), 20000);
        QTest::qWait(300);

        program.Server().terminate();
        QVERIFY(program.Server().waitForFinished(10000));
        QVERIFY(program.Program().waitForFinished(20000));
        QCOMPARE(program.Program().exitStatus(), QProcess::NormalExit);
        QVERIFY(program.Program().exitCode() != 0);
        QCOMPARE(program.Query("PRAGMA integrity_check"), QStringLiteral("ok"));
    }
};

DECKHAVEN_TEST(DisplayLossTest)
#include "DisplayLossTest.moc"
