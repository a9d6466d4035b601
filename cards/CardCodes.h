#pragma once

// The codes that cards, stacks and stored records use. Their values are part of
// the saved-game and statistics formats and never change.

// A card's face: up or down; "any" only counts cards.
namespace Face {
enum : int
{
    Up = 1,
    Down = 2,
    Any = 3
};
}

// Suits 2 and 3 are red, 1 and 4 black.
namespace Suit {
enum : int
{
    Clubs = 1,
    Diamonds = 2,
    Hearts = 3,
    Spades = 4
};
}

// Cards in one pack; a game deals one or more packs.
constexpr int kCardsPerPack = 52;

// Aces are low, kings high.
namespace Rank {
enum : int
{
    Ace = 1,
    Jack = 11,
    Queen = 12,
    King = 13
};
}

// The picture an empty stack shows; kind 1 to 13 is the rank of that number.
// Kinds 18 and 19 have no picture, so an empty stack of theirs takes no room.
namespace PlaceholderKind {
enum : int
{
    Blank = 0,
    Ace = 1,
    King = 13,
    X = 14,
    O = 15,
    R = 16,
    Redeal = 17,
    Invisible = 18,
    Unused = 19,
    Count = 20
};
}

// The colour of the card back, as the preference "CardBack" stores it.
namespace CardBack {
enum : int
{
    Red = 0,
    Black = 1,
    Green = 2,
    Blue = 3
};
}
