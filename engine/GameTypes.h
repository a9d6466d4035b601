#pragma once

#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <array>

// The six games and their fixed facts, written once: the factory, the game
// details, the game lists and the winnable-deal exchange read them here.
enum class GameType
{
    Klondike1,
    Klondike3,
    FreeCell,
    Spider,
    SpiderOneSuit,
    SpiderTwoSuits
};

struct GameTypeInfo
{
    GameType type;
    // The fixed name that identifies the game everywhere.
    QLatin1StringView name;
    // 52-card packs in the deck.
    int packs;
    int defaultCardSize;
    bool usesAutoplay;
    // The text item with the game's rules.
    QLatin1StringView rulesItem;
    // The name the winnable-deal service knows the game by.
    QLatin1StringView webName;
    // How many stacks the game creates (ids 0 to stacks - 1). Undo steps and
    // saved games name a card's stack by its id, so a stored record is checked
    // against this before it is laid out.
    int stacks;
};

namespace GameTypes {

// The six games in display order.
const std::array<GameTypeInfo, 6>& All();

const GameTypeInfo& Info(GameType type);

// The game of that name, compared without regard to case, or nullptr.
const GameTypeInfo* Find(const QString& name);

// The six fixed names in display order.
QStringList Names();

} // namespace GameTypes
