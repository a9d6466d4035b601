/*
 * Fills one game's details from the fixed game table and its statistics from the store; an unknown
 * name leaves the table-derived fields as they were.
 */
#include "engine/GameDetailsClass.h"

#include "engine/GameTypes.h"
#include "platform/ResourceItems.h"
#include "store/PrefsDatabaseClass.h"

void GameDetailsClass::SetGameDetails(const QString& name)
{
    mName = name;
    // Set on every call, so a reused details object never keeps another game's statistics.
    mStats = gPrefsDatabase ? gPrefsDatabase->GetStats(name) : StatClass();
    if (const GameTypeInfo* game = GameTypes::Find(name)) {
        mRules = ResourceItems::Text(game->rulesItem);
        mNumDecks = game->packs;
        mDefaultCardSize = game->defaultCardSize;
        mUsesAutoplay = game->usesAutoplay;
    }
}
