#include "cards/CardPrefs.h"

#include "shell/Globals.h"
#include "store/GlobalPrefsClass.h"

namespace CardPrefs {

int CardBack()
{
    return gPrefs ? gPrefs->GetCardBack() : 0;
}

int BackgroundColor()
{
    return gPrefs ? gPrefs->GetBackgroundColor() : 0x26400D;
}

} // namespace CardPrefs
