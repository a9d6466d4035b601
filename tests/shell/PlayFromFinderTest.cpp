#include "AppFixture.h"
#include "CardFixtures.h"
#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "cards/CardClass.h"
#include "cards/DeckClass.h"
#include "cards/StackClass.h"
#include "engine/GameClass.h"
#include "engine/TableClass.h"
#include "finder/GameFinderWindow.h"
#include "playwindow/PlayWindow.h"
#include "shell/App.h"
#include "store/GlobalPrefsClass.h"
#include "store/PrefsDatabaseClass.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTest>

// The whole road from the Game Finder's Play button to a game on the play
// window's table, with the real application, windows and store: a game left
// for another game type comes back where it was.
class PlayFromFinderTest : public QObject, protected AppFixture
{
    Q_OBJECT

private slots:
    void init() { SetUpApp(); }

    void cleanup() { TearDownApp(); }

    void aGameLeftForAnotherComesBack()
    {
        QVERIFY(mApp->Event_Open());
        QVERIFY(gGameFinderWindow);
        auto* play = gGameFinderWindow->findChild<QPushButton*>(QStringLiteral("PlayButton"));
        QVERIFY(play);

        gGameFinderWindow->SelectGame(QStringLiteral("Spider"));
        play->click();
        QVERIFY(gPlayWindow && gPlayWindow->isVisible());
        QVERIFY(gTable);
        GameClass* spider = gTable->mCurrentGame.get();
        QVERIFY(spider);
        QCOMPARE(spider->mName, QStringLiteral("Spider"));
        const int deal = spider->mGameNumber;
        QCOMPARE(gPlayWindow->windowTitle(), QStringLiteral("Spider - Deal #%1").arg(deal));

        // One recorded action, then another game type: saved without a word.
        spider->Start();
        spider->UndoSave();
        StackClass* from = gTable->GetStackFromID(0);
        gTable->GetStackFromID(1)->AddCard(from->mTopCard);
        spider->mMoves->AddMove();
        const QStringList cards = Cards();
        gPrefs->SetSaveGames(0);
        gGameFinderWindow->SelectGame(QStringLiteral("Free Cell"));
        play->click();
        QCOMPARE(gTable->mCurrentGame->mName, QStringLiteral("Free Cell"));
        QVERIFY(mDialogs->mShown.isEmpty());

        gGameFinderWindow->SelectGame(QStringLiteral("Spider"));
        play->click();
        GameClass* back = gTable->mCurrentGame.get();
        QCOMPARE(back->mName, QStringLiteral("Spider"));
        QCOMPARE(back->mGameNumber, deal);
        QCOMPARE(back->mMoves->GetMoves(), 1);
        QCOMPARE(back->mUndo.size(), size_t(1));
        QCOMPARE(Cards(), cards);
        QCOMPARE(mDialogs->Messages(), QStringList{"Loaded a saved game of Spider."});
        QCOMPARE(gPlayWindow->windowTitle(), QStringLiteral("Spider - Deal #%1").arg(deal));
    }

private:
    // Every card of the table's deck with its stack and place, in a fixed order.
    static QStringList Cards()
    {
        QStringList cards;
        for (const auto& card : gTable->mDeck->mDeck)
            cards << QStringLiteral("%1:%2 %3/%4")
                         .arg(card->mStackID)
                         .arg(card->mStackOrder)
                         .arg(card->mRank)
                         .arg(card->mSuit);
        cards.sort();
        return cards;
    }
};

DECKHAVEN_TEST(PlayFromFinderTest)
#include "PlayFromFinderTest.moc"
