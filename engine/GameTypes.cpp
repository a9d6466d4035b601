/*
 * Holds the six games' fixed facts in one constant table and looks them up by enum, by name, or as
 * a list of names. Info indexes the table by the enum's value, so the rows must stay in the enum's
 * order. Find and Names walk the rows in that same display order.
 */
#include "engine/GameTypes.h"

#include "platform/CardSize.h"

namespace GameTypes {

const std::array<GameTypeInfo, 6>& All()
{
    // A function-local static constexpr array exists for the whole run, so the returned reference
    // and pointers into it stay valid, and every caller sees the same rows.
    static constexpr std::array<GameTypeInfo, 6> kGames = {{
        {GameType::Klondike1, QLatin1StringView("Klondike Deal 1"), 1, CardSize::Large, true,
         QLatin1StringView("RulesKlondike1"), QLatin1StringView("Klondike_Deal_1"), 13},
        {GameType::Klondike3, QLatin1StringView("Klondike Deal 3"), 1, CardSize::Large, true,
         QLatin1StringView("RulesKlondike3"), QLatin1StringView("Klondike_Deal_3"), 14},
        {GameType::FreeCell, QLatin1StringView("Free Cell"), 1, CardSize::Medium, true,
         QLatin1StringView("RulesFreeCell"), QLatin1StringView("Free_Cell"), 16},
        {GameType::Spider, QLatin1StringView("Spider"), 2, CardSize::Small, false,
         QLatin1StringView("RulesSpider"), QLatin1StringView("Spider"), 12},
        {GameType::SpiderOneSuit, QLatin1StringView("Spider One Suit"), 8, CardSize::Small, false,
         QLatin1StringView("RulesSpiderOneSuit"), QLatin1StringView("Spider_One_Suit"), 13},
        {GameType::SpiderTwoSuits, QLatin1StringView("Spider Two Suits"), 4, CardSize::Small, false,
         QLatin1StringView("RulesSpiderTwoSuits"), QLatin1StringView("Spider_Two_Suits"), 13},
    }};
    return kGames;
}

const GameTypeInfo& Info(GameType type)
{
    // Precondition: type is one of the six enumerators; the index is not checked.
    return All()[size_t(type)];
}

const GameTypeInfo* Find(const QString& name)
{
    for (const GameTypeInfo& game : All()) {
        // The comparison ignores case, so "free cell" finds "Free Cell"; the first matching row is
        // returned.
        if (name.compare(game.name, Qt::CaseInsensitive) == 0)
            return &game;
    }
    // Callers treat nullptr as "none of the games"; NewGame and LoadSavedGame return early on it.
    return nullptr;
}

QStringList Names()
{
    QStringList names;
    for (const GameTypeInfo& game : All())
        names.append(game.name);
    return names;
}

} // namespace GameTypes
