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
    void initTestCase() { mPictures = std::make_unique<CardPictures>(); }
    void cleanupTestCase() { mPictures.reset(); }

    void init()
    {
        mTable = MakeTable(400, 400, 3);
        mTable->mDeck = std::make_unique<DeckClass>(1, 3);
    }

    void cleanup() { mTable.reset(); }

    void fanSteps_data()
    {
        QTest::addColumn<int>("origin");
        QTest::addColumn<double>("up");
        QTest::addColumn<double>("down");
        QTest::addColumn<int>("numDown");
        QTest::addColumn<int>("numUp");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("upStep");
        QTest::addColumn<int>("downStep");
        QTest::newRow("fits") << 150 << 0.26 << 0.07 << 2 << 3 << 390 << 26 << 7;
        QTest::newRow("four reductions") << 150 << 0.26 << 0.07 << 6 << 10 << 390 << 22 << 3;
        QTest::newRow("down stops at 2, up goes on")
            << 150 << 0.26 << 0.07 << 6 << 40 << 390 << 5 << 2;
        QTest::newRow("both at 2: runs past the edge")
            << 150 << 0.26 << 0.07 << 6 << 400 << 390 << 2 << 2;
        QTest::newRow("a step at 2 never changes")
            << 0 << 0.02 << 0.5 << 10 << 100 << 100 << 2 << 2;
        QTest::newRow("reach exactly at the limit")
            << 150 << 0.26 << 0.07 << 0 << 9 << 384 << 26 << 7;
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
        auto steps = vertical.ComputeFanSteps(80, 100, numDown, numUp, 10000, limit);
        QCOMPARE(steps.upY, upStep);
        QCOMPARE(steps.downY, downStep);

        StackClass across;
        across.mPosX = origin;
        across.mFaceUpDisplaceX = up;
        across.mFaceDownDisplaceX = down;
        steps = across.ComputeFanSteps(100, 80, numDown, numUp, limit, 10000);
        QCOMPARE(steps.upX, upStep);
        QCOMPARE(steps.downX, downStep);
    }

    void addToEmptyStackPlacesAtOrigin()
    {
        StackClass* stack = mTable->CreateStack(0);
        stack->mPosX = 30;
        stack->mPosY = 40;
        CardClass* card = Card(0);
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
        from->AddCard(Card(12));
        // Card 2 with the three cards on it goes over.
        to->AddCard(Card(2));
        QCOMPARE(Pile(*from), (std::vector<CardClass*>{Card(0), Card(1)}));
        QCOMPARE(from->mTopCard, Card(1));
        QVERIFY(!Card(1)->mNextCard);
        // Card 12 lay on card 5, so it goes along too.
        const std::vector<CardClass*> expected{Card(10), Card(11), Card(2), Card(3),
                                               Card(4),  Card(5),  Card(12)};
        QCOMPARE(Pile(*to), expected);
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
        to->AddCard(Card(0));
        QVERIFY(from->IsEmpty());
        QVERIFY(!from->mTopCard);
        QCOMPARE(to->GetNumCards(3), 2);
    }

    void addCardAlreadyInStackOnlyRelaysOut()
    {
        StackClass* stack = Column();
        for (int i = 0; i < 4; ++i)
            stack->AddCard(Card(i));
        const auto before = Pile(*stack);
        stack->mPosY = 100;
        stack->AddCard(Card(1));
        QCOMPARE(Pile(*stack), before);
        QCOMPARE(Card(0)->mPosY, 100);
        QCOMPARE(Card(3)->mPosY, 100 + 3 * 3);
    }

    void stepFollowsTheFaceOfTheCardBeneath()
    {
        StackClass* stack = Column();
        CardClass* down = Card(0);
        CardClass* up = Card(1);
        CardClass* top = Card(2);
        up->mFace = 1;
        top->mFace = 1;
        for (CardClass* card : {down, up, top})
            card->mHeight = 100;
        stack->mFaceUpDisplaceY = 0.26;
        stack->mFaceDownDisplaceY = 0.07;
        stack->AddCard(down);
        stack->AddCard(up);
        stack->AddCard(top);
        QCOMPARE(up->mPosY - down->mPosY, 7);
        QCOMPARE(top->mPosY - up->mPosY, 26);
    }

    // AddCard keeps 10 pixels from the table's edge; the landing point of a
    // flight does not.
    void addSqueezesWithMarginNextPositionWithout()
    {
        StackClass* stack = mTable->CreateStack(0);
        stack->mPosY = 150;
        stack->mFaceUpDisplaceY = 0.26;
        stack->mFaceDownDisplaceY = 0.07;
        for (int i = 0; i < 10; ++i) {
            Card(i)->mHeight = 100;
            Card(i)->mFace = i == 0 ? 2 : 1;
            stack->AddCard(Card(i));
        }
        QCOMPARE(Card(1)->mPosY, 156);
        QCOMPARE(Card(9)->mPosY, 156 + 8 * 25);
        int x = 0;
        int y = 0;
        stack->GetNextTopCardPosition(x, y);
        QCOMPARE(y, Card(9)->mPosY + 26);
        QCOMPARE(x, 0);
    }

    void nextTopCardPosition()
    {
        StackClass* stack = Column();
        stack->mPosX = 12;
        stack->mPosY = 34;
        int x = 0;
        int y = 0;
        stack->GetNextTopCardPosition(x, y);
        QCOMPARE(QPoint(x, y), QPoint(12, 34));
        stack->AddCard(Card(0));
        stack->AddCard(Card(1));
        // Top card face down: the face-down step (0.1 x 30 = 3).
        stack->GetNextTopCardPosition(x, y);
        QCOMPARE(QPoint(x, y), QPoint(12, Card(1)->mPosY + 3));
        Card(1)->mFace = 1;
        stack->GetNextTopCardPosition(x, y);
        QCOMPARE(QPoint(x, y), QPoint(12, Card(1)->mPosY + 8));
    }

    void countsByFace()
    {
        StackClass* stack = Column();
        QCOMPARE(stack->GetNumCards(3), 0);
        for (int i = 0; i < 5; ++i) {
            Card(i)->mFace = i < 2 ? 2 : 1;
            stack->AddCard(Card(i));
        }
        QCOMPARE(stack->GetNumCards(3), 5);
        QCOMPARE(stack->GetNumCards(1), 3);
        QCOMPARE(stack->GetNumCards(2), 2);
        QVERIFY(!stack->IsFull());
        stack->mFullNumCards = 5;
        QVERIFY(stack->IsFull());
        stack->mFullNumCards = 6;
        QVERIFY(!stack->IsFull());
    }

    void removeIgnoresForeignCardsAndEmptyStacks()
    {
        StackClass* a = Column();
        StackClass* b = Column();
        b->RemoveCard(Card(0));
        QVERIFY(b->IsEmpty());
        a->AddCard(Card(0));
        a->AddCard(Card(1));
        b->AddCard(Card(5));
        b->RemoveCard(Card(1));
        QCOMPARE(Pile(*a).size(), size_t(2));
        QCOMPARE(Pile(*b).size(), size_t(1));
        QVERIFY(!a->GetPreviousCard(Card(0)));
        QVERIFY(!a->GetPreviousCard(nullptr));
        QCOMPARE(a->GetPreviousCard(Card(1)), Card(0));
        // The cut run keeps its links and stack fields until it lands.
        a->AddCard(Card(2));
        a->RemoveCard(Card(1));
        QCOMPARE(a->mTopCard, Card(0));
        QCOMPARE(Card(1)->mNextCard, Card(2));
        QCOMPARE(Card(1)->GetStack(), a);
    }

    void autoFlip()
    {
        StackClass* stack = Column();
        stack->AutoFlip();
        stack->AddCard(Card(0));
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
        stack->MoveCardToBottom(Card(2));
        QCOMPARE(Pile(*stack), (std::vector<CardClass*>{Card(2), Card(0), Card(1), Card(3)}));
        stack->MoveCardToBottom(Card(3));
        QCOMPARE(Pile(*stack), (std::vector<CardClass*>{Card(3), Card(2), Card(0), Card(1)}));
        QCOMPARE(stack->mTopCard, Card(1));
        stack->MoveCardToTop(Card(3));
        QCOMPARE(Pile(*stack), (std::vector<CardClass*>{Card(2), Card(0), Card(1), Card(3)}));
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
        waste->RedealTo(stock, 2);
        QVERIFY(waste->IsEmpty());
        QCOMPARE(Pile(*stock), (std::vector<CardClass*>{Card(2), Card(1), Card(0)}));
        for (CardClass* card : Pile(*stock))
            QCOMPARE(card->mFace, 2);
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
        QCOMPARE(empty->GetRectangle(), RectClass(50, 60, 22, 30));
        QVERIFY(empty->IsPointInside(72, 90));
        QVERIFY(!empty->IsPointInside(73, 90));
        QVERIFY(!empty->GetCardFromPoint(55, 65));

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
        QCOMPARE(column->GetCardFromPoint(110, 20), Card(1));
        QCOMPARE(column->GetCardFromPoint(110, 56), Card(2));
        QVERIFY(!column->GetCardFromPoint(110, 57));
        QVERIFY(!column->GetCardFromPoint(99, 20));
    }

    void destroyUnlinksEverything()
    {
        StackClass* stack = Column();
        for (int i = 0; i < 3; ++i)
            stack->AddCard(Card(i));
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
        mTable->mCurrentGame = std::move(game);
        StackClass* one = Column();
        one->AddCard(Card(0));
        one->Shuffle();
        QCOMPARE(Pile(*one), std::vector<CardClass*>{Card(0)});

        StackClass* a = Column();
        StackClass* b = Column();
        for (int i = 0; i < 10; ++i) {
            a->AddCard(Card(1 + i));
            b->AddCard(Card(14 + i));
        }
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
        QVERIFY(sorted != orderA);
    }

    void initializeStacksRestartsIds()
    {
        Column();
        Column();
        mTable->InitializeStacks();
        QVERIFY(mTable->mStacks.empty());
        StackClass* first = mTable->CreateStack(0);
        StackClass* second = mTable->CreateStack(13);
        QCOMPARE(first->mStackID, 0);
        QCOMPARE(second->mStackID, 1);
        QCOMPARE(mTable->GetStackFromID(0), first);
        QCOMPARE(mTable->GetStackFromID(1), second);
        QVERIFY(!mTable->GetStackFromID(2));
        QCOMPARE(second->mPlaceholder, mTable->mPlaceholders[13].get());
        QCOMPARE(int(mTable->mPlaceholders.size()), 20);
        for (int kind = 0; kind < 20; ++kind)
            QCOMPARE(mTable->mPlaceholders[kind]->mPlaceholder, kind);
    }

private:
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
    std::unique_ptr<TableClass> mTable;
};

DECKHAVEN_TEST(StackTest)
#include "StackTest.moc"
