/*
 * Tests the Window menu against the real shell without starting the application. Each test builds
 * an `App` and a `StoreGlobals` by hand, clears the preferences file and points resources at a
 * fresh temporary folder. The tests then open windows through the `Globals` openers and read
 * `WindowMenuEntries()`. The dynamic entries follow opening order and window titles, their checks
 * follow the active window, and they go away on close or delete, while the Game Finder keeps a
 * fixed menu item. `cleanup` closes every window and flushes deferred deletes, so the window
 * globals are null before the store and app are released.
 */
#include "FakeSystem.h"
#include "ScriptedDialogs.h"
#include "ShellFixtures.h"
#include "TestGlobals.h"
#include "TestRegistry.h"
#include "engine/GameClass.h"
#include "engine/TableClass.h"
#include "finder/GameFinderWindow.h"
#include "platform/ResourceItems.h"
#include "playwindow/PlayWindow.h"
#include "shell/App.h"
#include "shell/Globals.h"
#include "shell/MainMenuBar.h"
#include "shell/WindowMenuItem.h"
#include "windows/HelpWindow.h"
#include "windows/QuickStartWindow.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Captions of the dynamic entries, in menu order; the Game Finder's fixed item is never among
// them.
QStringList EntryCaptions()
{
    QStringList captions;
    for (QAction* entry : WindowMenuEntries())
        captions << entry->text();
    return captions;
}

// The Game Finder's fixed item, looked up by menu and item name, so it can be read even while no
// finder window exists.
QAction* FinderItem()
{
    return MainMenuBar::Instance().Item(QStringLiteral("WindowMenu"),
                                        QStringLiteral("WindowGameFinder"));
}

// False when the window manager did not make the window active within `qWaitForWindowActive`'s
// timeout, so callers wrap it in `QVERIFY`.
bool Activate(QWidget* window)
{
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

} // namespace

// The Window-menu protocol of the play, help and quick start windows, the Game
// Finder's fixed item, and the single-instance openers.
class WindowMenuTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Removing the file keeps stored frames and tab indexes from one test from reaching the
        // next.
        QFile::remove(PrefsDatabaseClass::DefaultPath());
        mResources = std::make_unique<QTemporaryDir>();
        ResourceItems::SetResourcesFolder(mResources->path());
        // The application object is the shell the windows call; it is not
        // started, so the test makes the store itself.
        mApp = std::make_unique<App>();
        mStore = std::make_unique<StoreGlobals>();
    }

    void cleanup()
    {
        // Only `AppWindow`s are closed; other top-level widgets are left alone.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<AppWindow*>(widget))
                widget->close();
        }
        // Runs pending `deleteLater` calls so the window globals read as null before the check
        // below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!gGameFinderWindow && !gHelpWindow && !gPlayWindow && !gTable);
        // The store and the app go only after every window is gone, and the resources folder is
        // reset last.
        mStore.reset();
        mApp.reset();
        ResourceItems::SetResourcesFolder(QString());
    }

    void entriesFollowOpeningOrderAndActivation()
    {
        // -1 asks for no particular tab.
        Globals::ShowGameFinderWindow(-1);
        Globals::ShowHelpWindow();
        QuickStartWindow* guide = QuickStartWindow::Shared();
        // The Game Finder gets no entry here; the guide comes after help because it was opened
        // later.
        QCOMPARE(EntryCaptions(), QStringList({"Deckhaven Help", "Quick Start Guide"}));

        // The check follows activation: only the active window's entry, or the finder's fixed
        // item, is checked.
        QVERIFY(Activate(gHelpWindow));
        QVERIFY(WindowMenuEntries().at(0)->isChecked());
        QVERIFY(!WindowMenuEntries().at(1)->isChecked());
        QVERIFY(!FinderItem()->isChecked());

        QVERIFY(Activate(guide));
        QVERIFY(!WindowMenuEntries().at(0)->isChecked());
        QVERIFY(WindowMenuEntries().at(1)->isChecked());

        QVERIFY(Activate(gGameFinderWindow));
        QVERIFY(FinderItem()->isChecked());
        QVERIFY(!WindowMenuEntries().at(1)->isChecked());

        // Choosing an entry brings its window forward.
        WindowMenuEntries().at(0)->trigger();
        QVERIFY(QTest::qWaitForWindowActive(gHelpWindow));
        QVERIFY(WindowMenuEntries().at(0)->isChecked());
    }

    void minimisedWindowStaysListedUnchecked()
    {
        Globals::ShowHelpWindow();
        QVERIFY(Activate(gHelpWindow));
        gHelpWindow->showMinimized();
        // Minimising is asynchronous, so the window's `mMinimized` flag is polled.
        QTRY_VERIFY(gHelpWindow->mMinimized);
        QCOMPARE(EntryCaptions(), QStringList({"Deckhaven Help"}));
        // A minimised window keeps its entry but loses its check, even though it was the active
        // window.
        QVERIFY(!WindowMenuEntries().at(0)->isChecked());
        gHelpWindow->showNormal();
        QTRY_VERIFY(!gHelpWindow->mMinimized);
    }

    void closingRemovesOnlyThatEntry()
    {
        Globals::ShowHelpWindow();
        Globals::ShowPlayWindow();
        QuickStartWindow::Shared();
        gPlayWindow->SetTitle(QStringLiteral("Spider - Deal #12"));
        QCOMPARE(EntryCaptions(),
                 QStringList({"Deckhaven Help", "Spider - Deal #12", "Quick Start Guide"}));
        QCOMPARE(gPlayWindow->windowTitle(), QStringLiteral("Spider - Deal #12"));

        // A later title change updates the existing entry in place, still second.
        gPlayWindow->SetTitle(QStringLiteral("Spider - Deal #13"));
        QCOMPARE(WindowMenuEntries().at(1)->text(), QStringLiteral("Spider - Deal #13"));

        gPlayWindow->close();
        // Closing the play window clears both globals at once, with no event loop in between.
        QVERIFY(!gPlayWindow && !gTable);
        QCOMPARE(EntryCaptions(), QStringList({"Deckhaven Help", "Quick Start Guide"}));
        // A new play window gets a new entry at the end.
        Globals::ShowPlayWindow();
        gPlayWindow->SetTitle(QStringLiteral("Free Cell - Deal #1"));
        QCOMPARE(EntryCaptions(),
                 QStringList({"Deckhaven Help", "Quick Start Guide", "Free Cell - Deal #1"}));
    }

    void windowsReleasedWithoutClosingLeaveNoEntry()
    {
        // At quit the application releases windows that never closed; their
        // entries must not stay behind in the menu.
        Globals::ShowHelpWindow();
        Globals::ShowPlayWindow();
        QuickStartWindow* guide = QuickStartWindow::Shared();
        QCOMPARE(WindowMenuEntries().size(), 3);
        delete gPlayWindow.data();
        // Deleting the window directly leaves the table global to the test, and `cleanup` requires
        // it null.
        gTable = nullptr;
        delete guide;
        QCOMPARE(EntryCaptions(), QStringList({"Deckhaven Help"}));
        delete gHelpWindow.data();
        QVERIFY(!gHelpWindow && !gPlayWindow);
        // Deletion alone removed all three entries.
        QVERIFY(WindowMenuEntries().isEmpty());
        // The menu still works: a new window is listed alone.
        Globals::ShowHelpWindow();
        QCOMPARE(EntryCaptions(), QStringList({"Deckhaven Help"}));
    }

    void gameFinderKeepsItsFixedItem()
    {
        Globals::ShowGameFinderWindow(-1);
        QVERIFY(Activate(gGameFinderWindow));
        QVERIFY(FinderItem()->isChecked());
        gGameFinderWindow->close();
        QVERIFY(!gGameFinderWindow);
        QVERIFY(FinderItem());
        // After the finder closes, its fixed item stays in the menu, unchecked, and no dynamic
        // entry appears.
        QVERIFY(!FinderItem()->isChecked());
        QVERIFY(WindowMenuEntries().isEmpty());
        Globals::ShowGameFinderWindow(-1);
        QVERIFY(gGameFinderWindow);
    }

    void gameFinderOpenerSelectsTheTab()
    {
        // Stored tab 2 is what a new finder opens on when no tab is asked for.
        gPrefsDatabase->SetPref(QStringLiteral("GameFinderWindowTabIndex"), 2);
        Globals::ShowGameFinderWindow(-1);
        QCOMPARE(gGameFinderWindow->CurrentTab(), 2);
        GameFinderWindow* finder = gGameFinderWindow;
        // A second call reuses the open window and only switches it to tab 1; -1 then leaves tab 1
        // showing.
        Globals::ShowGameFinderWindow(1);
        QCOMPARE(gGameFinderWindow, finder);
        QCOMPARE(finder->CurrentTab(), 1);
        Globals::ShowGameFinderWindow(-1);
        QCOMPARE(finder->CurrentTab(), 1);
        finder->close();
        // A new window opens on the tab showing when the last one closed, then
        // takes the requested tab.
        Globals::ShowGameFinderWindow(-1);
        QCOMPARE(gGameFinderWindow->CurrentTab(), 1);
        gGameFinderWindow->close();
        // An explicit tab overrides the stored one on a new window.
        Globals::ShowGameFinderWindow(0);
        QCOMPARE(gGameFinderWindow->CurrentTab(), 0);
    }

    void framesAreStoredAtCloseAndAppliedAtOpen()
    {
        Globals::ShowHelpWindow();
        QVERIFY(QTest::qWaitForWindowExposed(gHelpWindow));
        // The frame is a position plus a content size: x 40, y 60, width 520, height 360.
        gHelpWindow->SetFrame(QRect(40, 60, 520, 360));
        QTRY_COMPARE(gHelpWindow->ContentSize(), QSize(520, 360));
        gHelpWindow->close();
        // Closing stores the frame in the preferences; here width 520, height 360 and x 40 are
        // checked.
        QCOMPARE(PrefsDatabaseClass::PrefToInteger(
                     gPrefsDatabase->GetPref(QStringLiteral("HelpWindowWidth"))),
                 520);
        QCOMPARE(PrefsDatabaseClass::PrefToInteger(
                     gPrefsDatabase->GetPref(QStringLiteral("HelpWindowHeight"))),
                 360);
        QCOMPARE(PrefsDatabaseClass::PrefToInteger(
                     gPrefsDatabase->GetPref(QStringLiteral("HelpWindowPosX"))),
                 40);

        Globals::ShowHelpWindow();
        QVERIFY(QTest::qWaitForWindowExposed(gHelpWindow));
        // Reopening applies the stored frame, which reaches the window asynchronously.
        QTRY_COMPARE(gHelpWindow->Frame(), QRect(40, 60, 520, 360));
    }

    void playWindowIsBuiltHiddenAndShownByTheNextCall()
    {
        // The first call builds the window and table hidden but already lists the window.
        Globals::ShowPlayWindow();
        PlayWindow* window = gPlayWindow;
        QVERIFY(window && gTable);
        QVERIFY(!window->isVisible());
        QCOMPARE(WindowMenuEntries().size(), 1);
        // The second call shows the same window and adds no second entry.
        Globals::ShowPlayWindow();
        QCOMPARE(gPlayWindow, window);
        QVERIFY(window->isVisible());
        QCOMPARE(WindowMenuEntries().size(), 1);
    }

    void playWindowServesMinimizeAndStatistics()
    {
        MainMenuBar& bar = MainMenuBar::Instance();
        Globals::ShowPlayWindow();
        // Two calls, because the first only builds the window hidden.
        Globals::ShowPlayWindow();
        QVERIFY(Activate(gPlayWindow));
        // Enabling is refreshed on demand, so it is recomputed before being read.
        bar.UpdateEnabling();
        QVERIFY(
            bar.Item(QStringLiteral("WindowMenu"), QStringLiteral("WindowMinimize"))->isEnabled());

        // Statistics opens the Game Finder on its Statistics tab, showing the
        // game in play; without a game there is nothing to show.
        QVERIFY(bar.Choose(QStringLiteral("ViewStatistics")));
        // With no game on the table, the command is accepted but opens nothing.
        QVERIFY(!gGameFinderWindow);
        // A game is put on the table directly, without dealing.
        gTable->mCurrentGame = Globals::CreateGameObjectFromName(QStringLiteral("Spider"));
        QVERIFY(bar.Choose(QStringLiteral("ViewStatistics")));
        QVERIFY(gGameFinderWindow);
        // Tab 1 is Statistics, with the game in play selected.
        QCOMPARE(gGameFinderWindow->CurrentTab(), 1);
        QCOMPARE(gGameFinderWindow->SelectedGame(), QStringLiteral("Spider"));

        QVERIFY(Activate(gPlayWindow));
        QVERIFY(WindowMenuEntries().at(0)->isChecked());
        QVERIFY(bar.Choose(QStringLiteral("WindowMinimize")));
        QTRY_VERIFY(gPlayWindow->isMinimized());
        QVERIFY(gPlayWindow->mMinimized);
        // Minimising through the menu clears the play window's check, as the window manager's
        // minimise does.
        QVERIFY(!WindowMenuEntries().at(0)->isChecked());
    }

private:
    // Created in `init` and released in `cleanup`, so each test gets its own folder, app and
    // store.
    std::unique_ptr<QTemporaryDir> mResources;
    std::unique_ptr<App> mApp;
    std::unique_ptr<StoreGlobals> mStore;
};

DECKHAVEN_TEST(WindowMenuTest)
#include "WindowMenuTest.moc"
