#include "cards/DeckClass.h"

#include "cards/CardCodes.h"

#include <utility>

DeckClass::DeckClass(int numDecks, int size)
{
    DeckClass::Constructor(numDecks, size);
}

void DeckClass::Initialize(int numDecks, int size)
{
    mNumCardDecks = numDecks;
    mDeck.clear();
    for (int pack = 1; pack <= numDecks; ++pack) {
        for (int suit = 1; suit <= 4; ++suit) {
            for (int rank = 1; rank <= 13; ++rank) {
                auto card = std::make_unique<CardClass>();
                card->Constructor(rank, suit, size);
                card->mFace = 2;
                mDeck.push_back(std::move(card));
            }
        }
    }
    mTopCardIndex = kCardsPerPack * numDecks - 1;
}

void DeckClass::Constructor(int numDecks, int size)
{
    mRandomGenerator = std::make_unique<Random>();
    Initialize(numDecks, size);
}

void DeckClass::Shuffle(int seed)
{
    const int last = kCardsPerPack * mNumCardDecks - 1;
    mTopCardIndex = last;
    for (int i = last; i >= 0; --i) {
        mDeck[i]->mFace = 2;
        mDeck[i]->mNextCard = nullptr;
    }
    mRandomGenerator->Seed(seed);
    while (mTopCardIndex > 0) {
        const int j = mRandomGenerator->InRange(0, mTopCardIndex);
        if (j != mTopCardIndex)
            std::swap(mDeck[j], mDeck[mTopCardIndex]);
        --mTopCardIndex;
    }
    mTopCardIndex = last;
}

CardClass* DeckClass::DrawCard()
{
    if (mTopCardIndex < 0)
        return nullptr;
    return mDeck[mTopCardIndex--].get();
}

void DeckClass::ChangeCardSize(int size)
{
    for (const auto& card : mDeck)
        card->SetPicture(card->mRank, card->mSuit, size);
}

CardClass* DeckClass::DrawCard(int rank, int suit)
{
    if (mTopCardIndex < 0)
        return nullptr;
    for (int i = mTopCardIndex; i >= 0; --i) {
        if (mDeck[i]->mRank != rank || mDeck[i]->mSuit != suit)
            continue;
        // Move the card up to the top index; the undealt cards between keep
        // their order, each one place lower.
        std::unique_ptr<CardClass> found = std::move(mDeck[i]);
        for (int k = i; k < mTopCardIndex; ++k)
            mDeck[k] = std::move(mDeck[k + 1]);
        mDeck[mTopCardIndex] = std::move(found);
        return mDeck[mTopCardIndex--].get();
    }
    return nullptr;
}

void DeckClass::PutCardOnBottom(CardClass* card)
{
    if (mTopCardIndex < 0 || !card)
        return;
    // The card itself, not merely one of the same rank and suit: with several
    // packs another such card would leave the array and the given one would
    // appear twice.
    for (int i = int(mDeck.size()) - 1; i >= 0; --i) {
        if (mDeck[i].get() != card)
            continue;
        std::unique_ptr<CardClass> taken = std::move(mDeck[i]);
        mDeck.erase(mDeck.begin() + i);
        mDeck.insert(mDeck.begin(), std::move(taken));
        ++mTopCardIndex;
        return;
    }
}

void DeckClass::PutCardRandomIntoDeck(CardClass* card)
{
    if (mTopCardIndex < 0 || !card)
        return;
    for (int i = int(mDeck.size()) - 1; i >= 0; --i) {
        if (mDeck[i].get() != card)
            continue;
        // Below the top undealt card; with only one undealt card the only
        // place below it is 0.
        const int j = mTopCardIndex > 0 ? mRandomGenerator->InRange(0, mTopCardIndex - 1) : 0;
        std::unique_ptr<CardClass> taken = std::move(mDeck[i]);
        mDeck.erase(mDeck.begin() + i);
        mDeck.insert(mDeck.begin() + j, std::move(taken));
        ++mTopCardIndex;
        return;
    }
}
