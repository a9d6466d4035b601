#include "CardPicturesTest.h"
#include "MouseFixture.h"
#include "TestRegistry.h"
#include "cards/CardClass.h"
#include "cards/CardCodes.h"
#include "cards/DragStackClass.h"
#include "cards/StackClass.h"
#include "engine/TableClass.h"
#include "store/GlobalPrefsClass.h"

#include <QTest>

namespace {

// A point on the empty table, away from both columns.
constexpr int kEmptyX = 300;
constexpr int kEmptyY = 400;

int Count(const QStringList& log, const QString& prefix)
{
    int count = 0;
    for (const QString& entry : log)
        count += entry.startsWith(prefix) ? 1 : 0;
    return count;
}

} // namespace

// The table's mouse handling through its canvas events: the click cycle,
// double clicks timed in ticks, contextual clicks, click lock, and the commands
// that end a click-lock carry.
class TableMouseTest : public CardPicturesTest
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        if (gPrefs) {
            gPrefs->SetUseClickLock(false);
            gPrefs->SetAlwaysAutoPlay(false);
        }
    }

    void doubleClickTiming_data()
    {
        QTest::addColumn<int>("ticks");
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        QTest::addColumn<bool>("isDouble");
        // The interval is 30 ticks; both bounds are inclusive.
        QTest::newRow("same place, at once") << 0 << 0 << 0 << true;
        QTest::newRow("at the interval") << 30 << 0 << 0 << true;
        QTest::newRow("past the interval") << 31 << 0 << 0 << false;
        QTest::newRow("5 right and 5 down") << 10 << 5 << 5 << true;
        QTest::newRow("5 left and 5 up") << 10 << -5 << -5 << true;
        QTest::newRow("6 right") << 10 << 6 << 0 << false;
        QTest::newRow("6 up") << 10 << 0 << -6 << false;
        QTest::newRow("6 left, 6 down") << 10 << -6 << 6 << false;
    }

    // A release within the interval of the release that ended the previous
    // cycle, and within 5 pixels of it on each axis, is a double click; the
    // game sees press, release, press, release, then the double click.
    void doubleClickTiming()
    {
        QFETCH(int, ticks);
        QFETCH(int, dx);
        QFETCH(int, dy);
        QFETCH(bool, isDouble);
        MouseFixture f;
        f.mClock.mDoubleClickTicks = 30;
        f.Click(kEmptyX, kEmptyY);
        f.mClock.mTicks += ticks;
        const int x = kEmptyX + dx;
        const int y = kEmptyY + dy;
        QVERIFY(f.mTable->Event_MouseDown(x, y, false));
        f.mTable->Event_MouseUp(x, y, false);
        QStringList expected = {QStringLiteral("Start"),
                                QStringLiteral("Down %1,%2").arg(kEmptyX).arg(kEmptyY),
                                QStringLiteral("Up %1,%2").arg(kEmptyX).arg(kEmptyY),
                                QStringLiteral("Start"),
                                QStringLiteral("Down %1,%2").arg(x).arg(y),
                                QStringLiteral("Up %1,%2").arg(x).arg(y)};
        if (isDouble)
            expected << QStringLiteral("Double %1,%2").arg(x).arg(y);
        QCOMPARE(f.mLogging->mLog, expected);
    }

    // Each release is remembered: a third quick click is a further double
    // click. The very first release of a table is none, even at (0, 0).
    void thirdClickAndFirstClick()
    {
        MouseFixture f;
        for (int i = 0; i < 3; ++i) {
            f.mTable->Event_MouseDown(0, 0, false);
            f.mTable->Event_MouseUp(0, 0, false);
            f.mClock.mTicks += 10;
        }
        QCOMPARE(Count(f.mLogging->mLog, QStringLiteral("Double")), 2);
        QCOMPARE(f.mLogging->mLog.at(3), QStringLiteral("Start"));
    }

    // A right click (or Ctrl-click) is declined as a press. It starts the
    // game as every press does, so the game is in progress and its clock
    // runs, then does what a double click does, at once and only that: no
    // release, no auto play even with "AlwaysAutoPlay" on.
    void contextualClickStartsTheGameAndIsADoubleClick()
    {
        MouseFixture f;
        gPrefs->SetAlwaysAutoPlay(true);
        QVERIFY(!f.mTable->Event_MouseDown(50, 70, true));
        QCOMPARE(f.mLogging->mLog, (QStringList{"Start", "Double 50,70"}));
        QVERIFY(f.mGame->mStarted);
        QVERIFY(f.mGame->mTimer->isActive());
        // No cycle was opened: the next press is taken.
        QVERIFY(f.mTable->Event_MouseDown(50, 70, false));
    }

    // While a cycle is open every other press is declined, contextual or not,
    // and runs nothing.
    void pressDuringACycleIsDeclined()
    {
        MouseFixture f;
        QVERIFY(f.mTable->Event_MouseDown(50, 70, false));
        QVERIFY(!f.mTable->Event_MouseDown(60, 80, false));
        QVERIFY(!f.mTable->Event_MouseDown(60, 80, true));
        QCOMPARE(f.mLogging->mLog, (QStringList{"Start", "Down 50,70"}));
        f.mTable->Event_MouseUp(50, 70, false);
        QVERIFY(f.mTable->Event_MouseDown(60, 80, false));
    }

    // With "AlwaysAutoPlay" on, every handled release is followed by auto
    // play, also one that moved nothing.
    void autoPlayAfterEveryRelease()
    {
        MouseFixture f;
        f.Click(kEmptyX, kEmptyY);
        QCOMPARE(Count(f.mLogging->mLog, QStringLiteral("AutoPlay")), 0);
        gPrefs->SetAlwaysAutoPlay(true);
        f.Click(kEmptyX, kEmptyY);
        QCOMPARE(f.mLogging->mLog.mid(3, 4),
                 (QStringList{"Start", QStringLiteral("Down %1,%2").arg(kEmptyX).arg(kEmptyY),
                              QStringLiteral("Up %1,%2").arg(kEmptyX).arg(kEmptyY), "AutoPlay"}));
    }

    // A won game gets no input at all; the click cycle itself goes on.
    void wonGameTakesNoInput()
    {
        MouseFixture f;
        f.mGame->mWon = true;
        const QPoint card = MouseFixture::On(f.mGame->mLeft->mTopCard);
        QVERIFY(f.mTable->Event_MouseDown(card.x(), card.y(), false));
        f.mTable->Event_MouseDrag(200, 200);
        f.mTable->Event_MouseUp(200, 200, false);
        f.mTable->Event_MouseDown(200, 200, false);
        f.mTable->Event_MouseUp(200, 200, false);
        f.mTable->Event_MouseDown(200, 200, true);
        f.mTable->Event_MouseMove(card.x(), card.y());
        QVERIFY(f.mLogging->mLog.isEmpty());
        QVERIFY(!f.mTable->mDragStack);
        QVERIFY(f.Window().mStackText.isEmpty());
    }

    // The status line names the stack under the pointer, and nothing once
    // the pointer is off the stacks or off the table.
    void stackHelpText()
    {
        MouseFixture f;
        f.mGame->mLeft->mHelpText = QStringLiteral("Left column");
        f.mGame->mRight->mHelpText = QStringLiteral("Right column");
        const QPoint left = MouseFixture::On(f.mGame->mLeft->mTopCard);
        const QPoint right = MouseFixture::On(f.mGame->mRight->mBottomCard);
        f.mTable->Event_MouseMove(left.x(), left.y());
        QCOMPARE(f.Window().mStackText, QStringLiteral("Left column"));
        f.mTable->Event_MouseMove(kEmptyX, kEmptyY);
        QCOMPARE(f.Window().mStackText, QString());
        f.mTable->Event_MouseMove(right.x(), right.y());
        QCOMPARE(f.Window().mStackText, QStringLiteral("Right column"));
        f.mTable->Event_MouseExit();
        QCOMPARE(f.Window().mStackText, QString());
    }

    // Click lock: a click picks the card up, it follows the pointer, and the
    // next click drops it; the game's release hook runs once, at the drop.
    void clickLockPicksUpCarriesAndDrops()
    {
        MouseFixture f;
        gPrefs->SetUseClickLock(true);
        StackClass* left = f.mGame->mLeft;
        StackClass* right = f.mGame->mRight;
        CardClass* card = left->mTopCard;
        const QPoint grab = MouseFixture::On(card);

        f.Click(grab.x(), grab.y());
        QVERIFY(f.mTable->CheckForClickLockCycle());
        QCOMPARE(left->mTopCard, card);
        QVERIFY(!f.mTable->mDragStack);

        f.mTable->Event_MouseMove(200, 200);
        QVERIFY(f.mTable->mDragStack);
        QCOMPARE(f.mTable->mDragStack->mBottomCard, card);
        QCOMPARE(QPoint(card->mPosX, card->mPosY), QPoint(197, 197));
        int x = 0;
        int y = 0;
        right->GetNextTopCardPosition(x, y, card);
        f.mTable->Event_MouseMove(x + 3, y + 3);
        f.Click(x + 3, y + 3);

        QCOMPARE(right->mTopCard, card);
        QVERIFY(!f.mTable->mDragStack);
        QVERIFY(!f.mTable->CheckForClickLockCycle());
        QCOMPARE(f.mGame->mUndo.size(), size_t(1));
        QCOMPARE(f.mLogging->mLog,
                 (QStringList{"Start", QStringLiteral("Down %1,%2").arg(grab.x()).arg(grab.y()),
                              "Start", QStringLiteral("Up %1,%2").arg(x + 3).arg(y + 3)}));
    }

    // Leaving the table while carrying puts the run back; a click on the
    // empty table leaves click lock idle.
    void clickLockLeavingAndEmptyClicks()
    {
        MouseFixture f;
        gPrefs->SetUseClickLock(true);
        const QStringList dealt = f.Layout();
        const QPoint grab = MouseFixture::On(f.mGame->mLeft->mTopCard);
        f.Click(grab.x(), grab.y());
        f.mTable->Event_MouseMove(200, 200);
        f.mTable->Event_MouseExit();
        QVERIFY(!f.mTable->mDragStack);
        QVERIFY(!f.mTable->CheckForClickLockCycle());
        QCOMPARE(f.Layout(), dealt);
        QCOMPARE(Count(f.mLogging->mLog, QStringLiteral("Up")), 0);

        f.mLogging->mLog.clear();
        f.Click(kEmptyX, kEmptyY);
        QVERIFY(!f.mTable->CheckForClickLockCycle());
        f.Click(grab.x(), grab.y());
        QCOMPARE(Count(f.mLogging->mLog, QStringLiteral("Down")), 2);
        QVERIFY(f.mTable->CheckForClickLockCycle());
    }

    // A press that changes a card without drawing it shows the change at its
    // release under click lock too, though that release drops nothing.
    void clickLockReleaseShowsThePress()
    {
        MouseFixture f;
        gPrefs->SetUseClickLock(true);
        CardClass* card = f.mGame->mLeft->mTopCard;
        f.mLogging->mOnMouseDown = [card] { card->mFace = Face::Down; };
        f.Click(kEmptyX, kEmptyY);
        QCOMPARE(Pixel(*f.mTable, card->mPosX + 10, card->mPosY + 15), CardPictures::BackColour(0));
    }

    void commandsEndACarry_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("undo") << "undo";
        QTest::newRow("auto play") << "auto play";
        QTest::newRow("restart") << "restart";
        QTest::newRow("card size") << "card size";
        QTest::newRow("right click") << "right click";
    }

    // A command that rebuilds or moves cards while click lock carries a run
    // first puts the run back: afterwards every card of the deck lies on the
    // table exactly once, nothing is carried and the next click picks up
    // afresh.
    void commandsEndACarry()
    {
        QFETCH(QString, command);
        MouseFixture f;
        gPrefs->SetUseClickLock(true);
        // One drop first, so that there is a step to undo or restart to.
        f.Drag(f.mGame->mRight->mTopCard, f.mGame->mLeft->mTopCard->mPosX,
               f.mGame->mLeft->mTopCard->mPosY + 8);
        QCOMPARE(f.mGame->mUndo.size(), size_t(1));

        const QPoint grab = MouseFixture::On(f.mGame->mLeft->mTopCard);
        f.Click(grab.x(), grab.y());
        f.mTable->Event_MouseMove(200, 200);
        QVERIFY(f.mTable->mDragStack);

        if (command == QLatin1String("undo"))
            f.mTable->GameUndo();
        else if (command == QLatin1String("auto play"))
            f.mTable->GameAutoPlay();
        else if (command == QLatin1String("restart"))
            f.mTable->GameRestart();
        else if (command == QLatin1String("card size"))
            f.mTable->ChangeCardSize(2);
        else
            f.mTable->Event_MouseDown(kEmptyX, kEmptyY, true);

        QVERIFY(!f.mTable->mDragStack);
        QVERIFY(!f.mTable->mSelectedCard);
        QVERIFY(!f.mTable->CheckForClickLockCycle());
        QCOMPARE(f.EveryCardOnceOnTheTable(), QString());

        f.mLogging->mLog.clear();
        const QPoint again = MouseFixture::On(f.mGame->mLeft->mTopCard);
        f.Click(again.x(), again.y());
        QCOMPARE(f.mLogging->mLog.last(),
                 QStringLiteral("Down %1,%2").arg(again.x()).arg(again.y()));
        QCOMPARE(f.mTable->mSelectedCard, f.mGame->mLeft->mTopCard);
    }
};

DECKHAVEN_TEST(TableMouseTest)
#include "TableMouseTest.moc"
