#pragma once

#include <QLatin1StringView>

// Every preference key the program reads or writes, spelled once.
namespace PrefKeys {

// The eleven user preferences.
constexpr QLatin1StringView BackgroundColor("BackgroundColor");
constexpr QLatin1StringView CardBack("CardBack");
constexpr QLatin1StringView SaveGames("SaveGames");
constexpr QLatin1StringView AlwaysAutoPlay("AlwaysAutoPlay");
constexpr QLatin1StringView ShowScore("ShowScore");
constexpr QLatin1StringView ShowScoreCumulative("ShowScoreCumulative");
constexpr QLatin1StringView ShowTimer("ShowTimer");
constexpr QLatin1StringView ShowMoves("ShowMoves");
constexpr QLatin1StringView ShowGameLoadedMessage("ShowGameLoadedMessage");
constexpr QLatin1StringView ConfirmNewGame("ConfirmNewGame");
constexpr QLatin1StringView UseClickLock("UseClickLock");

// "Yes" once the program has run.
constexpr QLatin1StringView RanOnce("RanOnce");
// The game last started in the play window.
constexpr QLatin1StringView CurrentGame("CurrentGame");
// True while the rules drawer is open or opening.
constexpr QLatin1StringView ShowRulesSidebar("ShowRulesSidebar");
constexpr QLatin1StringView GameFinderWindowTabIndex("GameFinderWindowTabIndex");
// Followed by a game name: the highest server id fetched for that game.
constexpr QLatin1StringView HighestServerIDPrefix("HighestServerID-");

// The prefixes of the window frame keys; a frame key is the prefix followed by
// "PosX", "PosY", "Width" or "Height".
constexpr QLatin1StringView PlayWindowFrame("PlayWindow");
constexpr QLatin1StringView GameFinderWindowFrame("GameFinderWindow");
constexpr QLatin1StringView HelpWindowFrame("HelpWindow");

} // namespace PrefKeys
