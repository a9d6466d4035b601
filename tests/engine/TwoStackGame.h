#pragma once

#include "engine/GameClass.h"

#include <QString>
#include <vector>

class StackClass;

// The smallest game the engine can drive: two columns side by side, stack ids
// 0 (left) and 1 (right), both fanned downward and turning their top card up.
// It plays by the rules every game follows for its bookkeeping: a drop is one
// undo step, one move and +3; a drop that nothing takes cancels its step.
// It takes the name (and with it the packs) of whichever of the six games a
// test asks for.
class TwoStackGame : public GameClass
{
public:
    explicit TwoStackGame(const QString& name = QStringLiteral("Free Cell")) : mFixedName(name) {}

    void Constructor() override;
    // Half the deck onto each column, the top card of each face up.
    void InitialDeal() override;
    // Picks up the face-up card under the point, with the cards on it.
    void MouseDown(int x, int y) override;
    // Offers the run to the drop candidates, largest overlap first, refusing
    // its source and the columns the test closed.
    void MouseUp(int x, int y) override;
    // Flies the left column's top card onto the right column, face up: one
    // undo step and one move; nothing to move cancels the step.
    void AutoPlay() override;
    void Initialize() override;
    void SetStackPositions() override;
    // Shows the left column's card count as the stock text.
    void SetDataAfterRestore() override;

    StackClass* mLeft = nullptr;
    StackClass* mRight = nullptr;
    bool mLeftAccepts = true;
    bool mRightAccepts = true;
    // Stack ids offered a drop, in the order they were tried.
    std::vector<int> mTried;
    int mInitializeCount = 0;
    int mRestoreCount = 0;
    int mAutoPlayCount = 0;

private:
    QString mFixedName;
};
