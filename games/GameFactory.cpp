/*
 * Maps a game type to a new object of that game's class and hands it over as a unique_ptr, so the
 * caller owns it.
 */
#include "games/GameFactory.h"

#include "games/FreeCellClass.h"
#include "games/Klondike1Class.h"
#include "games/Klondike3Class.h"
#include "games/SpiderClass.h"
#include "games/SpiderOneSuitClass.h"
#include "games/SpiderTwoSuitsClass.h"

namespace GameFactory {

std::unique_ptr<GameClass> Create(GameType type)
{
    switch (type) {
    case GameType::Klondike1:
        return std::make_unique<Klondike1Class>();
    case GameType::Klondike3:
        return std::make_unique<Klondike3Class>();
    case GameType::FreeCell:
        return std::make_unique<FreeCellClass>();
    case GameType::Spider:
        return std::make_unique<SpiderClass>();
    case GameType::SpiderOneSuit:
        return std::make_unique<SpiderOneSuitClass>();
    case GameType::SpiderTwoSuits:
        return std::make_unique<SpiderTwoSuitsClass>();
    }
    // A value that matches none of the listed cases leaves the switch, and the caller gets nullptr
    // instead of a game.
    return nullptr;
}

} // namespace GameFactory
