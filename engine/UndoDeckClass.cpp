#include "engine/UndoDeckClass.h"

#include "cards/CardClass.h"
#include "cards/CardCodes.h"
#include "cards/DeckClass.h"
#include "cards/DragStackClass.h"

void UndoDeckClass::AddCard(const CardClass* card)
{
    if (!card)
        return;
    UndoCardClass entry;
    entry.mFace = card->mFace;
    entry.mRank = card->mRank;
    entry.mSuit = card->mSuit;
    entry.mStackID = card->mStackID;
    entry.mStackOrder = card->mStackOrder;
    // A dragged card (stack id -1) lies in the drag stack, which is its stack
    // while it is carried. Its source is the stack the run was lifted from.
    if (card->mStackID == -1) {
        const auto* run = dynamic_cast<const DragStackClass*>(card->GetStack());
        if (const StackClass* source = run ? run->mStackFrom : nullptr) {
            entry.mStackID = source->mStackID;
            entry.mStackOrder = source->GetNumCards(Face::Any) + card->mStackOrder;
        }
    }
    mUndoDeck.push_back(entry);
}

void UndoDeckClass::LayOut(const std::vector<UndoCardClass>& cards, DeckClass& deck, int cardSize)
{
    for (size_t i = 0; i < cards.size(); ++i) {
        CardClass& card = *deck.mDeck[i];
        const UndoCardClass& entry = cards[i];
        card.mFace = entry.mFace;
        card.mRank = entry.mRank;
        card.mSuit = entry.mSuit;
        card.mStackOrder = entry.mStackOrder;
        card.mStackID = entry.mStackID;
        card.SetPicture(entry.mRank, entry.mSuit, cardSize);
    }
}
