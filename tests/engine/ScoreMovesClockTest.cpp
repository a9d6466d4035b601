#include "CardPicturesTest.h"
#include "EngineFixture.h"
#include "TestRegistry.h"
#include "engine/GameClass.h"
#include "engine/TableClass.h"
#include "store/GlobalPrefsClass.h"
#include "store/PrefsDatabaseClass.h"

#include <QTest>

// A game's score, move count and clock, and what each shows in the status line.
class ScoreMovesClockTest : public CardPicturesTest
{
    Q_OBJECT

private slots:
    void startingScore_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("cumulative");
        QTest::addColumn<int>("score");
        QTest::addColumn<QString>("shown");
        QTest::newRow("first Klondike, running total")
            << "Klondike Deal 1" << 0 << true << -52 << "-52";
        QTest::newRow("first Klondike, this game")
            << "Klondike Deal 1" << 0 << false << -52 << "-52";
        QTest::newRow("Klondike after 30, running total")
            << "Klondike Deal 1" << 30 << true << -22 << "-22";
        QTest::newRow("Klondike after 30, this game")
            << "Klondike Deal 1" << 30 << false << -22 << "-52";
        QTest::newRow("one pack after 100") << "Free Cell" << 100 << true << 48 << "48";
        QTest::newRow("two packs after 100") << "Spider" << 100 << true << -4 << "-4";
        QTest::newRow("two packs after 100, this game") << "Spider" << 100 << false << -4 << "-104";
        QTest::newRow("four packs below 0") << "Spider Two Suits" << -10 << true << -218 << "-218";
        QTest::newRow("eight packs, this game")
            << "Spider One Suit" << 0 << false << -416 << "-416";
    }

    // The stored score less 52 per pack of the table's deck; the status line
    // shows it whole or as this game's change, and every card point shows at
    // once in either way.
    void startingScore()
    {
        QFETCH(QString, name);
        QFETCH(int, stored);
        QFETCH(bool, cumulative);
        QFETCH(int, score);
        QFETCH(QString, shown);
        EngineFixture f({name, 1});
        StatClass stats;
        stats.mScore = stored;
        gPrefsDatabase->SetStats(name, stats);
        gPrefs->SetShowScoreCumulative(cumulative);

        GameClass* game = f.MakeGame(name);
        QCOMPARE(game->mScore->GetScore(), score);
        QCOMPARE(game->mScore->mStartingScore, stored);
        QCOMPARE(game->mStats.mScore, stored);
        QCOMPARE(f.Window().mScoreText, shown);

        game->mScore->AddCard();
        game->mScore->AddCard();
        QCOMPARE(game->mScore->GetScore(), score + 6);
        QCOMPARE(f.Window().mScoreText, QString::number(shown.toInt() + 6));
    }

    // Card points count only for the table's current game: a game that is
    // not (yet, or any more) on the table changes neither its score nor the
    // status line.
    void cardPointsNeedTheCurrentGame()
    {
        EngineFixture f;
        std::unique_ptr<GameClass> game = std::move(f.mTable->mCurrentGame);
        const int before = game->mScore->GetScore();
        const QStringList calls = f.Window().mCalls;
        game->mScore->AddCard();
        game->mScore->SubtractCard();
        game->mScore->AddCard();
        QCOMPARE(game->mScore->GetScore(), before);
        QCOMPARE(f.Window().mCalls, calls);

        f.mTable->mCurrentGame = std::move(game);
        f.mGame->mScore->SubtractCard();
        QCOMPARE(f.mGame->mScore->GetScore(), before - 3);
        QCOMPARE(f.Window().mScoreText, QString::number(before - 3));
    }

    void clockText_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("first second") << 1 << "0:01";
        QTest::newRow("a minute and five") << 65 << "1:05";
        QTest::newRow("last second of the hour") << 3599 << "59:59";
        QTest::newRow("the hour") << 3600 << "1:00:00";
        QTest::newRow("past the hour") << 3725 << "1:02:05";
        QTest::newRow("a hundred hours") << 360000 << "100:00:00";
    }

    // Each timer event adds a second and shows the clock: minutes without a
    // leading zero below the hour, then hours in front, never padded.
    void clockText()
    {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        EngineFixture f;
        GameTimerClass& timer = *f.mGame->mTimer;
        QCOMPARE(f.Window().mTimerText, QStringLiteral("0:00"));
        timer.SetTime(seconds - 1);
        QCOMPARE(f.Window().mTimerText, QStringLiteral("0:00")); // the caller refreshes
        timer.Event_Action();
        QCOMPARE(timer.mElapsedSeconds, seconds);
        QCOMPARE(f.Window().mTimerText, text);
    }

    // The clock stands still until the game starts; starting it again, as
    // every press on the table does, neither resets it nor holds it back;
    // pausing keeps the count; a restart zeroes it and keeps it running or
    // stopped as it was.
    void clockRunsFromStartToPause()
    {
        EngineFixture f;
        GameClass& game = *f.mGame;
        GameTimerClass& timer = *game.mTimer;
        QVERIFY(!timer.isActive());
        QCOMPARE(timer.interval(), 1000);
        QVERIFY(!timer.isSingleShot());

        // A short period, so the test can watch it tick.
        timer.setInterval(20);
        game.Start();
        QVERIFY(game.mStarted);
        QVERIFY(timer.isActive());
        for (int press = 0; press < 12; ++press) {
            game.Start();
            QTest::qWait(10);
        }
        QVERIFY2(timer.mElapsedSeconds >= 2, "presses faster than the period hold the clock still");

        timer.Pause();
        QVERIFY(!timer.isActive());
        const int paused = timer.mElapsedSeconds;
        QTest::qWait(60);
        QCOMPARE(timer.mElapsedSeconds, paused);
        timer.Restart();
        QCOMPARE(timer.mElapsedSeconds, 0);
        QCOMPARE(f.Window().mTimerText, QStringLiteral("0:00"));
        QVERIFY(!timer.isActive());
        timer.Resume();
        QVERIFY(timer.isActive());
        timer.Restart();
        QVERIFY(timer.isActive());
    }

    // Without a play window the parts still count; they show nothing.
    void scoreMovesAndClockCountWithoutAPlayWindow()
    {
        EngineFixture f;
        f.mShell.mPlayWindowOpen = false;
        const QStringList calls = f.Window().mCalls;
        f.mGame->mTimer->Event_Action();
        f.mGame->mMoves->AddMove();
        f.mGame->mScore->AddCard();
        QCOMPARE(f.mGame->mTimer->mElapsedSeconds, 1);
        QCOMPARE(f.mGame->mMoves->GetMoves(), 1);
        QCOMPARE(f.mGame->mScore->GetScore(), -49);
        QCOMPARE(f.Window().mCalls, calls);
    }
};

DECKHAVEN_TEST(ScoreMovesClockTest)
#include "ScoreMovesClockTest.moc"
