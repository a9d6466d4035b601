#include "CardPicturesTest.h"
#include "EngineFixture.h"
#include "TestRegistry.h"
#include "cards/CardClass.h"
#include "cards/CardCodes.h"
#include "cards/DragStackClass.h"
#include "cards/RectClass.h"
#include "cards/StackClass.h"
#include "engine/TableClass.h"

#include <QTest>

// The drop candidates as a game meets them: tried from the largest overlap
// down, stacks that only touch the card left out, and a run that no stack
// takes back on its source without an undo step.
class DropTest : public CardPicturesTest
{
    Q_OBJECT

private slots:
    // Over both columns, mostly over its own: the game tries its source first
    // (and refuses it), then the other column, which takes the card.
    void largestOverlapIsTriedFirst()
    {
        EngineFixture f;
        TwoStackGame& game = *f.mGame;
        CardClass* card = game.mLeft->mTopCard;
        // 22 x 30 cards; the right column starts 11 pixels after the left one
        // ends: 10 columns of the card over the left, 1 over the right.
        QCOMPARE(game.mRight->mPosX - (game.mLeft->mPosX + card->mWidth), 11);
        f.Drag(card, game.mLeft->mPosX + 12, 40);
        QCOMPARE(game.mTried, (std::vector<int>{0, 1}));
        QCOMPARE(game.mRight->mTopCard, card);
        QCOMPARE(game.mUndo.size(), size_t(1));
        QCOMPARE(game.mMoves->GetMoves(), 1);
    }

    // Nothing takes the run: it goes back onto its source in its place, the
    // step the game prepared is cancelled, and no move is counted.
    void refusedRunGoesBackWithoutAStep()
    {
        EngineFixture f;
        TwoStackGame& game = *f.mGame;
        f.Drag(game.mRight->mTopCard, game.mLeft->mTopCard->mPosX, 40);
        QCOMPARE(game.mUndo.size(), size_t(1));
        const QStringList before = f.Layout();
        const int score = game.mScore->GetScore();

        game.mTried.clear();
        game.mRightAccepts = false;
        CardClass* card = game.mLeft->mTopCard;
        f.Drag(card, game.mLeft->mPosX + 12, 40);
        QCOMPARE(game.mTried, (std::vector<int>{0, 1}));
        QVERIFY(!f.mTable->mDragStack);
        QCOMPARE(game.mLeft->mTopCard, card);
        QCOMPARE(f.Layout(), before);
        QCOMPARE(game.mUndo.size(), size_t(1));
        QCOMPARE(f.Window().mUndoEnabled, std::optional<bool>(true));
        QCOMPARE(game.mMoves->GetMoves(), 1);
        QCOMPARE(game.mScore->GetScore(), score);
    }

    void edgesDoNotOverlap_data()
    {
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        QTest::addColumn<bool>("lands");
        // Offsets from the right column's bottom-left corner, for the card's
        // top-left corner.
        QTest::newRow("on the bottom edge") << 0 << 0 << false;
        QTest::newRow("one pixel over the bottom edge") << 0 << -1 << true;
        QTest::newRow("on the left edge") << -22 << -1 << false;
        QTest::newRow("one pixel over the left edge") << -21 << -1 << true;
    }

    // A card that shares only an edge with a column does not make it a
    // candidate; one pixel of overlap does.
    void edgesDoNotOverlap()
    {
        QFETCH(int, dx);
        QFETCH(int, dy);
        QFETCH(bool, lands);
        EngineFixture f;
        TwoStackGame& game = *f.mGame;
        const QStringList dealt = f.Layout();
        const RectClass right = game.mRight->GetRectangle();
        CardClass* card = game.mLeft->mTopCard;
        f.Drag(card, right.mPosX + dx, right.mPosY + right.mHeight + dy);
        QCOMPARE(game.mRight->mTopCard == card, lands);
        QCOMPARE(game.mTried, lands ? std::vector<int>{1} : std::vector<int>{});
        if (!lands) {
            QCOMPARE(f.Layout(), dealt);
            QVERIFY(game.mUndo.empty());
        }
    }
};

DECKHAVEN_TEST(DropTest)
#include "DropTest.moc"
