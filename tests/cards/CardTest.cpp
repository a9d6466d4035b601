/*
 * Qt tests for cards, card backs and decks: the values a new card starts with, its hit test, the
 * rank and suit comparisons run from a data table, how a picture and its offsets are chosen per
 * size, what happens when pictures are missing, and how a card back picks its colour. One
 * CardPictures object lives from initTestCase to cleanupTestCase for the whole run. The
 * missing-picture test swaps in a quit handler and a ScriptedDialogs to record what the program
 * would have done, and restores the handler afterwards.
 */
#include "CardFixtures.h"
#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "cards/CardClass.h"
#include "cards/CardbackClass.h"
#include "cards/DeckClass.h"
#include "platform/ResourceItems.h"

#include <QFile>
#include <QTest>

namespace {

// Size 3 is the default; in these tests it gives a card of 22 by 30.
std::unique_ptr<CardClass> MakeCard(int rank, int suit, int size = 3)
{
    auto card = std::make_unique<CardClass>();
    card->Constructor(rank, suit, size);
    return card;
}

using Comparison = bool (CardClass::*)(const CardClass*) const;

// Any name not matched above, "ByFours" included, falls through to IsByFoursHigherThan, so a
// misspelt op in the table would quietly test that comparison.
Comparison ComparisonNamed(const QString& name)
{
    if (name == "SameColor")
        return &CardClass::IsSameColorAs;
    if (name == "KingHigher")
        return &CardClass::IsKingHigherThan;
    if (name == "SameSuit")
        return &CardClass::IsSameSuitAs;
    if (name == "AceHigher")
        return &CardClass::IsAceHigherThan;
    if (name == "Consecutive")
        return &CardClass::IsConsecutiveHigherThan;
    if (name == "ByTwos")
        return &CardClass::IsByTwosHigherThan;
    if (name == "SameRank")
        return &CardClass::IsSameRankAs;
    if (name == "ByThrees")
        return &CardClass::IsByThreesHigherThan;
    return &CardClass::IsByFoursHigherThan;
}

} // namespace

class CardTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { mPictures = std::make_unique<CardPictures>(); }
    void cleanupTestCase() { mPictures.reset(); }

    void newCardIsFaceUpAtOriginInNoStack()
    {
        auto card = MakeCard(10, 3);
        QCOMPARE(card->mRank, 10);
        QCOMPARE(card->mSuit, 3);
        QCOMPARE(card->mFace, 1);
        QCOMPARE(card->mPosX, 0);
        QCOMPARE(card->mPosY, 0);
        QCOMPARE(card->mStackID, 0);
        QCOMPARE(card->mStackOrder, 0);
        QVERIFY(!card->GetStack());
        QVERIFY(!card->mNextCard);
        QCOMPARE(card->mWidth, 22);
        QCOMPARE(card->mHeight, 30);
    }

    // At (100, 50) with width 22 and height 30, both edges count: x runs from 100 to 122 and y
    // from 50 to 80, so 123 and 81 are already outside.
    void pointTestIncludesEveryEdge()
    {
        auto card = MakeCard(1, 1);
        card->mPosX = 100;
        card->mPosY = 50;
        QVERIFY(card->IsPointInside(100, 50));
        QVERIFY(card->IsPointInside(122, 80));
        QVERIFY(!card->IsPointInside(123, 80));
        QVERIFY(!card->IsPointInside(122, 81));
        QVERIFY(!card->IsPointInside(99, 50));
    }

    // Suits are coded 1 clubs, 2 diamonds, 3 hearts, 4 spades, as the row names show; the "higher"
    // comparisons wrap around, so with Consecutive an ace sits on a king, and with ByTwos a 2 sits
    // on a king.
    void comparisons_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("rank");
        QTest::addColumn<int>("suit");
        QTest::addColumn<int>("otherRank");
        QTest::addColumn<int>("otherSuit");
        QTest::addColumn<bool>("expected");
        auto row = [](const char* name, const char* op, int r, int s, int orr, int os, bool e) {
            QTest::newRow(name) << QString(op) << r << s << orr << os << e;
        };
        row("king-high 2 over ace", "KingHigher", 2, 1, 1, 4, true);
        row("king-high king over queen", "KingHigher", 13, 1, 12, 1, true);
        row("king-high ace over king", "KingHigher", 1, 1, 13, 1, false);
        row("king-high queen over king", "KingHigher", 12, 1, 13, 1, false);
        row("king-high same rank", "KingHigher", 5, 1, 5, 2, false);
        row("ace-high ace over king", "AceHigher", 1, 1, 13, 1, true);
        row("ace-high king over queen", "AceHigher", 13, 1, 12, 1, true);
        row("ace-high 2 over ace", "AceHigher", 2, 1, 1, 1, false);
        row("ace-high ace over ace", "AceHigher", 1, 1, 1, 1, false);
        row("consecutive ace over king", "Consecutive", 1, 1, 13, 1, true);
        row("consecutive 2 over ace", "Consecutive", 2, 1, 1, 1, true);
        row("consecutive king over ace", "Consecutive", 13, 1, 1, 1, false);
        row("by twos ace over queen", "ByTwos", 1, 1, 12, 1, true);
        row("by twos 2 over king", "ByTwos", 2, 1, 13, 1, true);
        row("by twos king over jack", "ByTwos", 13, 1, 11, 1, true);
        row("by twos ace over king", "ByTwos", 1, 1, 13, 1, false);
        row("by threes 3 over king", "ByThrees", 3, 1, 13, 1, true);
        row("by threes ace over jack", "ByThrees", 1, 1, 11, 1, true);
        row("by threes king over 10", "ByThrees", 13, 1, 10, 1, true);
        row("by threes 4 over king", "ByThrees", 4, 1, 13, 1, false);
        row("by fours ace over 10", "ByFours", 1, 1, 10, 1, true);
        row("by fours 4 over king", "ByFours", 4, 1, 13, 1, true);
        row("by fours 5 over ace", "ByFours", 5, 1, 1, 1, true);
        row("by fours 5 over king", "ByFours", 5, 1, 13, 1, false);
        row("colour hearts diamonds", "SameColor", 3, 3, 9, 2, true);
        row("colour clubs spades", "SameColor", 3, 1, 9, 4, true);
        row("colour hearts spades", "SameColor", 3, 3, 9, 4, false);
        row("colour spades diamonds", "SameColor", 3, 4, 9, 2, false);
        row("suit equal", "SameSuit", 3, 2, 9, 2, true);
        row("suit differs", "SameSuit", 3, 2, 3, 3, false);
        row("rank equal", "SameRank", 7, 2, 7, 4, true);
        row("rank differs", "SameRank", 7, 2, 8, 2, false);
    }

    void comparisons()
    {
        QFETCH(QString, op);
        QFETCH(int, rank);
        QFETCH(int, suit);
        QFETCH(int, otherRank);
        QFETCH(int, otherSuit);
        QFETCH(bool, expected);
        auto card = MakeCard(rank, suit);
        auto other = MakeCard(otherRank, otherSuit);
        const Comparison compare = ComparisonNamed(op);
        // Calls the chosen member through its pointer on the first card, with the second card as
        // the argument.
        QCOMPARE(((*card).*compare)(other.get()), expected);
        // Every comparison must return false for a null card, whatever the ranks and suits.
        QCOMPARE(((*card).*compare)(nullptr), false);
    }

    void setPictureChoosesFaceAndOffsets_data()
    {
        QTest::addColumn<int>("rank");
        QTest::addColumn<int>("suit");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("curve");
        QTest::addColumn<int>("shadow");
        // Size 3 uses the picture name with no suffix, size 2 the "_80" name and size 1 the "_60"
        // name; corner curve and shadow are 10/5, 8/4 and 5/3.
        QTest::newRow("ace of clubs, large") << 1 << 1 << 3 << "cardAC" << 10 << 5;
        QTest::newRow("ten of hearts, medium") << 10 << 3 << 2 << "card10H_80" << 8 << 4;
        QTest::newRow("king of spades, small") << 13 << 4 << 1 << "cardKS_60" << 5 << 3;
        QTest::newRow("queen of diamonds, small") << 12 << 2 << 1 << "cardQD_60" << 5 << 3;
    }

    void setPictureChoosesFaceAndOffsets()
    {
        QFETCH(int, rank);
        QFETCH(int, suit);
        QFETCH(int, size);
        QFETCH(QString, item);
        QFETCH(int, curve);
        QFETCH(int, shadow);
        // The card starts at a different size from the target (1 when the target is 3, otherwise
        // 3), so the checks below only pass if SetPicture really changes the size.
        auto card = MakeCard(5, 1, size == 3 ? 1 : 3);
        card->SetPicture(rank, suit, size);
        const QImage* expected = ResourceItems::Picture(item);
        QVERIFY(expected);
        QCOMPARE(card->mPicture, expected);
        QCOMPARE(card->mWidth, CardPictures::Width(size));
        QCOMPARE(card->mHeight, CardPictures::Height(size));
        QCOMPARE(card->mOffsetCornerCurve, curve);
        QCOMPARE(card->mOffsetShadow, shadow);
    }

    // Sizes 0 and 4 are both outside 1..3 and leave everything from size 2 in place: the picture,
    // width 18 and curve 8.
    void setPictureOutOfRangeKeepsWhatItCan()
    {
        auto card = MakeCard(5, 1, 2);
        const QImage* before = card->mPicture;
        for (int size : {0, 4}) {
            card->SetPicture(5, 1, size);
            QCOMPARE(card->mPicture, before);
            QCOMPARE(card->mOffsetCornerCurve, 8);
            QCOMPARE(card->mWidth, 18);
        }
        // A valid size with a rank out of range changes only the offsets.
        card->SetPicture(14, 1, 3);
        QCOMPARE(card->mPicture, before);
        QCOMPARE(card->mWidth, 18);
        QCOMPARE(card->mOffsetCornerCurve, 10);
        QCOMPARE(card->mOffsetShadow, 5);
    }

    // With the medium ace of clubs file deleted, SetPicture(1, 1, 2) keeps the large picture and
    // width 22 but still takes the medium offsets 8 and 4.
    void missingFaceAtNewSizeKeepsOldPicture()
    {
        CardPictures pictures;
        QVERIFY(QFile::remove(pictures.Path() + "/card_AC_80.png"));
        auto card = MakeCard(1, 1, 3);
        const QImage* large = card->mPicture;
        card->SetPicture(1, 1, 2);
        QCOMPARE(card->mPicture, large);
        QCOMPARE(card->mWidth, 22);
        QCOMPARE(card->mOffsetCornerCurve, 8);
        QCOMPARE(card->mOffsetShadow, 4);
        // The card is destroyed explicitly while the local CardPictures still exists.
        card.reset();
    }

    // Without faces a deck of eight packs would ask 416 times; the user is told
    // once, and the program quits with a failure code.
    void missingFacesReportedOnceAndQuitWithFailure()
    {
        QList<int> quits;
        // The handler records each exit code instead of quitting, so the test can go on after the
        // error.
        CardClass::SetQuitHandler([&](int code) { quits.append(code); });
        {
            CardPictures noFaces(false);
            ScriptedDialogs dialogs;
            // Eight packs of 52 give 416 cards, each of which fails to find a face.
            DeckClass deck(8, 3);
            QCOMPARE(int(deck.mDeck.size()), 416);
            // A second deck at another size must not raise a second dialog: the report happens
            // once in all.
            DeckClass again(1, 2);
            QCOMPARE(dialogs.mShown.size(), 1);
            QCOMPARE(dialogs.mShown[0].mMessage,
                     QStringLiteral("Error creating card image. The application will quit."));
            QCOMPARE(quits, QList<int>{1});
            // The cards are still built and usable; they have no picture.
            QVERIFY(!deck.mDeck[0]->mPicture);
            QCOMPARE(deck.mDeck[0]->mStackID, 0);
        }
        // Reset after the block closes, so the fixtures are destroyed first and later tests are
        // not left with this recording handler.
        CardClass::SetQuitHandler({});
    }

    void cardBackChoosesColourAndSize_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("item");
        // Codes 0 to 3 are red, black, green and blue; sizes 1, 2 and 3 map to the "_60", "_80"
        // and "_110" names.
        QTest::newRow("red large") << 0 << 3 << "cardBack_red_110";
        QTest::newRow("black small") << 1 << 1 << "cardBack_black_60";
        QTest::newRow("green medium") << 2 << 2 << "cardBack_green_80";
        QTest::newRow("blue small") << 3 << 1 << "cardBack_blue_60";
        // A damaged preference must not leave face-down cards invisible.
        QTest::newRow("code 5 gives red") << 5 << 2 << "cardBack_red_80";
        QTest::newRow("code -1 gives red") << -1 << 3 << "cardBack_red_110";
    }

    void cardBackChoosesColourAndSize()
    {
        QFETCH(int, code);
        QFETCH(int, size);
        QFETCH(QString, item);
        CardbackClass back(code, size);
        QVERIFY(back.mPicture);
        QCOMPARE(back.mPicture, ResourceItems::Picture(item));
        // mCardback keeps the code as given, even one outside 0..3.
        QCOMPARE(back.mCardback, code);
    }

    void cardBackChangesOnlyOnDifference()
    {
        // Size 0 loads no picture; ChangeSize(2) then loads red, which is what code 0 gives.
        CardbackClass back(0, 0);
        QVERIFY(!back.mPicture);
        back.ChangeSize(2);
        QCOMPARE(back.mPicture, ResourceItems::Picture("cardBack_red_80"));
        back.ChangeCardback(3);
        QCOMPARE(back.mPicture, ResourceItems::Picture("cardBack_blue_80"));
        // Equal values do not reload: a picture put in by hand stays.
        const QImage* marker = ResourceItems::Picture("cardAC");
        // A picture set by hand acts as a marker: if ChangeSize or ChangeCardback reloaded
        // anything, it would be replaced.
        back.mPicture = marker;
        back.ChangeSize(2);
        back.ChangeCardback(3);
        QCOMPARE(back.mPicture, marker);
        // A size out of range keeps the picture.
        back.ChangeSize(7);
        QCOMPARE(back.mPicture, marker);
    }

    // A code outside 0..3 can only come from a damaged preference: the back on
    // show stays, also when the size changes afterwards.
    void cardBackKeepsItsColourForAnUnknownCode()
    {
        CardbackClass back(2, 2);
        QCOMPARE(back.mPicture, ResourceItems::Picture("cardBack_green_80"));
        // Code 9 is stored, but the green back stays on show.
        back.ChangeCardback(9);
        QCOMPARE(back.mCardback, 9);
        QCOMPARE(back.mPicture, ResourceItems::Picture("cardBack_green_80"));
        // A size change afterwards reloads green at the new size rather than falling back to red.
        back.ChangeSize(1);
        QCOMPARE(back.mPicture, ResourceItems::Picture("cardBack_green_60"));
        back.ChangeCardback(1);
        QCOMPARE(back.mPicture, ResourceItems::Picture("cardBack_black_60"));
    }

private:
    // Created once in initTestCase and released in cleanupTestCase, so every test function in the
    // class shares it.
    std::unique_ptr<CardPictures> mPictures;
};

DECKHAVEN_TEST(CardTest)
#include "CardTest.moc"
