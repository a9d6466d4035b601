#pragma once

#include <optional>

// The two user preferences the card layer reads: the card-back code and the
// table colour. They come from gPrefs; without it (before start-up has made it)
// they are the defaults. Tests may pin them.
namespace CardPrefs {

// Card-back code: 0 red, 1 black, 2 green, 3 blue. Default 0.
int CardBack();
// Table colour as 0xRRGGBB. Default 0x26400D.
int BackgroundColor();

// Pins the answers for tests; nullopt goes back to the preferences.
void SetForTesting(std::optional<int> cardBack, std::optional<int> backgroundColor);

} // namespace CardPrefs
