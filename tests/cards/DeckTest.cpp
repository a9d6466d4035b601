/*
 * Tests for DeckClass: how packs are built, how a deal number shuffles them, how cards are drawn
 * from the top or by rank and suit, how card size changes, and how cards go back to the bottom or
 * to a random place. The tests read mDeck and mTopCardIndex directly. Index 0 is the bottom of
 * mDeck, and mTopCardIndex marks the highest card not yet dealt. Dealt cards stay in the array
 * above that index. A CardPictures instance lives from the first slot to the last.
 */
#include "CardFixtures.h"
#include "TestRegistry.h"
#include "cards/DeckClass.h"
#include "platform/ResourceItems.h"

#include <QTest>
#include <map>
#include <set>

namespace {

// "rank/suit" of the first `count` cards dealt.
QStringList FirstDealt(DeckClass& deck, int count)
{
    // Draws `count` cards one after another. The deck must hold at least that many undealt cards,
    // since DrawCard returns null on an empty deck.
    QStringList cards;
    for (int i = 0; i < count; ++i) {
        const CardClass* card = deck.DrawCard();
        cards << QStringLiteral("%1/%2").arg(card->mRank).arg(card->mSuit);
    }
    return cards;
}

// Takes a snapshot of object pointers from the bottom up, dealt cards included. It compares
// identity, not rank and suit, so two equal cards from different packs are told apart.
std::vector<const CardClass*> Order(const DeckClass& deck)
{
    std::vector<const CardClass*> order;
    for (const auto& card : deck.mDeck)
        order.push_back(card.get());
    return order;
}

} // namespace

class DeckTest : public QObject
{
    Q_OBJECT

private slots:
    // Created once before any test slot runs, and released in cleanupTestCase after the last one.
    void initTestCase() { mPictures = std::make_unique<CardPictures>(); }
    void cleanupTestCase() { mPictures.reset(); }

    void initializeBuildsPacksInOrderFaceDown_data()
    {
        QTest::addColumn<int>("packs");
        QTest::newRow("one pack") << 1;
        QTest::newRow("two packs") << 2;
        QTest::newRow("eight packs") << 8;
    }

    void initializeBuildsPacksInOrderFaceDown()
    {
        QFETCH(int, packs);
        // Face 2 is face down. Card size 2 gives width 18; the ChangeCardSize test shows that size
        // 1 gives 14.
        DeckClass deck(packs, 2);
        QCOMPARE(int(deck.mDeck.size()), 52 * packs);
        // The top index is the last element. For example, 8 packs give 52*8-1 = 415.
        QCOMPARE(deck.mTopCardIndex, 52 * packs - 1);
        QCOMPARE(deck.mNumCardDecks, packs);
        for (int p = 1; p <= packs; ++p)
            for (int s = 1; s <= 4; ++s)
                for (int r = 1; r <= 13; ++r) {
                    // Packs, then suits, then ranks, in ascending order. For example, pack 2, suit
                    // 3, rank 5 lies at 52 + 26 + 4 = 82.
                    const CardClass& card = *deck.mDeck[52 * (p - 1) + 13 * (s - 1) + (r - 1)];
                    QCOMPARE(card.mRank, r);
                    QCOMPARE(card.mSuit, s);
                    QCOMPARE(card.mFace, 2);
                    QCOMPARE(card.mWidth, 18);
                    QVERIFY(!card.GetStack());
                }
    }

    void initializeAgainMakesNewCards()
    {
        DeckClass deck(1, 3);
        deck.DrawCard();
        deck.mDeck[0]->mFace = 1;
        // Initialize replaces the cards instead of reusing them. The face change made above is
        // gone and the top index covers all 104 cards again.
        deck.Initialize(2, 3);
        QCOMPARE(int(deck.mDeck.size()), 104);
        QCOMPARE(deck.mTopCardIndex, 103);
        QCOMPARE(deck.mDeck[0]->mFace, 2);
    }

    // The deal numbers below must give these deals on every build: a deal
    // number is how players share and replay a game.
    void pinnedDeals_data()
    {
        QTest::addColumn<int>("packs");
        QTest::addColumn<int>("deal");
        QTest::addColumn<QStringList>("first");
        QTest::newRow("deal 1") << 1 << 1 << QStringList{"7/4", "9/3", "2/4", "3/3", "10/1", "8/1"};
        QTest::newRow("deal 617") << 1 << 617
                                  << QStringList{"13/3", "12/4", "6/2", "11/4", "9/2", "7/3"};
        QTest::newRow("deal 999999999")
            << 1 << 999999999 << QStringList{"2/2", "8/3", "6/4", "3/1", "13/2", "6/3"};
        QTest::newRow("deal 1, two packs")
            << 2 << 1 << QStringList{"7/4", "4/3", "1/1", "11/2", "10/1", "11/2"};
    }

    void pinnedDeals()
    {
        QFETCH(int, packs);
        QFETCH(int, deal);
        QFETCH(QStringList, first);
        // The pack count and the deal number together fix the order. Two-pack deal 1 starts with
        // the same card as one-pack deal 1, then differs.
        DeckClass deck(packs, 3);
        deck.Shuffle(deal);
        QCOMPARE(FirstDealt(deck, 6), first);
    }

    void shuffleIsDeterministicAndAPermutation()
    {
        // Two decks shuffled with the same number must match card by card. Each of the 52
        // rank/suit pairs must appear exactly twice across two packs.
        DeckClass a(2, 1);
        DeckClass b(2, 1);
        a.Shuffle(4242);
        b.Shuffle(4242);
        std::set<std::pair<int, int>> seen;
        std::map<std::pair<int, int>, int> counts;
        for (size_t i = 0; i < a.mDeck.size(); ++i) {
            QCOMPARE(a.mDeck[i]->mRank, b.mDeck[i]->mRank);
            QCOMPARE(a.mDeck[i]->mSuit, b.mDeck[i]->mSuit);
            ++counts[{a.mDeck[i]->mRank, a.mDeck[i]->mSuit}];
        }
        QCOMPARE(int(counts.size()), 52);
        for (const auto& [card, count] : counts)
            QCOMPARE(count, 2);

        // Another number gives another order.
        DeckClass c(2, 1);
        c.Shuffle(4243);
        int same = 0;
        for (size_t i = 0; i < a.mDeck.size(); ++i)
            same +=
                a.mDeck[i]->mRank == c.mDeck[i]->mRank && a.mDeck[i]->mSuit == c.mDeck[i]->mSuit;
        // The threshold of 20 out of 104 places leaves room for matches by chance.
        QVERIFY(same < 20);
    }

    void shuffleTurnsDownUnlinksAndResetsTop()
    {
        DeckClass deck(1, 3);
        for (auto& card : deck.mDeck)
            card->mFace = 1;
        // A link set by hand, so the test can check that Shuffle clears mNextCard. The two draws
        // lower the top index to 49, and Shuffle must raise it back to 51.
        deck.mDeck[3]->mNextCard = deck.mDeck[4].get();
        deck.DrawCard();
        deck.DrawCard();
        deck.Shuffle(77);
        QCOMPARE(deck.mTopCardIndex, 51);
        for (const auto& card : deck.mDeck) {
            QCOMPARE(card->mFace, 2);
            QVERIFY(!card->mNextCard);
        }
    }

    // The shuffle permutes the array as it stands: a changed order gives a
    // different deal for the same number.
    void shuffleAppliesToCurrentOrder()
    {
        DeckClass fresh(1, 3);
        fresh.Shuffle(5);
        DeckClass changed(1, 3);
        // Rank 1, suit 1 moves from index 0 to the top before shuffling. The same deal number then
        // gives a different order, because the shuffle depends on the order it starts from.
        changed.DrawCard(1, 1);
        changed.Shuffle(5);
        QVERIFY(Order(fresh) != Order(changed));
        bool differs = false;
        for (size_t i = 0; i < fresh.mDeck.size(); ++i)
            differs |= fresh.mDeck[i]->mRank != changed.mDeck[i]->mRank ||
                       fresh.mDeck[i]->mSuit != changed.mDeck[i]->mSuit;
        QVERIFY(differs);
    }

    void drawCardDealsFromTopUntilEmpty()
    {
        DeckClass deck(1, 3);
        // DrawCard returns the card at mTopCardIndex and lowers the index. The array itself never
        // shrinks.
        QCOMPARE(deck.DrawCard(), deck.mDeck[51].get());
        QCOMPARE(deck.DrawCard(), deck.mDeck[50].get());
        for (int i = 0; i < 50; ++i)
            QVERIFY(deck.DrawCard());
        QCOMPARE(deck.mTopCardIndex, -1);
        // On an empty deck DrawCard returns null and the index stays at -1 rather than going
        // lower.
        QVERIFY(!deck.DrawCard());
        QCOMPARE(deck.mTopCardIndex, -1);
        QCOMPARE(int(deck.mDeck.size()), 52);
    }

    void drawNamedCard()
    {
        DeckClass deck(1, 3);
        const auto before = Order(deck);
        // Ace of diamonds lies at index 13; it moves to the top, the cards above
        // it move down one place keeping their order.
        CardClass* ace = deck.DrawCard(1, 2);
        // Rank 1, suit 2 starts at 13*(2-1) + 0 = 13.
        QCOMPARE(ace, before[13]);
        QCOMPARE(deck.mTopCardIndex, 50);
        QCOMPARE(deck.mDeck[51].get(), before[13]);
        for (int i = 13; i < 51; ++i)
            QCOMPARE(deck.mDeck[i].get(), before[i + 1]);
        for (int i = 0; i < 13; ++i)
            QCOMPARE(deck.mDeck[i].get(), before[i]);

        // The card already at the top index moves nothing else.
        const auto now = Order(deck);
        // Rank 13, suit 4 started at 51 and moved to 50, which is now the top index. Drawing it
        // shifts nothing and leaves 49 as the top.
        QCOMPARE(deck.DrawCard(13, 4), now[50]);
        QCOMPARE(Order(deck), now);

        // A dealt card is not found again.
        QVERIFY(!deck.DrawCard(1, 2));
        QCOMPARE(deck.mTopCardIndex, 49);
    }

    void drawNamedCardFromEightPacks()
    {
        DeckClass deck(8, 1);
        deck.Shuffle(31);
        std::vector<CardClass*> expected;
        // The list is collected from the top down, because drawing by rank and suit takes the
        // match nearest the top first.
        for (int i = deck.mTopCardIndex; i >= 0; --i)
            if (deck.mDeck[i]->mRank == 13 && deck.mDeck[i]->mSuit == 1)
                expected.push_back(deck.mDeck[i].get());
        QCOMPARE(int(expected.size()), 8);
        for (CardClass* king : expected)
            QCOMPARE(deck.DrawCard(13, 1), king);
        QVERIFY(!deck.DrawCard(13, 1));
    }

    void changeCardSizeReachesDealtCards()
    {
        DeckClass deck(1, 3);
        CardClass* dealt = deck.DrawCard();
        // Dealt cards still belong to mDeck, so a size change reaches them too: width 14 and the
        // size-1 picture.
        deck.ChangeCardSize(1);
        QCOMPARE(dealt->mWidth, 14);
        QCOMPARE(dealt->mPicture, ResourceItems::Picture("cardKS_60"));
        QCOMPARE(deck.mDeck[0]->mPicture, ResourceItems::Picture("cardAC_60"));
    }

    // With two packs, a card of the same rank and suit must not stand in for the
    // card given: that would drop one object and list the other twice.
    void putCardOnBottomMovesThatVeryCard()
    {
        DeckClass deck(2, 3);
        CardClass* firstAce = deck.mDeck[0].get();
        CardClass* secondAce = deck.mDeck[52].get();
        deck.DrawCard();
        // firstAce is already undealt at index 0. Putting it on the bottom leaves every card in
        // place and raises the top index from 102 to 103.
        deck.PutCardOnBottom(firstAce);
        QCOMPARE(deck.mDeck[0].get(), firstAce);
        QCOMPARE(deck.mDeck[52].get(), secondAce);
        QCOMPARE(int(deck.mDeck.size()), 104);
        const auto order = Order(deck);
        const std::set<const CardClass*> distinct(order.begin(), order.end());
        QCOMPARE(int(distinct.size()), 104);
        QCOMPARE(deck.mTopCardIndex, 103);

        // A card from higher up goes to the bottom, the others move up one.
        CardClass* tenth = deck.mDeck[10].get();
        // The card at index 10 goes to index 0, and the cards at 0 to 9 each move up one place.
        deck.PutCardOnBottom(tenth);
        QCOMPARE(deck.mDeck[0].get(), tenth);
        QCOMPARE(deck.mDeck[1].get(), firstAce);
        QCOMPARE(deck.mTopCardIndex, 104);

        CardClass stranger;
        // A card that is not in mDeck changes nothing.
        deck.PutCardOnBottom(&stranger);
        QCOMPARE(deck.mTopCardIndex, 104);
    }

    void putCardRandomIntoDeck()
    {
        DeckClass deck(1, 3);
        deck.Shuffle(9);
        for (int i = 0; i < 51; ++i)
            deck.DrawCard();
        QCOMPARE(deck.mTopCardIndex, 0);
        // One undealt card left: the only place below it is 0.
        CardClass* dealt = deck.mDeck[40].get();
        // The card is inserted at a random place below the top undealt card, and the top index
        // rises by one. With the top at 0, index 0 is the only choice.
        deck.PutCardRandomIntoDeck(dealt);
        QCOMPARE(deck.mDeck[0].get(), dealt);
        QCOMPARE(deck.mTopCardIndex, 1);

        CardClass* another = deck.mDeck[30].get();
        deck.PutCardRandomIntoDeck(another);
        QCOMPARE(deck.mTopCardIndex, 2);
        QVERIFY(deck.mDeck[0].get() == another);
        QCOMPARE(int(deck.mDeck.size()), 52);

        while (deck.DrawCard()) {
        }
        const auto before = Order(deck);
        // When every card is dealt (top index -1) there is no place below the top, so the order
        // stays as it was.
        deck.PutCardRandomIntoDeck(deck.mDeck[5].get());
        QCOMPARE(Order(deck), before);

        // A deck made empty and then filled has a generator all the same.
        DeckClass later;
        // This deck is default-constructed and then filled by Initialize without any Shuffle.
        // Random insertion must still work, leaving the card below index 50.
        later.Initialize(1, 3);
        later.DrawCard();
        CardClass* back = later.DrawCard();
        later.PutCardRandomIntoDeck(back);
        QCOMPARE(later.mTopCardIndex, 50);
        QVERIFY(later.mDeck[51].get() != back && later.mDeck[50].get() != back);
        QCOMPARE(int(later.mDeck.size()), 52);
    }

private:
    std::unique_ptr<CardPictures> mPictures;
};

// Registers DeckTest through the macro from TestRegistry.h. The .moc include that follows is
// needed because this Q_OBJECT class is declared in a .cpp file.
DECKHAVEN_TEST(DeckTest)
#include "DeckTest.moc"
