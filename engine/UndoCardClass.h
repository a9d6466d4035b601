#pragma once

#include <cstdint>

// One card of an undo snapshot: plain values only, never a reference to a card
// or a stack, so a snapshot stays valid after every card object is replaced.
class UndoCardClass
{
public:
    int32_t mSuit = 0;
    int32_t mRank = 0;
    int32_t mFace = 0;
    // Place in its stack, 0 at the bottom.
    int32_t mStackOrder = 0;
    int32_t mStackID = 0;
};
