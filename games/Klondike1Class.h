#pragma once

#include "engine/GameClass.h"
#include "games/KlondikeRules.h"
#include "games/KlondikeSetup.h"

class CardClass;
class StackClass;

// "Klondike Deal 1": four foundations, seven tableau columns, a stock and a
// waste pile; the stock turns 1 card at a time. The play is the one the two
// Klondike games share (KlondikeRules).
class Klondike1Class : public GameClass
{
public:
    void Constructor() override;
    void InitialDeal() override;
    void MouseDown(int x, int y) override;
    void AutoPlay() override;

protected:
    bool CheckCardForAutoPlay(CardClass* card) override;

public:
    void CheckForWin() override;
    void Initialize() override;
    void MouseUp(int x, int y) override;
    void MouseDoubleClick(int x, int y) override;
    void SetStackPositions() override;
    void SetDataAfterRestore() override;

    // In creation order: the stack ids 0 to 12 are part of undo steps and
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
    StackClass* stock = nullptr;
    StackClass* wastepile = nullptr;

private:
    KlondikeSetup::Fields Fields();
    KlondikeRules Rules();
};
