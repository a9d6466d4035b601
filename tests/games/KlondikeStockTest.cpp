#include "CardPicturesTest.h"
#include "KlondikeFixture.h"
#include "TestRegistry.h"
#include "cards/CardClass.h"
#include "cards/StackClass.h"
#include "engine/GameClass.h"
#include "engine/TableClass.h"

#include <QTest>

namespace {

// c1 (the next card to turn) to c7; c3 is an Ace, so it can be played away.
const QStringList kSeven = {"5C", "9D", "AH", "JS", "2D", "QC", "4H"};

QStringList Seven(std::initializer_list<int> numbers)
{
    QStringList cards;
    for (int n : numbers)
        cards << kSeven[n - 1];
    return cards;
}

// The stock, top first, as Arrange wants it: bottom first, face down.
QString StockOfSeven()
{
    QString stock = QStringLiteral("stock:");
    for (int n = 7; n >= 1; --n)
        stock += QStringLiteral(" ~") + kSeven[n - 1];
    return stock;
}

} // namespace

// Turning the stock onto the waste pile (one card) or the fan (three), and
// redealing the waste pile when the stock is empty.
class KlondikeStockTest : public CardPicturesTest
{
    Q_OBJECT

private slots:
    // Deal 1: each press turns the next card face up onto the waste pile, one
    // move and one undo step each; with the stock empty the next press turns
    // the waste pile back into the stock as it was, counting no move. The
    // status line follows the stock.
    void deal1TurnsOneAndRedeals()
    {
        KlondikeFixture f;
        const QStringList stock = f.TopFirst(QStringLiteral("stock"));
        const int score = f.Score();
        for (int n = 1; n <= 24; ++n) {
            f.ClickStack(QStringLiteral("stock"));
            QCOMPARE(f.Cards(QStringLiteral("waste")).last(), stock[n - 1]);
            QCOMPARE(f.Cards(QStringLiteral("waste")).size(), n);
            QCOMPARE(f.Moves(), n);
            QCOMPARE(f.UndoSteps(), size_t(n));
            QCOMPARE(f.Window().mStockText, QString::number(24 - n));
        }
        f.ClickStack(QStringLiteral("stock"));
        QCOMPARE(f.TopFirst(QStringLiteral("stock")), stock);
        for (const QString& card : f.Cards(QStringLiteral("stock")))
            QVERIFY(card.startsWith(QLatin1Char('~')));
        QVERIFY(f.Cards(QStringLiteral("waste")).isEmpty());
        QCOMPARE(f.Moves(), 24);
        QCOMPARE(f.UndoSteps(), size_t(25));
        QCOMPARE(f.Score(), score);
        QCOMPARE(f.Window().mStockText, QStringLiteral("24"));

        // The next pass turns the same cards again, and one undo takes the
        // redeal back.
        f.ClickStack(QStringLiteral("stock"));
        QCOMPARE(f.Cards(QStringLiteral("waste")), QStringList{stock.first()});
        f.mTable->GameUndo();
        f.mTable->GameUndo();
        QVERIFY(f.Cards(QStringLiteral("stock")).isEmpty());
        QCOMPARE(f.TopFirst(QStringLiteral("waste")).size(), 24);
        QCOMPARE(f.Window().mStockText, QStringLiteral("0"));
    }

    // Deal 3, a stock of seven: each row is one press (or the play of c3) and
    // what it leaves: the stock top first, the waste pile and the fan bottom
    // first. One undo after the third press puts the fan back exactly.
    void deal3WorkedExample()
    {
        KlondikeFixture::Options options;
        options.deal3 = true;
        KlondikeFixture f(options);
        f.Arrange(StockOfSeven(), QStringLiteral("t1"));
        auto check = [&](const QStringList& stock, const QStringList& waste, const QStringList& fan,
                         int moves) {
            QCOMPARE(f.TopFirst(QStringLiteral("stock")), stock);
            QCOMPARE(f.Cards(QStringLiteral("waste")), waste);
            QCOMPARE(f.Cards(QStringLiteral("fan")), fan);
            QCOMPARE(f.Moves(), moves);
            QCOMPARE(f.Window().mStockText, QString::number(stock.size()));
        };

        f.ClickStack(QStringLiteral("stock"));
        check(Seven({4, 5, 6, 7}), {}, Seven({1, 2, 3}), 1);

        f.DoubleClick(f.Card(kSeven[2])->mPosX + 1, f.Card(kSeven[2])->mPosY + 1);
        QCOMPARE(f.Cards(QStringLiteral("f1")), Seven({3}));
        check(Seven({4, 5, 6, 7}), {}, Seven({1, 2}), 2);

        const QStringList beforeThird = f.Layout();
        f.ClickStack(QStringLiteral("stock"));
        check(Seven({7}), Seven({1, 2}), Seven({4, 5, 6}), 3);
        // The fan spreads its cards a fifth of a card apart.
        const StackClass* fan = f.Stack(QStringLiteral("fan"));
        QCOMPARE(fan->mTopCard->mPosX - fan->mBottomCard->mPosX, 2 * 4);

        f.mTable->GameUndo();
        QCOMPARE(f.Layout(), beforeThird);
        check(Seven({4, 5, 6, 7}), {}, Seven({1, 2}), 2);
        f.ClickStack(QStringLiteral("stock"));
        check(Seven({7}), Seven({1, 2}), Seven({4, 5, 6}), 3);

        f.ClickStack(QStringLiteral("stock"));
        check({}, Seven({1, 2, 4, 5, 6}), Seven({7}), 4);

        const size_t steps = f.UndoSteps();
        f.ClickStack(QStringLiteral("stock"));
        check(Seven({1, 2, 4, 5, 6, 7}), {}, {}, 4);
        QCOMPARE(f.UndoSteps(), steps + 1);

        f.ClickStack(QStringLiteral("stock"));
        check(Seven({5, 6, 7}), {}, Seven({1, 2, 4}), 5);
    }

    // A stock of one or two cards turns what it has; one move.
    void deal3ShortStock()
    {
        KlondikeFixture::Options options;
        options.deal3 = true;
        KlondikeFixture f(options);
        f.Arrange(QStringLiteral("stock: ~3S ~8H | fan: 2C"), QStringLiteral("t1"));
        f.ClickStack(QStringLiteral("stock"));
        QCOMPARE(f.Cards(QStringLiteral("fan")), (QStringList{"8H", "3S"}));
        QCOMPARE(f.Cards(QStringLiteral("waste")), QStringList{"2C"});
        QCOMPARE(f.Moves(), 1);
        QCOMPARE(f.Window().mStockText, QStringLiteral("0"));
    }

    void emptyStockAndWasteChangeNothing_data()
    {
        QTest::addColumn<bool>("deal3");
        QTest::addColumn<QString>("layout");
        QTest::newRow("deal 1") << false << "t2: KS";
        // The fan keeps its cards.
        QTest::newRow("deal 3, cards on the fan") << true << "fan: 2C 7D";
    }

    // With nothing to turn or redeal, a press records nothing.
    void emptyStockAndWasteChangeNothing()
    {
        QFETCH(bool, deal3);
        QFETCH(QString, layout);
        KlondikeFixture::Options options;
        options.deal3 = deal3;
        KlondikeFixture f(options);
        f.Arrange(layout, QStringLiteral("t1"));
        const QStringList before = f.Layout();
        f.ClickStack(QStringLiteral("stock"));
        QCOMPARE(f.Layout(), before);
        QCOMPARE(f.UndoSteps(), size_t(0));
        QCOMPARE(f.Moves(), 0);
        QCOMPARE(f.Window().mStockText, QStringLiteral("0"));
    }

    void pressOnTheWastePlace_data()
    {
        QTest::addColumn<bool>("deal3");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("press");
        QTest::addColumn<QString>("selected");
        QTest::newRow("deal 1: the waste pile's top") << false << "waste: 4D 9S"
                                                      << "9S"
                                                      << "9S";
        QTest::newRow("deal 3: the fan's top, not the waste pile's")
            << true << "waste: 4D | fan: 7C 9S"
            << "9S"
            << "9S";
        QTest::newRow("deal 3: the strip of a lower fan card") << true << "waste: 4D | fan: 7C 9S"
                                                               << "7C"
                                                               << "";
        QTest::newRow("deal 3: the waste pile once the fan is empty") << true << "waste: 4D 6C"
                                                                      << "6C"
                                                                      << "6C";
    }

    // What a press on the waste pile's place picks up.
    void pressOnTheWastePlace()
    {
        QFETCH(bool, deal3);
        QFETCH(QString, layout);
        QFETCH(QString, press);
        QFETCH(QString, selected);
        KlondikeFixture::Options options;
        options.deal3 = deal3;
        KlondikeFixture f(options);
        f.Arrange(layout, QStringLiteral("t1"));
        const CardClass* card = f.Card(press);
        f.Press(card->mPosX + 1, card->mPosY + 1);
        QCOMPARE(f.mTable->mSelectedCard ? CardCode(f.mTable->mSelectedCard) : QString(), selected);
        f.Release(card->mPosX + 1, card->mPosY + 1);
        QCOMPARE(f.UndoSteps(), size_t(0));
    }
};

DECKHAVEN_TEST(KlondikeStockTest)
#include "KlondikeStockTest.moc"
