#pragma once

#include "CardFixtures.h"
#include "FakeShell.h"
#include "ScriptedDialogs.h"
#include "TestGlobals.h"
#include "TwoStackGame.h"
#include "engine/TableClass.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class CardClass;
class StackClass;

// A play table the way a new game leaves it, with the test game dealt on it:
// its own preferences database, a fake shell with an open play window, ticks
// that finish every animation at once and dialogs answered from a script.
class EngineFixture
{
public:
    struct Options
    {
        QString name = QStringLiteral("Free Cell");
        int cardSize = 3;
        int deal = 1;
        int width = 400;
        int height = 600;
        // When false, the game is made but not dealt, nor drawn.
        bool dealCards = true;
    };

    EngineFixture() : EngineFixture(Options()) {}
    explicit EngineFixture(const Options& options);
    ~EngineFixture();

    // Makes the test game of `name` on the table's current deck, the way the
    // factory does, and makes it the current game.
    TwoStackGame* MakeGame(const QString& name);

    // Drags the run from `card` up to the point (x, y) for its top-left corner
    // and lets go there, the way the table's mouse handling does: the game
    // picks the card up, the run is carried, the game's release hook runs, an
    // unaccepted run goes back, and the table is redrawn.
    void Drag(CardClass* card, int x, int y);

    // Every card of every stack, bottom first: "stack:order rank/suit face @x,y".
    QStringList Layout() const;

    QTemporaryDir mFolder;
    StoreGlobals mStore;
    FakeShell mShell;
    SteppingSystem mClock;
    ScriptedDialogs mDialogs;
    std::unique_ptr<TableClass> mTable;
    TwoStackGame* mGame = nullptr;

    FakePlayWindow& Window() { return mShell.mPlayWindow; }
};
