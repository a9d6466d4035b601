#include "CardPicturesTest.h"
#include "EngineFixture.h"
#include "TestRegistry.h"
#include "cards/CardClass.h"
#include "cards/StackClass.h"
#include "engine/GameClass.h"
#include "engine/TableClass.h"
#include "store/PrefsDatabaseClass.h"

#include <QTest>

namespace {

// The play window's calls that the dialog protocol and the win make.
QStringList ProtocolCalls(const FakePlayWindow& window)
{
    QStringList calls;
    for (const QString& call : window.mCalls) {
        if (call.startsWith(QLatin1String("Modal")) || call.startsWith(QLatin1String("AutoPlay")) ||
            call == QLatin1String("DisableUndo"))
            calls << call;
    }
    return calls;
}

} // namespace

// The end of a won game and the table's notice.
class WinTest : public CardPicturesTest
{
    Q_OBJECT

private slots:
    void winNotice_data()
    {
        QTest::addColumn<int>("winsBefore");
        QTest::addColumn<QString>("explanation");
        QTest::newRow("first win") << 0 << "Congratulations! This is your first win.";
        QTest::newRow("fourth win") << 3 << "You have won this game 4 times.";
    }

    // The win is stored before the notice, which counts it; then the Game
    // Finder comes up on that game's statistics. The game stays with its clock
    // stopped, no undo and no auto play.
    void winNotice()
    {
        QFETCH(int, winsBefore);
        QFETCH(QString, explanation);
        EngineFixture f;
        TwoStackGame& game = *f.mGame;
        game.mStats.mWins = winsBefore;
        game.mStats.mTotal = winsBefore;
        f.Drag(game.mLeft->mTopCard, game.mRight->mTopCard->mPosX,
               game.mRight->mTopCard->mPosY + 8);
        QVERIFY(game.mTimer->isActive());
        QCOMPARE(game.mUndo.size(), size_t(1));

        game.mWon = true;
        f.mTable->ShowWin();

        QCOMPARE(f.mDialogs.mShown.size(), 1);
        const MessageDialog& notice = f.mDialogs.mShown.first();
        QCOMPARE(notice.mMessage, QStringLiteral("You won Free Cell!"));
        QCOMPARE(notice.mExplanation, explanation);
        QCOMPARE(notice.mIcon, MessageDialog::Icon::Note);
        QCOMPARE(notice.mActionCaption, QStringLiteral("OK"));
        QVERIFY(!notice.mCancelVisible);
        QVERIFY(!notice.mAlternateVisible);
        QCOMPARE(ProtocolCalls(f.Window()),
                 (QStringList{"DisableUndo", "AutoPlay 0", "Modal 1", "Modal 0"}));

        QCOMPARE(gPrefsDatabase->GetStats(QStringLiteral("Free Cell")).mWins, winsBefore + 1);
        QVERIFY(!game.mTimer->isActive());
        QVERIFY(game.mUndo.empty());
        QCOMPARE(f.mShell.mGameFinderShown, 1);
        QCOMPARE(f.mShell.mGameFinder.mSelectedGame, QStringLiteral("Free Cell"));
        QCOMPARE(f.mShell.mGameFinder.mTab, 1);
    }

    void dealLists_data()
    {
        QTest::addColumn<bool>("numbered");
        QTest::newRow("random deal") << false;
        QTest::newRow("deal chosen by number") << true;
    }

    // A won random deal is queued once for the shared list; a deal chosen by
    // number is marked won in it instead.
    void dealLists()
    {
        QFETCH(bool, numbered);
        EngineFixture f;
        const QString name = QStringLiteral("Free Cell");
        gPrefsDatabase->AddWinnableGame(name, 4242, 0);
        f.mGame->mGameNumber = 4242;
        f.mGame->mWinnable = numbered;
        f.mGame->mWon = true;
        f.mTable->ShowWin();
        QCOMPARE(gPrefsDatabase->GetUnsyncedWinnableGames(name),
                 numbered ? QList<int>() : QList<int>{4242});
        QCOMPARE(gPrefsDatabase->GetWinnableGameWonCount(name), numbered ? 1 : 0);
    }

    void openGameFinder_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("refreshes");
        // The name is compared without regard to case.
        QTest::newRow("on the won game") << "free cell" << 1;
        QTest::newRow("on another game") << "Spider" << 0;
    }

    // An open Game Finder on the won game reads the new statistics at once;
    // either way it ends on the won game's statistics.
    void openGameFinder()
    {
        QFETCH(QString, shown);
        QFETCH(int, refreshes);
        EngineFixture f;
        f.mShell.mGameFinderOpen = true;
        f.mShell.mGameFinder.mSelectedGame = shown;
        f.mGame->mWon = true;
        f.mTable->ShowWin();
        QCOMPARE(f.mShell.mGameFinder.mStatisticsRefreshes, refreshes);
        QCOMPARE(f.mShell.mGameFinder.mSelectedGame, QStringLiteral("Free Cell"));
        QCOMPARE(f.mShell.mGameFinder.mTab, 1);
    }

    // A notice has its message, any explanation and one OK button, shown by
    // the dialog protocol.
    void message()
    {
        EngineFixture f;
        f.mTable->ShowMessage(QStringLiteral("No cards to deal."), QString());
        QCOMPARE(f.mDialogs.mShown.size(), 1);
        const MessageDialog& notice = f.mDialogs.mShown.first();
        QCOMPARE(notice.mMessage, QStringLiteral("No cards to deal."));
        QCOMPARE(notice.mExplanation, QString());
        QCOMPARE(notice.mActionCaption, QStringLiteral("OK"));
        QVERIFY(!notice.mCancelVisible);
        QCOMPARE(ProtocolCalls(f.Window()), (QStringList{"Modal 1", "Modal 0"}));
    }
};

DECKHAVEN_TEST(WinTest)
#include "WinTest.moc"
