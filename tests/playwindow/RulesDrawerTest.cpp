#include "PlayWindowFixture.h"
#include "TestRegistry.h"
#include "engine/TableClass.h"
#include "playwindow/PaddedEditField.h"
#include "playwindow/PlayWindowToolbarClass.h"
#include "playwindow/RulesSidebarTimerClass.h"
#include "shell/MainMenuBar.h"
#include "store/PrefKeys.h"
#include "store/PrefsDatabaseClass.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>

namespace {

constexpr int kDrawer = 260;

std::optional<bool> StoredPref()
{
    const QVariant value = gPrefsDatabase->GetPref(PrefKeys::ShowRulesSidebar);
    if (value.isNull())
        return std::nullopt;
    return PrefsDatabaseClass::PrefToBoolean(value);
}

// Runs the slide tick by tick, as the timer would, and returns the table's
// width after each tick; gives up after 20 ticks, which no slide needs.
QList<int> RunSlide(PlayWindow* window)
{
    QList<int> widths;
    RulesSidebarTimerClass* timer = window->RulesSidebarTimer();
    for (int tick = 0; tick < 20 && timer->isActive(); ++tick) {
        timer->Event_Action();
        widths << window->TableWidth();
    }
    return widths;
}

bool Pushed(PlayWindow* window)
{
    return window->PlayWindowToolbar()->RulesSidebarToolItem->Pushed();
}

// The ways a user presses the Rules Sidebar toggle.
enum class Press
{
    Mouse,
    Keyboard,
    // The first action the button offers, as an assistive technology
    // activates it.
    Accessible,
    // As the toolbar's overflow menu does when the window is too narrow for
    // the toggle.
    Item,
};

void PressToggle(PlayWindow* window, Press how)
{
    ToolButton* item = window->PlayWindowToolbar()->RulesSidebarToolItem;
    auto* button = qobject_cast<QToolButton*>(window->PlayWindowToolbar()->ButtonOf(item));
    QVERIFY(button);
    switch (how) {
    case Press::Mouse:
        QTest::mouseClick(button, Qt::LeftButton);
        break;
    case Press::Keyboard:
        QTest::keyClick(button, Qt::Key_Space);
        break;
    case Press::Accessible: {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
        QVERIFY(accessible && accessible->actionInterface());
        const QStringList actions = accessible->actionInterface()->actionNames();
        QVERIFY(!actions.isEmpty());
        accessible->actionInterface()->doAction(actions.first());
        break;
    }
    case Press::Item:
        item->trigger();
        break;
    }
}

} // namespace

Q_DECLARE_METATYPE(Press)

// The rules drawer: its state when the window opens, the slide in both
// directions at any window width, reversals, resizing during a slide, the
// preference and the toolbar toggle.
class RulesDrawerTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PlayWindowFixture> f;

    // A shown window `width` pixels wide with the drawer open or shut.
    PlayWindow* OpenWindow(int width, bool drawerOpen)
    {
        gPrefsDatabase->SetPref(PrefKeys::ShowRulesSidebar, drawerOpen);
        gPrefsDatabase->SetPref(QStringLiteral("PlayWindowWidth"), width);
        PlayWindow* window = f->Open();
        if (window->WindowWidth() != width)
            qWarning("the window is %d wide", window->WindowWidth());
        return window;
    }

private slots:
    void init() { f = std::make_unique<PlayWindowFixture>(); }
    void cleanup() { f.reset(); }

    void opensInTheStoredState_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("open");
        QTest::newRow("first run: nothing stored") << QVariant() << false;
        QTest::newRow("left shut") << QVariant(false) << false;
        QTest::newRow("left open") << QVariant(true) << true;
    }

    void opensInTheStoredState()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, open);
        if (!stored.isNull())
            gPrefsDatabase->SetPref(PrefKeys::ShowRulesSidebar, stored);
        gPrefsDatabase->SetPref(QStringLiteral("PlayWindowWidth"), 900);
        PlayWindow* window = f->Open();

        QCOMPARE(window->RulesPaddedEditField()->isVisible(), open);
        QCOMPARE(window->TableWidth(), open ? 900 - kDrawer : 900);
        QCOMPARE(Pushed(window), open);
        QVERIFY(!window->RulesSidebarTimer()->isActive());
        // The drawer stays at the right edge, 260 wide, whatever the width.
        QCOMPARE(window->RulesPaddedEditField()->geometry().left(), 900 - kDrawer);
        QCOMPARE(window->RulesPaddedEditField()->width(), kDrawer);
    }

    void slides_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("startOpen");
        QTest::addColumn<QList<int>>("steps");

        QTest::newRow("opening, design width") << 780 << false << QList<int>{715, 650, 585, 520};
        QTest::newRow("shutting, design width") << 780 << true << QList<int>{585, 650, 715, 780};
        QTest::newRow("opening, wider") << 1000 << false << QList<int>{935, 870, 805, 740};
        QTest::newRow("opening, exactly the drawer's width")
            << kDrawer << false << QList<int>{195, 130, 65, 0};
        // Narrower than the drawer the table stops at 0: stepping on would
        // never meet the drawer's width, and the slide would never end.
        QTest::newRow("opening, narrower than the drawer")
            << 200 << false << QList<int>{135, 70, 5, 0};
        QTest::newRow("opening, far narrower") << 100 << false << QList<int>{35, 0};
        QTest::newRow("opening, the smallest window") << 64 << false << QList<int>{0};
        QTest::newRow("shutting, narrower than the drawer")
            << 200 << true << QList<int>{65, 130, 195, 200};
    }

    void slides()
    {
        QFETCH(int, width);
        QFETCH(bool, startOpen);
        QFETCH(QList<int>, steps);
        PlayWindow* window = OpenWindow(width, startOpen);
        QCOMPARE(window->TableWidth(), startOpen ? std::max(0, width - kDrawer) : width);

        window->ToggleRulesDrawer();
        // The preference and the toggle tell where the drawer is heading from
        // the start of the slide.
        QCOMPARE(StoredPref(), std::optional<bool>(!startOpen));
        QCOMPARE(Pushed(window), !startOpen);
        QVERIFY(window->RulesPaddedEditField()->isVisible());

        QCOMPARE(RunSlide(window), steps);
        QVERIFY(!window->RulesSidebarTimer()->isActive());
        QCOMPARE(window->RulesPaddedEditField()->isVisible(), !startOpen);
        QCOMPARE(window->Table()->height(), window->Content()->height() - 30);
    }

    void theTimerSlidesOnItsOwn()
    {
        PlayWindow* window = OpenWindow(780, false);
        window->ToggleRulesDrawer();
        QCOMPARE(window->RulesSidebarTimer()->interval(), 10);
        QTRY_COMPARE(window->TableWidth(), 520);
        QVERIFY(!window->RulesSidebarTimer()->isActive());
    }

    void aToggleDuringOpeningReverses()
    {
        PlayWindow* window = OpenWindow(780, false);
        window->ToggleRulesDrawer();
        window->RulesSidebarTimer()->Event_Action();
        window->RulesSidebarTimer()->Event_Action();
        QCOMPARE(window->TableWidth(), 650);

        window->ToggleRulesDrawer();
        QCOMPARE(StoredPref(), std::optional<bool>(false));
        QVERIFY(!Pushed(window));
        QCOMPARE(RunSlide(window), (QList<int>{715, 780}));
        QVERIFY(!window->RulesPaddedEditField()->isVisible());
    }

    // Pressed twice before the first step of the slide: the table has not
    // moved, and the drawer goes back to shut with the toggle and the
    // preference.
    void aToggleBeforeTheFirstStepShutsAtOnce()
    {
        PlayWindow* window = OpenWindow(780, false);
        window->ToggleRulesDrawer();
        window->ToggleRulesDrawer();
        QCOMPARE(StoredPref(), std::optional<bool>(false));
        QVERIFY(!Pushed(window));
        QCOMPARE(RunSlide(window), QList<int>{});
        QCOMPARE(window->TableWidth(), 780);
        QVERIFY(!window->RulesPaddedEditField()->isVisible());

        // And it opens again from there.
        window->ToggleRulesDrawer();
        QCOMPARE(RunSlide(window), (QList<int>{715, 650, 585, 520}));
    }

    void aToggleDuringShuttingGoesOnShutting()
    {
        PlayWindow* window = OpenWindow(780, true);
        window->ToggleRulesDrawer();
        window->RulesSidebarTimer()->Event_Action();
        QCOMPARE(window->TableWidth(), 585);

        // Still showing, so the toggle shuts it again.
        gPrefsDatabase->SetPref(PrefKeys::ShowRulesSidebar, true);
        window->ToggleRulesDrawer();
        QCOMPARE(StoredPref(), std::optional<bool>(false));
        QVERIFY(!Pushed(window));
        QCOMPARE(RunSlide(window), (QList<int>{650, 715, 780}));
        QVERIFY(!window->RulesPaddedEditField()->isVisible());
    }

    void aResizeDuringTheSlideEndsAtTheNewEdge_data()
    {
        QTest::addColumn<bool>("opening");
        QTest::addColumn<int>("newWidth");
        QTest::addColumn<int>("end");
        QTest::newRow("opening, wider") << true << 1000 << 1000 - kDrawer;
        QTest::newRow("opening, narrower than the drawer") << true << 150 << 0;
        QTest::newRow("shutting, wider") << false << 1000 << 1000;
    }

    void aResizeDuringTheSlideEndsAtTheNewEdge()
    {
        QFETCH(bool, opening);
        QFETCH(int, newWidth);
        QFETCH(int, end);
        PlayWindow* window = OpenWindow(780, !opening);
        window->ToggleRulesDrawer();
        window->RulesSidebarTimer()->Event_Action();
        const int before = window->TableWidth();
        window->SetContentSize(newWidth, 520);
        QTRY_COMPARE(window->WindowWidth(), newWidth);
        // The table keeps its distance to the right edge while the window
        // changes.
        QCOMPARE(window->TableWidth(), std::max(0, before + newWidth - 780));

        RunSlide(window);
        QVERIFY(!window->RulesSidebarTimer()->isActive());
        QCOMPARE(window->TableWidth(), end);
    }

    void anOpenDrawerFollowsTheWindow()
    {
        PlayWindow* window = OpenWindow(780, true);
        // Narrower than the drawer and back: the table gives way to the drawer
        // and takes its width again.
        for (const int width : {1100, 120, 900}) {
            window->SetContentSize(width, 600);
            QTRY_COMPARE(window->WindowWidth(), width);
            QCOMPARE(window->TableWidth(), std::max(0, width - kDrawer));
            QCOMPARE(window->RulesPaddedEditField()->geometry().right(), width - 1);
        }
    }

    void theMenuCommandAndTheToggleAgree()
    {
        PlayWindow* window = OpenWindow(780, false);
        QVERIFY(MainMenuBar::Instance().Choose(QStringLiteral("HelpGameRules")));
        QVERIFY(Pushed(window));
        RunSlide(window);
        QCOMPARE(window->TableWidth(), 520);

        QVERIFY(MainMenuBar::Instance().Choose(QStringLiteral("HelpGameRules")));
        QVERIFY(!Pushed(window));
        RunSlide(window);
        QCOMPARE(window->TableWidth(), 780);

        // A click on the toggle flips it, and the drawer with it.
        window->PlayWindowToolbar()->RulesSidebarToolItem->trigger();
        QVERIFY(Pushed(window));
        QCOMPARE(StoredPref(), std::optional<bool>(true));
        RunSlide(window);
        QCOMPARE(window->TableWidth(), 520);
    }

    void everyWayOfPressingTheToggleMovesTheDrawer_data()
    {
        QTest::addColumn<Press>("how");
        QTest::newRow("mouse") << Press::Mouse;
        QTest::newRow("keyboard") << Press::Keyboard;
        QTest::newRow("accessible action") << Press::Accessible;
        QTest::newRow("the item itself") << Press::Item;
    }

    void everyWayOfPressingTheToggleMovesTheDrawer()
    {
        QFETCH(Press, how);
        PlayWindow* window = OpenWindow(780, false);
        const QWidget* button = window->PlayWindowToolbar()->ButtonOf(
            window->PlayWindowToolbar()->RulesSidebarToolItem);

        for (const bool opening : {true, false}) {
            PressToggle(window, how);
            // The button, the item and the preference all show where the
            // drawer is heading, and it is on its way.
            QCOMPARE(qobject_cast<const QToolButton*>(button)->isChecked(), opening);
            QCOMPARE(Pushed(window), opening);
            QCOMPARE(StoredPref(), std::optional<bool>(opening));
            QVERIFY(window->RulesSidebarTimer()->isActive());
            RunSlide(window);
            QCOMPARE(window->TableWidth(), opening ? 780 - kDrawer : 780);
            QCOMPARE(window->RulesPaddedEditField()->isVisible(), opening);
        }
    }

    void pressingTheToggleWhileShuttingKeepsItReleased_data()
    {
        everyWayOfPressingTheToggleMovesTheDrawer_data();
    }

    void pressingTheToggleWhileShuttingKeepsItReleased()
    {
        QFETCH(Press, how);
        PlayWindow* window = OpenWindow(780, true);
        window->ToggleRulesDrawer();
        window->RulesSidebarTimer()->Event_Action();

        // The drawer still shows, so the press shuts it again.
        PressToggle(window, how);
        const auto* button = qobject_cast<const QToolButton*>(window->PlayWindowToolbar()->ButtonOf(
            window->PlayWindowToolbar()->RulesSidebarToolItem));
        QVERIFY(!button->isChecked());
        QVERIFY(!Pushed(window));
        QCOMPARE(StoredPref(), std::optional<bool>(false));
        QCOMPARE(RunSlide(window), (QList<int>{650, 715, 780}));
    }

    void aNewWindowOpensWhereTheSlideWasHeading()
    {
        PlayWindow* window = OpenWindow(780, false);
        window->ToggleRulesDrawer();
        // Closed in the middle of the slide.
        window->RulesSidebarTimer()->Event_Action();
        f->CloseWindows();

        PlayWindow* next = f->Open();
        QCOMPARE(next->TableWidth(), 780 - kDrawer);
        QVERIFY(next->RulesPaddedEditField()->isVisible());
    }

    void assistiveTechnologyReadsTheRules()
    {
        PlayWindow* window = OpenWindow(780, true);
        window->SetRulesText(QStringLiteral("<b>Goal</b>\nBuild the foundations."));
        QAccessibleInterface* accessible =
            QAccessible::queryAccessibleInterface(window->RulesPaddedEditField());
        QVERIFY(accessible && accessible->textInterface());
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Rules"));
        QCOMPARE(accessible->textInterface()->text(0, -1),
                 QStringLiteral("Goal\nBuild the foundations."));
    }

    void rulesTextStartsAtItsFirstLine()
    {
        PlayWindow* window = OpenWindow(780, true);
        QString rules;
        for (int line = 0; line < 100; ++line)
            rules += QStringLiteral("Line %1\n").arg(line);
        window->SetRulesText(rules);
        auto* scroll = window->RulesPaddedEditField()->findChild<QScrollBar*>("PEScrollBar");
        QVERIFY(scroll && scroll->maximum() > 0);
        scroll->setValue(10);
        window->SetRulesText(QStringLiteral("<b>Goal</b>\n") + rules);
        QCOMPARE(window->RulesPaddedEditField()->TextScrollPosition(), 0);
        QCOMPARE(window->RulesPaddedEditField()->TextDocument()->toPlainText().left(4),
                 QStringLiteral("Goal"));
    }
};

DECKHAVEN_TEST(RulesDrawerTest)
#include "RulesDrawerTest.moc"
