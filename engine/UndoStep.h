#pragma once

#include "engine/UndoDeckClass.h"

#include <cstdint>

// One entry of a game's undo list: the whole table just before one action of
// the player, as plain values.
struct UndoStep
{
    // Every card of the deck, in deck order.
    UndoDeckClass deck;
    int32_t score = 0;
    int32_t extraData = 0;
    int32_t moves = 0;
};
