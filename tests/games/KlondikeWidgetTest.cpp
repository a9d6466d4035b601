// Real mouse events through Qt's window system path, as the application
// gets them.
#define QTEST_QPA_MOUSE_HANDLING

#include "CardPicturesTest.h"
#include "KlondikeFixture.h"
#include "TestRegistry.h"
#include "cards/CardClass.h"
#include "cards/StackClass.h"
#include "engine/TableClass.h"
#include "store/GlobalPrefsClass.h"

#include <QTest>

namespace {

QPoint On(const CardClass* card)
{
    return {card->mPosX + 3, card->mPosY + 3};
}

} // namespace

// A Klondike game played with Qt mouse events on the table canvas.
class KlondikeWidgetTest : public CardPicturesTest
{
    Q_OBJECT

private slots:
    void init()
    {
        mFixture = std::make_unique<KlondikeFixture>();
        mFixture->mTable->show();
        QVERIFY(QTest::qWaitForWindowExposed(mFixture->mTable.get()));
    }
    void cleanup()
    {
        gPrefs->SetUseClickLock(false);
        mFixture.reset();
    }

    // Press on a column's Ace, drag it in steps over the first foundation and
    // let go: it lands there, one move, +3.
    void dragColumnToFoundation()
    {
        KlondikeFixture& f = *mFixture;
        f.Arrange(QStringLiteral("t2: 9S AH"));
        QWidget* table = f.mTable.get();
        const QPoint grab = On(f.Card(QStringLiteral("AH")));
        const StackClass* foundation = f.Stack(QStringLiteral("f1"));
        const QPoint drop(foundation->mPosX + 3, foundation->mPosY + 3);
        const int score = f.Score();
        QTest::mousePress(table, Qt::LeftButton, {}, grab);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(table, grab + (drop - grab) * step / 4);
        QVERIFY(f.mTable->mDragStack);
        QTest::mouseRelease(table, Qt::LeftButton, {}, drop);
        QCOMPARE(f.Cards(QStringLiteral("f1")), QStringList{"AH"});
        QCOMPARE(f.Cards(QStringLiteral("t2")), QStringList{"9S"});
        QCOMPARE(f.Moves(), 1);
        QCOMPARE(f.Score(), score + 3);
        QVERIFY(!f.mTable->mDragStack);
    }

    // A double click (Qt's own double-click event for the second press)
    // sends the column's top card up.
    void doubleClickSendsUp()
    {
        KlondikeFixture& f = *mFixture;
        f.Arrange(QStringLiteral("t4: 7S AD"));
        QTest::mouseDClick(f.mTable.get(), Qt::LeftButton, {}, On(f.Card(QStringLiteral("AD"))));
        QCOMPARE(f.Cards(QStringLiteral("f1")), QStringList{"AD"});
        QCOMPARE(f.Moves(), 1);
        QCOMPARE(f.UndoSteps(), size_t(1));
    }

    // Click lock with moves that carry no button: click the run, move, click
    // the target.
    void clickLockCarriesWithoutAButton()
    {
        KlondikeFixture& f = *mFixture;
        gPrefs->SetUseClickLock(true);
        f.Arrange(QStringLiteral("t1: 8C | t3: 7H 6S"));
        QWidget* table = f.mTable.get();
        QTest::mouseClick(table, Qt::LeftButton, {}, On(f.Card(QStringLiteral("7H"))));
        int x = 0;
        int y = 0;
        f.Stack(QStringLiteral("t1"))->GetNextTopCardPosition(x, y, f.Card(QStringLiteral("7H")));
        QTest::mouseMove(table, QPoint(x + 20, y + 40));
        QTest::mouseMove(table, QPoint(x + 3, y + 3));
        QVERIFY(f.mTable->CheckForClickLockCycle());
        QTest::mouseClick(table, Qt::LeftButton, {}, QPoint(x + 3, y + 3));
        QCOMPARE(f.Cards(QStringLiteral("t1")), (QStringList{"8C", "7H", "6S"}));
        QVERIFY(!f.mTable->CheckForClickLockCycle());
        QCOMPARE(f.Moves(), 1);
    }

private:
    std::unique_ptr<KlondikeFixture> mFixture;
};

DECKHAVEN_TEST(KlondikeWidgetTest)
#include "KlondikeWidgetTest.moc"
