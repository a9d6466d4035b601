#include "CardPicturesTest.h"
#include "GameFixture.h"
#include "TestRegistry.h"
#include "cards/CardClass.h"
#include "cards/StackClass.h"
#include "engine/GameClass.h"
#include "engine/TableClass.h"
#include "store/GlobalPrefsClass.h"

#include <QTest>

namespace {

// Every card a test does not name lies face down on the last column.
const QString kRest = QStringLiteral("t8");

GameFixture::Options FreeCell()
{
    GameFixture::Options options;
    options.type = GameType::FreeCell;
    return options;
}

QStringList Foundations(const GameFixture& f)
{
    QStringList shown;
    for (const char* name : {"f1", "f2", "f3", "f4"})
        shown << f.Cards(QLatin1String(name)).join(' ');
    return shown;
}

} // namespace

// Auto play and the double click send cards to the foundations; emptying
// the columns and reserves wins the game.
class FreeCellAutoPlayTest : public CardPicturesTest
{
    Q_OBJECT

private slots:
    void autoPlay_data()
    {
        QTest::addColumn<QString>("layout");
        // The foundations afterwards, f1 to f4.
        QTest::addColumn<QStringList>("foundations");

        QTest::newRow("column's ace first, then a reserve's")
            << "t3: 9D AS | r1: AH" << QStringList{"AS", "AH", "", ""};
        // The Two goes onto its Ace on the second foundation, not onto the
        // empty first one.
        QTest::newRow("a two finds its ace")
            << "f2: AC | t1: 2C" << QStringList{"", "AC 2C", "", ""};
        QTest::newRow("a two never to an empty foundation")
            << "t1: 2C" << QStringList{"", "", "", ""};
        // Each move starts the search again at the first column.
        QTest::newRow("five cards from columns and reserves")
            << "f1: AH | t1: 4H | t2: 2H | r1: 3H | t4: 6H | t5: 5H"
            << QStringList{"AH 2H 3H 4H 5H 6H", "", "", ""};
        QTest::newRow("a card under another stays") << "t1: AS 5D" << QStringList{"", "", "", ""};
        QTest::newRow("a face-down card stays") << "t1: ~AS" << QStringList{"", "", "", ""};
    }

    // Everything that fits goes up in one undo step, one move and +3 for
    // each card, and one undo puts it all back; auto play starts the clock
    // even when nothing moves, and then records nothing.
    void autoPlay()
    {
        QFETCH(QString, layout);
        QFETCH(QStringList, foundations);
        GameFixture f(FreeCell());
        f.Arrange(layout, kRest);
        const QStringList before = f.Layout();
        const QStringList foundationsBefore = Foundations(f);
        const int score = f.Score();

        f.mTable->GameAutoPlay();

        QCOMPARE(Foundations(f), foundations);
        const int moved = int(foundations.join(' ').split(' ', Qt::SkipEmptyParts).size() -
                              foundationsBefore.join(' ').split(' ', Qt::SkipEmptyParts).size());
        QCOMPARE(f.Moves(), moved);
        QCOMPARE(f.Score(), score + 3 * moved);
        QCOMPARE(f.UndoSteps(), size_t(moved > 0 ? 1 : 0));
        QVERIFY(f.mGame->mStarted);
        QVERIFY(f.mGame->mTimer->isActive());
        if (moved > 0) {
            f.mTable->GameUndo();
            QCOMPARE(f.Layout(), before);
            QCOMPARE(f.Moves(), 0);
            QCOMPARE(f.Score(), score);
        }
    }

    void doubleClick_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("stack");
        // Which card of the stack the pointer is on, from the bottom; -1 is
        // the place of an empty stack.
        QTest::addColumn<int>("onCard");
        QTest::addColumn<QString>("moves");

        QTest::newRow("column top that fits") << "t3: 9D AC"
                                              << "t3" << 1 << "AC";
        QTest::newRow("column, pointer on a lower card") << "t3: 3S 2H AC"
                                                         << "t3" << 0 << "AC";
        QTest::newRow("column top that does not fit") << "t3: 2C"
                                                      << "t3" << 0 << "";
        QTest::newRow("reserve") << "r2: AH"
                                 << "r2" << 0 << "AH";
        QTest::newRow("foundation") << "f1: AC | t1: 2C"
                                    << "f1" << 0 << "";
        QTest::newRow("empty column") << "t1: AD"
                                      << "t4" << -1 << "";
        QTest::newRow("empty reserve") << "t1: AD"
                                       << "r3" << -1 << "";
    }

    // A double click sends the top card of the column or reserve under the
    // pointer up when it fits: one undo step, one move, +3; elsewhere it
    // records nothing.
    void doubleClick()
    {
        QFETCH(QString, layout);
        QFETCH(QString, stack);
        QFETCH(int, onCard);
        QFETCH(QString, moves);
        GameFixture f(FreeCell());
        f.Arrange(layout, kRest);
        const int score = f.Score();
        const StackClass* s = f.Stack(stack);
        QPoint point(s->mPosX + 1, s->mPosY + 1);
        if (onCard >= 0) {
            const CardClass* card = f.At(stack, onCard);
            point = QPoint(card->mPosX + 1, card->mPosY + 1);
        }

        f.DoubleClick(point.x(), point.y());

        const bool moved = !moves.isEmpty();
        if (moved)
            QCOMPARE(f.Cards(QStringLiteral("f1")).last(), moves);
        QCOMPARE(f.Moves(), moved ? 1 : 0);
        QCOMPARE(f.Score(), score + (moved ? 3 : 0));
        QCOMPARE(f.UndoSteps(), size_t(moved ? 1 : 0));
    }

    void win_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("how");
        QTest::newRow("drop from a column") << "t6: KH"
                                            << "drop";
        QTest::newRow("drop from a reserve") << "r4: KH"
                                             << "drop";
        QTest::newRow("double click") << "t6: KH"
                                      << "double click";
        QTest::newRow("auto play") << "r2: KH"
                                   << "auto play";
    }

    // The last card on the foundations wins at once: one win notice, the
    // clock stopped, no undo; with "AlwaysAutoPlay" on, no auto play runs
    // after the winning release. The won game takes no more input.
    void win()
    {
        QFETCH(QString, layout);
        QFETCH(QString, how);
        GameFixture f(FreeCell());
        gPrefs->SetAlwaysAutoPlay(how == QLatin1String("drop"));
        f.Arrange(layout, QStringLiteral("foundations"));
        QVERIFY(!f.mGame->mWon);
        const CardClass* king = f.Card(QStringLiteral("KH"));

        if (how == QLatin1String("drop"))
            f.Drag(king, QStringLiteral("f3"));
        else if (how == QLatin1String("double click"))
            f.DoubleClick(king->mPosX + 1, king->mPosY + 1);
        else
            f.mTable->GameAutoPlay();
        gPrefs->SetAlwaysAutoPlay(false);

        QVERIFY(f.mGame->mWon);
        QCOMPARE(f.mDialogs.Messages(), QStringList{"You won Free Cell!"});
        QVERIFY(!f.mGame->mTimer->isActive());
        QVERIFY(f.mGame->mUndo.empty());
        QCOMPARE(f.Cards(QStringLiteral("f3")).size(), 13);

        const QStringList won = f.Layout();
        f.Drag(QStringLiteral("KH"), QStringLiteral("t1"));
        f.ClickStack(QStringLiteral("t1"));
        f.mTable->Event_MouseDown(10, 10, true);
        QCOMPARE(f.Layout(), won);
        QCOMPARE(f.mDialogs.mShown.size(), 1);
    }

    // A card that leaves any card on the columns or reserves does not win.
    void noWinWhileACardIsLeft()
    {
        GameFixture f(FreeCell());
        f.Arrange(QStringLiteral("t6: KH | r1: KS"), QStringLiteral("foundations"));
        f.Drag(QStringLiteral("KH"), QStringLiteral("f3"));
        QCOMPARE(f.Cards(QStringLiteral("f3")).size(), 13);
        QVERIFY(!f.mGame->mWon);
        QVERIFY(f.mDialogs.mShown.isEmpty());
    }
};

DECKHAVEN_TEST(FreeCellAutoPlayTest)
#include "FreeCellAutoPlayTest.moc"
