#include "CardPicturesTest.h"
#include "EngineFixture.h"
#include "TestRegistry.h"
#include "engine/GameClass.h"
#include "store/PrefsDatabaseClass.h"
#include "store/StatClass.h"

#include <QTest>

namespace {

// The 17 fields by name, so that a difference names the field.
QString Fields(const StatClass& s)
{
    return QStringLiteral("Total %1 Wins %2 ShortestWinTime %3 LongestWinTime %4 "
                          "LongestWinStreak %5 LongestLossStreak %6 CurrentStreak %7 Score %8 "
                          "HighestScore %9 LowestScore %10 CurrentStreakDirection %11 "
                          "TotalWithoutUndo %12 TotalGameTime %13 TotalWinTime %14 "
                          "WinnableGamesWins %15 FewestWinMoves %16 MostWinMoves %17")
        .arg(s.mTotal)
        .arg(s.mWins)
        .arg(s.mShortestWinTime)
        .arg(s.mLongestWinTime)
        .arg(s.mLongestWinStreak)
        .arg(s.mLongestLossStreak)
        .arg(s.mCurrentStreak)
        .arg(s.mScore)
        .arg(s.mHighestScore)
        .arg(s.mLowestScore)
        .arg(s.mCurrentStreakDirection)
        .arg(s.mTotalWithoutUndo)
        .arg(s.mTotalGameTime)
        .arg(s.mTotalWinTime)
        .arg(s.mWinnableGamesWins)
        .arg(s.mFewestWinMoves)
        .arg(s.mMostWinMoves);
}

// One ended game and the whole record after it.
struct Ending
{
    const char* what;
    bool won;
    bool usedUndo;
    bool winnable;
    int seconds;
    int moves;
    int score;
    StatClass expected;
};

StatClass Record(std::initializer_list<int> fields)
{
    StatClass s;
    int32_t* const order[] = {&s.mTotal,
                              &s.mWins,
                              &s.mShortestWinTime,
                              &s.mLongestWinTime,
                              &s.mLongestWinStreak,
                              &s.mLongestLossStreak,
                              &s.mCurrentStreak,
                              &s.mScore,
                              &s.mHighestScore,
                              &s.mLowestScore,
                              &s.mCurrentStreakDirection,
                              &s.mTotalWithoutUndo,
                              &s.mTotalGameTime,
                              &s.mTotalWinTime,
                              &s.mWinnableGamesWins,
                              &s.mFewestWinMoves,
                              &s.mMostWinMoves};
    int i = 0;
    for (int value : fields)
        *order[i++] = value;
    return s;
}

} // namespace

// How an ended game folds into the statistics of its game type, and how they
// are cleared.
class StatisticsTest : public CardPicturesTest
{
    Q_OBJECT

private slots:
    // One record through a run of games, each made afresh from what the store
    // holds: streaks change direction, highs and lows follow the score, and
    // the win times and moves keep their best and worst.
    void gamesFoldIntoOneRecord()
    {
        const QString name = QStringLiteral("Klondike Deal 1");
        EngineFixture f({name});
        // Fields: Total Wins Shortest Longest LongestWinStreak LongestLossStreak
        // CurrentStreak Score Highest Lowest Direction WithoutUndo GameTime
        // WinTime WinnableWins FewestMoves MostMoves.
        const Ending endings[] = {
            {"first game lost", false, false, false, 40, 10, -52,
             Record({1, 0, 0, 0, 0, 1, 1, -52, 0, -52, 1, 0, 40, 0, 0, 0, 0})},
            {"win of a chosen deal", true, false, true, 100, 80, 52,
             Record({2, 1, 100, 100, 1, 1, 1, 52, 52, -52, 2, 1, 140, 100, 1, 80, 80})},
            {"win after undo", true, true, false, 60, 120, 90,
             Record({3, 2, 60, 100, 2, 1, 2, 90, 90, -52, 2, 1, 200, 160, 1, 80, 120})},
            // 0 means "none yet" in the win times and moves: a win in no time
            // with no moves must not wipe the best so far.
            {"win in no time", true, false, false, 0, 0, 150,
             Record({4, 3, 60, 100, 3, 1, 3, 150, 150, -52, 2, 2, 200, 160, 1, 80, 120})},
            {"loss after wins", false, false, false, 30, 5, 100,
             Record({5, 3, 60, 100, 3, 1, 1, 100, 150, -52, 1, 2, 230, 160, 1, 80, 120})},
            {"second loss", false, false, false, 20, 5, -60,
             Record({6, 3, 60, 100, 3, 2, 2, -60, 150, -60, 1, 2, 250, 160, 1, 80, 120})},
            {"win after losses", true, false, false, 50, 30, 200,
             Record({7, 4, 50, 100, 3, 2, 1, 200, 200, -60, 2, 3, 300, 210, 1, 30, 120})},
        };
        for (const Ending& ending : endings) {
            GameClass* game = f.MakeGame(name);
            game->mWon = ending.won;
            game->mUsedUndo = ending.usedUndo;
            game->mWinnable = ending.winnable;
            game->mTimer->SetTime(ending.seconds);
            game->mMoves->SetMoves(ending.moves);
            game->mScore->SetScore(ending.score);
            game->SaveStats();
            QVERIFY2(Fields(game->mStats) == Fields(ending.expected),
                     qPrintable(QStringLiteral("%1:\n got  %2\n want %3")
                                    .arg(QLatin1String(ending.what), Fields(game->mStats),
                                         Fields(ending.expected))));
            QCOMPARE(Fields(gPrefsDatabase->GetStats(name)), Fields(ending.expected));
        }
    }

    // Scores that stay above 0 leave the lowest score at 0, and the other way
    // round.
    void highAndLowStartAtZero()
    {
        const QString name = QStringLiteral("Free Cell");
        EngineFixture f({name});
        for (int score : {30, 10}) {
            GameClass* game = f.MakeGame(name);
            game->mScore->SetScore(score);
            game->SaveStats();
        }
        QCOMPARE(gPrefsDatabase->GetStats(name).mHighestScore, 30);
        QCOMPARE(gPrefsDatabase->GetStats(name).mLowestScore, 0);
        gPrefsDatabase->ClearStats(name);
        for (int score : {-30, -10}) {
            GameClass* game = f.MakeGame(name);
            game->mScore->SetScore(score);
            game->SaveStats();
        }
        QCOMPARE(gPrefsDatabase->GetStats(name).mHighestScore, 0);
        QCOMPARE(gPrefsDatabase->GetStats(name).mLowestScore, -30);
    }

    // A record with games but no streak direction (which these rules never
    // write) keeps its streak fields.
    void recordWithoutDirectionKeepsItsStreaks()
    {
        const QString name = QStringLiteral("Spider");
        EngineFixture f({name});
        gPrefsDatabase->SetStats(name, Record({5, 2, 0, 0, 3, 4, 2}));
        GameClass* game = f.MakeGame(name);
        game->mWon = true;
        game->SaveStats();
        const StatClass stats = gPrefsDatabase->GetStats(name);
        QCOMPARE(stats.mTotal, 6);
        QCOMPARE(stats.mWins, 3);
        QCOMPARE(stats.mCurrentStreak, 2);
        QCOMPARE(stats.mCurrentStreakDirection, 0);
        QCOMPARE(stats.mLongestWinStreak, 3);
        QCOMPARE(stats.mLongestLossStreak, 4);
    }

    // Clearing zeroes the game's score and moves on screen and the stored
    // record; the game, recorded later, is the first game of a fresh record.
    void clearStatsStartsAFreshRecord()
    {
        const QString name = QStringLiteral("Klondike Deal 3");
        EngineFixture f({name});
        gPrefsDatabase->SetStats(name, Record({9, 4, 20, 90, 2, 3, 1, 77, 80, -20, 2}));
        GameClass* game = f.MakeGame(name);
        game->Start();
        game->mMoves->SetMoves(12);
        game->mScore->AddToScore(9);
        game->ClearStats();
        QCOMPARE(game->mScore->GetScore(), 0);
        QCOMPARE(game->mScore->mStartingScore, 77);
        QCOMPARE(f.Window().mScoreText, QStringLiteral("0"));
        QCOMPARE(f.Window().mMovesText, QStringLiteral("0"));
        QCOMPARE(Fields(game->mStats), Fields(StatClass()));
        QCOMPARE(Fields(gPrefsDatabase->GetStats(name)), Fields(StatClass()));

        game->mTimer->SetTime(15);
        game->SaveStats();
        QCOMPARE(Fields(gPrefsDatabase->GetStats(name)),
                 Fields(Record({1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0, 15})));
    }
};

DECKHAVEN_TEST(StatisticsTest)
#include "StatisticsTest.moc"
