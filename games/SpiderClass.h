/*
 * Declares the "Spider" game: a GameClass that overrides the set-up hooks and holds the stack
 * pointers that SpiderSetup fills through Fields().
 */
#pragma once

#include "engine/GameClass.h"
#include "games/SpiderSetup.h"

class StackClass;

// "Spider": ten columns and a stock of 50 from two packs, all four suits.
class SpiderClass : public GameClass
{
public:
    void Constructor() override;
    void InitialDeal() override;
    void Initialize() override;
    void SetStackPositions() override;
    void SetDataAfterRestore() override;


    // Each stack's id follows the order of Fields(), which is columns 1 to 10 and then the stock
    // and waste, not the order declared here.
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

private:
    SpiderSetup::Fields Fields();
};
