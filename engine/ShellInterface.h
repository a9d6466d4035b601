#pragma once

#include <QString>
#include <memory>

class GameClass;
class GameFinderInterface;
class PlayWindowInterface;

// What the engine, the games and the windows ask of the application shell above
// them: the open play window and Game Finder, the window openers, the game
// factory and the check marks of the shared menu bar. Windows that can reach
// each other's headers (a window may use those of its layer made before it)
// call each other directly; everything else goes through here. The application
// implements it for its whole run and tests put a recording fake in its place.
class ShellInterface
{
public:
    // The open window, or nullptr.
    virtual PlayWindowInterface* PlayWindow() = 0;
    virtual GameFinderInterface* GameFinderWindow() = 0;

    // Makes the play window when there is none (its table becomes gTable),
    // otherwise brings it to the front.
    virtual void ShowPlayWindow() = 0;
    // Makes or brings forward the Game Finder; a tab of 0 or more is selected.
    virtual void ShowGameFinderWindow(int tab) = 0;
    // Makes or brings forward the help window.
    virtual void ShowHelpWindow() = 0;

    // A new game object for the name (any case), already set up on gTable;
    // nullptr for any other name or without a table.
    virtual std::unique_ptr<GameClass> CreateGameObjectFromName(const QString& name) = 0;

    // Checks or unchecks the item of a menu of the shared menu bar.
    virtual void SetMenuItemChecked(const QString& menuName, const QString& itemName,
                                    bool checked) = 0;

protected:
    ~ShellInterface() = default;
};

// The application shell for the whole run, or nullptr.
extern ShellInterface* gShell;

// The open play window, or nullptr (also without a shell).
inline PlayWindowInterface* OpenPlayWindow()
{
    return gShell ? gShell->PlayWindow() : nullptr;
}

// The open Game Finder, or nullptr (also without a shell).
inline GameFinderInterface* OpenGameFinderWindow()
{
    return gShell ? gShell->GameFinderWindow() : nullptr;
}
