#include "engine/GameDetailsClass.h"

#include "engine/GameTypes.h"
#include "platform/ResourceItems.h"

void GameDetailsClass::SetGameDetails(const QString& name)
{
    mName = name;
    if (const GameTypeInfo* game = GameTypes::Find(name)) {
        mRules = ResourceItems::Text(game->rulesItem);
        mNumDecks = game->packs;
        mDefaultCardSize = game->defaultCardSize;
        mUsesAutoplay = game->usesAutoplay;
    }
}
