/*
 * Reads two preferences from gPrefs, or the preference defaults while gPrefs is null.
 */
#include "cards/CardPrefs.h"

#include "store/GlobalPrefsClass.h"

namespace CardPrefs {

int CardBack()
{
    return gPrefs ? gPrefs->GetCardBack() : GlobalPrefsClass::kDefaultCardBack;
}

int BackgroundColor()
{
    return gPrefs ? gPrefs->GetBackgroundColor() : GlobalPrefsClass::kDefaultBackgroundColor;
}

} // namespace CardPrefs
