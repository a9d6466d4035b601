#pragma once

#include "engine/GameClass.h"

#include <array>

class CardClass;
class StackClass;

// "Free Cell": four foundations, eight tableau columns dealt face up from one
// pack, and four reserves of one card each.
//
// A run built down in alternating colour moves as a whole when the empty
// reserves and columns could have carried it one card at a time: one card
// plus one for each of them. Only a card reaching a foundation scores (+3);
// nothing ever leaves a foundation. Refused moves are silent.
class FreeCellClass : public GameClass
{
public:
    void Constructor() override;
    void InitialDeal() override;
    // Sends a press to the column or reserve under the point; foundations
    // give nothing.
    void MouseDown(int x, int y) override;
    // Moves every top card that fits to a foundation, one undo step in all.
    void AutoPlay() override;

protected:
    // Moves a face-up top card to the first foundation it fits; true when it
    // moved. Records no undo step of its own.
    bool CheckCardForAutoPlay(CardClass* card) override;

public:
    // The game is won once the columns and reserves are empty.
    void CheckForWin() override;
    void Initialize() override;
    // Offers the dragged run to the stacks it is over, largest overlap first.
    void MouseUp(int x, int y) override;
    // Sends the top card of the column or reserve under the point up.
    void MouseDoubleClick(int x, int y) override;
    void SetStackPositions() override;
    void SetDataAfterRestore() override;

    // In creation order: the stack ids 0 to 15 are part of undo steps and
    // saved games.
    StackClass* foundation1 = nullptr;
    StackClass* foundation2 = nullptr;
    StackClass* foundation3 = nullptr;
    StackClass* foundation4 = nullptr;
    StackClass* tableau1 = nullptr;
    StackClass* tableau2 = nullptr;
    StackClass* tableau3 = nullptr;
    StackClass* tableau4 = nullptr;
    StackClass* tableau5 = nullptr;
    StackClass* tableau6 = nullptr;
    StackClass* tableau7 = nullptr;
    StackClass* tableau8 = nullptr;
    StackClass* reserve1 = nullptr;
    StackClass* reserve2 = nullptr;
    StackClass* reserve3 = nullptr;
    StackClass* reserve4 = nullptr;

protected:
    // Picks up the pressed card with the cards on it when they form an
    // alternating run one rank down that the empty stacks can carry.
    void MouseDownTableau(int x, int y, StackClass* stack);
    void MouseDownReserve(int x, int y, StackClass* stack);
    // True when the stack took the dragged cards.
    bool MouseUpTableau(int x, int y, StackClass* stack);
    bool MouseUpFoundation(int x, int y, StackClass* stack);
    bool MouseUpReserve(int x, int y, StackClass* stack);

private:
    std::array<StackClass*, 4> Foundations() const;
    std::array<StackClass*, 8> Tableaus() const;
    std::array<StackClass*, 4> Reserves() const;
    // The empty reserves and columns as they are now.
    int CountEmptyCells() const;
};
