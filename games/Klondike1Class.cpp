#include "games/Klondike1Class.h"

#include "engine/GameTypes.h"

KlondikeSetup::Fields Klondike1Class::Fields()
{
    return {{&foundation1, &foundation2, &foundation3, &foundation4},
            {&tableau1, &tableau2, &tableau3, &tableau4, &tableau5, &tableau6, &tableau7},
            &stock,
            &wastepile,
            nullptr};
}

void Klondike1Class::Constructor()
{
    mName = GameTypes::Info(GameType::Klondike1).name;
    GameClass::Constructor();
}

void Klondike1Class::Initialize()
{
    KlondikeSetup::Initialize(
        Fields(), QStringLiteral("Stock: Deals 1 card to the waste pile. Redeals allowed."));
}

void Klondike1Class::SetStackPositions()
{
    KlondikeSetup::SetStackPositions(Fields());
}

void Klondike1Class::InitialDeal()
{
    KlondikeSetup::InitialDeal(Fields());
}

void Klondike1Class::SetDataAfterRestore()
{
    KlondikeSetup::SetDataAfterRestore(Fields());
}
