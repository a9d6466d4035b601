/*
 * Drives a Klondike fixture through drags and presses, then checks where the cards end, the score,
 * the move count and the undo history. The drops test takes its rows from drops_data. Each row
 * arranges a layout, finds the stack that holds the dragged card, drags it onto a target shifted
 * by dx and compares the outcome with the expected landing stack and score change. A row whose
 * landing stack is the source stands for a refused drop, so the layout must be unchanged and
 * nothing recorded. The other two tests use a default fixture to check presses on face-down cards
 * and what a press picks up.
 */
#include "CardPicturesTest.h"
#include "KlondikeFixture.h"
#include "TestRegistry.h"
#include "cards/CardClass.h"
#include "cards/CardCodes.h"
#include "cards/DragStackClass.h"
#include "cards/StackClass.h"
#include "engine/GameClass.h"
#include "engine/TableClass.h"

#include <QTest>

// Picking cards up and dropping them: the building rules of the columns and
// foundations, and what each drop counts and scores.
class KlondikeMovesTest : public CardPicturesTest
{
    Q_OBJECT

private slots:
    // In each layout a leading ~ marks a face-down card. The dragged card takes every card above
    // it along.
    void drops_data()
    {
        // deal3 picks the Deal 3 game; rows that name the fan need it true, because drops only
        // searches the fan in that game.
        QTest::addColumn<bool>("deal3");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("target");
        // Pixels right of the target's next card place.
        QTest::addColumn<int>("dx");
        // Where the card ends, and the change of score (0 with no drop).
        QTest::addColumn<QString>("lands");
        QTest::addColumn<int>("points");

        QTest::newRow("red 6 on black 7") << false << "t1: 7S | t2: 6H"
                                          << "6H"
                                          << "t1" << 0 << "t1" << 0;
        QTest::newRow("red 6 on red 7") << false << "t1: 7D | t2: 6H"
                                        << "6H"
                                        << "t1" << 0 << "t2" << 0;
        QTest::newRow("5 on 7") << false << "t1: 7S | t2: 5H"
                                << "5H"
                                << "t1" << 0 << "t2" << 0;
        QTest::newRow("king to an empty column") << false << "t2: ~3C KH"
                                                 << "KH"
                                                 << "t1" << 0 << "t1" << 0;
        QTest::newRow("queen to an empty column") << false << "t2: QH"
                                                  << "QH"
                                                  << "t1" << 0 << "t2" << 0;
        QTest::newRow("run led by a king to an empty column") << false << "t2: KH QS JD"
                                                              << "KH"
                                                              << "t1" << 0 << "t1" << 0;
        QTest::newRow("run onto a column") << false << "t1: 8C | t2: ~3D 7H 6S"
                                           << "7H"
                                           << "t1" << 0 << "t1" << 0;
        // A drop back onto its own column lands on the source, so drops treats it as refused: no
        // move and no undo step.
        QTest::newRow("back onto its own column") << false << "t1: 8C | t2: 9D 7H"
                                                  << "7H"
                                                  << "t2" << 0 << "t2" << 0;
        // The stock, waste pile and fan never accept a drop, so the king stays on t2.
        QTest::newRow("over the stock") << false << "t2: KH"
                                        << "KH"
                                        << "stock" << 0 << "t2" << 0;
        QTest::newRow("over the waste pile") << false << "t2: KH | waste: QS"
                                             << "KH"
                                             << "waste" << 0 << "t2" << 0;
        QTest::newRow("over the fan") << true << "t2: KH | fan: QS"
                                      << "KH"
                                      << "fan" << 0 << "t2" << 0;
        // Mostly over the black 8, which refuses it; then the black 7.
        QTest::newRow("two columns: the larger overlap refuses")
            << false << "t1: 7S | t2: 8C | t3: 6H"
            << "6H"
            << "t2" << -8 << "t1" << 0;
        QTest::newRow("waste pile to a column") << false << "t1: 7S | waste: 2C 6H"
                                                << "6H"
                                                << "t1" << 0 << "t1" << 0;
        QTest::newRow("fan to a column") << true << "t1: 7S | fan: 2C 6H"
                                         << "6H"
                                         << "t1" << 0 << "t1" << 0;
        // A drop onto a foundation from a column, the waste pile or the fan scores 3. The one row
        // that takes a card off a foundation scores -3.
        QTest::newRow("ace to an empty foundation") << false << "t2: AH"
                                                    << "AH"
                                                    << "f1" << 0 << "f1" << 3;
        QTest::newRow("two on its ace") << false << "f1: AH | t2: 2H"
                                        << "2H"
                                        << "f1" << 0 << "f1" << 3;
        QTest::newRow("two on another suit's ace") << false << "f1: AH | t2: 2D"
                                                   << "2D"
                                                   << "f1" << 0 << "t2" << 0;
        QTest::newRow("three on an ace") << false << "f1: AH | t2: 3H"
                                         << "3H"
                                         << "f1" << 0 << "t2" << 0;
        // 2H would carry 9S with it, and a foundation takes only a single card, so the drop is
        // refused.
        QTest::newRow("two cards to a foundation") << false << "f1: AH | t2: 2H 9S"
                                                   << "2H"
                                                   << "f1" << 0 << "t2" << 0;
        QTest::newRow("waste pile to a foundation") << false << "waste: AD"
                                                    << "AD"
                                                    << "f2" << 0 << "f2" << 3;
        QTest::newRow("fan to a foundation") << true << "fan: 9S AD"
                                             << "AD"
                                             << "f2" << 0 << "f2" << 3;
        // AH moves from one foundation to another; it lands, but the score does not change.
        QTest::newRow("ace to another, empty foundation") << false << "f1: AH"
                                                          << "AH"
                                                          << "f3" << 0 << "f3" << 0;
        QTest::newRow("foundation to a column") << false << "f1: AH 2H | t1: 3S"
                                                << "2H"
                                                << "t1" << 0 << "t1" << -3;
    }

    // A taken drop is one undo step and one move, +3 onto a foundation from
    // elsewhere and -3 off one; a refused drop puts everything back as it
    // was and records nothing.
    void drops()
    {
        QFETCH(bool, deal3);
        QFETCH(QString, layout);
        QFETCH(QString, card);
        QFETCH(QString, target);
        QFETCH(int, dx);
        QFETCH(QString, lands);
        QFETCH(int, points);
        KlondikeFixture::Options options;
        options.deal3 = deal3;
        KlondikeFixture f(options);
        f.Arrange(layout);
        const QStringList before = f.Layout();
        const int score = f.Score();
        // Searches only t1, t2, t3, f1, the waste pile and, in Deal 3, the fan, so every row must
        // keep its dragged card in one of these. An empty name means the card was not found.
        const QString source = [&] {
            for (const char* name : {"t1", "t2", "t3", "f1", "waste", "fan"}) {
                if ((deal3 || qstrcmp(name, "fan") != 0) &&
                    f.Cards(QLatin1String(name)).contains(card))
                    return QString::fromLatin1(name);
            }
            return QString();
        }();
        // Taken before the drag so the source's new top card can still be checked after the cards
        // leave it.
        const StackClass* sourceStack = f.Stack(source);
        // Records the dragged card and each card above it, bottom first, before the drag moves
        // them. The landing stack must end with this same run.
        QStringList run;
        for (const CardClass* c = f.Card(card); c; c = c->mNextCard)
            run << CardCode(c);

        // dx shifts the drop point sideways from the target's next card place; -8 leaves the run
        // overlapping two columns.
        f.Drag(card, target, dx);

        // The drag stack must be cleared after release, whether the drop was taken or refused.
        QVERIFY(!f.mTable->mDragStack);
        QVERIFY(f.Cards(lands).join(' ').endsWith(run.join(' ')));
        QCOMPARE(f.Score(), score + points);
        // A refused drop: everything must be as before, with no undo step and no move.
        if (lands == source) {
            QCOMPARE(f.Layout(), before);
            QCOMPARE(f.UndoSteps(), size_t(0));
            QCOMPARE(f.Moves(), 0);
            return;
        }
        QCOMPARE(f.UndoSteps(), size_t(1));
        QCOMPARE(f.Moves(), 1);
        // A column turns its new top card up.
        if (sourceStack->mTopCard && source.startsWith(QLatin1Char('t')))
            QCOMPARE(sourceStack->mTopCard->mFace, int(Face::Up));
        // A single undo must restore both the layout and the score. That includes turning the
        // source column's new top card back down, since the layout taken before the drag had it
        // face down.
        f.mTable->GameUndo();
        QCOMPARE(f.Layout(), before);
        QCOMPARE(f.Score(), score);
    }

    // A press on a column's face-down top card turns it up for free; one on
    // a face-down card lower down does nothing. An undo after a later move
    // keeps the card up.
    void pressTurnsTheTopCardUp()
    {
        KlondikeFixture f;
        f.Arrange(QStringLiteral("t1: ~9C ~5D | t2: 6S | t3: 7D"));
        // 9C lies under 5D, so this press must leave both cards face down.
        f.ClickCard(QStringLiteral("9C"));
        QCOMPARE(f.Cards(QStringLiteral("t1")), (QStringList{"~9C", "~5D"}));
        // 5D is the top card: the press turns it up without selecting it, adding an undo step or
        // counting a move.
        f.ClickCard(QStringLiteral("5D"));
        QCOMPARE(f.Cards(QStringLiteral("t1")), (QStringList{"~9C", "5D"}));
        QVERIFY(!f.mTable->mSelectedCard);
        QCOMPARE(f.UndoSteps(), size_t(0));
        QCOMPARE(f.Moves(), 0);

        f.Drag(QStringLiteral("6S"), QStringLiteral("t3"));
        QCOMPARE(f.Cards(QStringLiteral("t3")), (QStringList{"7D", "6S"}));
        // The free turn-up was never recorded, so undoing the later drag leaves 5D face up.
        f.mTable->GameUndo();
        QCOMPARE(f.Cards(QStringLiteral("t1")), (QStringList{"~9C", "5D"}));
    }

    // Any face-up card of a column comes away with every card on it; a
    // foundation gives its top card only.
    void pickUps()
    {
        KlondikeFixture f;
        f.Arrange(QStringLiteral("t1: ~2C 9H 8S 7D | f1: AH 2H"));
        const CardClass* middle = f.Card(QStringLiteral("8S"));
        f.Press(middle->mPosX + 1, middle->mPosY + 1);
        // The drag to (200, 300) lifts 8S and 7D off t1. Releasing at that same point is refused,
        // and the run returns to t1 in its old order.
        f.mTable->Event_MouseDrag(200, 300);
        QCOMPARE(f.Cards(QStringLiteral("t1")), (QStringList{"~2C", "9H"}));
        // The pressed card plus the one card above it.
        QCOMPARE(f.mTable->mDragStack->GetNumCards(Face::Any), 2);
        f.Release(200, 300);
        QCOMPARE(f.Cards(QStringLiteral("t1")), (QStringList{"~2C", "9H", "8S", "7D"}));

        const StackClass* foundation = f.Stack(QStringLiteral("f1"));
        // A press on a foundation selects only its top card, 2H, not the ace beneath it.
        f.Press(foundation->mPosX + 1, foundation->mPosY + 1);
        QCOMPARE(f.mTable->mSelectedCard, f.Card(QStringLiteral("2H")));
        // Releasing at the press point ends the press before the fixture is destroyed.
        f.Release(foundation->mPosX + 1, foundation->mPosY + 1);
    }
};

DECKHAVEN_TEST(KlondikeMovesTest)
#include "KlondikeMovesTest.moc"
