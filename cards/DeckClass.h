#pragma once

#include "cards/CardClass.h"
#include "platform/Random.h"

#include <memory>
#include <vector>

// Every card of the current game, one or more 52-card packs in one array, and
// the numbered shuffle that makes a deal reproducible from its deal number.
// The deck owns its cards; stacks only link them. Cards are dealt from the
// highest index downward: indices 0..mTopCardIndex are undealt.
class DeckClass
{
public:
    DeckClass() = default;
    // Same as Constructor(numDecks, size).
    DeckClass(int numDecks, int size);
    virtual ~DeckClass() = default;
    DeckClass(const DeckClass&) = delete;
    DeckClass& operator=(const DeckClass&) = delete;

    // New cards, all face down: for each pack, suits 1..4, ranks 1..13.
    virtual void Initialize(int numDecks, int size);
    // Creates the deck's own generator, then Initialize.
    virtual void Constructor(int numDecks, int size);
    // Fisher-Yates from the top index down, seeded with the deal number, over
    // the array in its current order; every card face down and unlinked.
    virtual void Shuffle(int seed);
    // The next undealt card, or nullptr when all are dealt.
    virtual CardClass* DrawCard();
    // Every card, dealt or not, takes the pictures of `size`.
    virtual void ChangeCardSize(int size);
    // The undealt card of that rank and suit nearest the top, moved to the top
    // index and dealt; nullptr (and no change) when there is none.
    virtual CardClass* DrawCard(int rank, int suit);
    // Puts that card (this very object) below all undealt cards.
    virtual void PutCardOnBottom(CardClass* card);
    // Puts that card at a random place below the top undealt card.
    virtual void PutCardRandomIntoDeck(CardClass* card);

    std::vector<std::unique_ptr<CardClass>> mDeck;
    int mTopCardIndex = -1;
    int mNumCardDecks = 0;
    // Every deck has one, also one made empty and filled with Initialize.
    std::unique_ptr<Random> mRandomGenerator = std::make_unique<Random>();
};
