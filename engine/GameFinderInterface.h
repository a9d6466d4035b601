#pragma once

#include <QString>

// What the engine asks of the Game Finder: which game it shows and the
// operations that show a game's statistics. The Game Finder implements it; the
// engine reaches the open one through gShell.
class GameFinderInterface
{
public:
    // The game whose rules, statistics and winnable deals it shows.
    virtual QString SelectedGame() const = 0;
    // Reads the shown game's statistics from the store again.
    virtual void SetStatistics() = 0;
    // Shows that game; an empty name changes nothing.
    virtual void SelectGame(const QString& name) = 0;
    // 0 Rules, 1 Statistics, 2 Winnable Deals.
    virtual void SetTab(int index) = 0;

protected:
    ~GameFinderInterface() = default;
};
