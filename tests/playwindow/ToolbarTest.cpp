/*
 * Tests the play window's toolbar: its twelve items with their names, styles, captions, help tags
 * and left-to-right layout, the Rules Sidebar toggle's starting state, and what the New Game, Game
 * Finder, card size, Undo and Auto Play buttons do. Clicks go through Click, which finds the
 * widget behind a ToolButton and presses it with QTest. The game enables Undo and Auto Play
 * through the table's current game. Items are looked up and removed by name without regard to
 * letter case.
 */
#include "PlayWindowFixture.h"
#include "TestRegistry.h"
#include "engine/GameClass.h"
#include "engine/ShellInterface.h"
#include "engine/TableClass.h"
#include "finder/GameFinderWindow.h"
#include "playwindow/PaddedEditField.h"
#include "playwindow/PlayWindowToolbarClass.h"
#include "playwindow/ToolButton.h"
#include "shell/MainMenuBar.h"
#include "store/PrefKeys.h"
#include "store/PrefsDatabaseClass.h"

#include <QTest>
#include <QToolButton>

namespace {

// A game that notes the Auto Play button's help tag while it plays.
class HelpTagWatcher : public GameClass
{
public:
    // Called when Auto Play runs; reads the button's help tag at that moment through the global
    // play window and counts the call.
    void AutoPlay() override
    {
        mHelpTagDuringAutoPlay =
            gPlayWindow->GetToolbarButton(QStringLiteral("AutoPlayToolItem"))->HelpTag();
        ++mAutoPlays;
    }
    // A value no real tag has, so an AutoPlay that never ran cannot pass for one that saw an empty
    // tag.
    QString mHelpTagDuringAutoPlay = QStringLiteral("<not played>");
    int mAutoPlays = 0;
};

// Presses the real widget behind an item rather than triggering the action directly, so a widget
// that is disabled stops the click.
void Click(PlayWindow* window, ToolButton* item)
{
    QWidget* button = window->PlayWindowToolbar()->ButtonOf(item);
    // QVERIFY returns from this helper only: a missing widget fails the test, but the calling test
    // goes on.
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

// The toolbar: its items, what each button does, the help tag of Auto Play,
// finding and removing items, and the Undo and Auto Play states the game
// framework sets.
class ToolbarTest : public QObject
{
    Q_OBJECT

private:
    // Rebuilt by init() and dropped by cleanup() around each test function.
    std::unique_ptr<PlayWindowFixture> f;

private slots:
    void init() { f = std::make_unique<PlayWindowFixture>(); }
    void cleanup() { f.reset(); }

    void itemsInOrder()
    {
        PlayWindow* window = f->Open();
        using S = ToolButton::Style;
        // The whole expected toolbar in order; spaces have empty captions and help tags.
        const struct
        {
            const char* name;
            S style;
            const char* caption;
            const char* helpTag;
        } expected[] = {
            {"GameFinderToolItem", S::PushButton, "Game Finder", "Show the Game Finder window"},
            {"NewGameToolItem", S::PushButton, "New Game", "Start a new game of the current type"},
            {"ToolItem1", S::Space, "", ""},
            {"CardsSmallToolItem", S::PushButton, "Small", "Show small cards"},
            {"CardsMediumToolItem", S::PushButton, "Medium", "Show medium cards"},
            {"CardsLargeToolItem", S::PushButton, "Large", "Show large cards"},
            {"ToolItem2", S::Space, "", ""},
            {"UndoToolItem", S::PushButton, "Undo", "Undo the last move"},
            {"AutoPlayToolItem", S::PushButton, "Auto Play",
             "Move all available cards to foundations"},
            {"ToolItem3", S::FlexibleSpace, "", ""},
            {"ToolItem4", S::FlexibleSpace, "", ""},
            {"RulesSidebarToolItem", S::ToggleButton, "Rules Sidebar", "Open/close rules sidebar"},
        };
        const QList<ToolButton*> items = window->PlayWindowToolbar()->Items();
        // Exactly twelve, so the loop below can index both lists together.
        QCOMPARE(items.size(), 12);
        int lastRight = -1;
        for (int i = 0; i < 12; ++i) {
            const ToolButton* item = items[i];
            QCOMPARE(item->Name(), QLatin1String(expected[i].name));
            QVERIFY(item->GetStyle() == expected[i].style);
            QCOMPARE(item->text(), QLatin1String(expected[i].caption));
            QCOMPARE(item->HelpTag(), QLatin1String(expected[i].helpTag));
            QVERIFY(item->isEnabled());
            // Only spaces have no icon.
            QCOMPARE(item->icon().isNull(), item->IsSpace());
            // Only the toggle style is checkable.
            QCOMPARE(item->isCheckable(), expected[i].style == S::ToggleButton);
            // Left to right, none overlapping.
            const QWidget* widget = window->PlayWindowToolbar()->widgetForAction(items[i]);
            // Each widget must start to the right of the previous one's right edge; lastRight
            // starts at -1 so that a widget at x 0 passes.
            QVERIFY(widget->geometry().left() > lastRight);
            lastRight = widget->geometry().right();
        }
        // The flexible spaces push the toggle to the toolbar's right end.
        const QWidget* toggle = window->PlayWindowToolbar()->widgetForAction(items.last());
        // The toggle's right edge must be within 16 pixels of the toolbar's width.
        QVERIFY(window->PlayWindowToolbar()->width() - toggle->geometry().right() < 16);
    }

    void theToggleStartsFromThePreference_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("pushed");
        // Storing nothing leaves the toggle unpushed, the same as a stored false.
        QTest::newRow("absent") << QVariant() << false;
        QTest::newRow("false") << QVariant(false) << false;
        QTest::newRow("true") << QVariant(true) << true;
    }

    void theToggleStartsFromThePreference()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, pushed);
        // The preference is written before Open, so the toggle's starting state can only come from
        // it.
        if (!stored.isNull())
            gPrefsDatabase->SetPref(PrefKeys::ShowRulesSidebar, stored);
        PlayWindow* window = f->Open();
        QCOMPARE(window->PlayWindowToolbar()->RulesSidebarToolItem->Pushed(), pushed);
    }

    void gameFinderAndNewGame()
    {
        RecordingPlayWindow* window = f->Open();
        // Deals "Klondike Deal 3" so New Game has a current game to start again.
        f->Deal(QStringLiteral("Klondike Deal 3"));
        Click(window, window->PlayWindowToolbar()->NewGameToolItem);
        // New Game asks the window once, with the current game's name and 0.
        QCOMPARE(window->mNewGames, (QList<QPair<QString, int>>{{"Klondike Deal 3", 0}}));

        // Opens the finder on tab 2 first, then brings the play window back to the front so the
        // toolbar click goes to it.
        gShell->ShowGameFinderWindow(2);
        QVERIFY(f->Activate(window));
        Click(window, window->PlayWindowToolbar()->GameFinderToolItem);
        QVERIFY(gGameFinderWindow);
        // Its tab stays as it was.
        QCOMPARE(gGameFinderWindow->CurrentTab(), 2);
    }

    void cardSizeButtons_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("size");
        QTest::newRow("small") << "CardsSmallToolItem" << 1;
        QTest::newRow("medium") << "CardsMediumToolItem" << 2;
        QTest::newRow("large") << "CardsLargeToolItem" << 3;
    }

    void cardSizeButtons()
    {
        QFETCH(QString, item);
        QFETCH(int, size);
        PlayWindow* window = f->Open();
        // The last argument is 2 for the Small button and 1 otherwise, never the size the button
        // sets, so the click must change something.
        f->Deal(QStringLiteral("Spider"), 3, size == 1 ? 2 : 1);
        Click(window, window->GetToolbarButton(item));
        // The click sets the table's card size, stores it for the game type and checks the
        // matching View menu item.
        QCOMPARE(window->Table()->mCardSize, size);
        QCOMPARE(gPrefsDatabase->GetCardSize(QStringLiteral("Spider")), size);
        QVERIFY(MainMenuBar::Instance()
                    .Item(QStringLiteral("ViewMenu"), size == 1 ? QStringLiteral("ViewSmallCards")
                                                      : size == 2
                                                          ? QStringLiteral("ViewMediumCards")
                                                          : QStringLiteral("ViewLargeCards"))
                    ->isChecked());
        // The buttons show no state of their own.
        QVERIFY(!window->GetToolbarButton(item)->isCheckable());
    }

    void undoFollowsTheUndoList()
    {
        PlayWindow* window = f->Open();
        ToolButton* undo = window->PlayWindowToolbar()->UndoToolItem;
        GameClass* game = f->Deal(QStringLiteral("Klondike Deal 1"));
        // A fresh deal has nothing to undo.
        QVERIFY(!undo->isEnabled());
        game->UndoSave();
        // Two saved states, so one Undo click leaves one behind and keeps the button enabled.
        game->UndoSave();
        QVERIFY(undo->isEnabled());

        Click(window, undo);
        QVERIFY(undo->isEnabled());
        // Read again from the table after the click instead of reusing the pointer Deal returned.
        game = window->Table()->mCurrentGame.get();
        QCOMPARE(game->mUndo.size(), size_t(1));
        Click(window, undo);
        // The second click empties the undo list and disables the button.
        QVERIFY(!undo->isEnabled());
        QVERIFY(window->Table()->mCurrentGame->mUndo.empty());

        window->Table()->mCurrentGame->UndoSave();
        window->Table()->mCurrentGame->UndoClear();
        // Clearing the undo list disables the button even right after a save.
        QVERIFY(!undo->isEnabled());
    }

    void autoPlayFollowsTheGameType_data()
    {
        QTest::addColumn<QString>("game");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("Klondike Deal 1") << "Klondike Deal 1" << true;
        QTest::newRow("Free Cell") << "Free Cell" << true;
        // Both Spider types start with Auto Play off; Klondike and Free Cell start with it on.
        QTest::newRow("Spider") << "Spider" << false;
        QTest::newRow("Spider Two Suits") << "Spider Two Suits" << false;
    }

    void autoPlayFollowsTheGameType()
    {
        QFETCH(QString, game);
        QFETCH(bool, enabled);
        PlayWindow* window = f->Open();
        f->Deal(game);
        QCOMPARE(window->PlayWindowToolbar()->AutoPlayToolItem->isEnabled(), enabled);
        // A game the table had to drop leaves nothing to undo or play.
        window->Table()->DropCurrentGame();
        // Once the table drops the game, Auto Play and Undo are both off, whatever the game type.
        QVERIFY(!window->PlayWindowToolbar()->AutoPlayToolItem->isEnabled());
        QVERIFY(!window->PlayWindowToolbar()->UndoToolItem->isEnabled());
    }

    void autoPlayShowsNoHelpTagWhilePlaying()
    {
        PlayWindow* window = f->Open();
        auto game = std::make_unique<HelpTagWatcher>();
        HelpTagWatcher* watcher = game.get();
        // Named as Free Cell, a type whose Auto Play button the test above shows enabled, so the
        // click reaches AutoPlay.
        game->mName = QStringLiteral("Free Cell");
        window->Table()->mCurrentGame = std::move(game);
        // Constructor is called only after the game is in place in the table.
        watcher->Constructor();

        Click(window, window->PlayWindowToolbar()->AutoPlayToolItem);
        QCOMPARE(watcher->mAutoPlays, 1);
        // The help tag is empty while AutoPlay runs, and the original text is back afterwards.
        QCOMPARE(watcher->mHelpTagDuringAutoPlay, QString());
        QCOMPARE(window->PlayWindowToolbar()->AutoPlayToolItem->HelpTag(),
                 QStringLiteral("Move all available cards to foundations"));
    }

    void theButtonsStayOnDuringAClickLockCycle()
    {
        RecordingPlayWindow* window = f->Open();
        // A saved undo state, so that Undo is among the items the loop below expects enabled.
        f->Deal(QStringLiteral("Klondike Deal 1"))->UndoSave();
        // In a click-lock cycle the menu's New Game is disabled, yet every toolbar item stays
        // enabled and still acts.
        window->mClickLockCycle = true;
        MainMenuBar::Instance().UpdateEnabling();
        QVERIFY(!MainMenuBar::Instance()
                     .Item(QStringLiteral("GameMenu"), QStringLiteral("GameNew"))
                     ->isEnabled());
        for (ToolButton* item : window->PlayWindowToolbar()->Items())
            QVERIFY2(item->isEnabled(), qPrintable(item->Name()));
        Click(window, window->PlayWindowToolbar()->NewGameToolItem);
        QCOMPARE(window->mNewGames.size(), 1);
        Click(window, window->PlayWindowToolbar()->CardsSmallToolItem);
        QCOMPARE(window->Table()->mCardSize, 1);
    }

    void findingAnItem_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("found");
        QTest::newRow("exact") << "UndoToolItem"
                               << "UndoToolItem";
        // Lookup ignores letter case.
        QTest::newRow("other letter case") << "uNDOtOOLiTEM"
                                           << "UndoToolItem";
        // Spaces can be found by name too.
        QTest::newRow("a space") << "toolitem3"
                                 << "ToolItem3";
        QTest::newRow("no such item") << "RedoToolItem" << QString();
        // A null name finds nothing.
        QTest::newRow("empty") << QString() << QString();
    }

    void findingAnItem()
    {
        QFETCH(QString, name);
        QFETCH(QString, found);
        PlayWindow* window = f->Open(false);
        const ToolButton* item = window->GetToolbarButton(name);
        // A missing item becomes a null name, so one comparison covers both found and not found.
        QCOMPARE(item ? item->Name() : QString(), found);
    }

    void removingAnItem()
    {
        PlayWindow* window = f->Open();
        // Removal matches names without regard to case, as lookup does.
        window->RemoveToolbarItem(QStringLiteral("autoplaytoolitem"));
        QVERIFY(!window->GetToolbarButton(QStringLiteral("AutoPlayToolItem")));
        // The toolbar's own AutoPlayToolItem member is cleared too, not only the item list.
        QVERIFY(!window->PlayWindowToolbar()->AutoPlayToolItem);
        QCOMPARE(window->PlayWindowToolbar()->Items().size(), 11);
        // What the engine asks of the missing button is ignored.
        window->SetAutoPlayButtonEnabled(true);
        // An unknown name removes nothing.
        window->RemoveToolbarItem(QStringLiteral("NoSuchItem"));
        QCOMPARE(window->PlayWindowToolbar()->Items().size(), 11);
    }
};

// Registers the class with the test runner so its slots run.
DECKHAVEN_TEST(ToolbarTest)
#include "ToolbarTest.moc"
