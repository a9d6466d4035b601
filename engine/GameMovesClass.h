#pragma once

#include <cstdint>

// A game's move counter. Every change shows the count in the play window's
// status line.
class GameMovesClass
{
public:
    // 0 moves, shown.
    GameMovesClass();
    virtual ~GameMovesClass() = default;
    GameMovesClass(const GameMovesClass&) = delete;
    GameMovesClass& operator=(const GameMovesClass&) = delete;

    // Shows the count in the status line of the open play window, if any.
    virtual void UpdateDisplay();
    virtual void AddMove();
    // Reads the count; shows nothing.
    virtual int GetMoves() const;
    virtual void SetMoves(int moves);

    int32_t mNumMoves = 0;
};
