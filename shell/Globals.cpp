#include "shell/Globals.h"

#include "engine/GameClass.h"
#include "finder/GameFinderWindow.h"
#include "games/FreeCellClass.h"
#include "games/Klondike1Class.h"
#include "games/Klondike3Class.h"
#include "games/SpiderClass.h"
#include "games/SpiderOneSuitClass.h"
#include "games/SpiderTwoSuitsClass.h"
#include "platform/Random.h"
#include "playwindow/PlayWindow.h"
#include "platform/ResourceItems.h"
#include "store/GlobalPrefsClass.h"
#include "store/PrefsDatabaseClass.h"
#include "windows/HelpWindow.h"
#include "windows/PrefsWindow.h"


GameFinderWindow* gGameFinderWindow = nullptr;
PlayWindow* gPlayWindow = nullptr;
HelpWindow* gHelpWindow = nullptr;
PrefsWindow* gPrefsWindow = nullptr;
TableClass* gTable = nullptr;

std::unique_ptr<Random> gRandom;
std::unique_ptr<GlobalPrefsClass> gPrefs;
std::unique_ptr<PrefsDatabaseClass> gPrefsDatabase;

bool gUseOldRenderer = false;
int gBitDepth = 0;

namespace Globals {

void PreloadPictures()
{
    for (const QString& name : ResourceItems::PreloadOrder())
        ResourceItems::Picture(name);
}

std::unique_ptr<GameClass> CreateGameObjectFromName(const QString& name)
{
    using Factory = std::unique_ptr<GameClass> (*)();
    static const std::pair<const char*, Factory> games[] = {
        {"Free Cell", [] { return std::unique_ptr<GameClass>(new FreeCellClass); }},
        {"Klondike Deal 1", [] { return std::unique_ptr<GameClass>(new Klondike1Class); }},
        {"Klondike Deal 3", [] { return std::unique_ptr<GameClass>(new Klondike3Class); }},
        {"Spider", [] { return std::unique_ptr<GameClass>(new SpiderClass); }},
        {"Spider One Suit", [] { return std::unique_ptr<GameClass>(new SpiderOneSuitClass); }},
        {"Spider Two Suits", [] { return std::unique_ptr<GameClass>(new SpiderTwoSuitsClass); }},
    };
    for (const auto& [gameName, make] : games) {
        if (name.compare(QLatin1String(gameName), Qt::CaseInsensitive) == 0) {
            std::unique_ptr<GameClass> game = make();
            // Virtual calls do not reach the game's own hooks from a C++
            // constructor, so the set-up runs here, right after creation.
            game->Constructor();
            return game;
        }
    }
    return nullptr;
}

QStringList GetGameList_All()
{
    return {QStringLiteral("Klondike Deal 1"), QStringLiteral("Klondike Deal 3"), QStringLiteral("Free Cell"),
            QStringLiteral("Spider"),          QStringLiteral("Spider One Suit"), QStringLiteral("Spider Two Suits")};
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
