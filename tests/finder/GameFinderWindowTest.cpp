/*
 * Qt tests that drive RecordingFinder windows as a user would, each test function and each data
 * row getting a fresh FinderFixture from init and losing it in cleanup. Each test first seeds
 * gPrefsDatabase with prefs, statistics or winnable deals, and optionally puts a game on the
 * table; only then does it call Open(), because the window reads that state when it is built.
 * Controls are found by object name. Results are read from the visible controls, from the games
 * and help topics the finder recorded, from the shell's counters and from the stored prefs.
 */
#include "FinderFixtures.h"
#include "TestGlobals.h"
#include "TestRegistry.h"
#include "shell/MainMenuBar.h"
#include "store/PrefsDatabaseClass.h"
#include "store/StatClass.h"

#include <QAction>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

namespace {

// Marks a row that leaves the CurrentGame pref unset, which is different from the row that stores
// an empty string.
const QString kAbsent = QStringLiteral("<absent>");

// Builds a bold title line followed by 80 plain lines, enough for the rules field to scroll; the
// tests check that the markup is shown as bold and that scrolling resets.
QString LongRules(const QString& title)
{
    QString text = QStringLiteral("<b>") + title + QStringLiteral("</b>\n");
    for (int line = 0; line < 80; ++line)
        text += QStringLiteral("Line %1 of the rules.\n").arg(line);
    return text;
}

} // namespace

// The window: which game it shows first, the pop-up, Play and Play Winnable,
// the reset, the help buttons, its tabs, menu items and stored frame.
class GameFinderWindowTest : public QObject
{
    Q_OBJECT

private:
    // Held by pointer so it can be rebuilt for every data row; destroying it closes the windows
    // before the store and globals go.
    std::unique_ptr<FinderFixture> f;

    // A missing object name stops the whole run through qFatal rather than handing back null, so
    // renaming a control breaks every test that uses it.
    template <typename T> static T* Control(QWidget* window, const char* name)
    {
        T* control = window->findChild<T*>(QString::fromLatin1(name));
        if (!control)
            qFatal("no control %s", name);
        return control;
    }

    // Key clicks and menu enabling need the finder to be the active window; this returns false if
    // activation does not happen in time, and callers verify it.
    static bool Activate(QWidget* window)
    {
        window->show();
        window->activateWindow();
        return QTest::qWaitForWindowActive(window);
    }

private slots:
    void init() { f = std::make_unique<FinderFixture>(); }
    void cleanup() { f.reset(); }

    // Popup rows follow the list order: 0 Klondike Deal 1, 2 Free Cell, 3 Spider, 5 Spider Two
    // Suits. A game on the table wins over the stored one. A stored name is matched without regard
    // to case and shown in the list's spelling. An unknown or empty stored name falls back to row
    // 0.
    void firstOpenShowsTheGame_data()
    {
        QTest::addColumn<QString>("tableGame");
        QTest::addColumn<QString>("currentGame");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("shown");

        QTest::newRow("empty store") << QString() << kAbsent << 0 << "Klondike Deal 1";
        QTest::newRow("stored game") << QString() << "Spider" << 3 << "Spider";
        QTest::newRow("stored game in another case")
            << QString() << "free CELL" << 2 << "Free Cell";
        QTest::newRow("damaged stored game")
            << QString() << "Klondike Deal 9" << 0 << "Klondike Deal 1";
        QTest::newRow("empty stored game") << QString() << "" << 0 << "Klondike Deal 1";
        QTest::newRow("table's game first") << "Spider Two Suits"
                                            << "Spider" << 5 << "Spider Two Suits";
        QTest::newRow("table's game without a stored one")
            << "Free Cell" << kAbsent << 2 << "Free Cell";
    }

    void firstOpenShowsTheGame()
    {
        QFETCH(QString, tableGame);
        QFETCH(QString, currentGame);
        QFETCH(int, row);
        QFETCH(QString, shown);
        // PutGameOnTable also sets gTable; rows without a table game leave none.
        if (!tableGame.isEmpty())
            f->PutGameOnTable(tableGame);
        if (currentGame != kAbsent)
            gPrefsDatabase->SetPref(QStringLiteral("CurrentGame"), currentGame);

        RecordingFinder* window = f->Open();
        auto* popup = Control<QComboBox>(window, "GamesListPopupMenu");
        QCOMPARE(popup->count(), 6);
        QCOMPARE(popup->itemText(0), QStringLiteral("Klondike Deal 1"));
        QCOMPARE(popup->itemText(5), QStringLiteral("Spider Two Suits"));
        QCOMPARE(popup->currentIndex(), row);
        // Both the selected name and the label use the list's spelling, so "free CELL" comes out
        // as "Free Cell".
        QCOMPARE(window->mSelectedGame, shown);
        QCOMPARE(Control<QLabel>(window, "GameNameStaticText")->text(), shown);
        QCOMPARE(window->CurrentTab(), 0);
        // With no stored frame, the content size is 450 by 400.
        QCOMPARE(window->ContentSize(), QSize(450, 400));

        // Play asks for a game that exists, spelt as the list spells it.
        Control<QPushButton>(window, "PlayButton")->click();
        // Play passes deal 0, as the random-deal test also expects.
        QCOMPARE(window->mStarted, (QList<QPair<QString, int>>{{shown, 0}}));
    }

    // Closing the window stores its frame and tab under the GameFinderWindow keys and clears
    // gGameFinderWindow; a new window then takes them back.
    void frameAndTabAreKeptAcrossCloseAndReopen()
    {
        RecordingFinder* window = f->Open();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->SetFrame(QRect(40, 60, 520, 430));
        // The frame is applied by the window system, so the size is polled until it settles.
        QTRY_COMPARE(window->ContentSize(), QSize(520, 430));
        window->SetTab(2);
        window->close();
        QVERIFY(!gGameFinderWindow);
        QCOMPARE(StoredInteger(QStringLiteral("GameFinderWindowWidth")), 520);
        QCOMPARE(StoredInteger(QStringLiteral("GameFinderWindowHeight")), 430);
        QCOMPARE(StoredInteger(QStringLiteral("GameFinderWindowPosX")), 40);
        QCOMPARE(StoredInteger(QStringLiteral("GameFinderWindowPosY")), 60);
        QCOMPARE(StoredInteger(QStringLiteral("GameFinderWindowTabIndex")), 2);

        RecordingFinder* again = f->Open();
        // The tab is restored as soon as the window is built, before it is shown; the frame is
        // checked only after showing, and again by polling.
        QCOMPARE(again->CurrentTab(), 2);
        again->show();
        QVERIFY(QTest::qWaitForWindowExposed(again));
        QTRY_COMPARE(again->Frame(), QRect(40, 60, 520, 430));
    }

    void tabIndexOutOfRangeIsIgnored_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("3") << 3;
        QTest::newRow("-1") << -1;
        QTest::newRow("large") << 1000;
    }

    // There are three tabs, 0 to 2. An out-of-range stored index leaves the window on tab 0, and
    // an out-of-range SetTab keeps the current tab, here 2.
    void tabIndexOutOfRangeIsIgnored()
    {
        QFETCH(int, index);
        gPrefsDatabase->SetPref(QStringLiteral("GameFinderWindowTabIndex"), index);
        RecordingFinder* window = f->Open();
        QCOMPARE(window->CurrentTab(), 0);
        window->SetTab(2);
        window->SetTab(index);
        QCOMPARE(window->CurrentTab(), 2);
    }

    void eachTabShowsOnlyItsControls_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QStringList>("visible");
        QTest::newRow("Rules") << 0 << QStringList{"RulesEditField", "RulesHelpButton"};
        QTest::newRow("Statistics")
            << 1
            << QStringList{"StatisticsListBox", "StatisticsResetButton", "StatisticsHelpButton"};
        QTest::newRow("Winnable Deals")
            << 2
            << QStringList{"WinnableDealsEditField", "PlayWinnableButton", "SyncButton",
                           "WinnableDealsHelpButton"};
    }

    void eachTabShowsOnlyItsControls()
    {
        QFETCH(int, tab);
        QFETCH(QStringList, visible);
        RecordingFinder* window = f->Open();
        // The window is shown because isVisible is false for every child of a hidden window, which
        // would make every check on it pass or fail alike.
        window->show();
        window->SetTab(tab);
        const QStringList onTabs{
            "RulesEditField",        "RulesHelpButton",      "StatisticsListBox",
            "StatisticsResetButton", "StatisticsHelpButton", "WinnableDealsEditField",
            "PlayWinnableButton",    "SyncButton",           "WinnableDealsHelpButton"};
        for (const QString& name : onTabs) {
            auto* control = window->findChild<QWidget*>(name);
            QVERIFY2(control, qPrintable(name));
            QVERIFY2(control->isVisible() == visible.contains(name), qPrintable(name));
        }
        // The pop-up, the game name and Play stay visible on every tab.
        for (const char* always : {"PlayButton", "GamesListPopupMenu", "GameNameStaticText"})
            QVERIFY(Control<QWidget>(window, always)->isVisible());
    }

    // A menu item is disabled while its own tab is current (View Statistics on tab 1, Game Rules
    // help on tab 0); both are enabled on tab 2.
    void menuItemsFollowTheTab_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("statisticsEnabled");
        QTest::addColumn<bool>("gameRulesEnabled");
        QTest::newRow("Rules") << 0 << true << false;
        QTest::newRow("Statistics") << 1 << false << true;
        QTest::newRow("Winnable Deals") << 2 << true << true;
    }

    void menuItemsFollowTheTab()
    {
        QFETCH(int, tab);
        QFETCH(bool, statisticsEnabled);
        QFETCH(bool, gameRulesEnabled);
        RecordingFinder* window = f->Open();
        QVERIFY(Activate(window));
        window->SetTab(tab);
        MainMenuBar& bar = MainMenuBar::Instance();
        // Enabling is brought up to date explicitly before it is read.
        bar.UpdateEnabling();
        QCOMPARE(bar.Item("ViewMenu", "ViewStatistics")->isEnabled(), statisticsEnabled);
        QCOMPARE(bar.Item("HelpMenu", "HelpGameRules")->isEnabled(), gameRulesEnabled);
        QVERIFY(bar.Item("WindowMenu", "WindowMinimize")->isEnabled());
    }

    // Choose reports whether the item ran, so it returns false for a disabled item. Closing
    // through the menu also clears gGameFinderWindow and unchecks the window's item in the Window
    // menu.
    void menuCommandsSelectTheirTab()
    {
        RecordingFinder* window = f->Open();
        QVERIFY(Activate(window));
        window->SetTab(2);
        MainMenuBar& bar = MainMenuBar::Instance();
        QVERIFY(bar.Choose(QStringLiteral("ViewStatistics")));
        QCOMPARE(window->CurrentTab(), 1);
        QVERIFY(bar.Choose(QStringLiteral("HelpGameRules")));
        QCOMPARE(window->CurrentTab(), 0);
        // Each item is disabled on its own tab.
        QVERIFY(!bar.Choose(QStringLiteral("HelpGameRules")));
        QVERIFY(bar.Choose(QStringLiteral("GameCloseWindow")));
        QVERIFY(!gGameFinderWindow);
        QVERIFY(!bar.Item("WindowMenu", "WindowGameFinder")->isChecked());
    }

    // SelectGame refreshes the label, rules, statistics and winnable-deals text for the game, but
    // keeps the pop-up row and the current tab.
    void selectGameShowsTheGameButKeepsThePopupRow()
    {
        f->WriteText(QStringLiteral("RulesSpider"), LongRules(QStringLiteral("Spider rules")));
        StatClass spider;
        spider.mTotal = 9;
        gPrefsDatabase->SetStats(QStringLiteral("Spider"), spider);
        RecordingFinder* window = f->Open();
        window->SetTab(2);

        window->SelectGame(QStringLiteral("Spider"));
        QCOMPARE(window->mSelectedGame, QStringLiteral("Spider"));
        QCOMPARE(Control<QLabel>(window, "GameNameStaticText")->text(), QStringLiteral("Spider"));
        auto* rules = Control<QTextEdit>(window, "RulesEditField");
        QVERIFY(rules->toPlainText().startsWith(QStringLiteral("Spider rules\nLine 0")));
        QCOMPARE(BoldRuns(rules->document()), QStringList{"Spider rules"});
        // Row 1, column 1 of the statistics list holds the total of 9 stored above.
        QCOMPARE(Control<QTableWidget>(window, "StatisticsListBox")->item(1, 1)->text(),
                 QStringLiteral("9"));
        QVERIFY(Control<QTextEdit>(window, "WinnableDealsEditField")
                    ->toPlainText()
                    .contains(QStringLiteral("No winnable deals of Spider")));
        // Row 0 is the default here, since nothing was stored as the current game.
        QCOMPARE(Control<QComboBox>(window, "GamesListPopupMenu")->currentIndex(), 0);
        QCOMPARE(window->CurrentTab(), 2);

        // An empty name is ignored and the previous selection stays.
        window->SelectGame(QString());
        QCOMPARE(window->mSelectedGame, QStringLiteral("Spider"));

        // Play starts the game shown, not the pop-up's row.
        Control<QPushButton>(window, "PlayButton")->click();
        QCOMPARE(window->mStarted, (QList<QPair<QString, int>>{{"Spider", 0}}));
    }

    // Choosing a row in the pop-up, here with the Down key, shows that game with its rules
    // scrolled back to the top and the tab left unchanged.
    void choosingARowShowsItsGameFromTheTop()
    {
        f->WriteText(QStringLiteral("RulesKlondike1"), LongRules(QStringLiteral("Deal 1 rules")));
        f->WriteText(QStringLiteral("RulesKlondike3"), LongRules(QStringLiteral("Deal 3 rules")));
        RecordingFinder* window = f->Open();
        window->show();
        // The window must be exposed for the rules field to be laid out and to have a scroll range
        // at all.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto* rules = Control<QTextEdit>(window, "RulesEditField");
        rules->verticalScrollBar()->setValue(rules->verticalScrollBar()->maximum());
        QVERIFY(rules->verticalScrollBar()->value() > 0);

        auto* popup = Control<QComboBox>(window, "GamesListPopupMenu");
        QTest::keyClick(popup, Qt::Key_Down);
        QCOMPARE(popup->currentIndex(), 1);
        QCOMPARE(window->mSelectedGame, QStringLiteral("Klondike Deal 3"));
        QVERIFY(rules->toPlainText().startsWith(QStringLiteral("Deal 3 rules")));
        QCOMPARE(rules->verticalScrollBar()->value(), 0);
        QCOMPARE(window->CurrentTab(), 0);
    }

    void playStartsARandomDealOfTheGameShown_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("button") << "button";
        QTest::newRow("Return") << "Return";
        QTest::newRow("Enter") << "Enter";
        // Return pressed inside the rules field still starts the game rather than going into the
        // text.
        QTest::newRow("Return in the rules text") << "Return in text";
    }

    void playStartsARandomDealOfTheGameShown()
    {
        QFETCH(QString, how);
        gPrefsDatabase->SetPref(QStringLiteral("CurrentGame"), QStringLiteral("Free Cell"));
        RecordingFinder* window = f->Open();
        QVERIFY(Activate(window));
        if (how == QLatin1String("button"))
            QTest::mouseClick(Control<QPushButton>(window, "PlayButton"), Qt::LeftButton);
        else if (how == QLatin1String("Return"))
            QTest::keyClick(window, Qt::Key_Return);
        else if (how == QLatin1String("Enter"))
            QTest::keyClick(window, Qt::Key_Enter, Qt::KeypadModifier);
        else
            QTest::keyClick(Control<QTextEdit>(window, "RulesEditField"), Qt::Key_Return);
        QCOMPARE(window->mStarted, (QList<QPair<QString, int>>{{"Free Cell", 0}}));
        // Play also asks the shell to bring up the play window.
        QCOMPARE(f->mShell.mPlayWindowShown, 1);
    }

    // Each row gives the known deals, the deals won before the window opens and the deals won
    // after it opens. The button is enabled when an unwon deal exists at open; a click picks among
    // the deals unwon at the moment of the click. For example, known {5, 9, 12} with 5 and 12 won
    // leaves only 9.
    void playWinnableStartsAnOpenDeal_data()
    {
        QTest::addColumn<QList<int>>("known");
        QTest::addColumn<QList<int>>("won");
        QTest::addColumn<QList<int>>("wonSinceShown");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("started");

        QTest::newRow("one open deal")
            << QList<int>{5, 9, 12} << QList<int>{5, 12} << QList<int>{} << true << 9;
        QTest::newRow("none known") << QList<int>{} << QList<int>{} << QList<int>{} << false << -1;
        QTest::newRow("all played")
            << QList<int>{5, 9} << QList<int>{5, 9} << QList<int>{} << false << -1;
        QTest::newRow("played since the text was written")
            << QList<int>{5, 9} << QList<int>{5} << QList<int>{9} << true << -1;
    }

    void playWinnableStartsAnOpenDeal()
    {
        QFETCH(QList<int>, known);
        QFETCH(QList<int>, won);
        QFETCH(QList<int>, wonSinceShown);
        QFETCH(bool, enabled);
        QFETCH(int, started);
        const QString game = QStringLiteral("Spider One Suit");
        gPrefsDatabase->AddWinnableGames(game, known);
        for (int deal : won)
            gPrefsDatabase->MarkWinnableGameAsWon(game, deal);
        // Another game's open deals are never picked.
        gPrefsDatabase->AddWinnableGames(QStringLiteral("Spider"), {1, 2, 3});
        gPrefsDatabase->SetPref(QStringLiteral("CurrentGame"), game);

        RecordingFinder* window = f->Open();
        window->SetTab(2);
        auto* button = Control<QPushButton>(window, "PlayWinnableButton");
        QCOMPARE(button->isEnabled(), enabled);
        for (int deal : wonSinceShown)
            gPrefsDatabase->MarkWinnableGameAsWon(game, deal);
        button->click();

        if (started < 0) {
            QVERIFY(window->mStarted.isEmpty());
            QCOMPARE(f->mShell.mPlayWindowShown, 0);
        } else {
            QCOMPARE(window->mStarted, (QList<QPair<QString, int>>{{game, started}}));
            QCOMPARE(f->mShell.mPlayWindowShown, 1);
        }
    }

    // The fixture's seeded gRandom makes the 400 picks repeatable. Each click records one start,
    // and deal 40 is excluded because it is won; 999999999 checks that large deal numbers are
    // reached too.
    void playWinnableReachesEveryOpenDeal()
    {
        const QList<int> open{3, 17, 250, 999999999};
        gPrefsDatabase->AddWinnableGames(QStringLiteral("Free Cell"), open + QList<int>{40});
        gPrefsDatabase->MarkWinnableGameAsWon(QStringLiteral("Free Cell"), 40);
        gPrefsDatabase->SetPref(QStringLiteral("CurrentGame"), QStringLiteral("Free Cell"));
        RecordingFinder* window = f->Open();
        auto* button = Control<QPushButton>(window, "PlayWinnableButton");

        QHash<int, int> picks;
        for (int run = 0; run < 400; ++run)
            button->click();
        for (const auto& [name, deal] : window->mStarted) {
            QCOMPARE(name, QStringLiteral("Free Cell"));
            ++picks[deal];
        }
        // Every open deal is reached and nothing else is, neither the won deal nor another game's
        // deals.
        QCOMPARE(QSet<int>(picks.keyBegin(), picks.keyEnd()), QSet<int>(open.begin(), open.end()));
        // Each of four deals is picked about a quarter of the time.
        for (int deal : open)
            QVERIFY2(picks.value(deal) > 60, qPrintable(QString::number(deal)));
    }

    // When the game on the table has the shown game's name, compared without regard to case, the
    // reset goes through that game's ClearStats; otherwise the window writes the zeros for Spider
    // itself.
    void resetClearsTheGameShown_data()
    {
        QTest::addColumn<QString>("tableGame");
        QTest::addColumn<bool>("throughTheGame");
        QTest::newRow("no game on the table") << QString() << false;
        QTest::newRow("another game on the table") << "Free Cell" << false;
        QTest::newRow("this game on the table") << "Spider" << true;
        QTest::newRow("this game, name in another case") << "SPIDER" << true;
    }

    void resetClearsTheGameShown()
    {
        QFETCH(QString, tableGame);
        QFETCH(bool, throughTheGame);
        StatClass played;
        played.mTotal = 7;
        played.mWins = 3;
        played.mScore = 120;
        gPrefsDatabase->SetStats(QStringLiteral("Spider"), played);
        gPrefsDatabase->SetStats(QStringLiteral("Free Cell"), played);
        gPrefsDatabase->AddWinnableGames(QStringLiteral("Spider"), {11, 22, 33});
        gPrefsDatabase->MarkWinnableGameAsWon(QStringLiteral("Spider"), 11);
        gPrefsDatabase->MarkWinnableGameAsWon(QStringLiteral("Spider"), 22);
        gPrefsDatabase->AddWinnableGames(QStringLiteral("Free Cell"), {44});
        gPrefsDatabase->MarkWinnableGameAsWon(QStringLiteral("Free Cell"), 44);
        CountingGame* game = tableGame.isEmpty() ? nullptr : f->PutGameOnTable(tableGame);
        gPrefsDatabase->SetPref(QStringLiteral("CurrentGame"), QStringLiteral("Spider"));
        RecordingFinder* window = f->Open();
        window->SelectGame(QStringLiteral("Spider"));
        window->SetTab(1);

        ScriptedDialogs dialogs;
        Control<QPushButton>(window, "StatisticsResetButton")->click();
        // No answer is scripted and the reset goes ahead, so the dialog takes its Reset button.
        // The Cancel button is shown as well.
        QCOMPARE(dialogs.mShown.size(), 1);
        QCOMPARE(dialogs.mShown.at(0).mMessage, QStringLiteral("Reset the statistics of Spider?"));
        QCOMPARE(dialogs.mShown.at(0).mActionCaption, QStringLiteral("Reset"));
        QVERIFY(dialogs.mShown.at(0).mCancelVisible);

        if (game)
            QCOMPARE(game->mClears, throughTheGame ? 1 : 0);
        // A game on the table stores the zeros itself, under its own name.
        QCOMPARE(gPrefsDatabase->GetStats(throughTheGame ? game->mName : QStringLiteral("Spider")),
                 StatClass());
        // Only the shown game is reset: Free Cell keeps its statistics and its won deal.
        QCOMPARE(gPrefsDatabase->GetStats(QStringLiteral("Free Cell")), played);
        // The reset also marks all of Spider's winnable deals unwon again: 11 and 22 were won, so
        // 3 are now unwon.
        QCOMPARE(gPrefsDatabase->GetWinnableGameUnwonCount(QStringLiteral("Spider")), 3);
        QCOMPARE(gPrefsDatabase->GetWinnableGameUnwonCount(QStringLiteral("Free Cell")), 0);

        auto* list = Control<QTableWidget>(window, "StatisticsListBox");
        // The list keeps its 27 rows; the cleared total is checked only when the window wrote the
        // zeros.
        QCOMPARE(list->rowCount(), 27);
        if (!throughTheGame)
            QCOMPARE(list->item(1, 1)->text(), QStringLiteral("0"));
        const QString text = Control<QTextEdit>(window, "WinnableDealsEditField")->toPlainText();
        QVERIFY2(text.contains(QStringLiteral("You have not played any of them.")),
                 qPrintable(text));
        // With three deals open again, Play Winnable is enabled and the window stays on the
        // Statistics tab.
        QVERIFY(Control<QPushButton>(window, "PlayWinnableButton")->isEnabled());
        QCOMPARE(window->CurrentTab(), 1);
    }

    // Answering Cancel leaves everything as it was: the game is not cleared, the statistics are
    // kept, deal 11 stays won, and the list still shows 7.
    void resetCancelledChangesNothing()
    {
        StatClass played;
        played.mTotal = 7;
        gPrefsDatabase->SetStats(QStringLiteral("Spider"), played);
        gPrefsDatabase->AddWinnableGames(QStringLiteral("Spider"), {11});
        gPrefsDatabase->MarkWinnableGameAsWon(QStringLiteral("Spider"), 11);
        CountingGame* game = f->PutGameOnTable(QStringLiteral("Spider"));
        RecordingFinder* window = f->Open();

        ScriptedDialogs dialogs;
        dialogs.Answer(MessageDialog::Button::Cancel);
        Control<QPushButton>(window, "StatisticsResetButton")->click();
        QCOMPARE(dialogs.mShown.size(), 1);
        QCOMPARE(game->mClears, 0);
        QCOMPARE(gPrefsDatabase->GetStats(QStringLiteral("Spider")), played);
        QCOMPARE(gPrefsDatabase->GetWinnableGameUnwonCount(QStringLiteral("Spider")), 0);
        QCOMPARE(Control<QTableWidget>(window, "StatisticsListBox")->item(1, 1)->text(),
                 QStringLiteral("7"));
    }

    void helpButtonsOpenTheirTopic_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("topic");
        QTest::newRow("Rules") << 0 << "RulesHelpButton"
                               << "Rules";
        QTest::newRow("Statistics") << 1 << "StatisticsHelpButton"
                                    << "Statistics";
        QTest::newRow("Winnable Deals") << 2 << "WinnableDealsHelpButton"
                                        << "Winnable Deals";
    }

    // Each tab's help button has no keyboard focus. Clicking it records that tab's topic and shows
    // the help window once, without starting a game.
    void helpButtonsOpenTheirTopic()
    {
        QFETCH(int, tab);
        QFETCH(QString, button);
        QFETCH(QString, topic);
        RecordingFinder* window = f->Open();
        window->show();
        window->SetTab(tab);
        auto* help = window->findChild<QToolButton*>(button);
        QVERIFY(help);
        QCOMPARE(help->focusPolicy(), Qt::NoFocus);
        QTest::mouseClick(help, Qt::LeftButton);
        QCOMPARE(window->mHelpTopics, QStringList{topic});
        QCOMPARE(f->mShell.mHelpWindowShown, 1);
        QVERIFY(window->mStarted.isEmpty());
    }
};

// The class is declared with Q_OBJECT inside this .cpp file, so its moc output is included right
// after it.
DECKHAVEN_TEST(GameFinderWindowTest)
#include "GameFinderWindowTest.moc"
