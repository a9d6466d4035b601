/*
 * Holds a game's running score and sends it to the play window after every change, either whole or
 * relative to mStartingScore, as the cumulative preference says. Card points change only while
 * gTable holds a current game. SubtractDecks charges a per-pack cost taken from the table's deck.
 */
#include "engine/GameScoreClass.h"

#include "cards/CardCodes.h"
#include "cards/DeckClass.h"
#include "engine/PlayWindowInterface.h"
#include "engine/ShellInterface.h"
#include "engine/TableClass.h"
#include "store/GlobalPrefsClass.h"

namespace {

constexpr int kPointsPerCard = 3;

bool TableHasGame()
{
    return gTable && gTable->mCurrentGame;
}

} // namespace

void GameScoreClass::SubtractDecks()
{
    const int packs = gTable && gTable->mDeck ? gTable->mDeck->mNumCardDecks : 0;
    // Example: a two-pack deck takes 104 off the score in one step.
    mScore -= kCardsPerPack * packs;
    UpdateDisplay();
}

void GameScoreClass::UpdateDisplay()
{
    PlayWindowInterface* window = OpenPlayWindow();
    if (!window)
        return;
    // Cumulative is the preference's default, also before the preferences exist.
    const bool cumulative = !gPrefs || gPrefs->GetShowScoreCumulative();
    // Example: a starting score of 100 and a score of 94 show 94 cumulative, or -6 as this game's
    // change.
    const int shown = cumulative ? mScore : mScore - mStartingScore;
    window->SetScoreText(QString::number(shown));
}

void GameScoreClass::AddCard()
{
    // Without a current game the score stays as it is and nothing is redrawn.
    if (!TableHasGame())
        return;
    mScore += kPointsPerCard;
    UpdateDisplay();
}

void GameScoreClass::SubtractCard()
{
    if (!TableHasGame())
        return;
    mScore -= kPointsPerCard;
    UpdateDisplay();
}

void GameScoreClass::SetScore(int score)
{
    mScore = score;
    UpdateDisplay();
}

int GameScoreClass::GetScore() const
{
    return mScore;
}

void GameScoreClass::AddToScore(int points)
{
    mScore += points;
    UpdateDisplay();
}

void GameScoreClass::SubtractFromScore(int points)
{
    mScore -= points;
    UpdateDisplay();
}
