#pragma once

#include "games/SpiderSetup.h"

#include <array>

class GameClass;
class StackClass;

// The play that the three Spider games share: which stack a press goes to,
// which runs may be picked up and where they may be dropped, discarding a
// finished run, the stock and the win. Each game makes one for the length of
// a call with itself and its stacks.
//
// Columns build down regardless of suit, but only a run of one suit moves as
// a whole. Every change goes through the table (gTable) and is recorded on the
// game: a drop or discard is one undo step and one move, a stock deal one
// undo step and one move for all ten cards. Landing on a card of one's own
// suit earns +3; leaving one that was face up and one rank higher costs -3.
// Refused moves are silent, but for the stock with a column empty.
class SpiderRules
{
public:
    SpiderRules(GameClass& game, const SpiderSetup::Fields& fields);

    // Sends a press to the first column under the point, else to the stock.
    void MouseDown(int x, int y);
    // Picks up the face-up card under the point when it and the cards on it
    // are a run of one suit, or turns a face-down top card up (recording
    // nothing).
    void MouseDownTableau(int x, int y, StackClass* stack);
    // Deals one card face up onto every column; refuses, with a message,
    // while a column is empty.
    void MouseDownStock();

    // Offers the dragged run to the stacks it is over, largest overlap first,
    // until one takes it.
    void MouseUp();
    // True when the column took the dragged run.
    bool MouseUpTableau(StackClass* stack);
    // True when the waste pile took the dragged run: exactly King to Ace of
    // one suit.
    bool MouseUpWastepile(StackClass* stack);

    // Ends the game as won when the stock and every column are empty.
    void CheckForWin();

private:
    bool IsTableau(const StackClass* stack) const;
    bool ColumnIsEmpty() const;

    GameClass& mGame;
    std::array<StackClass*, 10> mTableaus{};
    StackClass* mStock = nullptr;
    StackClass* mWastepile = nullptr;
};
