#pragma once

#include "engine/GameClass.h"
#include "games/SpiderRules.h"
#include "games/SpiderSetup.h"

class CardClass;
class StackClass;

// "Spider Two Suits": Spider with hearts and spades: four packs, of which the
// clubs and diamonds are set aside on a holder off the table.
// The play is the one the three Spider games share (SpiderRules).
class SpiderTwoSuitsClass : public GameClass
{
public:
    void Constructor() override;
    void InitialDeal() override;
    void MouseDown(int x, int y) override;
    // Makes no move; only starts the game.
    void AutoPlay() override;

protected:
    // Spider sends no card anywhere by itself.
    bool CheckCardForAutoPlay(CardClass* card) override;

public:
    void CheckForWin() override;
    void Initialize() override;
    void MouseUp(int x, int y) override;
    void MouseDoubleClick(int x, int y) override;
    void SetStackPositions() override;
    void SetDataAfterRestore() override;

    // Created columns first, then the stock, the waste pile and the holder:
    // the stack ids 0 to 12 are part of undo steps and saved games.
    StackClass* tableau1 = nullptr;
    StackClass* tableau2 = nullptr;
    StackClass* tableau3 = nullptr;
    StackClass* tableau4 = nullptr;
    StackClass* tableau5 = nullptr;
    StackClass* tableau6 = nullptr;
    StackClass* tableau7 = nullptr;
    StackClass* stock = nullptr;
    StackClass* wastepile = nullptr;
    StackClass* tableau8 = nullptr;
    StackClass* tableau9 = nullptr;
    StackClass* tableau10 = nullptr;
    // The cards set aside: in the deck (undo steps and saved games hold them)
    // but never on the table.
    StackClass* invisibleHolder = nullptr;

private:
    SpiderSetup::Fields Fields();
    SpiderRules Rules();
};
