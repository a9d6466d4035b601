/*
 * "Spider Two Suits": forwards set-up to SpiderSetup and play to a SpiderRules made for each
 * event, both given Fields built from this object's members. Including the holder makes its
 * variant row set clubs and diamonds aside before the deal, leaving hearts and spades in play.
 */
#include "games/SpiderTwoSuitsClass.h"

#include "engine/GameTypes.h"

namespace {
constexpr GameType kType = GameType::SpiderTwoSuits;
} // namespace

SpiderSetup::Fields SpiderTwoSuitsClass::Fields()
{
    // The holder must be passed here; without it, SpiderSetup would neither create it nor strip
    // the two suits.
    return {{&tableau1, &tableau2, &tableau3, &tableau4, &tableau5, &tableau6, &tableau7, &tableau8,
             &tableau9, &tableau10},
            &stock,
            &wastepile,
            &invisibleHolder};
}

SpiderRules SpiderTwoSuitsClass::Rules()
{
    return SpiderRules(*this, Fields());
}

void SpiderTwoSuitsClass::Constructor()
{
    // The base looks the details and statistics up by the name.
    mName = GameTypes::Info(kType).name;
    GameClass::Constructor();
}

void SpiderTwoSuitsClass::Initialize()
{
    SpiderSetup::Initialize(Fields(), SpiderSetup::VariantOf(kType));
}

void SpiderTwoSuitsClass::SetStackPositions()
{
    SpiderSetup::SetStackPositions(Fields());
}

void SpiderTwoSuitsClass::InitialDeal()
{
    SpiderSetup::InitialDeal(Fields(), SpiderSetup::VariantOf(kType), *this);
}

void SpiderTwoSuitsClass::SetDataAfterRestore()
{
    SpiderSetup::SetDataAfterRestore(Fields());
}

void SpiderTwoSuitsClass::MouseDown(int x, int y)
{
    Rules().MouseDown(x, y);
}

void SpiderTwoSuitsClass::MouseUp(int, int)
{
    Rules().MouseUp();
}

void SpiderTwoSuitsClass::AutoPlay()
{
    // Spider has no automatic play, so this only starts the game.
    Start();
}

bool SpiderTwoSuitsClass::CheckCardForAutoPlay(CardClass*)
{
    return false;
}

void SpiderTwoSuitsClass::MouseDoubleClick(int, int) {}

void SpiderTwoSuitsClass::CheckForWin()
{
    Rules().CheckForWin();
}
