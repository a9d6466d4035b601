#include "games/Klondike3Class.h"

#include "engine/GameTypes.h"

KlondikeSetup::Fields Klondike3Class::Fields()
{
    return {{&foundation1, &foundation2, &foundation3, &foundation4},
            {&tableau1, &tableau2, &tableau3, &tableau4, &tableau5, &tableau6, &tableau7},
            &stock,
            &wastepile,
            &fan};
}

void Klondike3Class::Constructor()
{
    mName = GameTypes::Info(GameType::Klondike3).name;
    GameClass::Constructor();
}

void Klondike3Class::Initialize()
{
    KlondikeSetup::Initialize(
        Fields(), QStringLiteral("Stock: Deals 3 cards to the waste pile. Redeals allowed."));
}

void Klondike3Class::SetStackPositions()
{
    KlondikeSetup::SetStackPositions(Fields());
}

void Klondike3Class::InitialDeal()
{
    KlondikeSetup::InitialDeal(Fields());
}

void Klondike3Class::SetDataAfterRestore()
{
    KlondikeSetup::SetDataAfterRestore(Fields());
}
