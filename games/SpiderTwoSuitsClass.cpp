#include "games/SpiderTwoSuitsClass.h"

#include "engine/GameTypes.h"

namespace {
const SpiderSetup::Variant kVariant{
    QStringLiteral("Tableau: Builds downward regardless of suit or color."),
    QStringLiteral("Waste: Holds discarded sequences from Kings down to Aces."),
    {1, 2},
    4,
};
} // namespace

SpiderSetup::Fields SpiderTwoSuitsClass::Fields()
{
    return {{&tableau1, &tableau2, &tableau3, &tableau4, &tableau5, &tableau6, &tableau7, &tableau8,
             &tableau9, &tableau10},
            &stock,
            &wastepile,
            &invisibleHolder};
}

void SpiderTwoSuitsClass::Constructor()
{
    mName = GameTypes::Info(GameType::SpiderTwoSuits).name;
    GameClass::Constructor();
}

void SpiderTwoSuitsClass::Initialize()
{
    SpiderSetup::Initialize(Fields(), kVariant);
}

void SpiderTwoSuitsClass::SetStackPositions()
{
    SpiderSetup::SetStackPositions(Fields());
}

void SpiderTwoSuitsClass::InitialDeal()
{
    SpiderSetup::InitialDeal(Fields(), kVariant);
}

void SpiderTwoSuitsClass::SetDataAfterRestore()
{
    SpiderSetup::SetDataAfterRestore(Fields());
}
