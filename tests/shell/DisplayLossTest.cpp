#include "RealProgram.h"
#include "SavedGameSeed.h"
#include "TestRegistry.h"

#include <QFile>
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

    // A game in progress when the display goes: before the process ends it
    // is saved under "Always" and "Ask me" (nobody can be asked) or recorded
    // as lost under "Never", and the store is closed cleanly.
    void losingTheDisplayKeepsTheGameInProgress_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("saved");
        QTest::newRow("always") << 0 << true;
        QTest::newRow("never") << 1 << false;
        QTest::newRow("ask me") << 2 << true;
    }

    void losingTheDisplayKeepsTheGameInProgress()
    {
        QFETCH(int, mode);
        QFETCH(bool, saved);
        RealProgram program;
        if (!RealProgram::HasXdotool() || !program.StartServer())
            QSKIP("Xvfb or xdotool is not installed");
        QVERIFY(SeedSavedFreeCell(program.DatabasePath(), mode));
        QVERIFY(
            program.Start({{QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0")}}));
        QVERIFY(program.PlayFromGameFinder());
        // Loading took the saved game out of the store: the game is on the
        // table, in progress.
        QTRY_COMPARE_WITH_TIMEOUT(program.Query("SELECT COUNT(*) FROM SaveGame"),
                                  QStringLiteral("0"), 20000);
        QTest::qWait(300);

        program.Server().terminate();
        QVERIFY(program.Server().waitForFinished(10000));
        QVERIFY(program.Program().waitForFinished(20000));
        QCOMPARE(program.Program().exitStatus(), QProcess::NormalExit);
        QVERIFY(program.Program().exitCode() != 0);
        QCOMPARE(program.Query("SELECT COUNT(*) FROM SaveGame WHERE GameName = 'Free Cell'"),
                 saved ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(program.Query("SELECT COUNT(*) FROM Stats WHERE GameName = 'Free Cell' AND "
                               "Total = 1"),
                 saved ? QStringLiteral("0") : QStringLiteral("1"));
        QCOMPARE(program.Query("PRAGMA integrity_check"), QStringLiteral("ok"));
        // Closed, not abandoned: no journal is left for the next start to
        // roll back.
        QVERIFY(!QFile::exists(program.DatabasePath() + QStringLiteral("-journal")));
        // The exit code is Qt's either way: a fault in the exit path shows
        // only here (a failed save, or a sanitizer's report).
        const QByteArray errors = program.Program().readAllStandardError();
        QVERIFY2(!errors.contains("could not be saved") && !errors.contains("Sanitizer") &&
                     !errors.contains("runtime error"),
                 errors.constData());
    }
};

DECKHAVEN_TEST(DisplayLossTest)
#include "DisplayLossTest.moc"
