#include "games/SpiderOneSuitClass.h"

#include "engine/GameTypes.h"

namespace {
const SpiderSetup::Variant kVariant{
    QStringLiteral("Tableau: Builds downward."),
    QStringLiteral("Waste: Holds discarded sequences from Kings down to Aces."),
    {1, 2, 3},
    8,
};
} // namespace

SpiderSetup::Fields SpiderOneSuitClass::Fields()
{
    return {{&tableau1, &tableau2, &tableau3, &tableau4, &tableau5, &tableau6, &tableau7, &tableau8,
             &tableau9, &tableau10},
            &stock,
            &wastepile,
            &invisibleHolder};
}

void SpiderOneSuitClass::Constructor()
{
    mName = GameTypes::Info(GameType::SpiderOneSuit).name;
    GameClass::Constructor();
}

void SpiderOneSuitClass::Initialize()
{
    SpiderSetup::Initialize(Fields(), kVariant);
}

void SpiderOneSuitClass::SetStackPositions()
{
    SpiderSetup::SetStackPositions(Fields());
}

void SpiderOneSuitClass::InitialDeal()
{
    SpiderSetup::InitialDeal(Fields(), kVariant);
}

void SpiderOneSuitClass::SetDataAfterRestore()
{
    SpiderSetup::SetDataAfterRestore(Fields());
}
