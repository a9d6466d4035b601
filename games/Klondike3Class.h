#pragma once

#include "engine/GameClass.h"
#include "games/KlondikeSetup.h"

class StackClass;

// "Klondike Deal 3": four foundations, seven tableau columns, a stock and a
// waste pile, and a fan that shows the last cards turned; the stock turns 3 cards at a time.
class Klondike3Class : public GameClass
{
public:
    void Constructor() override;
    void InitialDeal() override;
    void Initialize() override;
    void SetStackPositions() override;
    void SetDataAfterRestore() override;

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
    StackClass* stock = nullptr;
    StackClass* wastepile = nullptr;
    StackClass* fan = nullptr;

private:
    KlondikeSetup::Fields Fields();
};
