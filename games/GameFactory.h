#pragma once

#include "engine/GameTypes.h"

#include <memory>

class GameClass;

namespace GameFactory {

// A new object of the game's class, not set up yet: whoever makes a game calls
// its Constructor() next, while gTable exists.
std::unique_ptr<GameClass> Create(GameType type);

} // namespace GameFactory
