#include "games/SpiderClass.h"

#include "engine/GameTypes.h"

namespace {
const SpiderSetup::Variant kVariant{
    QStringLiteral("Tableau: Builds downward regardless of suit or color."),
    QStringLiteral("Waste: Holds discarded in-suit sequences from Kings down to Aces."),
    {},
    2,
};
} // namespace

SpiderSetup::Fields SpiderClass::Fields()
{
    return {{&tableau1, &tableau2, &tableau3, &tableau4, &tableau5, &tableau6, &tableau7, &tableau8,
             &tableau9, &tableau10},
            &stock,
            &wastepile,
            nullptr};
}

void SpiderClass::Constructor()
{
    mName = GameTypes::Info(GameType::Spider).name;
    GameClass::Constructor();
}

void SpiderClass::Initialize()
{
    SpiderSetup::Initialize(Fields(), kVariant);
}

void SpiderClass::SetStackPositions()
{
    SpiderSetup::SetStackPositions(Fields());
}

void SpiderClass::InitialDeal()
{
    SpiderSetup::InitialDeal(Fields(), kVariant);
}

void SpiderClass::SetDataAfterRestore()
{
    SpiderSetup::SetDataAfterRestore(Fields());
}
