#pragma once

#include "engine/GameTypes.h"

#include <QLatin1StringView>
#include <array>

class GameClass;
class StackClass;

// The set-up that the three Spider games share: ten columns, the stock, the
// waste pile and, where suits are set aside, the holder that keeps them off the
// table. Each game passes its own fields and its row of the variant table.
namespace SpiderSetup {

struct Fields
{
    std::array<StackClass**, 10> tableaus;
    StackClass** stock;
    StackClass** wastepile;
    StackClass** invisibleHolder; // nullptr in "Spider"
};

// What sets the three games apart. Every one plays with 104 cards; the
// games with fewer suits take more packs and set the other suits aside.
struct Variant
{
    GameType type;
    QLatin1StringView tableauHelp;
    QLatin1StringView wasteHelp;
    // Set aside on the holder before the deal, in this order: the first
    // strippedCount suits.
    std::array<int, 3> strippedSuits;
    int strippedCount;
    // The deal gives back the packs' cost that the game's making charged
    // and charges the two packs in play, so every variant starts 104 below
    // the stored score.
    int scoreGivenBack;
    int scoreCharged;
};

const Variant& VariantOf(GameType type);

void Initialize(const Fields& fields, const Variant& variant);
void SetStackPositions(const Fields& fields);
// Strips the shoe where the variant asks for it, deals it and corrects the
// game's score.
void InitialDeal(const Fields& fields, const Variant& variant, GameClass& game);
void SetDataAfterRestore(const Fields& fields);

} // namespace SpiderSetup
