#include "engine/GameDetailsClass.h"

#include "platform/ResourceItems.h"

namespace {

struct GameRow
{
    const char* name;
    const char* rulesItem;
    int numDecks;
    int defaultCardSize;
    bool usesAutoplay;
};

const GameRow kGames[] = {
    {"Free Cell", "RulesFreeCell", 1, 2, true},
    {"Klondike Deal 1", "RulesKlondike1", 1, 3, true},
    {"Klondike Deal 3", "RulesKlondike3", 1, 3, true},
    {"Spider", "RulesSpider", 2, 1, false},
    {"Spider One Suit", "RulesSpiderOneSuit", 8, 1, false},
    {"Spider Two Suits", "RulesSpiderTwoSuits", 4, 1, false},
};

} // namespace

void GameDetailsClass::SetGameDetails(const QString& name)
{
    mName = name;
    for (const GameRow& row : kGames) {
        if (name.compare(QLatin1String(row.name), Qt::CaseInsensitive) != 0)
            continue;
        mRules = ResourceItems::Text(QLatin1String(row.rulesItem));
        mNumDecks = row.numDecks;
        mDefaultCardSize = row.defaultCardSize;
        mUsesAutoplay = row.usesAutoplay;
        return;
    }
}
