#include "AccessibilityBus.h"
#include "AtSpiClient.h"
#include "RealProgram.h"
#include "TestRegistry.h"

#include <QTest>

namespace {

// Generous for a slow machine or a sanitizer build; every wait ends as soon as
// its condition holds.
constexpr int kDeadline = 30000;

} // namespace

// The real program on a display and a session of its own, read the way a
// screen reader reads it: over the accessibility bus. The play window's rules
// drawer must read as the Game Finder's Rules tab does, and its toggle, pressed
// through its accessible action, must open and shut the drawer.
//
// This machine must have what a desktop session has for accessibility
// (scripts/setup installs it): without it the test fails rather than skips.
class RulesDrawerAccessibilityTest : public QObject
{
    Q_OBJECT

private slots:
    void aScreenReaderReadsTheRulesAndOpensTheDrawer()
    {
        // The bus outlives the program, which would otherwise lose it under way.
        AccessibilityBus bus;
        RealProgram program;
        QVERIFY2(program.StartServer(), "Xvfb is not installed or does not start");
        QVERIFY2(bus.Start(program.Display()), qPrintable(bus.Error()));
        // Accessibility is on only for the program, as a screen reader running
        // in the session would turn it on.
        QVERIFY(program.Start({
            {QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.SessionAddress()},
            {QStringLiteral("XDG_RUNTIME_DIR"), bus.RuntimeDirectory()},
            {QStringLiteral("AT_SPI_BUS_ADDRESS"), QString()},
            {QStringLiteral("QT_ACCESSIBILITY"), QStringLiteral("1")},
            {QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1")},
        }));
        const QDBusConnection connection = bus.ConnectAccessibilityBus();
        QVERIFY2(connection.isConnected(), qPrintable(bus.Error()));
        const AtSpiClient atSpi(connection);

        AtSpiObject application;
        QTRY_VERIFY_WITH_TIMEOUT(!(application = atSpi.FindNamed(AtSpiClient::Desktop(), {},
                                                                 QStringLiteral("Deckhaven")))
                                      .IsNull(),
                                 kDeadline);
        // The first run opens the Game Finder on a game; its Play button
        // opens the play window on it.
        AtSpiObject finder;
        QTRY_VERIFY_WITH_TIMEOUT(
            !(finder = atSpi.FindNamed(application, QStringLiteral("frame"),
                                       QStringLiteral("Deckhaven Game Finder")))
                 .IsNull(),
            kDeadline);
        AtSpiObject play;
        QTRY_VERIFY_WITH_TIMEOUT(
            !(play = atSpi.FindNamed(finder, QStringLiteral("push button"), QStringLiteral("Play")))
                 .IsNull(),
            kDeadline);
        const QStringList playActions = atSpi.ActionNames(play);
        QVERIFY2(playActions.contains(QStringLiteral("Press")), qPrintable(playActions.join(',')));
        QVERIFY(atSpi.DoAction(play, int(playActions.indexOf(QStringLiteral("Press")))));

        AtSpiObject playWindow;
        QTRY_VERIFY_WITH_TIMEOUT(
            !(playWindow = atSpi.Find(application,
                                      [&atSpi](const AtSpiObject& object) {
                                          return atSpi.RoleName(object) == QLatin1String("frame") &&
                                                 atSpi.Name(object).contains(
                                                     QLatin1String(" - Deal #"));
                                      }))
                 .IsNull(),
            kDeadline);

        // The drawer: a read-only multi-line text named Rules, shut on the
        // first run, with the rules the Game Finder shows.
        const AtSpiObject rules =
            atSpi.FindNamed(playWindow, QStringLiteral("text"), QStringLiteral("Rules"));
        QVERIFY2(!rules.IsNull(), "the play window has no text named Rules");
        QVERIFY(atSpi.Interfaces(rules).contains(QStringLiteral("org.a11y.atspi.Text")));
        QVERIFY(atSpi.HasState(rules, AtSpiClient::ReadOnly));
        QVERIFY(atSpi.HasState(rules, AtSpiClient::MultiLine));
        QVERIFY(!atSpi.HasState(rules, AtSpiClient::Showing));
        const QString text = atSpi.Text(rules);
        QVERIFY(text.size() > 100);
        const AtSpiObject finderRules = atSpi.Find(finder, [&atSpi](const AtSpiObject& object) {
            return atSpi.RoleName(object) == QLatin1String("text") &&
                   atSpi.HasState(object, AtSpiClient::Showing);
        });
        QVERIFY(!finderRules.IsNull());
        QCOMPARE(text, atSpi.Text(finderRules));

        // Line by line, the drawer's lines are its wrapped lines: together
        // they are the text, and there are more of them than paragraphs.
        QStringList lines;
        for (int start = 0, end = 0; end < text.size();) {
            const int from = end;
            lines << atSpi.TextAtOffset(rules, from, AtSpiClient::kLineStart, &start, &end);
            QCOMPARE(start, from);
            QVERIFY2(end > start, qPrintable(lines.last()));
        }
        QCOMPARE(lines.join(QString()), text);
        QVERIFY(lines.size() > text.count(u'\n') + 1);

        // The toggle's first action (the one a screen reader activates) opens
        // the drawer, and the toggle shows it; the next shuts it again.
        const AtSpiObject toggle =
            atSpi.FindNamed(playWindow, QString(), QStringLiteral("Rules Sidebar"));
        QVERIFY2(!toggle.IsNull(), "the play window has no Rules Sidebar toggle");
        QVERIFY(!atSpi.ActionNames(toggle).isEmpty());
        for (const bool open : {true, false}) {
            QVERIFY(atSpi.DoAction(toggle, 0));
            QTRY_COMPARE_WITH_TIMEOUT(atSpi.HasState(rules, AtSpiClient::Showing), open, kDeadline);
            QCOMPARE(atSpi.HasState(toggle, AtSpiClient::Checked), open);
        }
    }
};

DECKHAVEN_TEST(RulesDrawerAccessibilityTest)
#include "RulesDrawerAccessibilityTest.moc"
