/*
 * "Spider", with all four suits in play: set-up goes to SpiderSetup with this game's row of the
 * variant table, and play goes to a SpiderRules made afresh for each event. Both get a Fields
 * built from this object's stack members. The holder entry is nullptr, so no holder is made and no
 * suit is set aside.
 */
#include "games/SpiderClass.h"

#include "engine/GameTypes.h"

namespace {
constexpr GameType kType = GameType::Spider;
} // namespace

SpiderSetup::Fields SpiderClass::Fields()
{
    // The columns are listed as tableau1 to tableau10, whatever the order in which the members are
    // declared.
    return {{&tableau1, &tableau2, &tableau3, &tableau4, &tableau5, &tableau6, &tableau7, &tableau8,
             &tableau9, &tableau10},
            &stock,
            &wastepile,
            nullptr};
}

SpiderRules SpiderClass::Rules()
{
    return SpiderRules(*this, Fields());
}

void SpiderClass::Constructor()
{
    // The base looks the details and statistics up by the name.
    mName = GameTypes::Info(kType).name;
    GameClass::Constructor();
}

void SpiderClass::Initialize()
{
    SpiderSetup::Initialize(Fields(), SpiderSetup::VariantOf(kType));
}

void SpiderClass::SetStackPositions()
{
    SpiderSetup::SetStackPositions(Fields());
}

void SpiderClass::InitialDeal()
{
    SpiderSetup::InitialDeal(Fields(), SpiderSetup::VariantOf(kType), *this);
}

void SpiderClass::SetDataAfterRestore()
{
    SpiderSetup::SetDataAfterRestore(Fields());
}

void SpiderClass::MouseDown(int x, int y)
{
    Rules().MouseDown(x, y);
}

void SpiderClass::MouseUp(int, int)
{
    Rules().MouseUp();
}

void SpiderClass::AutoPlay()
{
    // Makes no move; it only starts the game.
    Start();
}

bool SpiderClass::CheckCardForAutoPlay(CardClass*)
{
    return false;
}

void SpiderClass::MouseDoubleClick(int, int) {}

void SpiderClass::CheckForWin()
{
    Rules().CheckForWin();
}
