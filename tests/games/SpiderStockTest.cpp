#include "CardPicturesTest.h"
#include "GameFixture.h"
#include "TestRegistry.h"
#include "cards/CardClass.h"
#include "cards/CardCodes.h"
#include "cards/StackClass.h"
#include "engine/GameClass.h"
#include "engine/TableClass.h"

#include <QTest>

Q_DECLARE_METATYPE(GameType)

namespace {

const QString kEmptyColumnMessage =
    QStringLiteral("Empty tableau spaces must be filled before cards can be dealt from the stock.");

GameFixture::Options Spider(GameType type = GameType::Spider)
{
    GameFixture::Options options;
    options.type = type;
    return options;
}

// The layout of ten columns with the given cards ("" for an empty column)
// and a stock whose top card comes first in `stock`.
QString ColumnsAndStock(const QStringList& columns, const QStringList& stock)
{
    QStringList parts;
    for (int k = 1; k <= columns.size(); ++k) {
        if (!columns[k - 1].isEmpty())
            parts << QStringLiteral("t%1: %2").arg(k).arg(columns[k - 1]);
    }
    QStringList bottomFirst;
    for (const QString& card : stock)
        bottomFirst.prepend(QLatin1Char('~') + card);
    parts << QStringLiteral("stock: ") + bottomFirst.join(' ');
    return parts.join(QStringLiteral(" | "));
}

} // namespace

// A press on the Spider stock deals one card onto every column, or refuses
// while a column is empty.
class SpiderStockTest : public CardPicturesTest
{
    Q_OBJECT

private slots:
    void dealsTenAtATime_data()
    {
        QTest::addColumn<GameType>("type");
        QTest::newRow("Spider") << GameType::Spider;
        QTest::newRow("Spider One Suit") << GameType::SpiderOneSuit;
        QTest::newRow("Spider Two Suits") << GameType::SpiderTwoSuits;
    }

    // From a fresh deal, each press gives the stock's top card to the first
    // column, the next to the second and so on, all face up: one move and one
    // undo step, and the stock count in the status line. After the fifth
    // deal a press does nothing. One undo takes the last deal back whole.
    void dealsTenAtATime()
    {
        QFETCH(GameType, type);
        GameFixture f(Spider(type));
        QStringList before;
        int score = 0;
        for (int deal = 1; deal <= 5; ++deal) {
            const QStringList stock = f.TopFirst(QStringLiteral("stock"));
            before = f.Layout();
            score = f.Score();
            f.ClickStack(QStringLiteral("stock"));
            for (int k = 1; k <= 10; ++k)
                QCOMPARE(f.Cards(QStringLiteral("t%1").arg(k)).last(), stock[k - 1]);
            QCOMPARE(f.TopFirst(QStringLiteral("stock")), stock.mid(10));
            QCOMPARE(f.Moves(), deal);
            QCOMPARE(f.UndoSteps(), size_t(deal));
            QCOMPARE(f.Window().mStockText, QString::number(50 - 10 * deal));
            QVERIFY(!f.mGame->mWon);
        }
        const QStringList dealt = f.Layout();
        const int dealtScore = f.Score();
        f.ClickStack(QStringLiteral("stock"));
        QCOMPARE(f.Layout(), dealt);
        QCOMPARE(f.Score(), dealtScore);
        QCOMPARE(f.Moves(), 5);
        QCOMPARE(f.UndoSteps(), size_t(5));
        QVERIFY(f.mDialogs.mShown.isEmpty());

        f.mTable->GameUndo();
        QCOMPARE(f.Layout(), before);
        QCOMPARE(f.Score(), score);
        QCOMPARE(f.Moves(), 4);
        QCOMPARE(f.Window().mStockText, QStringLiteral("10"));
    }

    void scoring_data()
    {
        QTest::addColumn<QStringList>("tops");
        // Top card of the stock first: it goes to the first column.
        QTest::addColumn<QStringList>("dealt");
        QTest::addColumn<int>("points");

        const QStringList tops = {"KC", "QC", "JC", "10C", "9C", "8C", "7C", "6C", "5C", "4C"};
        QTest::newRow("nothing fits")
            << tops << QStringList{"2D", "2D", "3D", "3H", "4D", "4H", "5D", "5H", "6D", "6H"} << 0;
        QTest::newRow("its suit, one lower, first column")
            << tops << QStringList{"QC", "2D", "3D", "3H", "4D", "4H", "5D", "5H", "6D", "6H"} << 3;
        QTest::newRow("another suit, one lower")
            << tops << QStringList{"QD", "2D", "3D", "3H", "4D", "4H", "5D", "5H", "6D", "6H"} << 0;
        QTest::newRow("its suit, two lower")
            << tops << QStringList{"JC", "2D", "3D", "3H", "4D", "4H", "5D", "5H", "6D", "6H"} << 0;
        QTest::newRow("its suit, one higher")
            << QStringList{"QH", "QC", "JC", "10C", "9C", "8C", "7C", "6C", "5C", "4C"}
            << QStringList{"KH", "2D", "3D", "3H", "4D", "4H", "5D", "5H", "6D", "6H"} << 0;
        QTest::newRow("its suit, one lower, last column")
            << tops << QStringList{"2D", "2D", "3D", "3H", "4D", "4H", "5D", "5H", "6D", "3C"} << 3;
        QTest::newRow("all ten") << QStringList{"KH", "QH", "JH", "10H", "9H",
                                                "8H", "7H", "6H", "5H",  "4H"}
                                 << QStringList{"QH", "JH", "10H", "9H", "8H",
                                                "7H", "6H", "5H",  "4H", "3H"}
                                 << 30;
    }

    // Each dealt card that lands on a card of its suit one rank higher
    // earns 3 points; nothing else scores.
    void scoring()
    {
        QFETCH(QStringList, tops);
        QFETCH(QStringList, dealt);
        QFETCH(int, points);
        GameFixture f(Spider());
        f.Arrange(ColumnsAndStock(tops, dealt), QStringLiteral("waste"));
        const int score = f.Score();
        f.ClickStack(QStringLiteral("stock"));
        QVERIFY(f.Stack(QStringLiteral("stock"))->IsEmpty());
        QCOMPARE(f.Score(), score + points);
        QCOMPARE(f.Moves(), 1);
        QCOMPARE(f.Window().mStockText, QStringLiteral("0"));
    }

    void emptyColumnRefuses_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("rest");
        QStringList nine;
        for (int k = 1; k <= 9; ++k)
            nine << QStringLiteral("t%1: %2H").arg(k).arg(k + 1);
        QTest::newRow("a full stock, the last column empty") << nine.join(" | ") << "stock";
        QTest::newRow("a last deal, the first column empty")
            << ColumnsAndStock({"", "3C", "4C", "5C", "6C", "7C", "8C", "9C", "10C", "JC"},
                               {"2S", "3S", "4S", "5S", "6S", "7S", "8S", "9S", "10S", "JS"})
            << "waste";
    }

    // While a column is empty, a press on the stock only says so, with an
    // "OK" button and no explanation: no card moves and nothing is
    // recorded.
    void emptyColumnRefuses()
    {
        QFETCH(QString, layout);
        QFETCH(QString, rest);
        GameFixture f(Spider());
        f.Arrange(layout, rest);
        const QStringList before = f.Layout();
        const int score = f.Score();
        const QString stockText = f.Window().mStockText;

        f.ClickStack(QStringLiteral("stock"));

        QCOMPARE(f.mDialogs.Messages(), QStringList{kEmptyColumnMessage});
        const MessageDialog& dialog = f.mDialogs.mShown.first();
        QCOMPARE(dialog.mExplanation, QString());
        QCOMPARE(dialog.mActionCaption, QStringLiteral("OK"));
        QVERIFY(!dialog.mCancelVisible);
        QVERIFY(!dialog.mAlternateVisible);
        QVERIFY(!f.Window().mModalDialogIsShowing);
        QCOMPARE(f.Layout(), before);
        QCOMPARE(f.Score(), score);
        QCOMPARE(f.Moves(), 0);
        QCOMPARE(f.UndoSteps(), size_t(0));
        QCOMPARE(f.Window().mStockText, stockText);
    }

    // An empty stock does nothing, and says nothing even with a column empty.
    void emptyStockSaysNothing()
    {
        GameFixture f(Spider());
        f.Arrange(QStringLiteral("t1: 5H"), QStringLiteral("waste"));
        const QStringList before = f.Layout();
        f.ClickStack(QStringLiteral("stock"));
        QVERIFY(f.mDialogs.mShown.isEmpty());
        QCOMPARE(f.Layout(), before);
        QCOMPARE(f.UndoSteps(), size_t(0));
        QCOMPARE(f.Moves(), 0);
    }

    // "Spider One Suit": the set-aside cards stay on the holder, face down,
    // through a stock deal, a discard and their undos; every undo step holds
    // all 416 cards, 312 of them on the holder.
    void holderThroughUndo()
    {
        GameFixture f(Spider(GameType::SpiderOneSuit));
        // The stock's top card, the Ace, finishes the first column's run.
        f.Arrange(ColumnsAndStock({"KS QS JS 10S 9S 8S 7S 6S 5S 4S 3S 2S", "9S", "9S", "9S", "9S",
                                   "9S", "9S", "9S", "10S", "10S"},
                                  {"AS", "8S", "8S", "8S", "8S", "8S", "8S", "8S", "7S", "7S"}),
                  QStringLiteral("waste"));
        const auto checkHolder = [&f] {
            const QStringList holder = f.Cards(QStringLiteral("holder"));
            QCOMPARE(holder.size(), 312);
            for (const QString& card : holder) {
                QVERIFY(card.startsWith(QLatin1Char('~')));
                QVERIFY(!card.endsWith(QLatin1Char('S')));
            }
        };
        checkHolder();
        const QStringList start = f.Layout();

        f.ClickStack(QStringLiteral("stock"));
        checkHolder();
        const QStringList dealt = f.Layout();
        QCOMPARE(f.Cards(QStringLiteral("t1")).size(), 13);
        f.Drag(f.At(QStringLiteral("t1"), 0), QStringLiteral("waste"));
        QVERIFY(f.Stack(QStringLiteral("t1"))->IsEmpty());
        checkHolder();

        QCOMPARE(f.UndoSteps(), size_t(2));
        for (const UndoStep& step : f.mGame->mUndo) {
            QCOMPARE(step.deck.mUndoDeck.size(), size_t(416));
            int held = 0;
            for (const UndoCardClass& card : step.deck.mUndoDeck)
                held += card.mStackID == 12 ? 1 : 0;
            QCOMPARE(held, 312);
        }
        f.mTable->GameUndo();
        QCOMPARE(f.Layout(), dealt);
        checkHolder();
        f.mTable->GameUndo();
        QCOMPARE(f.Layout(), start);
        checkHolder();
    }
};

DECKHAVEN_TEST(SpiderStockTest)
#include "SpiderStockTest.moc"
