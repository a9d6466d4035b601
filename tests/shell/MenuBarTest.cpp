/*
 * Exercises the main menu bar: each item's caption, shortcut and automatic enabling, the order of
 * menus, items and separators, and that every window shows the same shared menus. A command chosen
 * from the bar goes to the active window's handler, or else to an application handler. Items that
 * are not enabled automatically become usable only when the front window's enabling hook enables
 * them during an enabling pass. ServingWindow supplies those handlers and the hook, and Activate
 * makes a window the active one before its commands are checked. The last test feeds a held
 * Ctrl+W's key repeats in directly as events.
 */
#include "TestRegistry.h"
#include "shell/AppWindow.h"
#include "shell/MainMenuBar.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

// A window that serves the items it is told to, counting each command.
class ServingWindow : public AppWindow
{
public:
    // Each listed item gets a handler that appends the item's name to mRuns and returns false, so
    // a test can see which commands reached this window and in what order.
    explicit ServingWindow(const QStringList& items)
    {
        for (const QString& item : items)
            AddMenuHandler(item, [this, item] {
                mRuns.append(item);
                return false;
            });
        SetContentSize(200, 100);
    }
    // Lets a test install its own handler through the protected AddMenuHandler.
    void AddMenuHandlerForTest(const QString& item, std::function<bool()> handler)
    {
        AddMenuHandler(item, std::move(handler));
    }
    // Called from Event_EnableMenuItems when set; while it is empty, the window enables nothing
    // itself.
    std::function<void()> mEnabler;
    QStringList mRuns;

protected:
    void Event_EnableMenuItems() override
    {
        if (mEnabler)
            mEnabler();
    }
};

// Shows and activates the window, then returns whether it became the active window within QTest's
// default wait; the command tests rely on the window being at the front.
bool Activate(QWidget* window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

} // namespace

class MenuBarTest : public QObject
{
    Q_OBJECT

private slots:
    // Makes a new bar for each test; cleanup drops it.
    void init() { mBar = std::make_unique<MainMenuBar>(); }
    void cleanup() { mBar.reset(); }

    void itemsHaveTheirCaptionsShortcutsAndEnabling_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::addColumn<bool>("autoEnabled");
        // Adds one row named menu/item. The keys are parsed as portable text, so an empty string
        // gives an empty sequence for items that have no shortcut.
        const auto row = [](const char* menu, const char* item, const QString& caption,
                            const char* keys, bool autoEnabled) {
            QTest::addRow("%s/%s", menu, item)
                << QString::fromLatin1(menu) << QString::fromLatin1(item) << caption
                << QKeySequence::fromString(QString::fromLatin1(keys), QKeySequence::PortableText)
                << autoEnabled;
        };
        row("GameMenu", "GameNew", "New", "Ctrl+N", true);
        row("GameMenu", "GameRestart", "Restart", "Ctrl+R", true);
        // Captions with the ellipsis character are built with QStringLiteral; the others convert
        // from plain ASCII literals.
        row("GameMenu", "GamePlayGameNumber", QStringLiteral("Play Deal Number\u2026"), "", true);
        row("GameMenu", "GameCloseWindow", "Close Window", "Ctrl+W", true);
        row("GameMenu", "ApplePreferences", QStringLiteral("Preferences\u2026"), "Ctrl+,", true);
        row("GameMenu", "FileQuit", "Quit", "Ctrl+Q", true);
        // The caption keeps its & mnemonic marker. Like the other rows with false, this item is
        // not enabled automatically.
        row("EditMenu", "EditUndo", "&Undo", "Ctrl+Z", false);
        row("EditMenu", "EditAutoPlay", "Auto Play", "Ctrl+A", false);
        row("ViewMenu", "ViewStatistics", "Statistics", "", true);
        row("ViewMenu", "ViewSmallCards", "Small Cards", "Ctrl+1", true);
        row("ViewMenu", "ViewMediumCards", "Medium Cards", "Ctrl+2", true);
        row("ViewMenu", "ViewLargeCards", "Large Cards", "Ctrl+3", true);
        row("OnlineMenu", "OnlineVisitDeckhaven", "Visit Deckhaven", "", true);
        row("OnlineMenu", "OnlineCheckforUpdate", QStringLiteral("Check for Update\u2026"), "",
            true);
        row("OnlineMenu", "OnlineGetUpgradeNotices", QStringLiteral("Get Upgrade Notices\u2026"),
            "", true);
        row("OnlineMenu", "OnlineTellFriends", QStringLiteral("Tell Friends about Deckhaven\u2026"),
            "", true);
        row("WindowMenu", "WindowMinimize", "Minimize", "Ctrl+M", false);
        row("WindowMenu", "WindowBringAlltoFront", "Bring All to Front", "", false);
        row("WindowMenu", "WindowResetAlltoDefaultPositions", "Reset All to Default Positions", "",
            true);
        row("WindowMenu", "WindowGameFinder", "Game Finder", "Ctrl+F", true);
        row("HelpMenu", "HelpDeckhavenHelp", "Deckhaven Help", "Ctrl+?", true);
        row("HelpMenu", "HelpGameRules", "Game Rules", "Ctrl+Alt+?", false);
        row("HelpMenu", "HelpQuickStartGuide", "Quick Start Guide", "", true);
        row("HelpMenu", "HelpContactQuorvane", QStringLiteral("Contact Quorvane Support\u2026"), "",
            true);
        row("HelpMenu", "AppleAboutDeckhaven", "About Deckhaven", "", true);
    }

    void itemsHaveTheirCaptionsShortcutsAndEnabling()
    {
        QFETCH(QString, menu);
        QFETCH(QString, item);
        QFETCH(QString, caption);
        QFETCH(QKeySequence, shortcut);
        QFETCH(bool, autoEnabled);
        // Items are looked up by menu and item object names; a null action fails the row before
        // its other fields are read.
        MainMenuBar& bar = MainMenuBar::Instance();
        QAction* action = bar.Item(menu, item);
        QVERIFY(action);
        QCOMPARE(action->text(), caption);
        QCOMPARE(action->shortcut(), shortcut);
        QCOMPARE(bar.IsAutoEnabled(action), autoEnabled);
    }

    void menusComeInBarOrderWithTheirItemsAndSeparators()
    {
        MainMenuBar& bar = MainMenuBar::Instance();
        // Instance gives the same object on every call.
        QCOMPARE(&MainMenuBar::Instance(), &bar);
        QStringList names;
        QStringList captions;
        for (QMenu* menu : bar.Menus()) {
            names << menu->objectName();
            captions << menu->title();
        }
        QCOMPARE(names, QStringList({"GameMenu", "EditMenu", "ViewMenu", "OnlineMenu", "WindowMenu",
                                     "HelpMenu"}));
        QCOMPARE(captions, QStringList({"Game", "Edit", "View", "Online", "Window", "Help"}));

        // Lists a menu's actions by object name and writes a separator as '-' plus its name, so
        // the separators' places are checked as well.
        const auto itemNames = [&bar](const char* menu) {
            QStringList list;
            for (QAction* action : bar.Menu(QString::fromLatin1(menu))->actions())
                list << (action->isSeparator() ? QStringLiteral("-") + action->objectName()
                                               : action->objectName());
            return list;
        };
        QCOMPARE(itemNames("GameMenu"),
                 QStringList({"GameNew", "GameRestart", "GamePlayGameNumber", "-UntitledItem",
                              "GameCloseWindow", "ApplePreferences", "FileQuit"}));
        QCOMPARE(itemNames("EditMenu"),
                 QStringList({"EditUndo", "-UntitledMenu6", "EditAutoPlay"}));
        QCOMPARE(itemNames("ViewMenu"),
                 QStringList({"ViewStatistics", "-UntitledMenu4", "ViewSmallCards",
                              "ViewMediumCards", "ViewLargeCards"}));
        QCOMPARE(itemNames("OnlineMenu"),
                 QStringList({"OnlineVisitDeckhaven", "OnlineCheckforUpdate", "-UntitledItem",
                              "OnlineGetUpgradeNotices", "OnlineTellFriends"}));
        QCOMPARE(itemNames("WindowMenu"),
                 QStringList({"WindowMinimize", "-UntitledMenu3", "WindowBringAlltoFront",
                              "WindowResetAlltoDefaultPositions", "-UntitledMenu2",
                              "WindowGameFinder"}));
        QCOMPARE(itemNames("HelpMenu"),
                 QStringList({"HelpDeckhavenHelp", "HelpGameRules", "HelpQuickStartGuide",
                              "-UntitledMenu1", "HelpContactQuorvane", "AppleAboutDeckhaven",
                              "-UntitledMenu0"}));
        // The About item's separator closes the Help menu and must not show there.
        QVERIFY(bar.Menu(QStringLiteral("HelpMenu"))->separatorsCollapsible());
        // Preferences and Quit carry Qt's menu roles, by which Qt can move them into the
        // platform's application menu.
        QCOMPARE(
            bar.Item(QStringLiteral("GameMenu"), QStringLiteral("ApplePreferences"))->menuRole(),
            QAction::PreferencesRole);
        QCOMPARE(bar.Item(QStringLiteral("GameMenu"), QStringLiteral("FileQuit"))->menuRole(),
                 QAction::QuitRole);
    }

    void everyWindowShowsTheSameMenusWithoutCopies()
    {
        MainMenuBar& bar = MainMenuBar::Instance();
        // Three rounds of making and deleting two windows. Each window's menu bar holds the six
        // shared menus' own menu actions, the same pointers the bar has.
        for (int round = 0; round < 3; ++round) {
            auto* first = new ServingWindow({});
            auto* second = new ServingWindow({});
            QCOMPARE(first->menuBar()->actions().size(), 6);
            for (int i = 0; i < 6; ++i) {
                QCOMPARE(first->menuBar()->actions().at(i), bar.Menus().at(i)->menuAction());
                QCOMPARE(second->menuBar()->actions().at(i), bar.Menus().at(i)->menuAction());
            }
            delete first;
            delete second;
        }
        // After the rounds the bar still has six menus, the Game menu still has its 7 items and
        // the Window menu its 6, so the windows neither copied nor removed any of them.
        QCOMPARE(bar.Menus().size(), 6);
        QCOMPARE(bar.Menu(QStringLiteral("GameMenu"))->actions().size(), 7);
        QCOMPARE(bar.Menu(QStringLiteral("WindowMenu"))->actions().size(), 6);
    }

    void commandsGoToTheActiveWindowElseTheApplication()
    {
        MainMenuBar& bar = MainMenuBar::Instance();
        QStringList appRuns;
        // An application-wide handler for GameNew, which runs only when the active window does not
        // serve the item.
        bar.AddApplicationHandler(QStringLiteral("GameNew"), [&] {
            appRuns << QStringLiteral("GameNew");
            return false;
        });
        auto* serving = new ServingWindow({QStringLiteral("GameNew")});
        auto* other = new ServingWindow({});
        QVERIFY(Activate(serving));
        // The active window serves GameNew, so its handler runs and the application's does not.
        // Choose reports true even though the handler returned false.
        QVERIFY(bar.Choose(QStringLiteral("GameNew")));
        QCOMPARE(serving->mRuns, QStringList({"GameNew"}));
        QVERIFY(appRuns.isEmpty());

        QVERIFY(Activate(other));
        // The other window serves nothing, so the command falls back to the application handler.
        QVERIFY(bar.Choose(QStringLiteral("GameNew")));
        QCOMPARE(serving->mRuns.size(), 1);
        QCOMPARE(appRuns, QStringList({"GameNew"}));

        // Nobody serves "Restart": choosing it (also through the action) runs
        // nothing, and the enabling pass shows it disabled.
        QVERIFY(!bar.Choose(QStringLiteral("GameRestart")));
        bar.Item(QStringLiteral("GameMenu"), QStringLiteral("GameRestart"))->trigger();
        // In the enabling pass GameRestart, with no handler anywhere, comes out disabled, while
        // GameNew stays enabled because the application handler serves it.
        bar.UpdateEnabling();
        QVERIFY(!bar.Item(QStringLiteral("GameMenu"), QStringLiteral("GameRestart"))->isEnabled());
        QVERIFY(bar.Item(QStringLiteral("GameMenu"), QStringLiteral("GameNew"))->isEnabled());
        delete serving;
        delete other;
        // The application handler refers to the local appRuns, so it must not stay on the bar once
        // this test ends.
        bar.ClearApplicationHandlers();
    }

    void itemsNotEnabledAutomaticallyNeedTheFrontWindowsEnabler()
    {
        MainMenuBar& bar = MainMenuBar::Instance();
        auto* window = new ServingWindow({QStringLiteral("EditUndo")});
        QVERIFY(Activate(window));
        QAction* undo = bar.Item(QStringLiteral("EditMenu"), QStringLiteral("EditUndo"));

        // EditUndo is served by the active window but is not enabled automatically, and the window
        // has no enabler yet, so the pass leaves it disabled.
        bar.UpdateEnabling();
        QVERIFY(!undo->isEnabled());
        // A disabled item refuses its command, also when its shortcut fires.
        undo->setEnabled(true);
        undo->trigger();
        QVERIFY(window->mRuns.isEmpty());

        // Now the window's enabler runs during the pass, so the item stays enabled and its command
        // reaches the window.
        window->mEnabler = [undo] { undo->setEnabled(true); };
        bar.UpdateEnabling();
        QVERIFY(undo->isEnabled());
        undo->trigger();
        QCOMPARE(window->mRuns, QStringList({"EditUndo"}));
        delete window;
    }

    void checkMarksBelongToTheCodeNotToTheClick()
    {
        MainMenuBar& bar = MainMenuBar::Instance();
        QAction* small = bar.Item(QStringLiteral("ViewMenu"), QStringLiteral("ViewSmallCards"));
        QAction* large = bar.Item(QStringLiteral("ViewMenu"), QStringLiteral("ViewLargeCards"));
        auto* window = new ServingWindow({});
        // Only this handler changes the marks: it checks Small and unchecks Large.
        window->AddMenuHandlerForTest(QStringLiteral("ViewSmallCards"), [small, large] {
            small->setChecked(true);
            large->setChecked(false);
            return false;
        });
        window->AddMenuHandlerForTest(QStringLiteral("ViewLargeCards"), [] { return false; });
        QVERIFY(Activate(window));
        // After each trigger the marks are exactly what the handlers left, not a toggle caused by
        // the trigger itself.
        small->trigger();
        QVERIFY(small->isChecked());
        small->trigger(); // choosing the checked size again leaves it checked
        QVERIFY(small->isChecked());
        large->trigger(); // a handler that changes nothing leaves no mark
        QVERIFY(!large->isChecked());
        QVERIFY(small->isChecked());
        delete window;
    }

    // A held key repeats as the X server reports it: a release and a press at
    // the same time, the press not always marked as a repeat. Close Window
    // runs on each press of its key, never on a repeat; other items repeat.
    void closeWindowRunsOnEachPressOfItsKeyButNotOnItsRepeats()
    {
        // Serves Close Window and Undo; the enabler turns Undo on in each enabling pass, because
        // Undo is not enabled automatically.
        auto* window =
            new ServingWindow({QStringLiteral("GameCloseWindow"), QStringLiteral("EditUndo")});
        window->mEnabler = [] {
            MainMenuBar::Instance()
                .Item(QStringLiteral("EditMenu"), QStringLiteral("EditUndo"))
                ->setEnabled(true);
        };
        QVERIFY(Activate(window));
        // Sends a key release with the given timestamp, and with its auto-repeat flag set to
        // marked.
        const auto release = [window](int key, ulong time, bool marked) {
            QKeyEvent event(QEvent::KeyRelease, key, Qt::ControlModifier, QString(), marked);
            event.setTimestamp(time);
            QApplication::sendEvent(window, &event);
        };
        const auto press = [window](int key, ulong time, bool marked) {
            // Delivers the press through Qt's shortcut-override path, so the item shortcuts see
            // the press with its timestamp and repeat flag.
            qt_sendShortcutOverrideEvent(window, time, key, Qt::ControlModifier, QString(), marked);
        };
        const auto runs = [window](const char* item) {
            return window->mRuns.count(QString::fromLatin1(item));
        };

        // The first press, at 1000, runs Close Window. At 1660 a release and a press share a
        // timestamp and are marked as repeats; at 1700 they also share one but are unmarked. Both
        // pairs count as repeats, so the count stays at 1.
        press(Qt::Key_W, 1000, false);
        QCOMPARE(runs("GameCloseWindow"), 1);
        release(Qt::Key_W, 1660, true);
        press(Qt::Key_W, 1660, true);
        release(Qt::Key_W, 1700, false);
        press(Qt::Key_W, 1700, false);
        QCOMPARE(runs("GameCloseWindow"), 1);
        // Let go, then pressed again.
        release(Qt::Key_W, 1720, false);
        // The release at 1720 and the press at 1900 have different times, so this is a new press
        // and the command runs again.
        press(Qt::Key_W, 1900, false);
        QCOMPARE(runs("GameCloseWindow"), 2);

        // Undo runs on repeats too: the first press and both release-and-press pairs, unmarked at
        // 2660 and marked at 2700, each run it, three times in all.
        press(Qt::Key_Z, 2000, false);
        release(Qt::Key_Z, 2660, false);
        press(Qt::Key_Z, 2660, false);
        release(Qt::Key_Z, 2700, true);
        press(Qt::Key_Z, 2700, true);
        QCOMPARE(runs("EditUndo"), 3);
        delete window;
    }

private:
    std::unique_ptr<MainMenuBar> mBar;
};

DECKHAVEN_TEST(MenuBarTest)
#include "MenuBarTest.moc"
