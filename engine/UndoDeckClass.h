#pragma once

#include "engine/UndoCardClass.h"

#include <vector>

class CardClass;
class DeckClass;

// A snapshot of every card of the deck: entry i describes the card at index i
// of the deck's list when the snapshot was taken.
class UndoDeckClass
{
public:
    // Appends the card's values. A card that is being dragged is recorded where
    // it lay before it was lifted: on the stack the run came from, on top of
    // the cards left there, in its place in the run.
    void AddCard(const CardClass* card);

    // Gives the deck's cards the values of `cards`, card i those of entry i,
    // each with its picture at `cardSize`. The deck holds as many cards.
    static void LayOut(const std::vector<UndoCardClass>& cards, DeckClass& deck, int cardSize);

    std::vector<UndoCardClass> mUndoDeck;
};
