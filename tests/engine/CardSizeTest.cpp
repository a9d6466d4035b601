#include "CardPicturesTest.h"
#include "EngineFixture.h"
#include "TestRegistry.h"
#include "cards/CardClass.h"
#include "cards/CardbackClass.h"
#include "cards/DeckClass.h"
#include "cards/PlaceholderClass.h"
#include "cards/StackClass.h"
#include "cards/StackFullMarkerClass.h"
#include "engine/GameDetailsClass.h"
#include "engine/TableClass.h"
#include "store/PrefsDatabaseClass.h"

#include <QTest>

namespace {

// The View menu's three marks, small to large: "x.." for small.
QString Marks(const FakeShell& shell)
{
    QString marks;
    for (const char* item : {"ViewSmallCards", "ViewMediumCards", "ViewLargeCards"}) {
        const std::optional<bool> checked =
            shell.Checked(QStringLiteral("ViewMenu"), QLatin1String(item));
        marks += !checked ? QLatin1Char('?') : *checked ? QLatin1Char('x') : QLatin1Char('.');
    }
    return marks;
}

} // namespace

// The card size of the table: per game a default and a stored choice, the
// View menu marks, and the switch of everything on the table to a new size.
class CardSizeTest : public CardPicturesTest
{
    Q_OBJECT

private slots:
    void sizeForTheGame_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("marks");
        QTest::newRow("Klondike Deal 1") << "Klondike Deal 1" << 3 << "..x";
        QTest::newRow("Klondike Deal 3") << "Klondike Deal 3" << 3 << "..x";
        QTest::newRow("Free Cell") << "Free Cell" << 2 << ".x.";
        QTest::newRow("Spider") << "Spider" << 1 << "x..";
        QTest::newRow("Spider One Suit") << "Spider One Suit" << 1 << "x..";
        QTest::newRow("Spider Two Suits") << "Spider Two Suits" << 1 << "x..";
    }

    // A game opens at its default size until a size is stored for its name;
    // only the code and the marks change, no picture.
    void sizeForTheGame()
    {
        QFETCH(QString, name);
        QFETCH(int, size);
        QFETCH(QString, marks);
        EngineFixture f;
        GameDetailsClass details;
        details.SetGameDetails(name);
        f.mTable->SetCardSizeForGame(details);
        QCOMPARE(f.mTable->mCardSize, size);
        QCOMPARE(Marks(f.mShell), marks);
        QCOMPARE(f.mTable->mDeck->mDeck.front()->mWidth, CardPictures::Width(3));
        QCOMPARE(f.mTable->mCardback->mSize, 3);

        const int stored = size % 3 + 1;
        gPrefsDatabase->SetCardSize(name, stored);
        f.mTable->SetCardSizeForGame(details);
        QCOMPARE(f.mTable->mCardSize, stored);
    }

    // The player's choice: every card, back, placeholder and marker at the new
    // size, the stacks placed for it, only its mark checked, and the size
    // stored for this game alone.
    void changeCardSize()
    {
        EngineFixture f;
        TwoStackGame& game = *f.mGame;
        f.mTable->ChangeCardSize(1);
        QCOMPARE(f.mTable->mCardSize, 1);
        QCOMPARE(Marks(f.mShell), QStringLiteral("x.."));
        for (const auto& card : f.mTable->mDeck->mDeck) {
            QCOMPARE(card->mWidth, CardPictures::Width(1));
            QCOMPARE(card->mHeight, CardPictures::Height(1));
        }
        QCOMPARE(f.mTable->mCardback->mSize, 1);
        QCOMPARE(f.mTable->mStackFullMarker->mSize, 1);
        QCOMPARE(f.mTable->mPlaceholders[0]->mWidth, CardPictures::Width(1));
        QCOMPARE(f.mTable->GetCardWidth(), CardPictures::Width(1));
        QCOMPARE(game.mRight->mPosX, 10 + CardPictures::Width(1) * 3 / 2);
        // The fans are laid out again from the small cards: 0.07 of 20 pixels.
        QCOMPARE(game.mLeft->mBottomCard->mNextCard->mPosY, 11);
        QCOMPARE(gPrefsDatabase->GetCardSize(QStringLiteral("Free Cell")), 1);
        QCOMPARE(gPrefsDatabase->GetCardSize(QStringLiteral("Spider")), 0);
        // Redrawn: the right column's top card now shows where the gap
        // between the large columns was.
        const CardClass* top = game.mRight->mTopCard;
        QCOMPARE(Pixel(*f.mTable, top->mPosX + 5, top->mPosY + 5),
                 CardPictures::FaceColour(top->mRank, top->mSuit));
    }

    void growAndShrink_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("grow");
        QTest::addColumn<int>("to");
        QTest::newRow("grow small") << 1 << true << 2;
        QTest::newRow("grow medium") << 2 << true << 3;
        QTest::newRow("grow large") << 3 << true << 3;
        QTest::newRow("shrink large") << 3 << false << 2;
        QTest::newRow("shrink medium") << 2 << false << 1;
        QTest::newRow("shrink small") << 1 << false << 1;
    }

    // One step at most; at either end nothing changes and nothing is stored.
    void growAndShrink()
    {
        QFETCH(int, from);
        QFETCH(bool, grow);
        QFETCH(int, to);
        EngineFixture f({QStringLiteral("Spider"), from});
        if (grow)
            f.mTable->CardSizeGrow();
        else
            f.mTable->CardSizeShrink();
        QCOMPARE(f.mTable->mCardSize, to);
        QCOMPARE(f.mTable->mDeck->mDeck.front()->mWidth, CardPictures::Width(to));
        QCOMPARE(gPrefsDatabase->GetCardSize(QStringLiteral("Spider")), to == from ? 0 : to);
        QString marks = QStringLiteral("...");
        marks[to - 1] = QLatin1Char('x');
        QCOMPARE(Marks(f.mShell), to == from ? QStringLiteral("???") : marks);
    }

    // Without a game there is nothing to place or to store the size for.
    void changeWithoutAGame()
    {
        EngineFixture f;
        f.mTable->mCurrentGame.reset();
        f.mTable->ChangeCardSize(2);
        QCOMPARE(Marks(f.mShell), QStringLiteral(".x."));
        QCOMPARE(f.mTable->mDeck->mDeck.front()->mWidth, CardPictures::Width(2));
        QCOMPARE(gPrefsDatabase->GetCardSize(QStringLiteral("Free Cell")), 0);
    }
};

DECKHAVEN_TEST(CardSizeTest)
#include "CardSizeTest.moc"
