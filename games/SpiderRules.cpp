/*
 * The Spider play that three games share, run through a short-lived object that copies the stack
 * pointers out of the fields. A press goes to a column, where it turns a top card up or picks up a
 * run of one suit, or to the stock, which deals ten. A release hands the dragged run to
 * GameSetup::OfferDragStack, whose callback tries columns and then the waste. Each accepted change
 * saves an undo step before moving cards, adds one move, and adjusts the score through the game.
 */
#include "games/SpiderRules.h"

#include "cards/CardClass.h"
#include "cards/CardCodes.h"
#include "cards/DragStackClass.h"
#include "cards/StackClass.h"
#include "engine/GameClass.h"
#include "engine/TableClass.h"
#include "games/GameSetup.h"

#include <algorithm>
#include <vector>

namespace {

// A discard needs exactly one full suit, King down to Ace.
constexpr int kCompleteRun = 13;

} // namespace

SpiderRules::SpiderRules(GameClass& game, const SpiderSetup::Fields& fields) : mGame(game)
{
    // The pointers are copied now, so the rules must be made after Initialize has filled the
    // fields.
    for (size_t i = 0; i < mTableaus.size(); ++i)
        mTableaus[i] = *fields.tableaus[i];
    mStock = *fields.stock;
    mWastepile = *fields.wastepile;
}

bool SpiderRules::IsTableau(const StackClass* stack) const
{
    return std::find(mTableaus.begin(), mTableaus.end(), stack) != mTableaus.end();
}

// True as soon as any one column is empty, not only when all are.
bool SpiderRules::ColumnIsEmpty() const
{
    return std::any_of(mTableaus.begin(), mTableaus.end(),
                       [](const StackClass* column) { return column->IsEmpty(); });
}

// Pressing

void SpiderRules::MouseDown(int x, int y)
{
    // The first column whose area holds the point takes the press, even where columns overlap.
    for (StackClass* column : mTableaus) {
        if (column->IsPointInside(x, y)) {
            MouseDownTableau(x, y, column);
            return;
        }
    }
    if (mStock->IsPointInside(x, y))
        MouseDownStock();
}

void SpiderRules::MouseDownTableau(int x, int y, StackClass* stack)
{
    if (!stack)
        return;
    CardClass* card = stack->GetCardFromPoint(x, y);
    if (!card)
        return;
    // A face-down card that is not the top card ignores the press.
    if (card->mFace == Face::Down) {
        // Turning the uncovered card up is free: it shows at the next redraw.
        if (card == stack->mTopCard)
            card->mFace = Face::Up;
        return;
    }
    // Walks from the pressed card to the column's top. One pair that is not the same suit, or
    // fails the rank test, leaves nothing picked up.
    for (const CardClass* c = card; c->mNextCard; c = c->mNextCard) {
        if (!c->IsSameSuitAs(c->mNextCard) || !c->IsKingHigherThan(c->mNextCard))
            return;
    }
    gTable->SelectCard(card);
}

void SpiderRules::MouseDownStock()
{
    if (mStock->IsEmpty())
        return;
    if (ColumnIsEmpty()) {
        gTable->ShowMessage(
            QStringLiteral("Empty tableau spaces must be filled before cards can be dealt from "
                           "the stock."),
            QString());
        return;
    }
    // One undo step is saved before any card moves, so a single undo takes back all ten cards.
    mGame.UndoSave();
    // The top card of the stock goes to the first column, the next to the
    // second, and so on.
    for (StackClass* column : mTableaus) {
        // A stock holding fewer than ten cards deals until empty, and the later columns get
        // nothing.
        CardClass* dealt = mStock->mTopCard;
        if (!dealt)
            break;
        const CardClass* top = column->mTopCard;
        // Dealing onto a card of the same suit one rank higher counts as a scored landing.
        if (top && dealt->IsSameSuitAs(top) && top->IsKingHigherThan(dealt))
            mGame.mScore->AddCard();
        gTable->MoveCardToStackAnimated(dealt, column, Face::Up);
    }
    mGame.mMoves->AddMove();
    gTable->FlipBuffer();
    GameSetup::ShowStockCount(mStock);
}

// Dropping

void SpiderRules::MouseUp()
{
    GameSetup::OfferDragStack([this](StackClass* stack) {
        if (IsTableau(stack))
            return MouseUpTableau(stack);
        // Any stack other than a column or the waste refuses, and the callback's false lets the
        // next stack be tried.
        return stack == mWastepile && MouseUpWastepile(stack);
    });
}

bool SpiderRules::MouseUpTableau(StackClass* stack)
{
    const DragStackClass* run = gTable->mDragStack.get();
    // Dropping a run back on its own column is refused.
    if (!stack || !run || stack == run->mStackFrom)
        return false;
    const CardClass* first = run->mBottomCard;
    const CardClass* target = stack->mTopCard;
    // An empty column takes any run; otherwise its top card must rank just above the run's bottom.
    if (target && !target->IsKingHigherThan(first))
        return false;
    // The drop ends the drag stack: what the run lay on is taken first. A
    // card that the move only turns up costs nothing.
    StackClass* source = run->mStackFrom;
    // Example: a run that lay on a face-up card one rank higher in its suit costs points, but one
    // that lay on a face-down card does not, because the move turns that card up.
    const int sourceFace = source && source->mTopCard ? source->mTopCard->mFace : -1;
    mGame.UndoSave();
    gTable->MoveSelectedCardTo(stack);
    mGame.mMoves->AddMove();
    if (target && first->IsSameSuitAs(target))
        mGame.mScore->AddCard();
    // Read after the move, so this is the card the run uncovered.
    const CardClass* left = source ? source->mTopCard : nullptr;
    if (left && sourceFace == Face::Up && left->IsSameSuitAs(first) &&
        left->IsKingHigherThan(first))
        mGame.mScore->SubtractCard();
    return true;
}

bool SpiderRules::MouseUpWastepile(StackClass* stack)
{
    const DragStackClass* run = gTable->mDragStack.get();
    if (!stack || !run || run->GetNumCards(Face::Any) != kCompleteRun)
        return false;
    const CardClass* bottom = run->mBottomCard;
    int rank = Rank::King;
    // Ranks must go King, Queen, down to Ace as rank decreases each step, all in the bottom card's
    // suit.
    for (const CardClass* card = bottom; card; card = card->mNextCard, --rank) {
        if (card->mRank != rank || !card->IsSameSuitAs(bottom))
            return false;
    }
    mGame.UndoSave();
    gTable->MoveSelectedCardTo(stack);
    mGame.mMoves->AddMove();
    // A discard can empty the last column, so the win is checked straight away.
    CheckForWin();
    return true;
}

// Win

void SpiderRules::CheckForWin()
{
    // The waste pile and the holder keep their cards for good.
    if (!mStock->IsEmpty())
        return;
    // Any card left in a column means no win yet.
    for (const StackClass* column : mTableaus) {
        if (!column->IsEmpty())
            return;
    }
    mGame.mWon = true;
    gTable->ShowWin();
}
