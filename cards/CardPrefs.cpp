#include "cards/CardPrefs.h"

namespace {

std::optional<int> gPinnedCardBack;
std::optional<int> gPinnedBackgroundColor;

} // namespace

namespace CardPrefs {

int CardBack()
{
    if (gPinnedCardBack)
        return *gPinnedCardBack;
    return 0;
}

int BackgroundColor()
{
    if (gPinnedBackgroundColor)
        return *gPinnedBackgroundColor;
    return 0x26400D;
}

void SetForTesting(std::optional<int> cardBack, std::optional<int> backgroundColor)
{
    gPinnedCardBack = cardBack;
    gPinnedBackgroundColor = backgroundColor;
}

} // namespace CardPrefs
