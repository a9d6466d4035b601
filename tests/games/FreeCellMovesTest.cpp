/*
 * Checks Free Cell's rules for picking cards up and dropping them, through a GameFixture driven by
 * simulated mouse input. Each data row is a layout string for GameFixture::Arrange; every card it
 * does not name goes face down onto t8. The filler strings below occupy reserves and columns, so
 * each row controls how many free places the run limit counts. pickUp presses and releases on one
 * card and compares the card the table selected. drops drags a card onto a target, then checks
 * where its run ended, the score, the move count and the undo steps, and undoes each taken drop.
 */
#include "CardPicturesTest.h"
#include "GameFixture.h"
#include "TestRegistry.h"
#include "cards/CardClass.h"
#include "cards/CardCodes.h"
#include "cards/StackClass.h"
#include "engine/GameClass.h"
#include "engine/TableClass.h"

#include <QTest>

namespace {

// Every card a test does not name lies face down on the last column, so that
// column is never free.
const QString kRest = QStringLiteral("t8");

// Fillers that take free places away: reserves and columns 2 to 7.
const QString kReserves = QStringLiteral("r1: KC | r2: KD | r3: KH | r4: KS");
// Leaves r4 as the only free reserve.
const QString kThreeReserves = QStringLiteral("r1: KC | r2: KD | r3: KH");
const QString kColumns = QStringLiteral("t2: QC | t3: QD | t4: QH | t5: QS | t6: JC | t7: JD");
// Leaves t7 as the only free column, since t1 holds the test's own cards and t8 holds the rest of
// the deck.
const QString kFiveColumns = QStringLiteral("t2: QC | t3: QD | t4: QH | t5: QS | t6: JC");

// Joins layout parts with the " | " separator that Arrange splits on; Arrange trims stack names
// and skips empty codes, so the spaces around the bar do no harm.
QString With(std::initializer_list<QString> parts)
{
    return QStringList(parts).join(QStringLiteral(" | "));
}

GameFixture::Options FreeCell()
{
    GameFixture::Options options;
    options.type = GameType::FreeCell;
    return options;
}

} // namespace

// Picking cards up and dropping them: how many cards a run may have for the
// free reserves and columns, the building rules, and what each drop counts
// and scores.
class FreeCellMovesTest : public CardPicturesTest
{
    Q_OBJECT

private slots:
    void pickUp_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("press");
        // The card picked up; "" for none.
        QTest::addColumn<QString>("selected");

        const QString run = QStringLiteral("t1: 9C 8H 7S");
        // Every reserve and column is taken, so the limit is 0 free places plus 1, one card: only
        // 7S comes up, and pressing 8H selects nothing.
        QTest::newRow("nothing free: the top card") << With({run, kReserves, kColumns}) << "7S"
                                                    << "7S";
        QTest::newRow("nothing free: two cards") << With({run, kReserves, kColumns}) << "8H"
                                                 << "";
        // One free reserve gives a limit of 1 + 1 = 2 cards, so 8H 7S comes up but 9C 8H 7S does
        // not.
        QTest::newRow("one reserve free: two cards")
            << With({run, kThreeReserves, kColumns}) << "8H"
            << "8H";
        QTest::newRow("one reserve free: three cards")
            << With({run, kThreeReserves, kColumns}) << "9C"
            << "";
        // An empty column counts like a free reserve here: 0 reserves + 1 column + 1 = 2 cards.
        QTest::newRow("one column free: two cards") << With({run, kReserves, kFiveColumns}) << "8H"
                                                    << "8H";
        // r4 and t7 are free: 1 + 1 + 1 = 3, the whole run from 9C.
        QTest::newRow("one reserve and one column free: three cards")
            << With({run, kThreeReserves, kFiveColumns}) << "9C"
            << "9C";
        // No reserve is named, so all four are free while kColumns and t8 fill every other column:
        // 4 + 0 + 1 = 5 cards, and a sixth is one too many.
        QTest::newRow("four reserves free: five cards")
            << With({"t1: 10D 9C 8H 7S 6D", kColumns}) << "10D"
            << "10D";
        QTest::newRow("four reserves free: six cards")
            << With({"t1: JS 10D 9C 8H 7S 6D", kColumns}) << "JS"
            << "";
        // 9C and 8S are both black, so the run breaks above 9C and nothing is picked up.
        QTest::newRow("same colour above") << "t1: 9C 8S 7H"
                                           << "9C"
                                           << "";
        // Only 8S 7H alternates; with t2 to t7 and all reserves empty the limit is far above two
        // cards.
        QTest::newRow("same colour higher up, the run above it") << "t1: 9C 8S 7H"
                                                                 << "8S"
                                                                 << "8S";
        QTest::newRow("rank gap above") << "t1: 9C 7H"
                                        << "9C"
                                        << "";
        QTest::newRow("rank rising above") << "t1: 7H 8S"
                                           << "7H"
                                           << "";
        QTest::newRow("a reserve's card") << "r2: 4D"
                                          << "4D"
                                          << "4D";
        // Cards on a foundation are never picked up, even the top one.
        QTest::newRow("a foundation's card") << "f1: AH 2H"
                                             << "2H"
                                             << "";
    }

    // A run alternating in colour and one rank down per card comes up whole
    // when it has at most one card more than there are free reserves and
    // columns; otherwise the press picks nothing up.
    void pickUp()
    {
        QFETCH(QString, layout);
        QFETCH(QString, press);
        QFETCH(QString, selected);
        GameFixture f(FreeCell());
        f.Arrange(layout, kRest);
        const CardClass* card = f.Card(press);
        f.Press(card->mPosX + 1, card->mPosY + 1);
        // Compares the code of the selected card, or an empty string when the press selected
        // nothing.
        QCOMPARE(f.mTable->mSelectedCard ? CardCode(f.mTable->mSelectedCard) : QString(), selected);
        f.Release(card->mPosX + 1, card->mPosY + 1);
        // A press and release on the same spot moves nothing, so no undo step may be recorded.
        QCOMPARE(f.UndoSteps(), size_t(0));
    }

    void drops_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("target");
        // Pixels right of the target's next card place.
        QTest::addColumn<int>("dx");
        // Where the card ends, and the change of score.
        QTest::addColumn<QString>("lands");
        QTest::addColumn<int>("points");

        // In every row, landing on the card's own stack marks the drop as refused; see the check
        // in drops().
        QTest::newRow("red on black, one lower") << "t1: 8S | t2: 7H"
                                                 << "7H"
                                                 << "t1" << 0 << "t1" << 0;
        QTest::newRow("red on red") << "t1: 8D | t2: 7H"
                                    << "7H"
                                    << "t1" << 0 << "t2" << 0;
        QTest::newRow("two lower") << "t1: 9S | t2: 7H"
                                   << "7H"
                                   << "t1" << 0 << "t2" << 0;
        QTest::newRow("back onto its own column") << "t1: 8S 7H"
                                                  << "7H"
                                                  << "t1" << 0 << "t1" << 0;
        // One reserve and one column (t7) free: three cards go onto a card,
        // only two into the free column, which counts itself.
        QTest::newRow("three onto a card, two places free")
            << With({"t1: 10S | t2: 2S 9H 8C 7D", kThreeReserves,
                     "t3: QC | t4: QD | t5: QH | t6: QS"})
            << "9H"
            << "t1" << 0 << "t1" << 0;
        // Free places are r4 and t7, but t7 is the target and does not count for itself: 1 + 0 + 1
        // = 2, too few for 9H 8C 7D, so the run stays on t2.
        QTest::newRow("three into the free column, two places free")
            << With({"t1: 10S | t2: 2S 9H 8C 7D", kThreeReserves,
                     "t3: QC | t4: QD | t5: QH | t6: QS"})
            << "9H"
            << "t7" << 0 << "t2" << 0;
        // The same layout with the two-card run 8C 7D fits the limit of 2.
        QTest::newRow("two into the free column, two places free")
            << With({"t1: 10S | t2: 2S 9H 8C 7D", kThreeReserves,
                     "t3: QC | t4: QD | t5: QH | t6: QS"})
            << "8C"
            << "t7" << 0 << "t7" << 0;
        // Only t7 free: the pick-up of the whole column frees t2 as well.
        QTest::newRow("a whole column into the free column")
            << With({"t1: 5S | t2: 8C 7D", kReserves, "t3: QC | t4: QD | t5: QH | t6: QS"}) << "8C"
            << "t7" << 0 << "t7" << 0;
        // All reserves are taken and t7 is the target, so the limit is 0 + 0 + 1 = 1; the single
        // 7D still goes in.
        QTest::newRow("one card into the free column, nothing else free")
            << With({"t1: 5S | t2: 9S 7D", kReserves, "t3: QC | t4: QD | t5: QH | t6: QS"}) << "7D"
            << "t7" << 0 << "t7" << 0;
        QTest::newRow("to a free reserve") << "t1: 9S 5D"
                                           << "5D"
                                           << "r1" << 0 << "r1" << 0;
        // A reserve holds one card, so a taken one refuses 5D.
        QTest::newRow("to a taken reserve") << "r1: KC | t1: 9S 5D"
                                            << "5D"
                                            << "r1" << 0 << "t1" << 0;
        // Only single cards go to a reserve: 6S comes up with 5D on top and is refused.
        QTest::newRow("two cards to a free reserve") << "t1: 6S 5D"
                                                     << "6S"
                                                     << "r1" << 0 << "t1" << 0;
        QTest::newRow("back onto its own reserve") << "r1: 5D"
                                                   << "5D"
                                                   << "r1" << 0 << "r1" << 0;
        // Reserve to reserve is a taken move, counted and undone like any other.
        QTest::newRow("from a reserve to another") << "r1: 5D"
                                                   << "5D"
                                                   << "r2" << 0 << "r2" << 0;
        QTest::newRow("from a reserve onto a column") << "r1: 7H | t1: 8S"
                                                      << "7H"
                                                      << "t1" << 0 << "t1" << 0;
        // Any empty foundation takes an ace, here f2 with nothing on f1; a foundation drop scores
        // +3.
        QTest::newRow("ace to an empty foundation") << "t1: 9S AH"
                                                    << "AH"
                                                    << "f2" << 0 << "f2" << 3;
        QTest::newRow("two on its ace") << "f3: AH | t1: 2H"
                                        << "2H"
                                        << "f3" << 0 << "f3" << 3;
        // Foundations build in suit, so 2H is refused on AD.
        QTest::newRow("two on another suit's ace") << "f1: AD | t1: 2H"
                                                   << "2H"
                                                   << "f1" << 0 << "t1" << 0;
        // An empty foundation takes only an ace.
        QTest::newRow("two to an empty foundation") << "t1: 2H"
                                                    << "2H"
                                                    << "f1" << 0 << "t1" << 0;
        // Foundations take one card at a time; 2H has AS on top, so the pair is refused.
        QTest::newRow("two cards to a foundation") << "f1: AH | t1: 2H AS"
                                                   << "2H"
                                                   << "f1" << 0 << "t1" << 0;
        QTest::newRow("from a reserve to a foundation") << "r4: AC"
                                                        << "AC"
                                                        << "f1" << 0 << "f1" << 3;
        // Mostly over the black 8, which refuses it; then the black 7.
        QTest::newRow("two columns: the larger overlap refuses") << "t1: 7S | t2: 8C | t3: 6H"
                                                                 << "6H"
                                                                 << "t2" << -8 << "t1" << 0;
    }

    // A taken drop is one undo step and one move, +3 onto a foundation; one
    // undo puts everything back. A refused drop puts the cards back where
    // they were and records nothing.
    void drops()
    {
        QFETCH(QString, layout);
        QFETCH(QString, card);
        QFETCH(QString, target);
        QFETCH(int, dx);
        QFETCH(QString, lands);
        QFETCH(int, points);
        GameFixture f(FreeCell());
        f.Arrange(layout, kRest);
        const QStringList before = f.Layout();
        const int score = f.Score();
        // The run that moves with the dragged card: it and every card above it, bottom to top.
        QStringList run;
        for (const CardClass* c = f.Card(card); c; c = c->mNextCard)
            run << CardCode(c);
        // Read before the drag: a row whose landing stack already holds the card expects the drop
        // to be refused, which covers drops back onto the card's own stack as well as drops that
        // send the run home.
        const bool refused = f.Cards(lands).contains(card);

        f.Drag(card, target, dx);

        // After the release no drag stack may be left, whether the drop was taken or refused.
        QVERIFY(!f.mTable->mDragStack);
        // Taken or refused, the landing stack must end with the whole run in its order.
        QVERIFY(f.Cards(lands).join(' ').endsWith(run.join(' ')));
        QCOMPARE(f.Score(), score + points);
        if (refused) {
            // A refused drop must leave every card's stack, order, face and position as before.
            QCOMPARE(f.Layout(), before);
            QCOMPARE(f.UndoSteps(), size_t(0));
            QCOMPARE(f.Moves(), 0);
            return;
        }
        QCOMPARE(f.UndoSteps(), size_t(1));
        QCOMPARE(f.Moves(), 1);
        // One undo must restore the layout, the score and the move count together.
        f.mTable->GameUndo();
        QCOMPARE(f.Layout(), before);
        QCOMPARE(f.Score(), score);
        QCOMPARE(f.Moves(), 0);
    }
};

DECKHAVEN_TEST(FreeCellMovesTest)
#include "FreeCellMovesTest.moc"
