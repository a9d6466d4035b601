/*
 * Checks the Play Game Number sheet through PlayWindowFixture, which is built fresh for each test
 * in init. OpenSheet opens the play window with a Free Cell deal the first time it is called,
 * brings the window to the front and chooses the menu command, then waits until the sheet shows.
 * Typed text checks what the field filters out. Return then either starts a deal, recorded in the
 * window's mNewGames, or beeps once and shows the refusal while the sheet stays open. Other tests
 * check how the sheet is set up, the keypad Enter key, and closing with Escape or Cancel.
 */
#include "PlayWindowFixture.h"
#include "TestRegistry.h"
#include "playwindow/PlayGameNumberWindow.h"
#include "shell/MainMenuBar.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The deal-number sheet: what the field takes, which numbers start a deal,
// the refusal, and the keys that answer it.
class DealNumberSheetTest : public QObject
{
    Q_OBJECT

private:
    // Created in init and dropped in cleanup, so no window, beep count or dialog record carries
    // over from one test to the next.
    std::unique_ptr<PlayWindowFixture> f;

    // The play window with a game of Free Cell, and its sheet open.
    PlayGameNumberWindow* OpenSheet()
    {
        // The window is opened and dealt only once per test, so a second OpenSheet reuses the same
        // window and deal.
        if (!f->mWindow) {
            f->Open();
            f->Deal(QStringLiteral("Free Cell"));
        }
        // The play window's commands answer while it is the front window.
        if (!f->Activate(f->mWindow))
            return nullptr;
        // Choose returns false when the command is not taken. The nullptr that follows makes the
        // caller's QVERIFY fail.
        if (!MainMenuBar::Instance().Choose(QStringLiteral("GamePlayGameNumber")))
            return nullptr;
        PlayGameNumberWindow* sheet = f->Sheet();
        // Keys are only sent once the sheet is exposed. A null sheet is passed straight through
        // for the caller to check.
        if (sheet && !QTest::qWaitForWindowExposed(sheet))
            return nullptr;
        return sheet;
    }

private slots:
    void init() { f = std::make_unique<PlayWindowFixture>(); }
    void cleanup() { f.reset(); }

    void isAWindowModalSheetOfThePlayWindow()
    {
        PlayGameNumberWindow* sheet = OpenSheet();
        QVERIFY(sheet);
        QCOMPARE(sheet->parentWidget(), f->mWindow.data());
        QCOMPARE(sheet->windowModality(), Qt::WindowModal);
        QCOMPARE(sheet->windowTitle(), QStringLiteral("Play Game Number"));
        QCOMPARE(sheet->size(), QSize(246, 94));
        QVERIFY(sheet->PlayPushButton()->isDefault());
        QVERIFY(sheet->GameNumberEditField()->text().isEmpty());
        // Asked for again while it shows, it is the same sheet.
        QCOMPARE(PlayGameNumberWindow::Shared(f->mWindow), sheet);
    }

    void entries_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("field");
        // 0 when the number is refused.
        QTest::addColumn<int>("deal");

        QTest::newRow("empty") << ""
                               << "" << 0;
        QTest::newRow("0") << "0"
                           << "0" << 0;
        // Nine digits are allowed, but their value is 0, which is out of range and refused.
        QTest::newRow("nine zeros") << "000000000"
                                    << "000000000" << 0;
        QTest::newRow("1") << "1"
                           << "1" << 1;
        QTest::newRow("999999999") << "999999999"
                                   << "999999999" << 999999999;
        // Leading zeros are kept in the field, and the value parsed from it is 42.
        QTest::newRow("leading zeros") << "000000042"
                                       << "000000042" << 42;
        // The field holds at most nine digits, so the final 0 is dropped and 100000000 is
        // accepted.
        QTest::newRow("1000000000: no tenth digit") << "1000000000"
                                                    << "100000000" << 100000000;
        // Only digits get into the field: "-1a2 b3.4e" becomes "1234".
        QTest::newRow("letters and signs are refused") << "-1a2 b3.4e"
                                                       << "1234" << 1234;
    }

    void entries()
    {
        QFETCH(QString, typed);
        QFETCH(QString, field);
        QFETCH(int, deal);
        PlayGameNumberWindow* sheet = OpenSheet();
        QVERIFY(sheet);
        QTest::keyClicks(sheet->GameNumberEditField(), typed);
        QCOMPARE(sheet->GameNumberEditField()->text(), field);
        QTest::keyClick(sheet->GameNumberEditField(), Qt::Key_Return);

        // For a refused number: one beep, one message, the sheet still open with its text
        // unchanged, and no new game started.
        if (deal == 0) {
            QCOMPARE(f->mSystem->mBeeps, 1);
            QCOMPARE(f->mDialogs.Messages(),
                     QStringList{"Please enter a game number between 1 and 999999999."});
            QVERIFY(sheet->isVisible());
            QCOMPARE(sheet->GameNumberEditField()->text(), field);
            QVERIFY(f->mWindow->mNewGames.isEmpty());
        } else {
            // QTRY_VERIFY keeps polling and processing events until the sheet is gone.
            QTRY_VERIFY(!f->Sheet());
            QVERIFY(f->mDialogs.mShown.isEmpty());
            // Each started deal is recorded as a pair of game name and deal number.
            QCOMPARE(f->mWindow->mNewGames, (QList<QPair<QString, int>>{{"Free Cell", deal}}));
        }
    }

    void theKeypadEnterPlaysToo()
    {
        PlayGameNumberWindow* sheet = OpenSheet();
        QVERIFY(sheet);
        QTest::keyClicks(sheet->GameNumberEditField(), QStringLiteral("7"));
        // The keypad Enter key is sent with the keypad modifier. It plays just as Return does.
        QTest::keyClick(sheet->GameNumberEditField(), Qt::Key_Enter, Qt::KeypadModifier);
        QTRY_VERIFY(!f->Sheet());
        QCOMPARE(f->mWindow->mNewGames.size(), 1);
    }

    void cancelAndEscapeCloseWithoutPlaying()
    {
        PlayGameNumberWindow* sheet = OpenSheet();
        QVERIFY(sheet);
        QTest::keyClicks(sheet->GameNumberEditField(), QStringLiteral("55"));
        QTest::keyClick(sheet->GameNumberEditField(), Qt::Key_Escape);
        QTRY_VERIFY(!f->Sheet());

        // Made afresh: the field is empty again.
        sheet = OpenSheet();
        QVERIFY(sheet);
        QVERIFY(sheet->GameNumberEditField()->text().isEmpty());
        QTest::keyClicks(sheet->GameNumberEditField(), QStringLiteral("66"));
        QTest::mouseClick(sheet->CancelPushButton(), Qt::LeftButton);
        QTRY_VERIFY(!f->Sheet());

        // Neither Escape nor Cancel starts a game, shows a dialog or beeps.
        QVERIFY(f->mWindow->mNewGames.isEmpty());
        QVERIFY(f->mDialogs.mShown.isEmpty());
        QCOMPARE(f->mSystem->mBeeps, 0);
    }
};

DECKHAVEN_TEST(DealNumberSheetTest)
#include "DealNumberSheetTest.moc"
