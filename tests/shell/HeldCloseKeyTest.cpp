#include "RealProgram.h"
#include "TestRegistry.h"

#include <QTest>

namespace {

const QString kGuideTitle = QStringLiteral("Quick Start Guide");
const QString kFinderTitle = QStringLiteral("Deckhaven Game Finder");

// Runs xdotool on the program's display and returns what it printed.
QString Xdotool(const RealProgram& program, const QStringList& arguments)
{
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), program.Display());
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral("xdotool"), arguments);
    tool.waitForFinished(10000);
    return QString::fromLatin1(tool.readAllStandardOutput()).trimmed();
}

// The id of the shown window with this exact title, or an empty string.
QString ShownWindow(const RealProgram& program, const QString& title)
{
    return Xdotool(program,
                   {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                    QStringLiteral("--name"), QLatin1Char('^') + title + QLatin1Char('$')});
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
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("xdotool is not installed");
        RealProgram program;
        if (!program.StartServer())
            QSKIP("Xvfb is not installed");
        QVERIFY(program.Start());

        QString guide;
        QTRY_VERIFY_WITH_TIMEOUT(!(guide = ShownWindow(program, kGuideTitle)).isEmpty(), 20000);
        const QString finder = ShownWindow(program, kFinderTitle);
        QVERIFY(!finder.isEmpty());
        QTRY_COMPARE(Xdotool(program, {QStringLiteral("getwindowfocus")}), guide);

        typing.replaceInStrings(QStringLiteral("GUIDE"), guide);
        Xdotool(program, typing);
        QTRY_VERIFY(ShownWindow(program, kGuideTitle).isEmpty());
        Xdotool(program, {QStringLiteral("windowfocus"), QStringLiteral("--sync"), finder});
        // Long enough for the key to repeat a few times.
        QTest::qWait(1500);

        QCOMPARE(program.Program().state(), QProcess::Running);
        QCOMPARE(ShownWindow(program, kFinderTitle), finder);
    }
};

DECKHAVEN_TEST(HeldCloseKeyTest)
#include "HeldCloseKeyTest.moc"
