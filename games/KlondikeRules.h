#pragma once

#include "games/KlondikeSetup.h"

#include <array>

class CardClass;
class GameClass;
class StackClass;

// The play that the two Klondike games share: which stack a press goes to,
// what may be picked up and where it may be dropped, the stock, auto play, the
// double click and the win. Each game makes one for the length of a call with
// itself and its stacks; a game with a fan is "Klondike Deal 3", whose stock
// turns three cards onto the fan, and whose fan, while it holds cards, stands
// for the waste pile in presses, auto play and double clicks.
//
// Every change goes through the table (gTable) and is recorded on the game: a
// drop is one undo step and one move, a card to a foundation +3 and one off it
// -3; auto play and a double click are one undo step in all, one move and +3
// per card. Refused moves are silent.
class KlondikeRules
{
public:
    KlondikeRules(GameClass& game, const KlondikeSetup::Fields& fields);

    // Sends a press to the first stack under the point: the columns, the
    // foundations, the stock, then the fan or the waste pile.
    void MouseDown(int x, int y);
    // Picks up the face-up card under the point with the cards on it, or turns
    // a face-down top card up (recording nothing).
    void MouseDownTableau(int x, int y, StackClass* stack);
    void MouseDownFoundation(StackClass* stack);
    // Turns cards from the stock, or redeals the waste pile (and fan) into it.
    void MouseDownStock();
    void MouseDownWastepile(StackClass* stack);
    // Picks up the fan's top card when the point is on it.
    void MouseDownFan(int x, int y, StackClass* stack);

    // Offers the dragged cards to the stacks they are over, largest overlap
    // first, until one takes them.
    void MouseUp();
    // True when the column took the dragged run.
    bool MouseUpTableau(StackClass* stack);
    // True when the foundation took the dragged card.
    bool MouseUpFoundation(StackClass* stack);

    // Moves a face-up top card to the first foundation it fits; true when it
    // moved.
    bool CheckCardForAutoPlay(CardClass* card);
    void AutoPlay();
    // Moves the top card of the column, waste pile or fan under the point to a
    // foundation when it fits.
    void MouseDoubleClick(int x, int y);
    // Ends the game as won when every card is on the foundations.
    void CheckForWin();

private:
    bool IsFoundation(const StackClass* stack) const;
    bool IsTableau(const StackClass* stack) const;
    // The stack a press or double click on the waste pile's place goes to.
    StackClass* PlayableWaste() const;
    // Puts the cards of the latest turn under the ones to come.
    void MoveFanToWastepile();
    void ShowStockCount() const;

    GameClass& mGame;
    std::array<StackClass*, 4> mFoundations{};
    std::array<StackClass*, 7> mTableaus{};
    StackClass* mStock = nullptr;
    StackClass* mWastepile = nullptr;
    StackClass* mFan = nullptr;
};
