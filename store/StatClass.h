#pragma once

#include <cstdint>

// The statistics of one game type. The store keeps each field as the column of
// the same name (without the "m") in the game's row of the statistics table.
class StatClass
{
public:
    StatClass();

    // Sets every field to 0.
    void Initialize();

    bool operator==(const StatClass&) const = default;

    int32_t mTotal = 0;           // games recorded, won or abandoned
    int32_t mWins = 0;            // games won
    int32_t mShortestWinTime = 0; // seconds of the fastest win, 0 while there is none
    int32_t mLongestWinTime = 0;  // seconds of the slowest win, 0 while there is none
    int32_t mLongestWinStreak = 0;
    int32_t mLongestLossStreak = 0;
    int32_t mCurrentStreak = 0;
    int32_t mScore = 0; // score at the end of the last recorded game
    int32_t mHighestScore = 0;
    int32_t mLowestScore = 0;
    int32_t mCurrentStreakDirection = 0; // 0 none yet, 1 losing, 2 winning
    int32_t mTotalWithoutUndo = 0;       // wins without undo
    int32_t mTotalGameTime = 0;          // seconds played in all recorded games
    int32_t mTotalWinTime = 0;           // seconds played in won games
    int32_t mWinnableGamesWins = 0;      // wins of deals chosen by number
    int32_t mFewestWinMoves = 0;         // 0 while there is no win
    int32_t mMostWinMoves = 0;           // 0 while there is no win
};
