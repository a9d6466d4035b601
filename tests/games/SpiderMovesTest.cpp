#include "CardPicturesTest.h"
#include "GameFixture.h"
#include "TestRegistry.h"
#include "cards/CardClass.h"
#include "cards/CardCodes.h"
#include "cards/StackClass.h"
#include "engine/GameClass.h"
#include "engine/TableClass.h"
#include "store/GlobalPrefsClass.h"

#include <QTest>

Q_DECLARE_METATYPE(GameType)

namespace {

// Every card a test does not name lies on the waste pile, which takes part
// in no rule but the discard; where a discard is tested, face down on the
// last column.
const QString kRest = QStringLiteral("waste");
const QString kColumnRest = QStringLiteral("t10");

GameFixture::Options Spider(GameType type = GameType::Spider)
{
    GameFixture::Options options;
    options.type = type;
    return options;
}

// A King-to-Ace run of the suit, bottom first.
QString Complete(const QString& suit, const QString& from = QStringLiteral("K"))
{
    const QStringList ranks = {"K", "Q", "J", "10", "9", "8", "7", "6", "5", "4", "3", "2", "A"};
    QStringList run;
    for (qsizetype i = ranks.indexOf(from); i < ranks.size(); ++i)
        run << ranks[i] + suit;
    return run.join(' ');
}

} // namespace

// Picking runs up, dropping them on columns, discarding finished runs and
// winning, in all three Spider games.
class SpiderMovesTest : public CardPicturesTest
{
    Q_OBJECT

private slots:
    void pickUp_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("press");
        // The card picked up; "" for none.
        QTest::addColumn<QString>("selected");

        QTest::newRow("run of one suit") << "t1: ~3C 9H 8H 7H"
                                         << "9H"
                                         << "9H";
        QTest::newRow("another suit above") << "t1: 9H 8S 7H"
                                            << "9H"
                                            << "";
        QTest::newRow("another suit on top") << "t1: 9H 8S 7H"
                                             << "8S"
                                             << "";
        QTest::newRow("a rank gap above") << "t1: 9H 7H"
                                          << "9H"
                                          << "";
        QTest::newRow("the top card") << "t1: 9H 8S 7H"
                                      << "7H"
                                      << "7H";
        QTest::newRow("the waste pile") << "waste: KD"
                                        << "KD"
                                        << "";
    }

    // Only a face-up card with a run of its own suit, one rank down per card,
    // on it comes up; everything else stays put, silently.
    void pickUp()
    {
        QFETCH(QString, layout);
        QFETCH(QString, press);
        QFETCH(QString, selected);
        GameFixture f(Spider());
        f.Arrange(layout, QStringLiteral("t10"));
        const CardClass* card = f.Card(press);
        f.Press(card->mPosX + 1, card->mPosY + 1);
        QCOMPARE(f.mTable->mSelectedCard ? CardCode(f.mTable->mSelectedCard) : QString(), selected);
        f.Release(card->mPosX + 1, card->mPosY + 1);
        QCOMPARE(f.UndoSteps(), size_t(0));
        QVERIFY(f.mDialogs.mShown.isEmpty());
    }

    // A press on a column's face-down top card turns it up for free; one on
    // a face-down card lower down does nothing. An undo after a later move
    // keeps the card up.
    void pressTurnsTheTopCardUp()
    {
        GameFixture f(Spider());
        f.Arrange(QStringLiteral("t1: ~9C ~5D | t2: 6S | t3: 7D"), kRest);
        const int score = f.Score();
        f.ClickCard(QStringLiteral("9C"));
        QCOMPARE(f.Cards(QStringLiteral("t1")), (QStringList{"~9C", "~5D"}));
        f.ClickCard(QStringLiteral("5D"));
        QCOMPARE(f.Cards(QStringLiteral("t1")), (QStringList{"~9C", "5D"}));
        QVERIFY(!f.mTable->mSelectedCard);
        QCOMPARE(f.UndoSteps(), size_t(0));
        QCOMPARE(f.Moves(), 0);
        QCOMPARE(f.Score(), score);

        f.Drag(QStringLiteral("6S"), QStringLiteral("t3"));
        QCOMPARE(f.Cards(QStringLiteral("t3")), (QStringList{"7D", "6S"}));
        f.mTable->GameUndo();
        QCOMPARE(f.Cards(QStringLiteral("t1")), (QStringList{"~9C", "5D"}));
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

        QTest::newRow("onto another suit one higher") << "t1: 8S | t2: 4C 7H"
                                                      << "7H"
                                                      << "t1" << 0 << "t1" << 0;
        QTest::newRow("onto its suit one higher") << "t1: 8H | t2: 4C 7H"
                                                  << "7H"
                                                  << "t1" << 0 << "t1" << 3;
        QTest::newRow("a run onto its suit one higher") << "t1: 9D | t2: 4C 8D 7D"
                                                        << "8D"
                                                        << "t1" << 0 << "t1" << 3;
        QTest::newRow("onto two higher") << "t1: 9H | t2: 7H"
                                         << "7H"
                                         << "t1" << 0 << "t2" << 0;
        QTest::newRow("onto one lower") << "t1: 6H | t2: 7H"
                                        << "7H"
                                        << "t1" << 0 << "t2" << 0;
        QTest::newRow("a king to an empty column") << "t2: 5C KD"
                                                   << "KD"
                                                   << "t1" << 0 << "t1" << 0;
        QTest::newRow("a run to an empty column") << "t2: 5C 9D 8D"
                                                  << "9D"
                                                  << "t1" << 0 << "t1" << 0;
        // Leaving a face-up card of its suit one higher costs 3, even into
        // an empty column.
        QTest::newRow("off its suit one higher into an empty column") << "t2: 8H 7H"
                                                                      << "7H"
                                                                      << "t1" << 0 << "t1" << -3;
        QTest::newRow("off its suit one higher onto its suit one higher") << "t1: 8H | t2: 8H 7H"
                                                                          << "7H"
                                                                          << "t1" << 0 << "t1" << 0;
        QTest::newRow("off its suit one higher onto another suit") << "t1: 8C | t2: 8H 7H"
                                                                   << "7H"
                                                                   << "t1" << 0 << "t1" << -3;
        QTest::newRow("off a face-down card of its suit one higher") << "t1: 8C | t2: ~8H 7H"
                                                                     << "7H"
                                                                     << "t1" << 0 << "t1" << 0;
        QTest::newRow("off another suit one higher") << "t1: 8C | t2: 8S 7H"
                                                     << "7H"
                                                     << "t1" << 0 << "t1" << 0;
        QTest::newRow("off its suit two higher") << "t1: 8C | t2: 9H 7H"
                                                 << "7H"
                                                 << "t1" << 0 << "t1" << 0;
        QTest::newRow("back onto its own column") << "t1: 8S 7H"
                                                  << "7H"
                                                  << "t1" << 0 << "t1" << 0;
        // Mostly over the 9, which refuses it; then the 8.
        QTest::newRow("two columns: the larger overlap refuses") << "t1: 8S | t2: 9C | t3: 7H"
                                                                 << "7H"
                                                                 << "t2" << -8 << "t1" << 0;
        QTest::newRow("over the stock") << "stock: ~2C | t2: 5C 7H"
                                        << "7H"
                                        << "stock" << 0 << "t2" << 0;
        QTest::newRow("a finished run to the waste pile") << "t2: 4C " + Complete("S") << "KS"
                                                          << "waste" << 0 << "waste" << 0;
        QTest::newRow("a finished run onto a finished run")
            << "t2: 4C " + Complete("S") + " | waste: " + Complete("C") << "KS"
            << "waste" << 0 << "waste" << 0;
        QTest::newRow("King to Two to the waste pile")
            << "t2: 4C " + Complete("S").chopped(3) << "KS"
            << "waste" << 0 << "t2" << 0;
        QTest::newRow("Queen to Ace to the waste pile") << "t2: 4C " + Complete("S", "Q") << "QS"
                                                        << "waste" << 0 << "t2" << 0;
        QTest::newRow("one card to the waste pile") << "t2: 4C 7H"
                                                    << "7H"
                                                    << "waste" << 0 << "t2" << 0;
    }

    // A taken drop or discard is one undo step and one move with the score
    // change of the row, and one undo puts it all back; a refused one puts
    // the cards back where they were and records nothing.
    void drops()
    {
        QFETCH(QString, layout);
        QFETCH(QString, card);
        QFETCH(QString, target);
        QFETCH(int, dx);
        QFETCH(QString, lands);
        QFETCH(int, points);
        GameFixture f(Spider());
        f.Arrange(layout, kColumnRest);
        const QStringList before = f.Layout();
        const int score = f.Score();
        const QString source = GameFixture::StackNames(f.mType)[f.Card(card)->mStackID];
        QStringList run;
        for (const CardClass* c = f.Card(card); c; c = c->mNextCard)
            run << CardCode(c);
        const bool refused = lands == source;

        f.Drag(card, target, dx);

        QVERIFY(!f.mTable->mDragStack);
        QVERIFY(f.Cards(lands).join(' ').endsWith(run.join(' ')));
        QCOMPARE(f.Score(), score + points);
        if (refused) {
            QCOMPARE(f.Layout(), before);
            QCOMPARE(f.UndoSteps(), size_t(0));
            QCOMPARE(f.Moves(), 0);
            return;
        }
        QCOMPARE(f.UndoSteps(), size_t(1));
        QCOMPARE(f.Moves(), 1);
        // The column turns the card the run lay on up.
        if (const CardClass* top = f.Stack(source)->mTopCard)
            QCOMPARE(top->mFace, int(Face::Up));
        QVERIFY(!f.mGame->mWon);
        f.mTable->GameUndo();
        QCOMPARE(f.Layout(), before);
        QCOMPARE(f.Score(), score);
        QCOMPARE(f.Moves(), 0);
    }

    void discardOverAColumnAndTheWaste_data()
    {
        QTest::addColumn<double>("share");
        QTest::addColumn<QString>("lands");
        QTest::newRow("more over the waste pile") << 0.7 << "waste";
        QTest::newRow("more over the empty column") << 0.3 << "t10";
    }

    // A finished run over both an empty column and the waste pile goes to
    // the one it overlaps more.
    void discardOverAColumnAndTheWaste()
    {
        QFETCH(double, share);
        QFETCH(QString, lands);
        GameFixture f(Spider());
        f.Arrange("t1: 4C " + Complete("D"), kRest);
        const StackClass* column = f.Stack(QStringLiteral("t10"));
        const StackClass* waste = f.Stack(QStringLiteral("waste"));
        const int w = f.mTable->GetCardWidth();
        const int h = f.mTable->GetCardHeight();
        // Half a card lies between the column's right edge and the waste
        // pile, and half a card height between the empty column's place and
        // the waste pile: halfway down, the card overlaps both about as
        // many rows, and `share` of the half card it covers across is the
        // waste pile's.
        const int x = waste->mPosX - w + int(share * (w / 2));
        const int y = (column->mPosY + waste->mPosY) / 2;
        QVERIFY(x + w > waste->mPosX && x < column->mPosX + w);
        QVERIFY(y + h > waste->mPosY && y < column->mPosY + h);
        f.DragTo(f.Card(QStringLiteral("KD")), x, y);
        QCOMPARE(f.Cards(QStringLiteral("t1")), QStringList{"4C"});
        QCOMPARE(f.Cards(lands).mid(f.Cards(lands).size() - 13).join(' '), Complete("D"));
    }

    void win_data()
    {
        QTest::addColumn<GameType>("type");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<bool>("won");
        QTest::newRow("Spider") << GameType::Spider << "t4: " + Complete("H") << true;
        QTest::newRow("Spider One Suit: the holder full")
            << GameType::SpiderOneSuit << "t4: " + Complete("S") << true;
        QTest::newRow("Spider Two Suits: the holder full")
            << GameType::SpiderTwoSuits << "t4: " + Complete("H") << true;
        QTest::newRow("a card left in the stock")
            << GameType::Spider << "t4: " + Complete("H") + " | stock: ~3C" << false;
        QTest::newRow("a card left in a column")
            << GameType::Spider << "t4: " + Complete("H") + " | t9: 3C" << false;
    }

    // The discard that leaves the stock and every column empty wins at once:
    // one win notice, the clock stopped, no undo. The waste pile and the
    // holder keep their cards. The won game takes no more input.
    void win()
    {
        QFETCH(GameType, type);
        QFETCH(QString, layout);
        QFETCH(bool, won);
        GameFixture f(Spider(type));
        gPrefs->SetAlwaysAutoPlay(true);
        const qsizetype holder =
            type == GameType::Spider ? 0 : f.Cards(QStringLiteral("holder")).size();
        f.Arrange(layout, kRest);
        const QString king = layout.mid(4, 2);
        // With auto play after every release, a run after the win would
        // start the clock again.
        f.Drag(king, QStringLiteral("waste"));
        gPrefs->SetAlwaysAutoPlay(false);

        QCOMPARE(f.Cards(QStringLiteral("t4")).size(), 0);
        QCOMPARE(f.mGame->mWon, won);
        if (type != GameType::Spider)
            QCOMPARE(f.Cards(QStringLiteral("holder")).size(), holder);
        if (!won) {
            QVERIFY(f.mDialogs.mShown.isEmpty());
            return;
        }
        QCOMPARE(f.mDialogs.Messages(),
                 QStringList{"You won " + QString(GameTypes::Info(type).name) + "!"});
        QVERIFY(!f.mGame->mTimer->isActive());
        QVERIFY(f.mGame->mUndo.empty());
        const QStringList done = f.Layout();
        f.ClickStack(QStringLiteral("stock"));
        f.Drag(f.At(QStringLiteral("waste"), -1), QStringLiteral("t1"));
        QCOMPARE(f.Layout(), done);
        QCOMPARE(f.mDialogs.mShown.size(), 1);
    }

    // Spider moves nothing by itself: auto play only starts the game, and a
    // double click does nothing.
    void noAutomaticMoves()
    {
        GameFixture f(Spider());
        f.Arrange(QStringLiteral("t1: 2H AH | t2: 3H"), kRest);
        const QStringList before = f.Layout();
        f.mTable->GameAutoPlay();
        QVERIFY(f.mGame->mStarted);
        QVERIFY(f.mGame->mTimer->isActive());
        const CardClass* ace = f.Card(QStringLiteral("AH"));
        f.DoubleClick(ace->mPosX + 1, ace->mPosY + 1);
        f.mTable->Event_MouseDown(ace->mPosX + 1, ace->mPosY + 1, true);
        QCOMPARE(f.Layout(), before);
        QCOMPARE(f.UndoSteps(), size_t(0));
        QCOMPARE(f.Moves(), 0);
    }
};

DECKHAVEN_TEST(SpiderMovesTest)
#include "SpiderMovesTest.moc"
