#include "CardPicturesTest.h"
#include "KlondikeFixture.h"
#include "TestRegistry.h"
#include "cards/CardClass.h"
#include "cards/StackClass.h"
#include "engine/GameClass.h"
#include "engine/TableClass.h"
#include "store/GlobalPrefsClass.h"

#include <QTest>

// Auto play and the double click send cards to the foundations; the last card
// there wins the game.
class KlondikeAutoPlayTest : public CardPicturesTest
{
    Q_OBJECT

private slots:
    void autoPlay_data()
    {
        QTest::addColumn<bool>("deal3");
        QTest::addColumn<QString>("layout");
        // The foundations afterwards, f1 to f4.
        QTest::addColumn<QStringList>("foundations");

        // The Ace moves in the first pass, the Two in the next one, which
        // starts again at the first column.
        QTest::newRow("ace, then its two from an earlier column")
            << false << "t2: 2H | t5: AH" << QStringList{"AH 2H", "", "", ""};
        QTest::newRow("aces fill the foundations in order")
            << false << "t1: AS | t2: AC | t3: AD | t4: AH" << QStringList{"AS", "AC", "AD", "AH"};
        QTest::newRow("a card turned up is offered next")
            << false << "t1: ~2H AH" << QStringList{"AH 2H", "", "", ""};
        QTest::newRow("a black two before the red aces")
            << false << "t1: AD | t2: 2C | t3: AC | t7: AH" << QStringList{"AD", "AC 2C", "AH", ""};
        QTest::newRow("the waste pile's top")
            << false << "waste: 2S AS" << QStringList{"AS 2S", "", "", ""};
        // The waste pile under the fan is not offered until the fan is empty.
        QTest::newRow("fan first, then the waste pile beneath")
            << true << "waste: 2S | fan: AS" << QStringList{"AS 2S", "", "", ""};
        QTest::newRow("waste pile hidden by the fan")
            << true << "waste: AS | fan: 5D" << QStringList{"", "", "", ""};
        QTest::newRow("face-down card stays") << false << "t1: ~AS" << QStringList{"", "", "", ""};
    }

    // Everything that fits goes up in one undo step, one move and +3 for
    // each card; auto play starts the clock even when nothing moves.
    void autoPlay()
    {
        QFETCH(bool, deal3);
        QFETCH(QString, layout);
        QFETCH(QStringList, foundations);
        KlondikeFixture::Options options;
        options.deal3 = deal3;
        KlondikeFixture f(options);
        f.Arrange(layout);
        const QStringList before = f.Layout();
        const int score = f.Score();

        f.mTable->GameAutoPlay();

        QStringList shown;
        for (const char* name : {"f1", "f2", "f3", "f4"})
            shown << f.Cards(QLatin1String(name)).join(' ');
        QCOMPARE(shown, foundations);
        const int moved = int(foundations.join(' ').split(' ', Qt::SkipEmptyParts).size());
        QCOMPARE(f.Moves(), moved);
        QCOMPARE(f.Score(), score + 3 * moved);
        QCOMPARE(f.UndoSteps(), size_t(moved > 0 ? 1 : 0));
        QVERIFY(f.mGame->mStarted);
        QVERIFY(f.mGame->mTimer->isActive());
        if (moved > 0) {
            f.mTable->GameUndo();
            QCOMPARE(f.Layout(), before);
            QCOMPARE(f.Moves(), 0);
        }
    }

    void doubleClick_data()
    {
        QTest::addColumn<bool>("deal3");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("stack");
        // Which card of the stack the pointer is on, from the bottom; -1 is
        // the place of an empty stack.
        QTest::addColumn<int>("onCard");
        QTest::addColumn<QString>("moves");

        QTest::newRow("column top that fits") << false << "t3: 9D AC"
                                              << "t3" << 1 << "AC";
        QTest::newRow("column, pointer on a lower card") << false << "t3: 3S 2H AC"
                                                         << "t3" << 0 << "AC";
        QTest::newRow("column top that does not fit") << false << "t3: 2C"
                                                      << "t3" << 0 << "";
        QTest::newRow("face-down top: turned up, then sent up") << false << "t3: ~AD"
                                                                << "t3" << 0 << "AD";
        QTest::newRow("waste pile") << false << "waste: AH"
                                    << "waste" << 0 << "AH";
        QTest::newRow("fan over the waste pile") << true << "waste: AS | fan: AH"
                                                 << "fan" << 0 << "AH";
        QTest::newRow("foundation") << false << "f1: AC | t1: 2C"
                                    << "f1" << 0 << "";
        QTest::newRow("empty stock") << false << "t1: KD"
                                     << "stock" << -1 << "";
        QTest::newRow("empty column") << false << "t1: KD"
                                      << "t4" << -1 << "";
    }

    // A double click sends the top card of the column, waste pile or fan
    // under the pointer up when it fits: one undo step, one move, +3;
    // elsewhere it records nothing.
    void doubleClick()
    {
        QFETCH(bool, deal3);
        QFETCH(QString, layout);
        QFETCH(QString, stack);
        QFETCH(int, onCard);
        QFETCH(QString, moves);
        KlondikeFixture::Options options;
        options.deal3 = deal3;
        KlondikeFixture f(options);
        // An empty stock: pressing it turns nothing.
        f.Arrange(layout, QStringLiteral("t7"));
        const int score = f.Score();
        const StackClass* s = f.Stack(stack);
        QPoint point(s->mPosX + 1, s->mPosY + 1);
        if (onCard >= 0) {
            const CardClass* card = s->mBottomCard;
            for (int i = 0; i < onCard; ++i)
                card = card->mNextCard;
            point = QPoint(card->mPosX + 1, card->mPosY + 1);
        }

        f.DoubleClick(point.x(), point.y());

        const bool moved = !moves.isEmpty();
        if (moved)
            QVERIFY(f.Cards(QStringLiteral("f1")).contains(moves) ||
                    f.Cards(QStringLiteral("f2")).contains(moves));
        QCOMPARE(f.Moves(), moved ? 1 : 0);
        QCOMPARE(f.Score(), score + (moved ? 3 : 0));
        QCOMPARE(f.UndoSteps(), size_t(moved ? 1 : 0));
    }

    // A right click does at once what a double click does.
    void contextualClickSendsUp()
    {
        KlondikeFixture f;
        f.Arrange(QStringLiteral("t4: 7S AD"));
        const CardClass* ace = f.Card(QStringLiteral("AD"));
        QVERIFY(!f.mTable->Event_MouseDown(ace->mPosX + 2, ace->mPosY + 2, true));
        QCOMPARE(f.Cards(QStringLiteral("f1")), QStringList{"AD"});
        QCOMPARE(f.UndoSteps(), size_t(1));
    }

    void win_data()
    {
        QTest::addColumn<bool>("deal3");
        QTest::addColumn<QString>("how");
        QTest::newRow("deal 1, drop") << false << "drop";
        QTest::newRow("deal 1, double click") << false << "double click";
        QTest::newRow("deal 1, auto play") << false << "auto play";
        QTest::newRow("deal 3, drop") << true << "drop";
        QTest::newRow("deal 3, auto play from the fan") << true << "auto play";
    }

    // The last card on the foundations wins at once: one win notice, the
    // clock stopped, no undo; with "AlwaysAutoPlay" on, no auto play runs
    // after the winning release. The won game takes no more input.
    void win()
    {
        QFETCH(bool, deal3);
        QFETCH(QString, how);
        KlondikeFixture::Options options;
        options.deal3 = deal3;
        KlondikeFixture f(options);
        // On, auto play would send the King up after the first click of a
        // double click.
        gPrefs->SetAlwaysAutoPlay(how == QLatin1String("drop"));
        f.Arrange(deal3 ? QStringLiteral("fan: KH") : QStringLiteral("t6: KH"),
                  QStringLiteral("foundations"));
        QVERIFY(!f.mGame->mWon);

        if (how == QLatin1String("drop"))
            f.Drag(QStringLiteral("KH"), QStringLiteral("f3"));
        else if (how == QLatin1String("double click"))
            f.DoubleClick(f.Card(QStringLiteral("KH"))->mPosX + 1,
                          f.Card(QStringLiteral("KH"))->mPosY + 1);
        else
            f.mTable->GameAutoPlay();
        gPrefs->SetAlwaysAutoPlay(false);

        QVERIFY(f.mGame->mWon);
        const QString name = deal3 ? "Klondike Deal 3" : "Klondike Deal 1";
        QCOMPARE(f.mDialogs.Messages(), QStringList{"You won " + name + "!"});
        QVERIFY(!f.mGame->mTimer->isActive());
        QVERIFY(f.mGame->mUndo.empty());
        QCOMPARE(f.Cards(QStringLiteral("f3")).size(), 13);

        const QStringList won = f.Layout();
        f.Drag(QStringLiteral("KH"), QStringLiteral("t1"));
        f.ClickStack(QStringLiteral("f1"));
        f.mTable->Event_MouseDown(10, 10, true);
        QCOMPARE(f.Layout(), won);
        QVERIFY(!f.mGame->mTimer->isActive());
        QCOMPARE(f.mDialogs.mShown.size(), 1);
    }
};

DECKHAVEN_TEST(KlondikeAutoPlayTest)
#include "KlondikeAutoPlayTest.moc"
