// Real mouse events through Qt's window system path, as the application
// gets them: pressed buttons are tracked, a modal window blocks the table.
#define QTEST_QPA_MOUSE_HANDLING

#include "CardPicturesTest.h"
#include "MouseFixture.h"
#include "TestRegistry.h"
#include "engine/TableClass.h"
#include "store/GlobalPrefsClass.h"

#include <QDialog>
#include <QTest>

namespace {

// What a modal dialog does to a release that happens while it shows: the
// table's window is blocked and the release never reaches it.
void ReleaseWhileBlocked(QWidget* table, QPoint point)
{
    QDialog dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    QTest::mouseRelease(table, Qt::LeftButton, {}, point);
    dialog.close();
}

} // namespace

// The table's canvas under Qt's mouse events: which button's events count,
// the release a dialog swallows, and moves without a button.
class TableWidgetTest : public CardPicturesTest
{
    Q_OBJECT

private slots:
    void init()
    {
        mFixture = std::make_unique<MouseFixture>();
        mFixture->mTable->show();
        QVERIFY(QTest::qWaitForWindowExposed(mFixture->mTable.get()));
        mFixture->mLogging->mLog.clear();
    }
    void cleanup()
    {
        gPrefs->SetAlwaysAutoPlay(false);
        mFixture.reset();
    }

    void contextualClick_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("right button") << Qt::RightButton << Qt::KeyboardModifiers();
        QTest::newRow("Ctrl-click") << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ControlModifier);
    }

    // The release and drags of a contextual click go nowhere: the game is
    // started and sees its double click and nothing else, not even with auto
    // play after every release.
    void contextualClick()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        gPrefs->SetAlwaysAutoPlay(true);
        QWidget* table = mFixture->mTable.get();
        QTest::mousePress(table, button, modifiers, QPoint(50, 70));
        QTest::mouseMove(table, QPoint(80, 90));
        QTest::mouseRelease(table, button, modifiers, QPoint(80, 90));
        QCOMPARE(mFixture->mLogging->mLog, (QStringList{"Start", "Double 50,70"}));
        // The cycle was never opened.
        QTest::mouseClick(table, Qt::LeftButton, {}, QPoint(120, 140));
        QCOMPARE(mFixture->mLogging->mLog.mid(2, 3),
                 (QStringList{"Start", "Down 120,140", "Up 120,140"}));
    }

    // A second button pressed during a drag is declined, and its release
    // does not end the drag; the first button's release does.
    void secondButtonDuringADrag()
    {
        QWidget* table = mFixture->mTable.get();
        QTest::mousePress(table, Qt::LeftButton, {}, QPoint(50, 70));
        QTest::mouseClick(table, Qt::RightButton, {}, QPoint(60, 80));
        QTest::mouseMove(table, QPoint(70, 90));
        QTest::mouseRelease(table, Qt::LeftButton, {}, QPoint(70, 90));
        QCOMPARE(mFixture->mLogging->mLog, (QStringList{"Start", "Down 50,70", "Up 70,90"}));
    }

    // A dialog opened by the press takes its release: the table delivers it
    // at the press point, so the click cycle ends and the next press counts.
    void dialogInsideAPress()
    {
        QWidget* table = mFixture->mTable.get();
        mFixture->mLogging->mOnMouseDown = [table] {
            gTable->ShowMessage(QStringLiteral("Not now."), QString());
            ReleaseWhileBlocked(table, QPoint(90, 95));
        };
        QTest::mousePress(table, Qt::LeftButton, {}, QPoint(50, 70));
        mFixture->mLogging->mOnMouseDown = nullptr;
        QCOMPARE(mFixture->mLogging->mLog, (QStringList{"Start", "Down 50,70", "Up 50,70"}));
        QCOMPARE(mFixture->mDialogs.Messages(), QStringList{"Not now."});

        QTest::mouseClick(table, Qt::LeftButton, {}, QPoint(120, 140));
        QCOMPARE(mFixture->mLogging->mLog.mid(3),
                 (QStringList{"Start", "Down 120,140", "Up 120,140"}));
    }

    // A release lost to another window (without a dialog of the press) ends
    // its cycle at the next press, where the pointer was last dragged.
    void lostReleaseEndsAtTheNextPress()
    {
        QWidget* table = mFixture->mTable.get();
        QTest::mousePress(table, Qt::LeftButton, {}, QPoint(50, 70));
        QTest::mouseMove(table, QPoint(55, 75));
        ReleaseWhileBlocked(table, QPoint(55, 75));
        QTest::mouseClick(table, Qt::LeftButton, {}, QPoint(120, 140));
        QCOMPARE(mFixture->mLogging->mLog, (QStringList{"Start", "Down 50,70", "Up 55,75", "Start",
                                                        "Down 120,140", "Up 120,140"}));
    }

    // Moves without a button reach the table; leaving it clears the text.
    void movesWithoutAButton()
    {
        mFixture->mGame->mLeft->mHelpText = QStringLiteral("Left column");
        QWidget* table = mFixture->mTable.get();
        const QPoint card = MouseFixture::On(mFixture->mGame->mLeft->mTopCard);
        QTest::mouseMove(table, card);
        QCOMPARE(mFixture->Window().mStackText, QStringLiteral("Left column"));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(table, &leave);
        QCOMPARE(mFixture->Window().mStackText, QString());
    }

private:
    std::unique_ptr<MouseFixture> mFixture;
};

DECKHAVEN_TEST(TableWidgetTest)
#include "TableWidgetTest.moc"
