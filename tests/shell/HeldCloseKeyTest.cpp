#include "RealProgram.h"
#include "TestRegistry.h"

#include <QTest>

namespace {

const QString kGuideTitle = QStringLiteral("Quick Start Guide");
const QString kFinderTitle = QStringLiteral("Deckhaven Game Finder");

// The id of the shown window with this exact title, or an empty string.
QString ShownWindow(RealProgram& program, const QString& title)
{
    // Finding none, xdotool fails.
    return program
        .Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                  QStringLiteral("--name"), QLatin1Char('^') + title + QLatin1Char('$')})
        .value_or(QString());
}

} // namespace

// Ctrl+W typed into the Quick Start Guide of a first run, on a display without a
// window manager, with the key held down until after the guide has gone: the
// key's repeats then reach the Game Finder as it comes to the front, and must
// not close it too and end the program.
class HeldCloseKeyTest : public QObject
{
    Q_OBJECT

private slots:
    void closingTheGuideByKeyLeavesTheFinderOpen_data()
    {
        QTest::addColumn<QStringList>("typing");
        // "GUIDE" stands for the guide's window id. Sent to the guide, the
        // key goes down through the server's test extension and the tool then
        // fails to release it, its window being gone.
        QTest::addRow("sent to the guide") << QStringList({"key", "--window", "GUIDE", "ctrl+w"});
        QTest::addRow("held down") << QStringList({"keydown", "ctrl+w"});
    }

    void closingTheGuideByKeyLeavesTheFinderOpen()
    {
        QFETCH(QStringList, typing);
        QVERIFY2(RealProgram::HasXdotool(), "xdotool is not installed");
        RealProgram program;
        QVERIFY2(program.StartServer(), "Xvfb is not installed or does not start");
        QVERIFY(program.Start());

        QString guide;
        QTRY_VERIFY_WITH_TIMEOUT(!(guide = ShownWindow(program, kGuideTitle)).isEmpty(), 20000);
        const QString finder = ShownWindow(program, kFinderTitle);
        QVERIFY(!finder.isEmpty());
        QTRY_COMPARE(program.Xdotool({QStringLiteral("getwindowfocus")}), std::optional(guide));

        typing.replaceInStrings(QStringLiteral("GUIDE"), guide);
        program.Xdotool(typing);
        QTRY_VERIFY(ShownWindow(program, kGuideTitle).isEmpty());
        program.Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), finder});
        // Long enough for the key to repeat a few times.
        QTest::qWait(1500);

        QCOMPARE(program.Program().state(), QProcess::Running);
        QCOMPARE(ShownWindow(program, kFinderTitle), finder);
    }
};

DECKHAVEN_TEST(HeldCloseKeyTest)
#include "HeldCloseKeyTest.moc"
