/*
 * Klondike Deal 3 differs from Deal 1 only by its fan and help text. Fields gathers the addresses
 * of its stack members, fan included, for KlondikeSetup to lay out, deal and restore. Rules builds
 * a fresh KlondikeRules over them for each input call.
 */
#include "games/Klondike3Class.h"

#include "engine/GameTypes.h"

KlondikeSetup::Fields Klondike3Class::Fields()
{
    // The fan address is what makes the shared rules turn three cards at a time. While the fan
    // holds cards, it is played instead of the waste pile.
    return {{&foundation1, &foundation2, &foundation3, &foundation4},
            {&tableau1, &tableau2, &tableau3, &tableau4, &tableau5, &tableau6, &tableau7},
            &stock,
            &wastepile,
            &fan};
}

KlondikeRules Klondike3Class::Rules()
{
    // Each call gets its own KlondikeRules, which reads the stack pointers as they are now.
    return KlondikeRules(*this, Fields());
}

void Klondike3Class::Constructor()
{
    // The base looks the details and statistics up by the name.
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

void Klondike3Class::MouseDown(int x, int y)
{
    Rules().MouseDown(x, y);
}

void Klondike3Class::MouseUp(int, int)
{
    // Where the run lands depends on the stacks it overlaps, not on the point.
    Rules().MouseUp();
}

void Klondike3Class::AutoPlay()
{
    Rules().AutoPlay();
}

bool Klondike3Class::CheckCardForAutoPlay(CardClass* card)
{
    return Rules().CheckCardForAutoPlay(card);
}

void Klondike3Class::MouseDoubleClick(int x, int y)
{
    Rules().MouseDoubleClick(x, y);
}

void Klondike3Class::CheckForWin()
{
    Rules().CheckForWin();
}
