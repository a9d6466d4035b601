#include "CardPicturesTest.h"
#include "KlondikeFixture.h"
#include "TestRegistry.h"
#include "cards/CardClass.h"
#include "cards/CardCodes.h"
#include "cards/PlaceholderClass.h"
#include "cards/StackClass.h"

#include <QTest>

// The Klondike tables: their stacks with fixed ids (undo steps and saved games
// name stacks by id), the layout at any width and card size, and the deal.
class KlondikeDealTest : public CardPicturesTest
{
    Q_OBJECT

private slots:
    void stacksInCreationOrder_data()
    {
        QTest::addColumn<bool>("deal3");
        QTest::newRow("Klondike Deal 1") << false;
        QTest::newRow("Klondike Deal 3") << true;
    }

    // Each stack by its id: the field it is, the picture it shows empty, its
    // fan, auto-flip, full count and help text.
    void stacksInCreationOrder()
    {
        QFETCH(bool, deal3);
        KlondikeFixture::Options options;
        options.deal3 = deal3;
        KlondikeFixture f(options);
        const QString foundation = QStringLiteral("Foundation: Builds upward in suit.");
        const QString tableau = QStringLiteral("Tableau: Builds downward in alternating color.");
        const QString waste = QStringLiteral("Waste: Holds cards dealt from stock.");
        const QString stock = deal3 ? "Stock: Deals 3 cards to the waste pile. Redeals allowed."
                                    : "Stock: Deals 1 card to the waste pile. Redeals allowed.";
        // name, placeholder kind, up X, up Y, down Y, auto-flip, full count, help.
        struct Expected
        {
            QString name;
            int kind;
            double upX, upY, downY;
            bool autoFlip;
            int full;
            QString help;
        };
        QList<Expected> expected;
        for (int i = 1; i <= 4; ++i)
            expected.append({QStringLiteral("f%1").arg(i), 1, 0, 0, 0, false, 13, foundation});
        for (int i = 1; i <= 7; ++i)
            expected.append({QStringLiteral("t%1").arg(i), 13, 0, 0.26, 0.07, true, 0, tableau});
        expected.append({"stock", 17, 0, 0, 0, false, 0, stock});
        expected.append({"waste", 14, 0, 0, 0, false, 0, waste});
        if (deal3)
            expected.append({"fan", 18, 0.2, 0, 0, false, 0, waste});

        QCOMPARE(f.mTable->mStacks.size(), size_t(expected.size()));
        for (int id = 0; id < expected.size(); ++id) {
            const Expected& e = expected[id];
            const StackClass* stack = f.Stack(e.name);
            QCOMPARE(stack, f.mTable->mStacks[size_t(id)].get());
            QCOMPARE(stack->mStackID, id);
            QCOMPARE(stack->mPlaceholder, f.mTable->mPlaceholders[size_t(e.kind)].get());
            QCOMPARE(stack->mFaceUpDisplaceX, e.upX);
            QCOMPARE(stack->mFaceUpDisplaceY, e.upY);
            QCOMPARE(stack->mFaceDownDisplaceX, 0.0);
            QCOMPARE(stack->mFaceDownDisplaceY, e.downY);
            QCOMPARE(stack->mAutoFlip, e.autoFlip);
            QCOMPARE(stack->mFullNumCards, e.full);
            QCOMPARE(stack->mHelpText, e.help);
        }
    }

    void dealsColumnsAndStock_data() { stacksInCreationOrder_data(); }

    // Column k holds k cards with only its top card face up; the other 24
    // cards are the face-down stock, and the status line says so.
    void dealsColumnsAndStock()
    {
        QFETCH(bool, deal3);
        KlondikeFixture::Options options;
        options.deal3 = deal3;
        options.deal = 4711;
        KlondikeFixture f(options);
        for (int k = 1; k <= 7; ++k) {
            const QStringList cards = f.Cards(QStringLiteral("t%1").arg(k));
            QCOMPARE(cards.size(), k);
            for (int i = 0; i < k; ++i)
                QCOMPARE(cards[i].startsWith(QLatin1Char('~')), i < k - 1);
        }
        const QStringList stock = f.Cards(QStringLiteral("stock"));
        QCOMPARE(stock.size(), 24);
        for (const QString& card : stock)
            QVERIFY(card.startsWith(QLatin1Char('~')));
        QStringList empty = {"f1", "f2", "f3", "f4", "waste"};
        if (deal3)
            empty << "fan";
        for (const QString& name : empty)
            QVERIFY(f.Cards(name).isEmpty());
        QCOMPARE(f.Window().mStockText, QStringLiteral("24"));
        QVERIFY(f.mGame->mUndo.empty());
        QCOMPARE(f.Moves(), 0);
    }

    // Both games deal the same shuffled deck the same way.
    void sameDealInBothGames()
    {
        KlondikeFixture::Options options;
        options.deal = 99;
        QStringList one;
        QStringList three;
        for (QStringList* cards : {&one, &three}) {
            options.deal3 = cards == &three;
            KlondikeFixture f(options);
            for (const char* name : {"t1", "t2", "t3", "t4", "t5", "t6", "t7", "stock"})
                *cards << f.Cards(QLatin1String(name));
        }
        QCOMPARE(three, one);
    }

    void layout_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("cardWidth");
        QTest::addColumn<int>("waste3");
        // Test cards: 22x30 large, 18x24 medium, 14x20 small.
        QTest::newRow("400, large") << 400 << 3 << 123 << 38 << 22 << 222;
        QTest::newRow("400, medium") << 400 << 2 << 137 << 31 << 18 << 218;
        QTest::newRow("400, small") << 400 << 1 << 151 << 27 << 14 << 214;
        QTest::newRow("301, large") << 301 << 3 << 74 << 38 << 22 << 173;
        QTest::newRow("301, medium") << 301 << 2 << 88 << 31 << 18 << 169;
        QTest::newRow("301, small") << 301 << 1 << 102 << 27 << 14 << 165;
        // Narrower than seven columns and a margin: the first column stays 5
        // pixels in and the rest run past the right edge.
        QTest::newRow("narrow, large") << 150 << 3 << 5 << 38 << 22 << 104;
    }

    // The seven columns are centred side by side under the foundations, the
    // stock over the last column; the waste pile over the sixth (deal 1) or
    // half a card further left with the fan on it (deal 3). A new card size
    // places them again at once.
    void layout()
    {
        QFETCH(int, width);
        QFETCH(int, size);
        QFETCH(int, left);
        QFETCH(int, row);
        QFETCH(int, cardWidth);
        QFETCH(int, waste3);
        for (bool deal3 : {false, true}) {
            KlondikeFixture::Options options;
            options.deal3 = deal3;
            options.width = width;
            KlondikeFixture f(options);
            f.mTable->ChangeCardSize(size);
            QCOMPARE(f.mTable->GetCardWidth(), cardWidth);
            for (int i = 0; i < 4; ++i) {
                const StackClass* foundation = f.Stack(QStringLiteral("f%1").arg(i + 1));
                QCOMPARE(QPoint(foundation->mPosX, foundation->mPosY),
                         QPoint(left + i * cardWidth, 5));
            }
            for (int i = 0; i < 7; ++i) {
                const StackClass* column = f.Stack(QStringLiteral("t%1").arg(i + 1));
                QCOMPARE(QPoint(column->mPosX, column->mPosY), QPoint(left + i * cardWidth, row));
            }
            const StackClass* stock = f.Stack(QStringLiteral("stock"));
            QCOMPARE(QPoint(stock->mPosX, stock->mPosY), QPoint(left + 6 * cardWidth, 5));
            const StackClass* waste = f.Stack(QStringLiteral("waste"));
            const int wasteX = deal3 ? waste3 : left + 5 * cardWidth;
            QCOMPARE(QPoint(waste->mPosX, waste->mPosY), QPoint(wasteX, 5));
            if (deal3) {
                const StackClass* fan = f.Stack(QStringLiteral("fan"));
                QCOMPARE(QPoint(fan->mPosX, fan->mPosY), QPoint(wasteX, 5));
            }
            // The dealt cards follow their stacks.
            const CardClass* first = f.Stack(QStringLiteral("t7"))->mBottomCard;
            QCOMPARE(QPoint(first->mPosX, first->mPosY), QPoint(left + 6 * cardWidth, row));
        }
    }
};

DECKHAVEN_TEST(KlondikeDealTest)
#include "KlondikeDealTest.moc"
