#include "RealProgram.h"
#include "SavedGameSeed.h"
#include "TestRegistry.h"

#include <QFile>
#include <QTest>

namespace {

// Qt ends the program with exit() when its display goes, past every destructor
// that would free its windows: a leak report would only be noise.
const std::pair<QString, QString> kNoLeakReport = {QStringLiteral("ASAN_OPTIONS"),
                                                   QStringLiteral("detect_leaks=0")};

// Stops the program's X server; true when the program then ends as Qt ends it
// without a display: a normal exit with a code that is not 0.
bool EndsWhenTheDisplayGoes(RealProgram& program)
{
    program.Server().terminate();
    return program.Server().waitForFinished(10000) && program.Program().waitForFinished(20000) &&
           program.Program().exitStatus() == QProcess::NormalExit &&
           program.Program().exitCode() != 0;
}

} // namespace

// The real program on a display of its own that goes away under it, as when the
// X server stops or the session ends.
class DisplayLossTest : public QObject
{
    Q_OBJECT

private slots:
    void losingTheDisplayEndsTheProgramWithoutACrash()
    {
        RealProgram program;
        QVERIFY2(RealProgram::HasXdotool(), "xdotool is not installed");
        QVERIFY2(program.StartServer(), "Xvfb is not installed or does not start");
        QVERIFY(program.Start({kNoLeakReport}));

        // The first run's guide opens one event-loop turn after start-up's
        // handler, which registers the exit handler as it returns: once the
        // guide shows, losing the display runs it.
        QVERIFY(program.VisibleWindow(QStringLiteral("^Quick Start Guide$")));

        QVERIFY(EndsWhenTheDisplayGoes(program));
        QCOMPARE(program.Query("PRAGMA integrity_check"), QStringLiteral("ok"));
        // The exit handler has released the store: the preferences, written as
        // they are released, are in the file.
        QCOMPARE(program.Query("SELECT COUNT(*) FROM Prefs WHERE PrefName = 'SaveGames'"),
                 QStringLiteral("1"));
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
        QVERIFY2(RealProgram::HasXdotool(), "xdotool is not installed");
        QVERIFY2(program.StartServer(), "Xvfb is not installed or does not start");
        QVERIFY(StartWithFreeCellInProgress(program, mode, {kNoLeakReport}));

        QVERIFY(EndsWhenTheDisplayGoes(program));
        QCOMPARE(FreeCellOutcome(program),
                 saved ? QStringLiteral("saved") : QStringLiteral("lost"));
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
