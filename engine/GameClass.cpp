#include "engine/GameClass.h"

#include "cards/CardClass.h"
#include "cards/CardCodes.h"
#include "cards/DeckClass.h"
#include "engine/PlayWindowInterface.h"
#include "engine/ShellInterface.h"
#include "engine/TableClass.h"
#include "store/PrefsDatabaseClass.h"

#include <algorithm>
#include <utility>

namespace {

// The streak direction of a statistics record.
enum StreakDirection : int
{
    NoStreak = 0,
    Losses = 1,
    Wins = 2
};

void EnableUndoButton(bool enabled)
{
    PlayWindowInterface* window = OpenPlayWindow();
    if (!window)
        return;
    if (enabled)
        window->EnableUndoButton();
    else
        window->DisableUndoButton();
}

} // namespace

GameClass::~GameClass() = default;

void GameClass::Constructor()
{
    Initialize();
    mGameDetails = std::make_unique<GameDetailsClass>();
    mGameDetails->SetGameDetails(mName);
    mStats = gPrefsDatabase ? gPrefsDatabase->GetStats(mName) : StatClass();
    mScore = std::make_unique<GameScoreClass>();
    mScore->mStartingScore = mStats.mScore;
    mScore->SetScore(mStats.mScore);
    mScore->SubtractDecks();
    mUsedUndo = false;
    mWon = false;
    mStarted = false;
    mExtraData = 0;
    mWinnable = false;
    mTimer = std::make_unique<GameTimerClass>();
    mMoves = std::make_unique<GameMovesClass>();
}

void GameClass::InitialDeal() {}

void GameClass::MouseDown(int, int) {}

void GameClass::AutoPlay() {}

bool GameClass::CheckCardForAutoPlay(CardClass*)
{
    return false;
}

void GameClass::CheckForWin() {}

void GameClass::Initialize() {}

void GameClass::MouseUp(int, int) {}

void GameClass::MouseDoubleClick(int, int) {}

void GameClass::UndoSave()
{
    UndoStep step;
    // Without a table there is no card to record; the step still pairs with
    // the UndoCancel or UndoLoad that follows it.
    if (gTable)
        step.deck = gTable->GetUndoDeck();
    step.score = mScore->GetScore();
    step.extraData = mExtraData;
    step.moves = mMoves->mNumMoves;
    mUndo.push_back(std::move(step));
    EnableUndoButton(true);
}

void GameClass::UndoLoad()
{
    if (mUndo.empty())
        return;
    // The step is laid out on the table's deck; without one there is nothing
    // to put back.
    if (!gTable || !gTable->mDeck)
        return;
    const UndoStep step = std::move(mUndo.back());
    mUndo.pop_back();

    const std::vector<UndoCardClass>& cards = step.deck.mUndoDeck;
    if (cards.size() != size_t(kCardsPerPack) * size_t(std::max(0, mGameDetails->mNumDecks))) {
        // A step of another deck size cannot be laid out: the game ends here as
        // after any failed restore.
        gTable->DropCurrentGame();
        return;
    }

    // Stacks and a dragged run link the old cards: they go before the cards.
    gTable->TearDownStacks();
    DeckClass& deck = *gTable->mDeck;
    const int size = gTable->mCardSize;
    deck.Initialize(mGameDetails->mNumDecks, size);
    UndoDeckClass::LayOut(cards, deck, size);
    mScore->SetScore(step.score);
    mExtraData = step.extraData;
    mMoves->SetMoves(step.moves);
    if (mUndo.empty())
        EnableUndoButton(false);
    mUsedUndo = true;
    // On failure the table drops this game; nothing of it is touched after.
    gTable->Restore();
}

void GameClass::UndoCancel()
{
    if (mUndo.empty())
        return;
    mUndo.pop_back();
    if (mUndo.empty())
        EnableUndoButton(false);
}

void GameClass::Restart()
{
    if (mUndo.empty()) {
        mTimer->Restart();
        return;
    }
    UndoStep oldest = std::move(mUndo.front());
    UndoClear();
    mUndo.push_back(std::move(oldest));
    UndoLoad();
    mTimer->Restart();
}

void GameClass::UndoClear()
{
    mUndo.clear();
    EnableUndoButton(false);
}

bool GameClass::SaveStats(QString* failure)
{
    const bool won = mWon;
    const int elapsed = mTimer->mElapsedSeconds;
    const int moves = mMoves->mNumMoves;
    StatClass& s = mStats;

    s.mTotal += 1;
    if (won)
        s.mWins += 1;
    if (won && !mUsedUndo)
        s.mTotalWithoutUndo += 1;
    if (won && mWinnable)
        s.mWinnableGamesWins += 1;

    // Streaks, by the direction stored before this game.
    if (s.mCurrentStreakDirection == Wins) {
        if (won) {
            s.mCurrentStreak += 1;
            if (s.mLongestWinStreak < s.mCurrentStreak)
                s.mLongestWinStreak = s.mCurrentStreak;
        } else {
            s.mCurrentStreak = 1;
            s.mCurrentStreakDirection = Losses;
            if (s.mLongestLossStreak < 1)
                s.mLongestLossStreak = 1;
        }
    } else if (s.mCurrentStreakDirection == Losses) {
        if (won) {
            s.mCurrentStreak = 1;
            s.mCurrentStreakDirection = Wins;
            if (s.mLongestWinStreak < 1)
                s.mLongestWinStreak = 1;
        } else {
            s.mCurrentStreak += 1;
            if (s.mLongestLossStreak < s.mCurrentStreak)
                s.mLongestLossStreak = s.mCurrentStreak;
        }
    } else if (s.mTotal == 1) {
        // The first recorded game starts the first streak.
        s.mCurrentStreak = 1;
        s.mCurrentStreakDirection = won ? Wins : Losses;
        if (won)
            s.mLongestWinStreak = 1;
        else
            s.mLongestLossStreak = 1;
    }
    // A record with games but no direction (none that these rules write) keeps
    // its streaks.

    s.mScore = mScore->GetScore();
    if (s.mHighestScore < s.mScore)
        s.mHighestScore = s.mScore;
    if (s.mScore < s.mLowestScore)
        s.mLowestScore = s.mScore;
    // 0 stands for "none yet" in the win times and win moves. A win in 0
    // seconds or 0 moves therefore sets no best: stored as the shortest time
    // or fewest moves it would read as "none yet", and the next win would
    // replace the real best so far.
    if (won && (s.mLongestWinTime < elapsed || s.mLongestWinTime == 0))
        s.mLongestWinTime = elapsed;
    if (won && elapsed != 0 && (elapsed < s.mShortestWinTime || s.mShortestWinTime == 0))
        s.mShortestWinTime = elapsed;
    s.mTotalGameTime += elapsed;
    if (won)
        s.mTotalWinTime += elapsed;
    if (won && moves != 0 && (moves < s.mFewestWinMoves || s.mFewestWinMoves == 0))
        s.mFewestWinMoves = moves;
    if (won && (s.mMostWinMoves < moves || s.mMostWinMoves == 0))
        s.mMostWinMoves = moves;

    if (gPrefsDatabase)
        return gPrefsDatabase->SetStats(mName, mStats, failure);
    if (failure)
        *failure = QStringLiteral("The preferences file is not open.");
    return false;
}

void GameClass::ClearStats()
{
    mStats = StatClass();
    mScore->SetScore(0);
    mMoves->SetMoves(0);
    if (gPrefsDatabase)
        gPrefsDatabase->ClearStats(mName);
}

void GameClass::SetStackPositions() {}

void GameClass::SetDataAfterRestore() {}

void GameClass::Start()
{
    mTimer->Start();
    mStarted = true;
}

int GameClass::GetNumRedealsLeft()
{
    return 0;
}
