#include "PlayWindowFixture.h"
#include "TestRegistry.h"
#include "cards/CardClass.h"
#include "cards/DeckClass.h"
#include "cards/StackClass.h"
#include "engine/GameClass.h"
#include "engine/ShellInterface.h"
#include "engine/TableClass.h"
#include "finder/GameFinderWindow.h"
#include "games/GameSetup.h"
#include "games/Klondike1Class.h"
#include "playwindow/PlayGameNumberWindow.h"
#include "playwindow/PlayWindowToolbarClass.h"
#include "playwindow/ToolButton.h"
#include "shell/MainMenuBar.h"
#include "store/PrefsDatabaseClass.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr int kDeal = 4242;
const QString kKlondike = QStringLiteral("Klondike Deal 1");

// Cards by rank and suit (1 clubs, 2 diamonds, 3 hearts, 4 spades).
using Card = std::pair<int, int>;

CardClass* Find(const Card& wanted)
{
    for (const auto& card : gTable->mDeck->mDeck) {
        if (card->mRank == wanted.first && card->mSuit == wanted.second)
            return card.get();
    }
    qFatal("no card %d/%d", wanted.first, wanted.second);
    return nullptr;
}

// Lays the dealt game out again: every stack empty, then each listed stack
// gets its cards, bottom first, face up. Cards not listed go to the stock face
// down. This sets the table up; it plays nothing.
void LayOut(Klondike1Class* game,
            const std::vector<std::pair<StackClass*, std::vector<Card>>>& piles)
{
    for (const auto& stack : gTable->mStacks)
        GameSetup::EmptyStack(stack.get());
    for (const auto& card : gTable->mDeck->mDeck) {
        card->mNextCard = nullptr;
        card->mStack = nullptr;
        card->mFace = 2;
    }
    std::vector<CardClass*> placed;
    for (const auto& [stack, cards] : piles) {
        for (const Card& wanted : cards) {
            CardClass* card = Find(wanted);
            card->mFace = 1;
            stack->AddCard(card);
            placed.push_back(card);
        }
    }
    for (const auto& card : gTable->mDeck->mDeck) {
        if (std::find(placed.begin(), placed.end(), card.get()) == placed.end())
            game->stock->AddCard(card.get());
    }
    gTable->Draw(true);
}

std::vector<Card> Run(int suit, int fromRank, int toRank)
{
    std::vector<Card> cards;
    for (int rank = fromRank; rank <= toRank; ++rank)
        cards.push_back({rank, suit});
    return cards;
}

// A point on the card's visible top edge.
QPoint Grip(const Card& card)
{
    const CardClass* c = Find(card);
    return QPoint(c->mPosX + c->mWidth / 2, c->mPosY + 6);
}

void Drag(const QPoint& from, const QPoint& to)
{
    QTest::mousePress(gTable, Qt::LeftButton, {}, from);
    const QPoint step = (to - from) / 4;
    for (int i = 1; i < 4; ++i)
        QTest::mouseMove(gTable, from + step * i);
    QTest::mouseMove(gTable, to);
    QTest::mouseRelease(gTable, Qt::LeftButton, {}, to);
}

void ClickToolbar(ToolButton* item)
{
    QTest::mouseClick(gPlayWindow->PlayWindowToolbar()->ButtonOf(item), Qt::LeftButton);
}

} // namespace

// The play window driven as a user drives it, with mouse and keys only: a
// deal started from the Game Finder and the deal-number sheet, cards dragged
// and double-clicked on the table, Auto Play and Undo on the toolbar.
class EndToEndTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PlayWindowFixture> f;

    // Plays Klondike from the Game Finder, then deal kDeal from the sheet.
    Klondike1Class* StartNumberedDeal()
    {
        gShell->ShowGameFinderWindow(0);
        if (!f->Activate(gGameFinderWindow))
            return nullptr;
        auto* play = gGameFinderWindow->findChild<QPushButton*>(QStringLiteral("PlayButton"));
        QTest::mouseClick(play, Qt::LeftButton);
        if (!gPlayWindow || !gTable || !gTable->mCurrentGame)
            return nullptr;
        if (!f->Activate(gPlayWindow))
            return nullptr;
        MainMenuBar::Instance().Choose(QStringLiteral("GamePlayGameNumber"));
        PlayGameNumberWindow* sheet = f->Sheet();
        if (!sheet)
            return nullptr;
        QTest::keyClicks(sheet->GameNumberEditField(), QString::number(kDeal));
        QTest::keyClick(sheet->GameNumberEditField(), Qt::Key_Return);
        if (!gTable->mCurrentGame || gTable->mCurrentGame->mGameNumber != kDeal)
            return nullptr;
        return dynamic_cast<Klondike1Class*>(gTable->mCurrentGame.get());
    }

private slots:
    void init() { f = std::make_unique<PlayWindowFixture>(true); }
    void cleanup() { f.reset(); }

    void aNumberedDealPlayedToItsWin()
    {
        Klondike1Class* game = StartNumberedDeal();
        QVERIFY(game);
        QCOMPARE(gPlayWindow->windowTitle(), QStringLiteral("Klondike Deal 1 - Deal #4242"));

        // Near the end: the foundations hold all but the queen of clubs and
        // the four kings.
        LayOut(game, {{game->foundation1, Run(1, 1, 11)},
                      {game->foundation2, Run(2, 1, 12)},
                      {game->foundation3, Run(3, 1, 12)},
                      {game->foundation4, Run(4, 1, 12)},
                      {game->tableau1, {{12, 1}}},
                      {game->tableau2, {{13, 1}}},
                      {game->tableau3, {{13, 2}}},
                      {game->tableau4, {{13, 3}}},
                      {game->tableau5, {{13, 4}}}});

        // The queen dragged onto her foundation.
        const CardClass* jack = Find({11, 1});
        Drag(Grip({12, 1}), QPoint(jack->mPosX + jack->mWidth / 2, jack->mPosY + 20));
        QCOMPARE(game->foundation1->mTopCard, Find({12, 1}));

        // The king of clubs double-clicked home.
        QTest::mouseClick(gTable, Qt::LeftButton, {}, Grip({13, 1}));
        QTest::mouseClick(gTable, Qt::LeftButton, {}, Grip({13, 1}));
        QCOMPARE(game->foundation1->mTopCard, Find({13, 1}));

        // Auto Play takes the other three kings, which wins the game.
        ClickToolbar(gPlayWindow->PlayWindowToolbar()->AutoPlayToolItem);
        QTRY_VERIFY(gTable->mCurrentGame->mWon);

        QVERIFY(f->mDialogs.Messages().contains(QStringLiteral("You won Klondike Deal 1!")));
        const StatClass stats = gPrefsDatabase->GetStats(kKlondike);
        QCOMPARE(stats.mWins, 1);
        QCOMPARE(stats.mWinnableGamesWins, 1);
        QVERIFY(gGameFinderWindow);
        QCOMPARE(gGameFinderWindow->SelectedGame(), kKlondike);
        QCOMPARE(gGameFinderWindow->CurrentTab(), 1);
        QCOMPARE(gPlayWindow->windowTitle(), QStringLiteral("Klondike Deal 1 - Deal #4242"));
        QVERIFY(!gPlayWindow->PlayWindowToolbar()->UndoToolItem->isEnabled());
        QVERIFY(!gPlayWindow->PlayWindowToolbar()->AutoPlayToolItem->isEnabled());
    }

    void aDraggedRunUndoneFromTheToolbar()
    {
        Klondike1Class* game = StartNumberedDeal();
        QVERIFY(game);
        // A black nine alone, and a red eight with a black seven on it.
        LayOut(game, {{game->tableau1, {{9, 4}}}, {game->tableau2, {{8, 3}, {7, 1}}}});
        QVERIFY(!gPlayWindow->PlayWindowToolbar()->UndoToolItem->isEnabled());

        const CardClass* nine = Find({9, 4});
        Drag(Grip({8, 3}), QPoint(nine->mPosX + nine->mWidth / 2, nine->mPosY + 30));
        QCOMPARE(game->tableau1->GetNumCards(3), 3);
        QCOMPARE(game->tableau2->GetNumCards(3), 0);
        QVERIFY(gPlayWindow->PlayWindowToolbar()->UndoToolItem->isEnabled());

        ClickToolbar(gPlayWindow->PlayWindowToolbar()->UndoToolItem);
        game = dynamic_cast<Klondike1Class*>(gTable->mCurrentGame.get());
        QVERIFY(game);
        QCOMPARE(game->tableau1->GetNumCards(3), 1);
        QCOMPARE(game->tableau2->GetNumCards(3), 2);
        QCOMPARE(game->tableau2->mTopCard->mRank, 7);
        QVERIFY(!gPlayWindow->PlayWindowToolbar()->UndoToolItem->isEnabled());
    }
};

DECKHAVEN_TEST(EndToEndTest)
#include "EndToEndTest.moc"
