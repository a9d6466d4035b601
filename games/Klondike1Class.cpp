/*
 * Klondike Deal 1 hands all of its play to the code it shares with Klondike Deal 3. Fields gathers
 * the addresses of its stack members for KlondikeSetup, which lays out, deals and restores the
 * table. Rules builds a KlondikeRules from those fields for each press, drop, double click, auto
 * play and win check.
 */
#include "games/Klondike1Class.h"

#include "engine/GameTypes.h"

KlondikeSetup::Fields Klondike1Class::Fields()
{
    // Passing nullptr for the fan marks this as the game without one, so the stock turns one card
    // onto the waste pile.
    return {{&foundation1, &foundation2, &foundation3, &foundation4},
            {&tableau1, &tableau2, &tableau3, &tableau4, &tableau5, &tableau6, &tableau7},
            &stock,
            &wastepile,
            nullptr};
}

KlondikeRules Klondike1Class::Rules()
{
    // A new KlondikeRules is made on each call, so it copies whatever stacks the members hold at
    // that moment.
    return KlondikeRules(*this, Fields());
}

void Klondike1Class::Constructor()
{
    // The base looks the details and statistics up by the name.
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

void Klondike1Class::MouseDown(int x, int y)
{
    Rules().MouseDown(x, y);
}

void Klondike1Class::MouseUp(int, int)
{
    // The drop is decided by which stacks the dragged run overlaps, so the coordinates go unused.
    Rules().MouseUp();
}

void Klondike1Class::AutoPlay()
{
    Rules().AutoPlay();
}

bool Klondike1Class::CheckCardForAutoPlay(CardClass* card)
{
    return Rules().CheckCardForAutoPlay(card);
}

void Klondike1Class::MouseDoubleClick(int x, int y)
{
    Rules().MouseDoubleClick(x, y);
}

void Klondike1Class::CheckForWin()
{
    Rules().CheckForWin();
}
