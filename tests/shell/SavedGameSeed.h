#pragma once

#include "CardFixtures.h"
#include "FakeShell.h"
#include "RealProgram.h"
#include "ScriptedDialogs.h"
#include "TestGlobals.h"
#include "engine/GameClass.h"
#include "engine/GameTypes.h"
#include "engine/TableClass.h"
#include "games/GameFactory.h"
#include "store/PrefKeys.h"

#include <QTest>

// Leaves the database at `path` as an earlier run that kept a game of Free
// Cell would: the first run is over, Free Cell is the game the Game Finder
// shows, its saved game (one recorded action) waits, the loaded notice is off
// and the save-games mode is `mode`. Playing it from the Game Finder (Return)
// puts a game in progress on the table without any other input.
inline bool SeedSavedFreeCell(const QString& path, int mode)
{
    const ScriptedDialogs quiet;
    const CardPictures pictures;
    FakeShell shell;
    shell.mGameFactory = [](const QString& name) -> std::unique_ptr<GameClass> {
        const GameTypeInfo* type = GameTypes::Find(name);
        return type ? GameFactory::Create(type->type) : nullptr;
    };
    StoreGlobals store(path);
    gPrefs->SetSaveGames(mode);
    gPrefs->SetShowGameLoadedMessage(false);
    gPrefsDatabase->SetPref(PrefKeys::RanOnce, QStringLiteral("Yes"));
    const std::unique_ptr<TableClass> table = MakeTable(900, 700, 3);
    table->NewGame(QStringLiteral("Free Cell"), 4711);
    GameClass* game = table->mCurrentGame.get();
    if (!game)
        return false;
    game->Start();
    game->UndoSave();
    return table->SaveGame();
}

// Starts `program` on a store seeded as above and continues the saved game
// from the Game Finder. True once the load has taken the saved game out of
// the store: a game is then in progress on the table.
inline bool StartWithFreeCellInProgress(RealProgram& program, int mode,
                                        const QList<std::pair<QString, QString>>& environment = {})
{
    if (!SeedSavedFreeCell(program.DatabasePath(), mode) || !program.Start(environment) ||
        !program.PlayFromGameFinder())
        return false;
    if (!QTest::qWaitFor(
            [&] { return program.Query("SELECT COUNT(*) FROM SaveGame") == QLatin1String("0"); },
            20000))
        return false;
    QTest::qWait(300);
    return true;
}

// What became of that game once the program has ended: "saved", or "lost"
// (counted in the statistics as one game played); anything else is a fault.
inline QString FreeCellOutcome(const RealProgram& program)
{
    const bool saved =
        program.Query("SELECT COUNT(*) FROM SaveGame WHERE GameName = 'Free Cell'") ==
        QLatin1String("1");
    const bool lost =
        program.Query("SELECT COUNT(*) FROM Stats WHERE GameName = 'Free Cell' AND Total = 1") ==
        QLatin1String("1");
    if (saved == lost)
        return saved ? QStringLiteral("saved and lost") : QStringLiteral("gone");
    return saved ? QStringLiteral("saved") : QStringLiteral("lost");
}
