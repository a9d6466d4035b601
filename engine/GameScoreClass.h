#pragma once

#include <cstdint>

// A game's cumulative score: the score the game type had stored when the game
// was made, less 52 per pack, plus the points of this game. Every change shows
// the score in the play window's status line, cumulative or as this game's
// change alone, as the preference "ShowScoreCumulative" says.
class GameScoreClass
{
public:
    // Score 0; shows nothing.
    GameScoreClass() = default;
    virtual ~GameScoreClass() = default;
    GameScoreClass(const GameScoreClass&) = delete;
    GameScoreClass& operator=(const GameScoreClass&) = delete;

    // Takes 52 per pack of the table's deck off the score (none without a
    // table or deck).
    virtual void SubtractDecks();
    // Shows the score in the status line of the open play window, if any.
    virtual void UpdateDisplay();
    // +3 and -3 for a card, but only while the table has a current game:
    // otherwise nothing changes and nothing is shown.
    virtual void AddCard();
    virtual void SubtractCard();
    virtual void SetScore(int score);
    // Reads the score; shows nothing.
    virtual int GetScore() const;
    virtual void AddToScore(int points);
    virtual void SubtractFromScore(int points);

    int32_t mScore = 0;
    // The stored score of the game type when the game was made.
    int32_t mStartingScore = 0;
};
