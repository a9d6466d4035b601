#include "CardPicturesTest.h"
#include "EngineFixture.h"
#include "TestRegistry.h"
#include "cards/CardClass.h"
#include "cards/CardCodes.h"
#include "cards/DeckClass.h"
#include "cards/DragStackClass.h"
#include "cards/StackClass.h"
#include "engine/GameClass.h"
#include "engine/TableClass.h"
#include "store/PrefsDatabaseClass.h"

#include <QTest>

namespace {

// What a player sees of a game besides its cards.
struct Shown
{
    QStringList layout;
    int score;
    int moves;
    size_t steps;
};

Shown Capture(EngineFixture& f)
{
    return {f.Layout(), f.mGame->mScore->GetScore(), f.mGame->mMoves->GetMoves(),
            f.mGame->mUndo.size()};
}

} // namespace

// Undo steps, restart and the restore that lays a game out again from plain
// values.
class UndoTest : public CardPicturesTest
{
    Q_OBJECT

private slots:
    // Three actions, then three undos: each gives back the exact layout,
    // faces, score and moves from before its action, while the clock runs on
    // and the Undo button follows the list.
    void undoGivesBackEachEarlierState()
    {
        EngineFixture f;
        TwoStackGame& game = *f.mGame;
        QList<Shown> before;

        // A card onto the other column: the column it left turns its new top
        // card up.
        before << Capture(f);
        CardClass* first = game.mRight->mTopCard;
        f.Drag(first, game.mLeft->mTopCard->mPosX, game.mLeft->mTopCard->mPosY + 8);
        QCOMPARE(game.mLeft->mTopCard, first);
        QCOMPARE(game.mRight->mTopCard->mFace, int(Face::Up));
        QCOMPARE(f.Window().mUndoEnabled, std::optional<bool>(true));

        // The two-card run back, lifted by its lower card.
        before << Capture(f);
        CardClass* lower = game.mLeft->GetPreviousCard(first);
        f.Drag(lower, game.mRight->mTopCard->mPosX, game.mRight->mTopCard->mPosY + 8);
        QCOMPARE(game.mRight->mTopCard, first);

        // Auto play: one card flown over.
        before << Capture(f);
        f.mTable->GameAutoPlay();
        QCOMPARE(game.mAutoPlayCount, 1);
        QCOMPARE(game.mMoves->GetMoves(), 3);
        QCOMPARE(game.mScore->GetScore(), -52 + 6);
        QCOMPARE(game.mUndo.size(), size_t(3));

        game.mTimer->SetTime(42);
        for (int k = 2; k >= 0; --k) {
            f.mTable->GameUndo();
            QCOMPARE(f.mTable->mCurrentGame.get(), &game);
            const Shown now = Capture(f);
            QCOMPARE(now.layout, before[k].layout);
            QCOMPARE(now.score, before[k].score);
            QCOMPARE(now.moves, before[k].moves);
            QCOMPARE(now.steps, before[k].steps);
            QCOMPARE(f.Window().mMovesText, QString::number(before[k].moves));
            QCOMPARE(f.Window().mScoreText, QString::number(before[k].score));
            QCOMPARE(f.Window().mUndoEnabled, std::optional<bool>(k > 0));
            QCOMPARE(f.Window().mTitle, QStringLiteral("Free Cell - Deal #1"));
            QCOMPARE(f.Window().mStockText, QString::number(game.mLeft->GetNumCards(Face::Any)));
            QCOMPARE(game.mTimer->mElapsedSeconds, 42);
            QVERIFY(game.mUsedUndo);
        }
        QCOMPARE(game.mInitializeCount, 4);

        // An empty list: nothing moves, nothing is redrawn or switched.
        const QStringList calls = f.Window().mCalls;
        f.mTable->GameUndo();
        QCOMPARE(f.Layout(), before[0].layout);
        QCOMPARE(f.Window().mCalls, calls);
    }

    // An undo while a run is lifted: the run and the stacks that link the old
    // cards go before the cards are replaced.
    void undoWhileARunIsLifted()
    {
        EngineFixture f;
        TwoStackGame& game = *f.mGame;
        const QStringList dealt = f.Layout();
        game.UndoSave();
        game.mMoves->AddMove();
        f.mTable->SelectCard(game.mLeft->mTopCard);
        f.mTable->CreateDragStack(game.mLeft->mTopCard);
        f.mTable->mDragStack->SetPosition(200, 300);
        f.mTable->GameUndo();
        QVERIFY(!f.mTable->mDragStack);
        QVERIFY(!f.mTable->mSelectedCard);
        QCOMPARE(f.Layout(), dealt);
        QCOMPARE(game.mMoves->GetMoves(), 0);
    }

    // Restart asks first. Cancel changes nothing; Restart lays out the state
    // before the first recorded action with an empty list and the clock at 0,
    // and leaves the statistics alone.
    void restartGoesBackToTheDeal()
    {
        EngineFixture f;
        TwoStackGame& game = *f.mGame;
        const Shown dealt = Capture(f);
        f.Drag(game.mRight->mTopCard, game.mLeft->mTopCard->mPosX, game.mLeft->mTopCard->mPosY + 8);
        f.mTable->GameAutoPlay();
        game.mTimer->SetTime(50);
        const Shown played = Capture(f);
        const StatClass stats = game.mStats;

        f.mDialogs.Answer(MessageDialog::Button::Cancel);
        f.mTable->GameRestart();
        QCOMPARE(f.mDialogs.mShown.size(), 1);
        const MessageDialog& question = f.mDialogs.mShown.first();
        QCOMPARE(question.mMessage, QStringLiteral("Restart this game from the beginning?"));
        QCOMPARE(question.mExplanation,
                 QStringLiteral("The current game will not count as a loss."));
        QCOMPARE(question.mActionCaption, QStringLiteral("Restart"));
        QVERIFY(question.mCancelVisible);
        QCOMPARE(question.mIcon, MessageDialog::Icon::Question);
        QVERIFY(f.Window().mCalls.join(',').endsWith(QStringLiteral("Modal 1,Modal 0")));
        QCOMPARE(Capture(f).layout, played.layout);
        QCOMPARE(Capture(f).steps, played.steps);
        QCOMPARE(game.mTimer->mElapsedSeconds, 50);
        QVERIFY(game.mTimer->isActive());

        f.mDialogs.Answer(MessageDialog::Button::Action);
        f.mTable->GameRestart();
        const Shown restarted = Capture(f);
        QCOMPARE(restarted.layout, dealt.layout);
        QCOMPARE(restarted.score, dealt.score);
        QCOMPARE(restarted.moves, 0);
        QCOMPARE(restarted.steps, size_t(0));
        QCOMPARE(f.Window().mUndoEnabled, std::optional<bool>(false));
        QCOMPARE(game.mTimer->mElapsedSeconds, 0);
        QCOMPARE(f.Window().mTimerText, QStringLiteral("0:00"));
        QVERIFY(game.mTimer->isActive());
        QVERIFY(game.mUsedUndo);
        QVERIFY(game.mStarted);
        QVERIFY(!f.Window().mModalDialogIsShowing);
        QVERIFY(game.mStats == stats);
        QVERIFY(gPrefsDatabase->GetStats(game.mName) == stats);
    }

    // Before any recorded action, a restart only sets the clock back.
    void restartBeforeAnyAction()
    {
        EngineFixture f;
        TwoStackGame& game = *f.mGame;
        const QStringList dealt = f.Layout();
        game.mTimer->SetTime(30);
        f.mDialogs.Answer(MessageDialog::Button::Action);
        f.mTable->GameRestart();
        QCOMPARE(game.mTimer->mElapsedSeconds, 0);
        QCOMPARE(f.Layout(), dealt);
        QVERIFY(!game.mUsedUndo);
        QCOMPARE(game.mInitializeCount, 1);
    }

    // Stack orders need only be in order within each stack: gaps close up,
    // and cards of equal order keep their place in the deck's list, which
    // keeps the sorted order.
    void restoreOrdersByStackOrder()
    {
        EngineFixture f({QStringLiteral("Free Cell"), 3, 1, 400, 600, false});
        std::vector<std::unique_ptr<CardClass>>& deck = f.mTable->mDeck->mDeck;
        // The left column gets the first three cards of the list with the
        // orders 7, 0, 2; the right column the rest, with orders that tie
        // again and again (and with the left column's 0 and 2).
        QList<CardClass*> cards;
        QList<int> given;
        for (const auto& card : deck) {
            const int i = int(cards.size());
            card->mStackID = i < 3 ? 0 : 1;
            card->mStackOrder = i < 3 ? QList<int>{7, 0, 2}[i] : i * 7 % 13;
            card->mFace = Face::Up;
            cards << card.get();
            given << card->mStackOrder;
        }

        QVERIFY(f.mTable->Restore());
        const TwoStackGame& game = *f.mGame;
        QCOMPARE(game.mLeft->mBottomCard, cards[1]);
        QCOMPARE(cards[1]->mNextCard, cards[2]);
        QCOMPARE(cards[2]->mNextCard, cards[0]);
        QCOMPARE(game.mLeft->mTopCard, cards[0]);
        QCOMPARE(cards[1]->mStackOrder, 0);
        QCOMPARE(cards[2]->mStackOrder, 1);
        QCOMPARE(cards[0]->mStackOrder, 2);
        QCOMPARE(game.mRight->GetNumCards(Face::Any), 49);
        // The list now runs by order, and within one order as it ran before.
        QList<CardClass*> expected;
        for (int order = 0; order <= 12; ++order)
            for (int i = 0; i < cards.size(); ++i)
                if (given[i] == order)
                    expected << cards[i];
        QList<CardClass*> sorted;
        for (const auto& card : deck)
            sorted << card.get();
        QCOMPARE(sorted, expected);
        // Each column holds its cards in that order, numbered without gaps.
        int order = 0;
        for (const CardClass* card = game.mRight->mBottomCard; card; card = card->mNextCard)
            QCOMPARE(card->mStackOrder, order++);
        QCOMPARE(game.mRestoreCount, 1);
        QCOMPARE(f.Window().mTitle, QStringLiteral("Free Cell - Deal #1"));

        // The same layout as from the orders without gaps.
        const QStringList closed = f.Layout();
        QVERIFY(f.mTable->Restore());
        QCOMPARE(f.Layout(), closed);
    }

    void restoreFailsOnAStackIdWithoutAStack_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("path");
        for (const char* path : {"restore", "undo", "restart"}) {
            QTest::addRow("drag stack id, %s", path) << -1 << path;
            QTest::addRow("one past the last, %s", path) << 2 << path;
            QTest::addRow("far out, %s", path) << 99 << path;
        }
    }

    // A card whose stack id names no stack fails the restore: the table has
    // no game, Undo and Auto Play go off, and the play commands do nothing.
    // A game dropped inside its own undo or restart lives until the command
    // returns.
    void restoreFailsOnAStackIdWithoutAStack()
    {
        QFETCH(int, id);
        QFETCH(QString, path);
        EngineFixture f;
        TwoStackGame& game = *f.mGame;
        game.Start();
        if (path == QStringLiteral("restore")) {
            f.mTable->mDeck->mDeck[5]->mStackID = id;
            QVERIFY(!f.mTable->Restore());
        } else {
            f.Drag(game.mRight->mTopCard, game.mLeft->mTopCard->mPosX,
                   game.mLeft->mTopCard->mPosY + 8);
            QCOMPARE(game.mUndo.size(), size_t(1));
            game.mUndo.front().deck.mUndoDeck[5].mStackID = id;
            if (path == QStringLiteral("undo")) {
                f.mTable->GameUndo();
            } else {
                f.mDialogs.Answer(MessageDialog::Button::Action);
                f.mTable->GameRestart();
            }
        }
        QVERIFY(!f.mTable->mCurrentGame);
        QCOMPARE(f.Window().mUndoEnabled, std::optional<bool>(false));
        QCOMPARE(f.Window().mAutoPlayEnabled, std::optional<bool>(false));

        const qsizetype dialogs = f.mDialogs.mShown.size();
        const QStringList calls = f.Window().mCalls;
        f.mTable->GameUndo();
        f.mTable->GameAutoPlay();
        f.mTable->GameRestart();
        QCOMPARE(f.mDialogs.mShown.size(), dialogs);
        QCOMPARE(f.Window().mCalls, calls);
    }
};

DECKHAVEN_TEST(UndoTest)
#include "UndoTest.moc"
