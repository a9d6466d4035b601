#pragma once

#include "engine/GameClass.h"

class StackClass;

// "Free Cell": four foundations, eight tableau columns dealt face up from one
// pack, and four reserves of one card each.
class FreeCellClass : public GameClass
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
    StackClass* tableau8 = nullptr;
    StackClass* reserve1 = nullptr;
    StackClass* reserve2 = nullptr;
    StackClass* reserve3 = nullptr;
    StackClass* reserve4 = nullptr;
};
