/*
 * Tests the statistics list that a Game Finder shows for a game's stored record, by storing a
 * StatClass for Spider, opening a finder and reading the cells of its StatisticsListBox table.
 * Each test gets a fresh FinderFixture from init and passes its StatClass through ListFor, which
 * stores the record before the window is opened so the list is built from it. The data-driven rows
 * compare whole columns against kLabels and per-case value lists. Other tests check the percentage
 * and streak texts, the drawn look, that clicks change nothing, and that rebuilding the list
 * replaces its rows.
 */
#include "FinderFixtures.h"
#include "TestRegistry.h"
#include "finder/StatisticsListBox.h"
#include "store/PrefsDatabaseClass.h"
#include "store/StatClass.h"

#include <QImage>
#include <QTableWidget>
#include <QTest>

namespace {

// The 27 label-column texts, top to bottom; empty strings are spacer rows between the five groups.
const QStringList kLabels{"Plays",
                          "Games Played",
                          "Games Won",
                          "Games Lost",
                          "Percent Won",
                          "Wins without Undo",
                          "Winnable Deals Won",
                          "",
                          "Times",
                          "Total Time Played",
                          "Average Game Time",
                          "Average Win Time",
                          "Shortest Win Time",
                          "Longest Win Time",
                          "",
                          "Moves",
                          "Fewest Winning Moves",
                          "Most Winning Moves",
                          "",
                          "Streaks",
                          "Current Streak",
                          "Longest Win Streak",
                          "Longest Loss Streak",
                          "",
                          "Scores",
                          "Highest Score",
                          "Lowest Score"};

// Indexes of the group titles in kLabels (Plays, Times, Moves, Streaks, Scores); only these label
// cells are expected in bold.
const QList<int> kHeaderRows{0, 8, 15, 19, 24};

// Row of "Percent Won" and row of "Current Streak" in kLabels.
constexpr int kPercentRow = 4;
constexpr int kStreakRow = 20;

// Collects one column's texts; a missing cell reads "?" so a comparison shows the gap instead of
// dereferencing null.
QStringList Column(const QTableWidget* list, int column)
{
    QStringList texts;
    for (int row = 0; row < list->rowCount(); ++row)
        texts << (list->item(row, column) ? list->item(row, column)->text() : QStringLiteral("?"));
    return texts;
}

} // namespace

// Lets StatClass be a QTest data column and be read with QFETCH.
Q_DECLARE_METATYPE(StatClass)

// The statistics list: every row's text for whole records, the percentage and
// streak forms, its look, and that it is rebuilt rather than added to.
class StatisticsListTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<FinderFixture> f;

    // The list of a Game Finder showing Spider with `stats` stored.
    QTableWidget* ListFor(const StatClass& stats)
    {
        // Stored before Open so the window reads this record when it builds the list.
        gPrefsDatabase->SetStats(QStringLiteral("Spider"), stats);
        RecordingFinder* window = f->Open();
        window->SelectGame(QStringLiteral("Spider"));
        // Tab index 1 is where the statistics list is found by its object name below.
        window->SetTab(1);
        return window->findChild<QTableWidget*>(QStringLiteral("StatisticsListBox"));
    }

private slots:
    // Qt Test calls these around each test function, so no stored record or window outlives a
    // test.
    void init() { f = std::make_unique<FinderFixture>(); }
    void cleanup() { f.reset(); }

    void rowsShowTheRecord_data()
    {
        QTest::addColumn<StatClass>("stats");
        QTest::addColumn<QStringList>("values");

        // Worked values: lost is 40 - 13 = 27; 13 / 40 is "32.50%"; average game time 93725 / 40 =
        // 2343 s = "39m 3s"; average win 4000 / 13 = 307 s = "5m 7s". Only the total uses days and
        // hours; the other times stay in minutes, so 3725 s is "62m 5s".
        StatClass full;
        full.mTotal = 40;
        full.mWins = 13;
        full.mTotalWithoutUndo = 5;
        full.mWinnableGamesWins = 2;
        full.mTotalGameTime = 93725; // 1 day, 2 hours, 2 minutes, 5 seconds
        full.mTotalWinTime = 4000;   // 307 seconds a win, truncated
        full.mShortestWinTime = 59;
        full.mLongestWinTime = 3725;
        full.mFewestWinMoves = 88;
        full.mMostWinMoves = 212;
        full.mCurrentStreak = 3;
        // Direction 2 reads as wins, so a streak of 3 shows "3 wins".
        full.mCurrentStreakDirection = 2;
        full.mLongestWinStreak = 4;
        full.mLongestLossStreak = 7;
        full.mHighestScore = 1500;
        full.mLowestScore = -1250;
        full.mScore = -300;
        QTest::newRow("every field set")
            << full
            << QStringList{"",   "40",          "13",     "27",    "32.50%", "5",      "2", "",
                           "",   "1d 2h 2m 5s", "39m 3s", "5m 7s", "0m 59s", "62m 5s", "",  "",
                           "88", "212",         "",       "",      "3 wins", "4",      "7", "",
                           "",   "1500",        "-1250"};

        // With no games the percentage is "0%", not ".00%", and every time reads "0m 0s".
        QTest::newRow("all zero") << StatClass()
                                  << QStringList{"",      "0",     "0", "0",     "0%",    "0",
                                                 "0",     "",      "",  "0m 0s", "0m 0s", "0m 0s",
                                                 "0m 0s", "0m 0s", "",  "",      "0",     "0",
                                                 "",      "",      "0", "0",     "0",     "",
                                                 "",      "0",     "0"};

        // Two games of 61 and 62 seconds, both lost.
        StatClass noWins;
        noWins.mTotal = 2;
        // 123 s over 2 games averages 61 s, "1m 1s"; with no wins the win averages stay "0m 0s"
        // and the percentage is ".00%", with no leading zero.
        noWins.mTotalGameTime = 123;
        noWins.mCurrentStreak = 2;
        noWins.mCurrentStreakDirection = 1;
        noWins.mLongestLossStreak = 2;
        noWins.mHighestScore = 0;
        noWins.mLowestScore = -104;
        QTest::newRow("games but no wins")
            << noWins
            << QStringList{"",      "2",     "0",        "2",     ".00%",  "0", "0", "",  "",
                           "2m 3s", "1m 1s", "0m 0s",    "0m 0s", "0m 0s", "",  "",  "0", "0",
                           "",      "",      "2 losses", "0",     "2",     "",  "",  "0", "-104"};

        // 12344 / 12345 is 99.992%, shown as "99.99%"; averages are 4000000 / 12345 = 324 s and
        // 3999999 / 12344 = 324 s, both "5m 24s"; 4000000 s is 46 days and 200000 s stays "3333m
        // 20s". No count gets a thousands separator.
        StatClass large;
        large.mTotal = 12345;
        large.mWins = 12344;
        large.mTotalGameTime = 4000000;
        large.mTotalWinTime = 3999999;
        large.mLongestWinTime = 200000;
        large.mCurrentStreak = 1;
        large.mCurrentStreakDirection = 2;
        large.mHighestScore = 123456;
        QTest::newRow("large values are not grouped")
            << large << QStringList{"",       "12345",  "12344", "1",         "99.99%",
                                    "0",      "0",      "",      "",          "46d 7h 6m 40s",
                                    "5m 24s", "5m 24s", "0m 0s", "3333m 20s", "",
                                    "",       "0",      "0",     "",          "",
                                    "1 win",  "0",      "0",     "",          "",
                                    "123456", "0"};
    }

    void rowsShowTheRecord()
    {
        QFETCH(StatClass, stats);
        QFETCH(QStringList, values);
        QTableWidget* list = ListFor(stats);
        // Every value-column cell, header and spacer rows included, is compared, so an extra or
        // missing row fails.
        QCOMPARE(list->columnCount(), 2);
        QCOMPARE(Column(list, 0), kLabels);
        QCOMPARE(Column(list, 1), values);
    }

    void percentWon_data()
    {
        QTest::addColumn<int>("wins");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("text");
        QTest::newRow("none played") << 0 << 0 << "0%";
        // The percentage has two decimals and no leading zero below 1%; only a total of zero gives
        // "0%".
        QTest::newRow("none won") << 0 << 4 << ".00%";
        QTest::newRow("one of three") << 1 << 3 << "33.33%";
        QTest::newRow("two of three") << 2 << 3 << "66.67%";
        QTest::newRow("all") << 3 << 3 << "100.00%";
        QTest::newRow("below one percent") << 1 << 200 << ".50%";
        // A third decimal of exactly 5 rounds up.
        QTest::newRow("half up, 3.125") << 1 << 32 << "3.13%";
        QTest::newRow("half up, .125") << 1 << 800 << ".13%";
        // 201 / 20000 is exactly 1.005%, so half-up rounding gives "1.01%"; 1 / 1600 is 0.0625%,
        // which rounds down to ".06%".
        QTest::newRow("half up, 1.005") << 201 << 20000 << "1.01%";
        QTest::newRow("below a half") << 1 << 1600 << ".06%";
        // 2000000000 * 10000 does not fit in an int, so the text must be computed without that
        // overflow to reach 95.238%, "95.24%".
        QTest::newRow("large counts") << 2000000000 << 2100000000 << "95.24%";
    }

    void percentWon()
    {
        QFETCH(int, wins);
        QFETCH(int, total);
        QFETCH(QString, text);
        StatClass stats;
        stats.mWins = wins;
        stats.mTotal = total;
        QCOMPARE(ListFor(stats)->item(kPercentRow, 1)->text(), text);
    }

    void currentStreak_data()
    {
        QTest::addColumn<int>("streak");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("text");
        // A zero streak shows bare "0" whatever the direction; a count of 1 takes the singular
        // word.
        QTest::newRow("none") << 0 << 2 << "0";
        QTest::newRow("one win") << 1 << 2 << "1 win";
        QTest::newRow("wins") << 2 << 2 << "2 wins";
        QTest::newRow("one loss") << 1 << 1 << "1 loss";
        QTest::newRow("losses") << 4 << 1 << "4 losses";
        // Any direction other than 2 is read as losing.
        QTest::newRow("no direction counts as losing") << 3 << 0 << "3 losses";
    }

    void currentStreak()
    {
        QFETCH(int, streak);
        QFETCH(int, direction);
        QFETCH(QString, text);
        StatClass stats;
        stats.mCurrentStreak = streak;
        stats.mCurrentStreakDirection = direction;
        QCOMPARE(ListFor(stats)->item(kStreakRow, 1)->text(), text);
    }

    void headersAreBoldAndRowsStriped()
    {
        StatClass stats;
        stats.mTotal = 5;
        QTableWidget* list = ListFor(stats);
        // The window must be shown and exposed for row heights and the grab below to reflect
        // layout and painting.
        list->window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(list->window()));
        for (int row = 0; row < list->rowCount(); ++row) {
            QCOMPARE(list->item(row, 0)->font().bold(), kHeaderRows.contains(row));
            QVERIFY(!list->item(row, 1)->font().bold());
            // Rows are 18 pixels high, which the pixel sampling below depends on.
            QCOMPARE(list->rowHeight(row), 18);
        }

        // As drawn: white from the header down, every other row light grey.
        const QImage shot = list->viewport()->grab().toImage();
        // Samples near the right edge, at each row's vertical middle (row * 18 + 9), to read the
        // row's background.
        const int x = shot.width() - 4;
        for (int row = 0; row < 8; ++row) {
            const QRgb expected =
                row % 2 ? StatisticsListBox::kOddRowColour : StatisticsListBox::kEvenRowColour;
            // qRgb always yields an opaque colour, so the expected constant gets its alpha forced
            // to 0xFF to match whatever alpha bits it holds.
            QCOMPARE(qRgb(qRed(shot.pixel(x, row * 18 + 9)), qGreen(shot.pixel(x, row * 18 + 9)),
                          qBlue(shot.pixel(x, row * 18 + 9))),
                     expected | 0xFF000000);
        }
    }

    void clicksSelectNothing()
    {
        QTableWidget* list = ListFor(StatClass());
        list->window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(list->window()));
        // Row 2 is "Games Won", whose value is "0" for an empty record.
        const QPoint cell = list->visualItemRect(list->item(2, 1)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell);
        // Neither the click nor the double-click selects a cell, sets a current index or opens an
        // editor that changes the text.
        QVERIFY(list->selectedItems().isEmpty());
        QVERIFY(!list->currentIndex().isValid());
        QCOMPARE(list->item(2, 1)->text(), QStringLiteral("0"));
    }

    void rebuildingShowsTheStoreAgain()
    {
        StatClass stats;
        stats.mTotal = 5;
        QTableWidget* list = ListFor(stats);
        auto* window = static_cast<GameFinderWindow*>(list->window());
        const QStringList before = Column(list, 1);
        // Rebuilding twice with the same record must keep 27 rows and the same texts, so the rows
        // are replaced, not appended.
        window->SetStatistics();
        window->SetStatistics();
        QCOMPARE(list->rowCount(), 27);
        QCOMPARE(Column(list, 1), before);

        stats.mTotal = 6;
        // A changed record reaches the list only through SetStatistics, which must read the store
        // again; row 1 is "Games Played".
        gPrefsDatabase->SetStats(QStringLiteral("Spider"), stats);
        window->SetStatistics();
        QCOMPARE(list->rowCount(), 27);
        QCOMPARE(list->item(1, 1)->text(), QStringLiteral("6"));
    }
};

DECKHAVEN_TEST(StatisticsListTest)
#include "StatisticsListTest.moc"
