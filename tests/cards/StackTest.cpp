/*
 * Qt tests drive StackClass on a fresh 400 by 400 table for each test and read results straight
 * from the cards' linked list through Pile. They check that AddCard moves a card together with
 * every card above it and renumbers the target pile. They also check that each fan step is chosen
 * from the face of the card beneath and is squeezed so the top card ends at least 10 pixels inside
 * the table, and that GetNextTopCardPosition predicts the same spot AddCard then uses. Removal,
 * flipping, reordering, redealing, hit tests, Destroy, deal-number shuffling and stack ids are
 * checked too.
 */
#include "CardFixtures.h"
#include "TestRegistry.h"
#include "cards/CardClass.h"
#include "cards/DeckClass.h"
#include "cards/PlaceholderClass.h"
#include "cards/StackClass.h"
#include "engine/GameClass.h"
#include "engine/TableClass.h"

#include <QTest>

namespace {

// Walks from mBottomCard along mNextCard, so the vector lists the pile bottom to top and stops at
// the first null link; an empty stack gives an empty vector.
std::vector<CardClass*> Pile(const StackClass& stack)
{
    std::vector<CardClass*> cards;
    for (CardClass* card = stack.mBottomCard; card; card = card->mNextCard)
        cards.push_back(card);
    return cards;
}

} // namespace

class StackTest : public QObject
{
    Q_OBJECT

private slots:
    // The card pictures live for the whole run, across every test's table.
    void initTestCase() { mPictures = std::make_unique<CardPictures>(); }
    void cleanupTestCase() { mPictures.reset(); }

    // init runs before each test, so every test starts with no stacks and an untouched deck, and
    // cleanup drops the table after it.
    void init()
    {
        mTable = MakeTable(400, 400, 3);
        mTable->mDeck = std::make_unique<DeckClass>(1, 3);
    }

    void cleanup() { mTable.reset(); }

    void fanSteps_data()
    {
        // Cards 100 pixels along the fan; the counts are the steps up to the
        // top card, whose own 100 pixels end the reach.
        QTest::addColumn<int>("origin");
        QTest::addColumn<double>("up");
        QTest::addColumn<double>("down");
        QTest::addColumn<int>("numDown");
        QTest::addColumn<int>("numUp");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("upStep");
        QTest::addColumn<int>("downStep");
        // The reach is 150 + 2 x 7 + 3 x 26 + 100 = 342, which is within 390, so the full steps of
        // 26 and 7 stay.
        QTest::newRow("fits") << 150 << 0.26 << 0.07 << 2 << 3 << 390 << 26 << 7;
        // The reach of 150 + 9 x 26 + 100 = 484 is too far. The up step falls to 15 (150 + 135 +
        // 100 = 385), while the down step stops at 2 after five cuts.
        QTest::newRow("the top card's own length counts")
            << 150 << 0.26 << 0.07 << 0 << 9 << 390 << 15 << 2;
        // 50 + 6 x 4 + 9 x 23 + 100 = 381 fits, while one more pixel in each step, 24 and 5, would
        // reach 396.
        QTest::newRow("three reductions") << 50 << 0.26 << 0.07 << 6 << 9 << 390 << 23 << 4;
        QTest::newRow("down stops at 2, up goes on")
            << 150 << 0.26 << 0.07 << 6 << 9 << 390 << 14 << 2;
        // With 400 face-up cards no step fits, so both stay at the floor of 2 and the reach is
        // left past the limit.
        QTest::newRow("both at 2: runs past the edge")
            << 150 << 0.26 << 0.07 << 6 << 400 << 390 << 2 << 2;
        // The up step starts at 0.02 x 100 = 2 and the down step at 50; the down step is cut to 2,
        // while the up step neither grows nor shrinks.
        QTest::newRow("a step at 2 never changes")
            << 0 << 0.02 << 0.5 << 10 << 100 << 100 << 2 << 2;
        // 484 is exactly the reach, so a reach equal to the limit counts as fitting.
        QTest::newRow("reach exactly at the limit")
            << 150 << 0.26 << 0.07 << 0 << 9 << 484 << 26 << 7;
        // One pixel less and both steps drop by one: 150 + 9 x 25 + 100 = 475.
        QTest::newRow("reach one past the limit")
            << 150 << 0.26 << 0.07 << 0 << 9 << 483 << 25 << 6;
    }

    // The squeeze works the same across as down; check both directions.
    void fanSteps()
    {
        QFETCH(int, origin);
        QFETCH(double, up);
        QFETCH(double, down);
        QFETCH(int, numDown);
        QFETCH(int, numUp);
        QFETCH(int, limit);
        QFETCH(int, upStep);
        QFETCH(int, downStep);
        StackClass vertical;
        vertical.mPosY = origin;
        vertical.mFaceUpDisplaceY = up;
        vertical.mFaceDownDisplaceY = down;
        // As the two calls show, the arguments are card width, card height, the two counts, then
        // the limits across and down; 10000 keeps the unused axis from ever squeezing.
        auto steps = vertical.ComputeFanSteps(80, 100, numDown, numUp, 10000, limit);
        QCOMPARE(steps.upY, upStep);
        QCOMPARE(steps.downY, downStep);

        StackClass across;
        across.mPosX = origin;
        across.mFaceUpDisplaceX = up;
        across.mFaceDownDisplaceX = down;
        // Width and height swap so that the 100 pixels lie along x, the fan direction here.
        steps = across.ComputeFanSteps(100, 80, numDown, numUp, limit, 10000);
        QCOMPARE(steps.upX, upStep);
        QCOMPARE(steps.downX, downStep);
    }

    void addToEmptyStackPlacesAtOrigin()
    {
        // CreateStack's argument picks the placeholder kind, as initializeStacksRestartsIds shows
        // for kind 13.
        StackClass* stack = mTable->CreateStack(0);
        stack->mPosX = 30;
        stack->mPosY = 40;
        CardClass* card = Card(0);
        // The first card of an empty stack takes the stack's own position and order 0, and it
        // records both the stack pointer and the stack id.
        stack->AddCard(card);
        QCOMPARE(stack->mBottomCard, card);
        QCOMPARE(stack->mTopCard, card);
        QCOMPARE(card->mPosX, 30);
        QCOMPARE(card->mPosY, 40);
        QCOMPARE(card->mStackOrder, 0);
        QCOMPARE(card->GetStack(), stack);
        QCOMPARE(card->mStackID, stack->mStackID);
    }

    void addMovesTheRunAboveTheCard()
    {
        StackClass* from = mTable->CreateStack(0);
        StackClass* to = mTable->CreateStack(0);
        for (int i = 0; i < 6; ++i)
            from->AddCard(Card(i));
        to->AddCard(Card(10));
        to->AddCard(Card(11));
        // Card 12 sits on card 5 in from, so the run above card 2 is cards 3, 4, 5 and 12.
        from->AddCard(Card(12));
        // Card 2 with the three cards on it goes over.
        to->AddCard(Card(2));
        // The source is cut just below card 2: card 1 becomes its top and loses its link.
        QCOMPARE(Pile(*from), (std::vector<CardClass*>{Card(0), Card(1)}));
        QCOMPARE(from->mTopCard, Card(1));
        QVERIFY(!Card(1)->mNextCard);
        // Card 12 lay on card 5, so it goes along too.
        const std::vector<CardClass*> expected{Card(10), Card(11), Card(2), Card(3),
                                               Card(4),  Card(5),  Card(12)};
        QCOMPARE(Pile(*to), expected);
        // Every moved card is renumbered from the target's bottom and takes the second stack's id,
        // 1.
        for (int i = 0; i < 7; ++i) {
            QCOMPARE(expected[i]->mStackOrder, i);
            QCOMPARE(expected[i]->GetStack(), to);
            QCOMPARE(expected[i]->mStackID, 1);
        }
        QCOMPARE(to->mTopCard, Card(12));
    }

    void addBottomCardEmptiesSource()
    {
        StackClass* from = mTable->CreateStack(0);
        StackClass* to = mTable->CreateStack(0);
        from->AddCard(Card(0));
        from->AddCard(Card(1));
        // Card 0 is the bottom, so the whole pile moves and the source is left with no top card.
        to->AddCard(Card(0));
        QVERIFY(from->IsEmpty());
        QVERIFY(!from->mTopCard);
        // GetNumCards(3) counts cards of either face, as countsByFace shows.
        QCOMPARE(to->GetNumCards(3), 2);
    }

    void addCardAlreadyInStackOnlyRelaysOut()
    {
        StackClass* stack = Column();
        for (int i = 0; i < 4; ++i)
            stack->AddCard(Card(i));
        const auto before = Pile(*stack);
        stack->mPosY = 100;
        // Card 1 is already in this stack, so nothing moves between stacks, but the pile is laid
        // out again from the new origin.
        stack->AddCard(Card(1));
        QCOMPARE(Pile(*stack), before);
        QCOMPARE(Card(0)->mPosY, 100);
        // Fixture cards are 30 high and start with face 2, so each step is 0.1 x 30 = 3 and card 3
        // lies three steps down.
        QCOMPARE(Card(3)->mPosY, 100 + 3 * 3);
    }

    void stepFollowsTheFaceOfTheCardBeneath()
    {
        StackClass* stack = Column();
        CardClass* down = Card(0);
        CardClass* up = Card(1);
        CardClass* top = Card(2);
        // Face 1 takes the face-up step, and the untouched face takes the face-down one, as the
        // first gap shows.
        up->mFace = 1;
        top->mFace = 1;
        for (CardClass* card : {down, up, top})
            card->mHeight = 100;
        stack->mFaceUpDisplaceY = 0.26;
        stack->mFaceDownDisplaceY = 0.07;
        stack->AddCard(down);
        stack->AddCard(up);
        stack->AddCard(top);
        // The gap above each card uses the face of the card below it: 0.07 x 100 = 7 after the
        // face-down card and 0.26 x 100 = 26 after the face-up one.
        QCOMPARE(up->mPosY - down->mPosY, 7);
        QCOMPARE(top->mPosY - up->mPosY, 26);
    }

    // A long pile keeps its top card, not only its steps, 10 pixels inside the
    // 400 by 400 table. Column steps are 8 (face up) and 3; fan steps 11 and 4.
    void topCardStaysInsideTheTable_data()
    {
        QTest::addColumn<bool>("across");
        QTest::addColumn<int>("origin");
        QTest::addColumn<int>("numDown");
        QTest::addColumn<int>("numUp");
        QTest::addColumn<int>("topAt");
        // 300 + 12 x 5 + 30 = 390 (steps of 6 would end at 402).
        QTest::newRow("column of face-up cards") << false << 300 << 0 << 13 << 360;
        // Both steps shrink by one: 280 + 6 x 2 + 9 x 7 + 30 = 385.
        QTest::newRow("face-down cards under face-up ones") << false << 280 << 6 << 10 << 355;
        // 300 + 8 x 8 + 22 = 386 (steps of 10 would end at 402).
        QTest::newRow("fan to the right") << true << 300 << 0 << 9 << 364;
    }

    void topCardStaysInsideTheTable()
    {
        QFETCH(bool, across);
        QFETCH(int, origin);
        QFETCH(int, numDown);
        QFETCH(int, numUp);
        QFETCH(int, topAt);
        StackClass* stack = mTable->CreateStack(0);
        if (across) {
            stack->mPosX = origin;
            stack->mFaceUpDisplaceX = 0.5;
            stack->mFaceDownDisplaceX = 0.2;
        } else {
            stack->mPosY = origin;
            stack->mFaceUpDisplaceY = 0.27;
            stack->mFaceDownDisplaceY = 0.1;
        }
        for (int i = 0; i < numDown + numUp; ++i) {
            // Face-down cards go in first so they sit beneath the face-up ones.
            Card(i)->mFace = i < numDown ? 2 : 1;
            stack->AddCard(Card(i));
        }
        const CardClass* top = stack->mTopCard;
        QCOMPARE(across ? top->mPosX : top->mPosY, topAt);
        // The fan moves along one axis only, and the other coordinate stays at 0.
        QCOMPARE(across ? top->mPosY : top->mPosX, 0);
    }

    // A flight ends where AddCard then lays the card: the fan is worked out
    // with the arriving cards counted and the same 10-pixel margin. Column
    // steps are 8 and 3, cards 30 high, the table 400 high.
    void nextTopCardPositionIsWhereTheCardLands_data()
    {
        QTest::addColumn<int>("origin");
        QTest::addColumn<int>("numDown");
        QTest::addColumn<int>("numUp");
        QTest::addColumn<int>("runLength");
        QTest::addColumn<int>("landsAt");
        // Steps of 8 would end the top card at 392: inside the table, not
        // inside the margin.
        QTest::newRow("reach between the margin and the edge") << 250 << 0 << 14 << 1 << 348;
        // 280 + 14 x 5 + 30 = 380 fits where steps of 6 would reach 394, so the arriving card
        // lands at 280 + 70 = 350.
        QTest::newRow("a pile squeezed hard") << 280 << 0 << 14 << 1 << 350;
        // 41 cards fit with steps of 8; the 42nd card needs steps of 7.
        QTest::newRow("the arriving card tips the pile over") << 40 << 0 << 41 << 1 << 327;
        // Both steps shrink by one: the six face-down cards give 2 each.
        QTest::newRow("face-down cards below") << 250 << 6 << 12 << 1 << 346;
        // The 35 cards plus the 6 arriving give 40 steps. 60 + 40 x 8 + 30 = 410 is too far, steps
        // of 7 end at 380, and the first card of the run lands at 60 + 35 x 7 = 305.
        QTest::newRow("a run arrives") << 60 << 0 << 35 << 6 << 305;
    }

    void nextTopCardPositionIsWhereTheCardLands()
    {
        QFETCH(int, origin);
        QFETCH(int, numDown);
        QFETCH(int, numUp);
        QFETCH(int, runLength);
        QFETCH(int, landsAt);
        StackClass* stack = Column();
        stack->mPosX = 20;
        stack->mPosY = origin;
        int next = 0;
        for (; next < numDown + numUp; ++next) {
            Card(next)->mFace = next < numDown ? 2 : 1;
            stack->AddCard(Card(next));
        }
        // The arriving card is the bottom of this second stack, so AddCard carries the whole run
        // and GetNextTopCardPosition must count it too.
        StackClass* from = Column();
        for (int i = 0; i < runLength; ++i) {
            Card(next + i)->mFace = 1;
            from->AddCard(Card(next + i));
        }
        CardClass* arriving = Card(next);
        int x = 0;
        int y = 0;
        // This is called before AddCard and only predicts the spot, which the next lines compare
        // with where the card really lands.
        stack->GetNextTopCardPosition(x, y, arriving);
        stack->AddCard(arriving);
        QCOMPARE(QPoint(arriving->mPosX, arriving->mPosY), QPoint(x, y));
        QCOMPARE(y, landsAt);
        // The whole run, not only the arriving card, must end within the 10-pixel margin.
        QVERIFY(stack->mTopCard->mPosY + stack->mTopCard->mHeight <= 390);
    }

    void nextTopCardPosition()
    {
        StackClass* stack = Column();
        stack->mPosX = 12;
        stack->mPosY = 34;
        int x = 0;
        int y = 0;
        // On an empty stack the next card goes to the stack's origin.
        stack->GetNextTopCardPosition(x, y, Card(5));
        QCOMPARE(QPoint(x, y), QPoint(12, 34));
        stack->AddCard(Card(0));
        stack->AddCard(Card(1));
        // Top card face down: the face-down step (0.1 x 30 = 3).
        stack->GetNextTopCardPosition(x, y, Card(5));
        QCOMPARE(QPoint(x, y), QPoint(12, Card(1)->mPosY + 3));
        // Flipping the top card alone switches the next step to the face-up one, 0.27 x 30 = 8.1
        // taken as 8.
        Card(1)->mFace = 1;
        stack->GetNextTopCardPosition(x, y, Card(5));
        QCOMPARE(QPoint(x, y), QPoint(12, Card(1)->mPosY + 8));
    }

    void countsByFace()
    {
        StackClass* stack = Column();
        QCOMPARE(stack->GetNumCards(3), 0);
        for (int i = 0; i < 5; ++i) {
            // Two cards get face 2 and three get face 1; GetNumCards counts face 1, face 2, or
            // with 3 all of them.
            Card(i)->mFace = i < 2 ? 2 : 1;
            stack->AddCard(Card(i));
        }
        QCOMPARE(stack->GetNumCards(3), 5);
        QCOMPARE(stack->GetNumCards(1), 3);
        QCOMPARE(stack->GetNumCards(2), 2);
        QVERIFY(!stack->IsFull());
        // IsFull holds once the count reaches mFullNumCards, so 5 cards against 6 is not full.
        stack->mFullNumCards = 5;
        QVERIFY(stack->IsFull());
        stack->mFullNumCards = 6;
        QVERIFY(!stack->IsFull());
    }

    void removeIgnoresForeignCardsAndEmptyStacks()
    {
        StackClass* a = Column();
        StackClass* b = Column();
        // Removing from an empty stack, or removing a card held by another stack, changes nothing.
        b->RemoveCard(Card(0));
        QVERIFY(b->IsEmpty());
        a->AddCard(Card(0));
        a->AddCard(Card(1));
        b->AddCard(Card(5));
        b->RemoveCard(Card(1));
        QCOMPARE(Pile(*a).size(), size_t(2));
        QCOMPARE(Pile(*b).size(), size_t(1));
        // GetPreviousCard gives null for the bottom card and for null.
        QVERIFY(!a->GetPreviousCard(Card(0)));
        QVERIFY(!a->GetPreviousCard(nullptr));
        QCOMPARE(a->GetPreviousCard(Card(1)), Card(0));
        // The cut run keeps its links and stack fields until it lands.
        a->AddCard(Card(2));
        // Removing card 1 cuts off both it and card 2 above it, leaving card 0 on top.
        a->RemoveCard(Card(1));
        QCOMPARE(a->mTopCard, Card(0));
        QCOMPARE(Card(1)->mNextCard, Card(2));
        QCOMPARE(Card(1)->GetStack(), a);
    }

    void autoFlip()
    {
        StackClass* stack = Column();
        // AutoFlip on an empty stack must do nothing.
        stack->AutoFlip();
        stack->AddCard(Card(0));
        // With mAutoFlip false the top card keeps face 2; once mAutoFlip is set, AutoFlip turns it
        // to face 1.
        stack->AutoFlip();
        QCOMPARE(Card(0)->mFace, 2);
        stack->mAutoFlip = true;
        stack->AutoFlip();
        QCOMPARE(Card(0)->mFace, 1);
    }

    void moveOneCardToBottomOrTop()
    {
        StackClass* stack = Column();
        for (int i = 0; i < 4; ++i)
            stack->AddCard(Card(i));
        // Only the named card moves, not the cards above it, so 0 1 2 3 becomes 2 0 1 3.
        stack->MoveCardToBottom(Card(2));
        QCOMPARE(Pile(*stack), (std::vector<CardClass*>{Card(2), Card(0), Card(1), Card(3)}));
        // Moving the top card down makes card 1 the new top, so mTopCard must follow.
        stack->MoveCardToBottom(Card(3));
        QCOMPARE(Pile(*stack), (std::vector<CardClass*>{Card(3), Card(2), Card(0), Card(1)}));
        QCOMPARE(stack->mTopCard, Card(1));
        stack->MoveCardToTop(Card(3));
        QCOMPARE(Pile(*stack), (std::vector<CardClass*>{Card(2), Card(0), Card(1), Card(3)}));
        // Card 0 goes from the middle to the top and the others close up, giving 2 1 3 0.
        stack->MoveCardToTop(Card(0));
        QCOMPARE(Pile(*stack), (std::vector<CardClass*>{Card(2), Card(1), Card(3), Card(0)}));
        QCOMPARE(stack->mTopCard, Card(0));
        // A card from elsewhere changes nothing.
        stack->MoveCardToTop(Card(9));
        stack->MoveCardToBottom(Card(9));
        QCOMPARE(Pile(*stack).size(), size_t(4));
    }

    void redealReversesAndSetsFaces()
    {
        StackClass* waste = mTable->CreateStack(14);
        StackClass* stock = mTable->CreateStack(17);
        for (int i = 0; i < 3; ++i) {
            Card(i)->mFace = 1;
            waste->AddCard(Card(i));
        }
        // The cards come over in reverse, so the waste's top card 2 becomes the stock's bottom,
        // and each card ends with face 2 whatever face it had.
        waste->RedealTo(stock, 2);
        QVERIFY(waste->IsEmpty());
        QCOMPARE(Pile(*stock), (std::vector<CardClass*>{Card(2), Card(1), Card(0)}));
        for (CardClass* card : Pile(*stock))
            QCOMPARE(card->mFace, 2);
        // Redealing an empty stack adds nothing.
        waste->RedealTo(stock, 1);
        QCOMPARE(stock->GetNumCards(3), 3);
        // Onto itself it must not loop for ever.
        stock->RedealTo(stock, 1);
        QCOMPARE(stock->GetNumCards(3), 3);
    }

    void rectangleAndHitTests()
    {
        StackClass* empty = mTable->CreateStack(0);
        empty->mPosX = 50;
        empty->mPosY = 60;
        // An empty kind 0 stack covers one card, 22 by 30. The hit test includes its far edges at
        // 50 + 22 = 72 and 60 + 30 = 90.
        QCOMPARE(empty->GetRectangle(), RectClass(50, 60, 22, 30));
        QVERIFY(empty->IsPointInside(72, 90));
        QVERIFY(!empty->IsPointInside(73, 90));
        QVERIFY(!empty->GetCardFromPoint(55, 65));

        // A kind 18 stack has a zero-size rectangle, so only its origin point hits.
        StackClass* none = mTable->CreateStack(18);
        none->mPosX = 5;
        none->mPosY = 5;
        QCOMPARE(none->GetRectangle(), RectClass(5, 5, 0, 0));
        QVERIFY(none->IsPointInside(5, 5));
        QVERIFY(!none->IsPointInside(6, 5));

        StackClass* column = Column();
        column->mPosX = 100;
        column->mPosY = 10;
        for (int i = 0; i < 3; ++i) {
            Card(i)->mFace = 1;
            column->AddCard(Card(i));
        }
        // Steps of 8: cards at y 10, 18 and 26; the column ends at 26 + 30.
        QCOMPARE(column->GetRectangle(), RectClass(100, 10, 22, 46));
        QCOMPARE(column->GetCardFromPoint(110, 12), Card(0));
        // At y 20 both card 0 and card 1 lie under the point, and the upper card, 1, is returned.
        QCOMPARE(column->GetCardFromPoint(110, 20), Card(1));
        // The bottom edge of the top card, 26 + 30 = 56, still hits, while 57 is outside.
        QCOMPARE(column->GetCardFromPoint(110, 56), Card(2));
        QVERIFY(!column->GetCardFromPoint(110, 57));
        QVERIFY(!column->GetCardFromPoint(99, 20));
    }

    void destroyUnlinksEverything()
    {
        StackClass* stack = Column();
        for (int i = 0; i < 3; ++i)
            stack->AddCard(Card(i));
        // Destroy clears the stack's cards, top and placeholder and each card's link and stack
        // pointer, but each card keeps its old mStackID.
        stack->Destroy();
        QVERIFY(stack->IsEmpty());
        QVERIFY(!stack->mTopCard);
        QVERIFY(!stack->mPlaceholder);
        for (int i = 0; i < 3; ++i) {
            QVERIFY(!Card(i)->mNextCard);
            QVERIFY(!Card(i)->GetStack());
            QCOMPARE(Card(i)->mStackID, stack->mStackID);
        }
    }

    void shuffleByDealNumber()
    {
        auto game = std::make_unique<GameClass>();
        game->mGameNumber = 1234;
        // Shuffle is run with a current game that holds deal number 1234.
        mTable->mCurrentGame = std::move(game);
        StackClass* one = Column();
        one->AddCard(Card(0));
        // A single card shuffles to itself.
        one->Shuffle();
        QCOMPARE(Pile(*one), std::vector<CardClass*>{Card(0)});

        StackClass* a = Column();
        StackClass* b = Column();
        for (int i = 0; i < 10; ++i) {
            a->AddCard(Card(1 + i));
            b->AddCard(Card(14 + i));
        }
        // Two piles of the same length under the same deal number are expected to end with their
        // ranks in the same order.
        a->Shuffle();
        b->Shuffle();
        std::vector<int> orderA;
        std::vector<int> orderB;
        for (CardClass* card : Pile(*a))
            orderA.push_back(card->mRank);
        for (CardClass* card : Pile(*b))
            orderB.push_back(card->mRank);
        // Both piles hold the ranks 2 to 11 in the same order.
        QCOMPARE(orderA, orderB);
        QCOMPARE(a->GetNumCards(3), 10);
        std::vector<int> sorted = orderA;
        std::sort(sorted.begin(), sorted.end());
        // The ranks went in ascending, so an unsorted result shows that Shuffle really moved
        // cards.
        QVERIFY(sorted != orderA);
    }

    void initializeStacksRestartsIds()
    {
        Column();
        Column();
        // InitializeStacks drops every stack and restarts the id count, so the next stacks get ids
        // 0 and 1.
        mTable->InitializeStacks();
        QVERIFY(mTable->mStacks.empty());
        StackClass* first = mTable->CreateStack(0);
        StackClass* second = mTable->CreateStack(13);
        QCOMPARE(first->mStackID, 0);
        QCOMPARE(second->mStackID, 1);
        QCOMPARE(mTable->GetStackFromID(0), first);
        QCOMPARE(mTable->GetStackFromID(1), second);
        // An id with no stack gives null.
        QVERIFY(!mTable->GetStackFromID(2));
        QCOMPARE(second->mPlaceholder, mTable->mPlaceholders[13].get());
        // There are twenty placeholders, one per kind, each at the index of its own kind.
        QCOMPARE(int(mTable->mPlaceholders.size()), 20);
        for (int kind = 0; kind < 20; ++kind)
            QCOMPARE(mTable->mPlaceholders[kind]->mPlaceholder, kind);
    }

private:
    // Indexes into the test deck; the pointer stays owned by the deck.
    CardClass* Card(int index) { return mTable->mDeck->mDeck[index].get(); }

    // A column fanned 0.1 of the card height after a face-down card and about
    // 0.27 (8 pixels) after a face-up one.
    StackClass* Column()
    {
        StackClass* stack = mTable->CreateStack(0);
        stack->mFaceDownDisplaceY = 0.1;
        stack->mFaceUpDisplaceY = 0.27;
        return stack;
    }

    std::unique_ptr<CardPictures> mPictures;
    // The table is rebuilt in init and dropped in cleanup, so no stack outlives its test.
    std::unique_ptr<TableClass> mTable;
};

DECKHAVEN_TEST(StackTest)
#include "StackTest.moc"
