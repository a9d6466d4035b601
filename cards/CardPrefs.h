#pragma once

// The two user preferences the card layer reads: the card-back code and the
// table colour, from gPrefs. Before start-up has made gPrefs (and after
// shut-down has released it) they are the preferences' defaults.
namespace CardPrefs {

// Card-back code: 0 red, 1 black, 2 green, 3 blue. Default 0.
int CardBack();
// Table colour as 0xRRGGBB. Default 0x26400D.
int BackgroundColor();

} // namespace CardPrefs
