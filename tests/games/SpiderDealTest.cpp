#include "CardPicturesTest.h"
#include "GameFixture.h"
#include "TestRegistry.h"
#include "cards/CardClass.h"
#include "cards/CardCodes.h"
#include "cards/DeckClass.h"
#include "cards/StackClass.h"
#include "engine/GameClass.h"
#include "games/SpiderClass.h"
#include "games/SpiderOneSuitClass.h"
#include "games/SpiderTwoSuitsClass.h"
#include "store/GlobalPrefsClass.h"

#include <QTest>

Q_DECLARE_METATYPE(GameType)

namespace {

GameFixture::Options Spider(GameType type)
{
    GameFixture::Options options;
    options.type = type;
    return options;
}

// The game's stack fields in the order the saved formats number them.
template <typename Game> QList<StackClass*> CommonFields(const Game* g)
{
    return {g->tableau1, g->tableau2, g->tableau3, g->tableau4,  g->tableau5, g->tableau6,
            g->tableau7, g->tableau8, g->tableau9, g->tableau10, g->stock,    g->wastepile};
}

QList<StackClass*> Fields(const GameClass* game)
{
    if (const auto* one = dynamic_cast<const SpiderOneSuitClass*>(game))
        return CommonFields(one) << one->invisibleHolder;
    if (const auto* two = dynamic_cast<const SpiderTwoSuitsClass*>(game))
        return CommonFields(two) << two->invisibleHolder;
    return CommonFields(dynamic_cast<const SpiderClass*>(game));
}

void AddVariants()
{
    QTest::addColumn<GameType>("type");
    QTest::newRow("Spider") << GameType::Spider;
    QTest::newRow("Spider One Suit") << GameType::SpiderOneSuit;
    QTest::newRow("Spider Two Suits") << GameType::SpiderTwoSuits;
}

// The suits in play in each variant.
QList<int> SuitsInPlay(GameType type)
{
    switch (type) {
    case GameType::SpiderOneSuit:
        return {Suit::Spades};
    case GameType::SpiderTwoSuits:
        return {Suit::Hearts, Suit::Spades};
    default:
        return {Suit::Clubs, Suit::Diamonds, Suit::Hearts, Suit::Spades};
    }
}

} // namespace

// The three Spider tables: their stacks with fixed ids (undo steps and saved
// games name stacks by id), the layout, the shoe with the suits set aside,
// the deal and the score it starts from.
class SpiderDealTest : public CardPicturesTest
{
    Q_OBJECT

private slots:
    void stacksInCreationOrder_data() { AddVariants(); }

    // Columns 0-9, the stock 10, the waste pile 11 and, where suits are set
    // aside, the holder 12, each with the picture it shows empty, its fan,
    // auto-flip and help text; building the stacks again (as a restore does)
    // gives the same ids.
    void stacksInCreationOrder()
    {
        QFETCH(GameType, type);
        GameFixture f(Spider(type));
        const bool holder = type != GameType::Spider;
        const QString tableau = type == GameType::SpiderOneSuit
                                    ? "Tableau: Builds downward."
                                    : "Tableau: Builds downward regardless of suit or color.";
        const QString waste = type == GameType::Spider
                                  ? "Waste: Holds discarded in-suit sequences from Kings down to "
                                    "Aces."
                                  : "Waste: Holds discarded sequences from Kings down to Aces.";
        struct Expected
        {
            int kind;
            double upY, downY;
            bool autoFlip;
            QString help;
        };
        QList<Expected> expected;
        for (int i = 0; i < 10; ++i)
            expected.append({0, 0.26, 0.07, true, tableau});
        expected.append(
            {18, 0, 0, false, "Stock: Deals 1 card to the end of each tableau column."});
        expected.append({14, 0, 0, false, waste});
        if (holder)
            expected.append({18, 0, 0, false, QString()});

        for (int pass = 1; pass <= 2; ++pass) {
            const QList<StackClass*> fields = Fields(f.mGame);
            QCOMPARE(fields.size(), expected.size());
            QCOMPARE(f.mTable->mStacks.size(), size_t(expected.size()));
            for (int id = 0; id < expected.size(); ++id) {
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
                QCOMPARE(stack->mFullNumCards, 0);
                QCOMPARE(stack->mHelpText, e.help);
            }
            f.mGame->Initialize();
        }
    }

    void deal_data() { AddVariants(); }

    // The cards in play keep the order the shuffle gave them, as if the
    // suits set aside had never been in the shoe: from the top, 6, 6, 6, 6
    // and then 5 cards to each column, only each column's last card face up,
    // and the 50 left face down on the stock, the first taken at the
    // bottom. The holder takes the other suits face down, each rank once
    // per pack in a row, clubs first.
    void deal()
    {
        QFETCH(GameType, type);
        GameFixture::Options options = Spider(type);
        options.deal = 31337;
        options.dealt = false;
        GameFixture f(options);
        const QList<int> inPlay = SuitsInPlay(type);
        QList<const CardClass*> shoe;
        for (const auto& card : f.mTable->mDeck->mDeck) {
            if (inPlay.contains(card->mSuit))
                shoe.prepend(card.get());
        }
        QCOMPARE(shoe.size(), 104);

        f.mGame->InitialDeal();

        qsizetype next = 0;
        for (int column = 1; column <= 10; ++column) {
            const QString name = QStringLiteral("t%1").arg(column);
            const StackClass* stack = f.Stack(name);
            QCOMPARE(stack->GetNumCards(Face::Any), column <= 4 ? 6 : 5);
            QCOMPARE(stack->GetNumCards(Face::Up), 1);
            QCOMPARE(stack->mTopCard->mFace, int(Face::Up));
            for (const CardClass* card = stack->mBottomCard; card; card = card->mNextCard)
                QCOMPARE(card, shoe[next++]);
        }
        const StackClass* stock = f.Stack(QStringLiteral("stock"));
        QCOMPARE(stock->GetNumCards(Face::Down), 50);
        for (const CardClass* card = stock->mBottomCard; card; card = card->mNextCard)
            QCOMPARE(card, shoe[next++]);
        QCOMPARE(f.mTable->mDeck->mTopCardIndex, -1);
        QVERIFY(f.Stack(QStringLiteral("waste"))->IsEmpty());
        QCOMPARE(f.Window().mStockText, QStringLiteral("50"));
        QVERIFY(f.mGame->mUndo.empty());
        QCOMPARE(f.Moves(), 0);

        if (type == GameType::Spider)
            return;
        const int packs = GameTypes::Info(type).packs;
        QStringList expected;
        for (int suit = Suit::Clubs; suit <= Suit::Hearts; ++suit) {
            if (inPlay.contains(suit))
                continue;
            for (int rank = Rank::Ace; rank <= Rank::King; ++rank) {
                for (int pack = 0; pack < packs; ++pack)
                    expected << "~" + CardCode(rank, suit);
            }
        }
        QCOMPARE(f.Cards(QStringLiteral("holder")), expected);
        QCOMPARE(expected.size(), type == GameType::SpiderOneSuit ? 312 : 104);
    }

    void startingScore_data()
    {
        QTest::addColumn<GameType>("type");
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("cumulative");
        QTest::addColumn<int>("score");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Spider, 500") << GameType::Spider << 500 << true << 396 << "396";
        QTest::newRow("One Suit, 500") << GameType::SpiderOneSuit << 500 << true << 396 << "396";
        QTest::newRow("Two Suits, 500") << GameType::SpiderTwoSuits << 500 << true << 396 << "396";
        QTest::newRow("One Suit, 500, this game's change")
            << GameType::SpiderOneSuit << 500 << false << 396 << "-104";
        QTest::newRow("Two Suits, 0") << GameType::SpiderTwoSuits << 0 << true << -104 << "-104";
    }

    // Whatever the number of packs in the shoe, a new game starts 104 below
    // the stored score, and the status line shows it.
    void startingScore()
    {
        QFETCH(GameType, type);
        QFETCH(int, stored);
        QFETCH(bool, cumulative);
        QFETCH(int, score);
        QFETCH(QString, shown);
        GameFixture::Options options = Spider(type);
        options.storedScore = stored;
        options.dealt = false;
        GameFixture f(options);
        gPrefs->SetShowScoreCumulative(cumulative);
        f.mGame->InitialDeal();
        gPrefs->SetShowScoreCumulative(true);
        QCOMPARE(f.Score(), score);
        QCOMPARE(f.Window().mScoreText, shown);
    }

    void layout_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("stockX");
        QTest::addColumn<int>("wasteY");
        // Test cards: 22x30 large, 18x24 medium, 14x20 small. Eleven and a
        // half cards and 100 pixels.
        QTest::newRow("large") << 353 << 3 << 50 << 281 << 50;
        QTest::newRow("medium") << 307 << 2 << 50 << 239 << 41;
        QTest::newRow("small") << 261 << 1 << 50 << 197 << 35;
        QTest::newRow("odd margin, large") << 354 << 3 << 51 << 282 << 50;
        // Too narrow for the margins: the first column 5 pixels in, the
        // rest running past the right edge.
        QTest::newRow("narrow, large") << 200 << 3 << 5 << 236 << 50;
    }

    // The ten columns side by side, then half a card of space and the stock
    // with the waste pile half a card below it; the holder far outside the
    // table. A new card size places them again at once.
    void layout()
    {
        QFETCH(int, width);
        QFETCH(int, size);
        QFETCH(int, left);
        QFETCH(int, stockX);
        QFETCH(int, wasteY);
        for (GameType type : {GameType::Spider, GameType::SpiderOneSuit}) {
            GameFixture::Options options = Spider(type);
            options.width = width;
            GameFixture f(options);
            f.mTable->ChangeCardSize(size);
            const int w = f.mTable->GetCardWidth();
            QCOMPARE(w, CardPictures::Width(size));
            for (int k = 1; k <= 10; ++k) {
                const StackClass* column = f.Stack(QStringLiteral("t%1").arg(k));
                QCOMPARE(QPoint(column->mPosX, column->mPosY), QPoint(left + (k - 1) * w, 5));
            }
            const StackClass* stock = f.Stack(QStringLiteral("stock"));
            QCOMPARE(QPoint(stock->mPosX, stock->mPosY), QPoint(stockX, 5));
            const StackClass* waste = f.Stack(QStringLiteral("waste"));
            QCOMPARE(QPoint(waste->mPosX, waste->mPosY), QPoint(stockX, wasteY));
            if (type == GameType::SpiderOneSuit) {
                const StackClass* holder = f.Stack(QStringLiteral("holder"));
                QCOMPARE(QPoint(holder->mPosX, holder->mPosY), QPoint(-10000, -10000));
            }
            // The dealt cards follow their stacks.
            const CardClass* first = f.Stack(QStringLiteral("t10"))->mBottomCard;
            QCOMPARE(QPoint(first->mPosX, first->mPosY), QPoint(left + 9 * w, 5));
        }
    }
};

DECKHAVEN_TEST(SpiderDealTest)
#include "SpiderDealTest.moc"
