#pragma once

#include "CardFixtures.h"
#include "FakeShell.h"
#include "ScriptedDialogs.h"
#include "TestGlobals.h"
#include "engine/GameClass.h"
#include "engine/GameTypes.h"
#include "engine/TableClass.h"
#include "games/GameFactory.h"
#include "store/PrefKeys.h"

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
