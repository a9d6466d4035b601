/*
 * Keeps a pile as a singly linked list walked from the bottom, so finding a predecessor, counting
 * and drawing each take one pass over the pile. AddCard cuts the arriving run off its old stack,
 * links it on top and calls LayOut, which places every card with the steps from FitFan. FitFan
 * counts face-up and face-down steps, and ComputeFanSteps squeezes them to the table size less 10
 * pixels. Draw and Shuffle both rebuild the pile through RemoveCard and AddCard, so the fan is
 * worked out again for the current table.
 */
#include "cards/StackClass.h"

#include "cards/BufferedCanvasClass.h"
#include "cards/CardClass.h"
#include "cards/CardCodes.h"
#include "cards/CardTableInterface.h"
#include "cards/PlaceholderClass.h"
#include "cards/StackFullMarkerClass.h"
#include "platform/Conversion.h"
#include "platform/Random.h"

#include <climits>
#include <vector>

int StackClass::TableWidth() const
{
    // Without a table there is nothing to fit the fan into.
    return mTable ? mTable->Surface()->width() : INT_MAX / 2;
}

int StackClass::TableHeight() const
{
    return mTable ? mTable->Surface()->height() : INT_MAX / 2;
}

StackClass::StackClass()
{
    StackClass::Constructor();
}

void StackClass::Constructor()
{
    mPosX = 0;
    mPosY = 0;
    mFaceDownDisplaceX = 0.0;
    mFaceDownDisplaceY = 0.0;
    mFaceUpDisplaceX = 0.0;
    mFaceUpDisplaceY = 0.0;
    mTopCard = nullptr;
    mBottomCard = nullptr;
    mPlaceholder = nullptr;
    mAutoFlip = false;
    mStackID = -1;
    mFullNumCards = 0;
    mHelpText.clear();
}

bool StackClass::IsEmpty() const
{
    return mBottomCard == nullptr;
}

// Any value other than Face::Any is compared with each card's mFace, so a face that no card has
// gives 0.
int StackClass::GetNumCards(int face) const
{
    int count = 0;
    for (const CardClass* card = mBottomCard; card; card = card->mNextCard)
        if (face == Face::Any || card->mFace == face)
            ++count;
    return count;
}

// This is a walk from the bottom through GetPreviousCard. A card that is not in this stack leaves
// the stack unchanged, and removing the bottom card empties the stack.
void StackClass::RemoveCard(CardClass* card)
{
    if (IsEmpty() || !card)
        return;
    if (card == mBottomCard) {
        mBottomCard = nullptr;
        mTopCard = nullptr;
        return;
    }
    CardClass* below = GetPreviousCard(card);
    if (!below)
        return;
    mTopCard = below;
    below->mNextCard = nullptr;
}

CardClass* StackClass::GetPreviousCard(const CardClass* card) const
{
    if (!card)
        return nullptr;
    for (CardClass* below = mBottomCard; below; below = below->mNextCard)
        if (below->mNextCard == card)
            return below;
    return nullptr;
}

// With a card width of 71 and mFaceUpDisplaceX of 0.2, upX is ToInteger(14.2) = 14.
StackClass::FanSteps StackClass::GetFanSteps(int width, int height) const
{
    FanSteps steps;
    steps.upX = ToInteger(width * mFaceUpDisplaceX);
    steps.downX = ToInteger(width * mFaceDownDisplaceX);
    steps.upY = ToInteger(height * mFaceUpDisplaceY);
    steps.downY = ToInteger(height * mFaceDownDisplaceY);
    return steps;
}

StackClass::FanSteps StackClass::ComputeFanSteps(int width, int height, int numDownSteps,
                                                 int numUpSteps, int limitX, int limitY) const
{
    FanSteps steps = GetFanSteps(width, height);
    // Shrink both steps of a direction one pixel at a time (never below 2)
    // until the top card's far edge fits; past that the pile runs over the edge.
    auto squeeze = [&](int origin, int& up, int& down, int topLength, int limit) {
        // The sum is taken in qint64 so that large step counts or large limits cannot overflow.
        // For example, origin 100 with 20 face-up steps of 14 and a top card 71 wide reaches 451;
        // against a limit of 400, upX goes 13, 12, 11, and reaches 391. When both steps are
        // already at 2 or below, the loop runs once and stops.
        while (qint64(origin) + qint64(numDownSteps) * down + qint64(numUpSteps) * up + topLength >
               limit) {
            if (up > 2)
                --up;
            if (down > 2)
                --down;
            if (up <= 2 && down <= 2)
                break;
        }
    };
    squeeze(mPosX, steps.upX, steps.downX, width, limitX);
    squeeze(mPosY, steps.upY, steps.downY, height, limitY);
    return steps;
}

StackClass::Fan StackClass::FitFan(const CardClass* arriving) const
{
    // As LayOut places them: a face-up card is followed by the face-up step,
    // any other card by the face-down one, and the top card by none.
    int pileUp = 0;
    int pileDown = 0;
    const CardClass* top = nullptr;
    // pileUp and pileDown count only the cards already here, because the arriving card lands after
    // all of them.
    for (const CardClass* card = mBottomCard; card; card = card->mNextCard) {
        ++(card->mFace == Face::Up ? pileUp : pileDown);
        top = card;
    }
    int numUp = pileUp;
    int numDown = pileDown;
    for (const CardClass* card = arriving; card; card = card->mNextCard) {
        ++(card->mFace == Face::Up ? numUp : numDown);
        top = card;
    }
    Fan fan;
    if (top) {
        // The top card has no step after it. For example, 3 face-down cards plus an arriving run
        // of 2 face-up cards give numDown 3 and numUp 1, and the arriving card lies at the origin
        // plus 3 downX. With no cards the steps stay 0 and the arriving card lies at the origin.
        --(top->mFace == Face::Up ? numUp : numDown);
        fan.steps = ComputeFanSteps(top->mWidth, top->mHeight, numDown, numUp, TableWidth() - 10,
                                    TableHeight() - 10);
    }
    fan.arrivingX = mPosX + pileUp * fan.steps.upX + pileDown * fan.steps.downX;
    fan.arrivingY = mPosY + pileUp * fan.steps.upY + pileDown * fan.steps.downY;
    return fan;
}

// Needs a non-empty pile, because mBottomCard is dereferenced; AddCard calls this right after
// linking a card.
void StackClass::LayOut(const FanSteps& steps)
{
    CardClass* previous = mBottomCard;
    previous->mPosX = mPosX;
    previous->mPosY = mPosY;
    previous->SetStack(this);
    previous->mStackOrder = 0;
    for (CardClass* next = previous->mNextCard; next; next = next->mNextCard) {
        const bool up = previous->mFace == Face::Up;
        // Each step follows the face of the card beneath. A face-up card followed by a face-down
        // one places the second card upX to the right, and the card after that downX further.
        next->mPosX = previous->mPosX + (up ? steps.upX : steps.downX);
        next->mPosY = previous->mPosY + (up ? steps.upY : steps.downY);
        next->SetStack(this);
        next->mStackOrder = previous->mStackOrder + 1;
        previous = next;
    }
    mTopCard = previous;
}

void StackClass::AddCard(CardClass* card)
{
    if (!card)
        return;
    // The card is cut off first, so that FitFan does not count it twice when it already lies here,
    // and so that mTopCard is the right card to link onto.
    if (StackClass* from = card->GetStack())
        from->RemoveCard(card);
    const Fan fan = FitFan(card);
    if (IsEmpty())
        mBottomCard = card;
    else
        mTopCard->mNextCard = card;
    LayOut(fan.steps);
}

bool StackClass::IsPointInside(int x, int y) const
{
    return GetRectangle().IsPointInside(x, y);
}

RectClass StackClass::GetRectangle() const
{
    // For example, origin (10, 20) with the top card at (40, 20) and 71 by 96 gives (10, 20, 101,
    // 96).
    if (mTopCard)
        return RectClass(mPosX, mPosY, mTopCard->mPosX + mTopCard->mWidth - mPosX,
                         mTopCard->mPosY + mTopCard->mHeight - mPosY);
    if (mPlaceholder)
        return RectClass(mPosX, mPosY, mPlaceholder->mWidth, mPlaceholder->mHeight);
    return RectClass(mPosX, mPosY, 0, 0);
}

CardClass* StackClass::GetCardFromPoint(int x, int y) const
{
    if (!IsPointInside(x, y))
        return nullptr;
    // Every card is tested and the last hit is kept, so where cards overlap the one drawn last,
    // nearest the top, wins.
    CardClass* found = nullptr;
    for (CardClass* card = mBottomCard; card; card = card->mNextCard)
        if (card->IsPointInside(x, y))
            found = card;
    return found;
}

void StackClass::Draw()
{
    if (!mTable)
        return;
    if (mBottomCard) {
        CardClass* bottom = mBottomCard;
        // Passing the bottom card through AddCard lays every card out again with a fan squeezed to
        // the current table.
        RemoveCard(bottom);
        AddCard(bottom);
    }
    DrawPile();
}

void StackClass::DrawPile()
{
    if (!mTable)
        return;
    BufferedCanvasClass* surface = mTable->Surface();
    if (IsEmpty()) {
        if (mPlaceholder)
            mPlaceholder->Draw(surface, mPosX, mPosY);
        return;
    }
    if (mFaceDownDisplaceX == 0.0 && mFaceDownDisplaceY == 0.0 && mFaceUpDisplaceX == 0.0 &&
        mFaceUpDisplaceY == 0.0) {
        // With every displacement at zero all cards lie on the origin, so only the top card can be
        // seen.
        mTopCard->Draw();
    } else {
        for (CardClass* card = mBottomCard; card; card = card->mNextCard)
            card->Draw();
    }
    if (StackFullMarkerClass* marker = mTable->StackFullMarker(); marker && IsFull())
        marker->Draw(surface, mTopCard->mPosX, mTopCard->mPosY);
}

void StackClass::SetPlaceholder(PlaceholderClass* placeholder)
{
    mPlaceholder = placeholder;
}

void StackClass::Erase()
{
    // The rectangle comes from the current top card, so this belongs before any change that moves
    // the pile.
    if (mTable)
        mTable->Surface()->EraseRect(GetRectangle());
}

void StackClass::RedealTo(StackClass* target, int face)
{
    // Onto itself the pile would never run out.
    if (!target || target == this)
        return;
    // Each AddCard cuts the current top card off here through RemoveCard, which moves mTopCard
    // down, so the loop ends once the stack is empty. The face is set before the next AddCard lays
    // the pile out again.
    while (mTopCard) {
        CardClass* card = mTopCard;
        target->AddCard(card);
        card->mFace = face;
    }
}

void StackClass::AutoFlip()
{
    if (mAutoFlip && mTopCard)
        mTopCard->mFace = 1;
}

void StackClass::GetNextTopCardPosition(int& x, int& y, const CardClass* arriving) const
{
    const Fan fan = FitFan(arriving);
    x = fan.arrivingX;
    y = fan.arrivingY;
}

void StackClass::MoveCardToBottom(CardClass* card)
{
    if (!card || IsEmpty() || card == mBottomCard)
        return;
    // The card is unlinked from its neighbours and linked under the old bottom. Positions and
    // mStackOrder keep their old values until the next layout.
    CardClass* below = GetPreviousCard(card);
    if (!below)
        return;
    if (card == mTopCard)
        mTopCard = below;
    below->mNextCard = card->mNextCard;
    card->mNextCard = mBottomCard;
    mBottomCard = card;
}

void StackClass::MoveCardToTop(CardClass* card)
{
    if (!card || IsEmpty() || card == mTopCard)
        return;
    // Taking the bottom card moves the bottom up to the card above it; any other card is unlinked
    // through its predecessor.
    if (card == mBottomCard) {
        mBottomCard = card->mNextCard;
    } else {
        CardClass* below = GetPreviousCard(card);
        if (!below)
            return;
        below->mNextCard = card->mNextCard;
    }
    card->mNextCard = nullptr;
    mTopCard->mNextCard = card;
    mTopCard = card;
}

void StackClass::Shuffle()
{
    if (GetNumCards(Face::Any) < 2)
        return;
    // The deal number seeds the deck's generator; without a table, deck or game
    // there is none, and the pile stays as it is.
    Random* random = mTable ? mTable->DeckRandom() : nullptr;
    if (!random)
        return;
    std::vector<CardClass*> cards;
    // Cards come off from the top, so with A at the bottom and C on top the list is [C, B, A].
    // With no swaps, adding them back reverses the pile.
    while (mTopCard) {
        CardClass* top = mTopCard;
        cards.push_back(top);
        RemoveCard(top);
    }
    random->Seed(mTable->DealNumber());
    // Working backwards, each position k swaps with one chosen by InRange(0, k). The same deal
    // number gives the same order.
    for (int k = int(cards.size()) - 1; k >= 1; --k) {
        const int j = random->InRange(0, k);
        if (j != k)
            std::swap(cards[j], cards[k]);
    }
    for (CardClass* card : cards)
        AddCard(card);
}

void StackClass::Destroy()
{
    CardClass* card = mBottomCard;
    mBottomCard = nullptr;
    // The next link is read before it is cleared; afterwards no card points to a neighbour or to
    // this stack.
    while (card) {
        CardClass* next = card->mNextCard;
        card->mNextCard = nullptr;
        card->mStack = nullptr;
        card = next;
    }
    mTopCard = nullptr;
    mPlaceholder = nullptr;
}

bool StackClass::IsFull() const
{
    return mFullNumCards != 0 && GetNumCards(3) == mFullNumCards;
}
