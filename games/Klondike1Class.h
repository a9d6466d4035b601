#pragma once

#include "engine/GameClass.h"
#include "games/KlondikeSetup.h"

class StackClass;

// "Klondike Deal 1": four foundations, seven tableau columns, a stock and a
// waste pile; the stock turns 1 card at a time.
class Klondike1Class : public GameClass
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

private:
    KlondikeSetup::Fields Fields();
};
