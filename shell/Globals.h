#pragma once

// The shell's part of the shared helpers: the game factory and game list, the
// single-instance window openers and the picture preload. The globals live
// with their types: gRandom, gUseOldRenderer and gBitDepth in platform/,
// gPrefs and gPrefsDatabase in store/, gTable and gShell in engine/, and each
// window's global with its window.

#include "platform/TextFormat.h"

#include <QString>
#include <QStringList>
#include <memory>

class GameClass;

namespace Globals {

// Loads every card face, placeholder, stack-full marker and card back in all
// three sizes, so that nothing is loaded while a game is dealt or drawn.
void PreloadPictures();

// A new game object for a game name (compared without regard to case), already
// set up on gTable through its Constructor(); nullptr for any other name and
// while there is no table to set it up on.
std::unique_ptr<GameClass> CreateGameObjectFromName(const QString& name);

// The six game names in display order; a fresh list on every call.
QStringList GetGameList_All();

// The single-instance windows: each opener creates its window when its global is
// nullptr (the global is set once the window is built) and otherwise brings the
// open one forward.
// The Game Finder then selects `tab` (0 Rules, 1 Statistics, 2 Winnable Deals)
// when it is 0 or more; -1 keeps the tab it shows.
void ShowGameFinderWindow(int tab);
// A new play window is built hidden; the first game shows it.
void ShowPlayWindow();
void ShowHelpWindow();
void ShowPrefsWindow();

} // namespace Globals
