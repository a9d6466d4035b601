/*
 * "Spider One Suit": the same shell as the other Spider games, forwarding set-up to SpiderSetup
 * and play to a SpiderRules made for each event. Its Fields include the holder, so set-up creates
 * a fourth, off-table stack. Its variant row then sets clubs, diamonds and hearts aside there
 * before the deal.
 */
#include "games/SpiderOneSuitClass.h"

#include "engine/GameTypes.h"

namespace {
constexpr GameType kType = GameType::SpiderOneSuit;
} // namespace

SpiderSetup::Fields SpiderOneSuitClass::Fields()
{
    // Passing the holder is what makes SpiderSetup strip suits; nullptr here would deal every
    // suit.
    return {{&tableau1, &tableau2, &tableau3, &tableau4, &tableau5, &tableau6, &tableau7, &tableau8,
             &tableau9, &tableau10},
            &stock,
            &wastepile,
            &invisibleHolder};
}

SpiderRules SpiderOneSuitClass::Rules()
{
    return SpiderRules(*this, Fields());
}

void SpiderOneSuitClass::Constructor()
{
    // The base looks the details and statistics up by the name.
    mName = GameTypes::Info(kType).name;
    GameClass::Constructor();
}

void SpiderOneSuitClass::Initialize()
{
    SpiderSetup::Initialize(Fields(), SpiderSetup::VariantOf(kType));
}

void SpiderOneSuitClass::SetStackPositions()
{
    SpiderSetup::SetStackPositions(Fields());
}

void SpiderOneSuitClass::InitialDeal()
{
    SpiderSetup::InitialDeal(Fields(), SpiderSetup::VariantOf(kType), *this);
}

void SpiderOneSuitClass::SetDataAfterRestore()
{
    SpiderSetup::SetDataAfterRestore(Fields());
}

void SpiderOneSuitClass::MouseDown(int x, int y)
{
    Rules().MouseDown(x, y);
}

void SpiderOneSuitClass::MouseUp(int, int)
{
    Rules().MouseUp();
}

void SpiderOneSuitClass::AutoPlay()
{
    // Spider has no automatic play, so this only starts the game.
    Start();
}

bool SpiderOneSuitClass::CheckCardForAutoPlay(CardClass*)
{
    return false;
}

void SpiderOneSuitClass::MouseDoubleClick(int, int) {}

void SpiderOneSuitClass::CheckForWin()
{
    Rules().CheckForWin();
}
