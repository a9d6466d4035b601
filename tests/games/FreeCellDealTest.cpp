#include "CardPicturesTest.h"
#include "GameFixture.h"
#include "TestRegistry.h"
#include "cards/CardClass.h"
#include "cards/CardCodes.h"
#include "cards/DeckClass.h"
#include "cards/StackClass.h"
#include "engine/GameClass.h"
#include "games/FreeCellClass.h"

#include <QTest>

namespace {

GameFixture::Options FreeCell()
{
    GameFixture::Options options;
    options.type = GameType::FreeCell;
    return options;
}

// The game's stack fields in the order the saved formats number them.
QList<StackClass*> Fields(const GameClass* game)
{
    const auto* g = dynamic_cast<const FreeCellClass*>(game);
    return {g->foundation1, g->foundation2, g->foundation3, g->foundation4,
            g->tableau1,    g->tableau2,    g->tableau3,    g->tableau4,
            g->tableau5,    g->tableau6,    g->tableau7,    g->tableau8,
            g->reserve1,    g->reserve2,    g->reserve3,    g->reserve4};
}

} // namespace

// The Free Cell table: its sixteen stacks with fixed ids (undo steps and saved
// games name stacks by id), the layout at any width and card size, and the
// deal.
class FreeCellDealTest : public CardPicturesTest
{
    Q_OBJECT

private slots:
    // Foundations 0-3, columns 4-11, reserves 12-15, each with the picture
    // it shows empty, its fan, auto-flip, full count and help text; building
    // the stacks again (as a restore does) gives the same ids.
    void stacksInCreationOrder()
    {
        GameFixture f(FreeCell());
        struct Expected
        {
            int kind;
            double upY, downY;
            bool autoFlip;
            int full;
            QString help;
        };
        QList<Expected> expected;
        for (int i = 0; i < 4; ++i)
            expected.append({1, 0, 0, false, 13, "Foundation: Builds upward in suit."});
        for (int i = 0; i < 8; ++i)
            expected.append(
                {0, 0.26, 0.07, true, 0, "Tableau: Builds downward in alternating color."});
        for (int i = 0; i < 4; ++i)
            expected.append({16, 0, 0, false, 0, "Reserve: Can hold 1 card."});

        for (int pass = 1; pass <= 2; ++pass) {
            const QList<StackClass*> fields = Fields(f.mGame);
            QCOMPARE(f.mTable->mStacks.size(), size_t(16));
            for (int id = 0; id < 16; ++id) {
                const Expected& e = expected[id];
                const StackClass* stack = fields[id];
                QCOMPARE(stack, f.mTable->mStacks[size_t(id)].get());
                QCOMPARE(stack->mStackID, id);
                QCOMPARE(stack->mPlaceholder, f.mTable->mPlaceholders[size_t(e.kind)].get());
                QCOMPARE(stack->mFaceUpDisplaceX, 0.0);
                QCOMPARE(stack->mFaceUpDisplaceY, e.upY);
                QCOMPARE(stack->mFaceDownDisplaceX, 0.0);
                QCOMPARE(stack->mFaceDownDisplaceY, e.downY);
                QCOMPARE(stack->mAutoFlip, e.autoFlip);
                QCOMPARE(stack->mFullNumCards, e.full);
                QCOMPARE(stack->mHelpText, e.help);
            }
            f.mGame->Initialize();
        }
    }

    // Column by column from the top of the deck: 7, 7, 7, 7, 6, 6, 6, 6
    // cards, every one face up; the foundations and reserves stay empty and
    // nothing is recorded.
    void deal()
    {
        GameFixture::Options options = FreeCell();
        options.deal = 4711;
        options.dealt = false;
        GameFixture f(options);
        QList<const CardClass*> shoe;
        for (const auto& card : f.mTable->mDeck->mDeck)
            shoe.prepend(card.get());
        const int score = f.Score();

        f.mGame->InitialDeal();

        const int counts[] = {7, 7, 7, 7, 6, 6, 6, 6};
        qsizetype next = 0;
        for (int column = 1; column <= 8; ++column) {
            const StackClass* stack = f.Stack(QStringLiteral("t%1").arg(column));
            QCOMPARE(stack->GetNumCards(Face::Any), counts[column - 1]);
            QCOMPARE(stack->GetNumCards(Face::Up), counts[column - 1]);
            for (const CardClass* card = stack->mBottomCard; card; card = card->mNextCard)
                QCOMPARE(card, shoe[next++]);
        }
        QCOMPARE(next, qsizetype(52));
        QCOMPARE(f.mTable->mDeck->mTopCardIndex, -1);
        for (const char* name : {"f1", "f2", "f3", "f4", "r1", "r2", "r3", "r4"})
            QVERIFY(f.Stack(QLatin1String(name))->IsEmpty());
        QVERIFY(f.mGame->mUndo.empty());
        QCOMPARE(f.Moves(), 0);
        QCOMPARE(f.Score(), score);
    }

    void layout_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("row");
        // Test cards: 22x30 large, 18x24 medium, 14x20 small.
        QTest::newRow("nine cards and 100, large") << 298 << 3 << 50 << 38;
        QTest::newRow("nine cards and 100, medium") << 262 << 2 << 50 << 31;
        QTest::newRow("nine cards and 100, small") << 226 << 1 << 50 << 27;
        QTest::newRow("odd margin, large") << 299 << 3 << 51 << 38;
        QTest::newRow("wide, small") << 400 << 1 << 137 << 27;
        // Narrower than nine cards: the top row starts 5 pixels in and the
        // rest runs past the right edge.
        QTest::newRow("narrow, large") << 150 << 3 << 5 << 38;
    }

    // Foundations, an empty place and the reserves side by side in the top
    // row; the eight columns below, each half a card right of the place above
    // it. A new card size places them again at once.
    void layout()
    {
        QFETCH(int, width);
        QFETCH(int, size);
        QFETCH(int, left);
        QFETCH(int, row);
        GameFixture::Options options = FreeCell();
        options.width = width;
        GameFixture f(options);
        f.mTable->ChangeCardSize(size);
        const int w = f.mTable->GetCardWidth();
        QCOMPARE(w, CardPictures::Width(size));
        for (int i = 1; i <= 4; ++i) {
            const StackClass* foundation = f.Stack(QStringLiteral("f%1").arg(i));
            QCOMPARE(QPoint(foundation->mPosX, foundation->mPosY), QPoint(left + (i - 1) * w, 5));
            const StackClass* reserve = f.Stack(QStringLiteral("r%1").arg(i));
            QCOMPARE(QPoint(reserve->mPosX, reserve->mPosY), QPoint(left + (i + 4) * w, 5));
        }
        for (int i = 1; i <= 8; ++i) {
            const StackClass* column = f.Stack(QStringLiteral("t%1").arg(i));
            QCOMPARE(QPoint(column->mPosX, column->mPosY), QPoint(left + (i - 1) * w + w / 2, row));
        }
        // The dealt cards follow their stacks.
        const CardClass* first = f.Stack(QStringLiteral("t8"))->mBottomCard;
        QCOMPARE(QPoint(first->mPosX, first->mPosY), QPoint(left + 7 * w + w / 2, row));
    }
};

DECKHAVEN_TEST(FreeCellDealTest)
#include "FreeCellDealTest.moc"
