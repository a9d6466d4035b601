#pragma once

// The program's shared objects and the functions that several subsystems use.
// Lower subsystems reach the windows through these globals; every user of the
// window and table globals allows nullptr.

#include "platform/TextFormat.h"

#include <QString>
#include <QStringList>
#include <memory>

class GameClass;
class GameFinderWindow;
class GlobalPrefsClass;
class HelpWindow;
class PlayWindow;
class PrefsDatabaseClass;
class PrefsWindow;
class Random;
class TableClass;

// Open single-instance windows; each window clears its own global when it closes.
extern GameFinderWindow* gGameFinderWindow;
extern PlayWindow* gPlayWindow;
extern HelpWindow* gHelpWindow;
extern PrefsWindow* gPrefsWindow;
// The play window's table while the play window is open.
extern TableClass* gTable;

// Created at start-up and released in a fixed order at shut-down.
extern std::unique_ptr<GlobalPrefsClass> gPrefs;
extern std::unique_ptr<PrefsDatabaseClass> gPrefsDatabase;
extern std::unique_ptr<Random> gRandom;

extern bool gUseOldRenderer;
extern int gBitDepth;

namespace Globals {

// Loads every card face, placeholder, stack-full marker and card back in all
// three sizes, so that nothing is loaded while a game is dealt or drawn.
void PreloadPictures();

// A new game object for a game name (compared without regard to case), already
// set up through its Constructor(); nullptr for any other name.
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
