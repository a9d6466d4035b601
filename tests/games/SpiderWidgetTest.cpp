// Real mouse events through Qt's window system path, as the application
// gets them: pressed buttons are tracked, a modal window blocks the table.
#define QTEST_QPA_MOUSE_HANDLING

#include "CardPicturesTest.h"
#include "GameFixture.h"
#include "TestRegistry.h"
#include "cards/CardClass.h"
#include "cards/StackClass.h"
#include "engine/TableClass.h"
#include "platform/MessageDialog.h"

#include <QDialog>
#include <QTest>

namespace {

QPoint On(const CardClass* card)
{
    return {card->mPosX + 3, card->mPosY + 3};
}

} // namespace

// A Spider game played with Qt mouse events on the table canvas.
class SpiderWidgetTest : public CardPicturesTest
{
    Q_OBJECT

private slots:
    void init()
    {
        GameFixture::Options options;
        options.type = GameType::Spider;
        mFixture = std::make_unique<GameFixture>(options);
        mFixture->mTable->show();
        QVERIFY(QTest::qWaitForWindowExposed(mFixture->mTable.get()));
    }
    void cleanup()
    {
        // A new scripted scope puts the recording handler back in place of
        // one a test installed.
        {
            ScriptedDialogs restore;
        }
        mFixture.reset();
    }

    // The press on the stock shows the empty-column notice, which runs while
    // the button is still down and takes its release. The table ends that
    // click itself, so the next press is taken: here a drag that fills the
    // empty column.
    void emptyColumnNoticeThenPlayGoesOn()
    {
        GameFixture& f = *mFixture;
        f.Arrange(QStringLiteral("t1: 9C 5H | t2: 2D | t3: 3D | t4: 4D | t5: 5D | t6: 6D | t7: "
                                 "7D | t8: 8D | t9: 9D | stock: ~2S ~3S ~4S ~5S ~6S ~7S ~8S "
                                 "~9S ~10S ~JS"),
                  QStringLiteral("waste"));
        QWidget* table = f.mTable.get();
        const StackClass* stock = f.Stack(QStringLiteral("stock"));
        const QPoint onStock(stock->mPosX + 3, stock->mPosY + 3);
        QStringList shown;
        MessageDialog::SetHandler([&](const MessageDialog& dialog, QWidget*) {
            shown << dialog.mMessage;
            // A modal window blocks the table: the release never reaches it.
            QDialog blocker;
            blocker.setWindowModality(Qt::ApplicationModal);
            blocker.show();
            QTest::mouseRelease(table, Qt::LeftButton, {}, onStock);
            blocker.close();
            return MessageDialog::Button::Action;
        });
        const QStringList before = f.Layout();

        QTest::mousePress(table, Qt::LeftButton, {}, onStock);

        QCOMPARE(shown, QStringList{"Empty tableau spaces must be filled before cards can be "
                                    "dealt from the stock."});
        QCOMPARE(f.Layout(), before);
        QCOMPARE(f.UndoSteps(), size_t(0));

        const QPoint grab = On(f.Card(QStringLiteral("5H")));
        const StackClass* empty = f.Stack(QStringLiteral("t10"));
        const QPoint drop(empty->mPosX + 3, empty->mPosY + 3);
        QTest::mousePress(table, Qt::LeftButton, {}, grab);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(table, grab + (drop - grab) * step / 4);
        QTest::mouseRelease(table, Qt::LeftButton, {}, drop);
        QCOMPARE(f.Cards(QStringLiteral("t10")), QStringList{"5H"});
        QCOMPARE(f.Moves(), 1);

        // With every column filled, the stock deals.
        QTest::mouseClick(table, Qt::LeftButton, {}, onStock);
        QCOMPARE(f.Cards(QStringLiteral("t10")), (QStringList{"5H", "2S"}));
        QCOMPARE(shown.size(), 1);
    }

private:
    std::unique_ptr<GameFixture> mFixture;
};

DECKHAVEN_TEST(SpiderWidgetTest)
#include "SpiderWidgetTest.moc"
