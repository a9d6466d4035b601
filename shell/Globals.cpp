#include "shell/Globals.h"

#include "engine/GameClass.h"
#include "engine/GameTypes.h"
#include "engine/TableClass.h"
#include "finder/GameFinderWindow.h"
#include "games/GameFactory.h"
#include "platform/ResourceItems.h"
#include "playwindow/PlayWindow.h"
#include "windows/HelpWindow.h"
#include "windows/PrefsWindow.h"

namespace Globals {

void PreloadPictures()
{
    for (const QString& name : ResourceItems::PreloadOrder())
        ResourceItems::Picture(name);
}

std::unique_ptr<GameClass> CreateGameObjectFromName(const QString& name)
{
    const GameTypeInfo* type = GameTypes::Find(name);
    // A game builds its stacks on the table as it is set up.
    if (!type || !gTable)
        return nullptr;
    std::unique_ptr<GameClass> game = GameFactory::Create(type->type);
    // Virtual calls do not reach the game's own hooks from a C++ constructor,
    // so the set-up runs here, right after creation.
    game->Constructor();
    return game;
}

QStringList GetGameList_All()
{
    return GameTypes::Names();
}

void ShowGameFinderWindow(int tab)
{
    if (!gGameFinderWindow) {
        auto* window = new GameFinderWindow;
        window->show();
        gGameFinderWindow = window;
    } else {
        gGameFinderWindow->BringToFront();
    }
    if (tab > -1)
        gGameFinderWindow->SetTab(tab);
}

void ShowPlayWindow()
{
    if (!gPlayWindow) {
        // Built hidden; the table sets gTable while the window is built.
        gPlayWindow = new PlayWindow;
    } else {
        gPlayWindow->BringToFront();
    }
}

void ShowHelpWindow()
{
    if (!gHelpWindow) {
        auto* window = new HelpWindow;
        window->show();
        gHelpWindow = window;
    } else {
        gHelpWindow->BringToFront();
    }
}

void ShowPrefsWindow()
{
    if (!gPrefsWindow) {
        auto* window = new PrefsWindow;
        window->show();
        gPrefsWindow = window;
    } else {
        gPrefsWindow->BringToFront();
    }
}

} // namespace Globals
