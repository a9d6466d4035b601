#include "games/KlondikeRules.h"

#include "cards/CardClass.h"
#include "cards/CardCodes.h"
#include "cards/DragStackClass.h"
#include "cards/StackClass.h"
#include "engine/GameClass.h"
#include "engine/TableClass.h"
#include "games/GameSetup.h"

#include <algorithm>
#include <vector>

KlondikeRules::KlondikeRules(GameClass& game, const KlondikeSetup::Fields& fields) : mGame(game)
{
    for (size_t i = 0; i < mFoundations.size(); ++i)
        mFoundations[i] = *fields.foundations[i];
    for (size_t i = 0; i < mTableaus.size(); ++i)
        mTableaus[i] = *fields.tableaus[i];
    mStock = *fields.stock;
    mWastepile = *fields.wastepile;
    mFan = fields.fan ? *fields.fan : nullptr;
}

bool KlondikeRules::IsFoundation(const StackClass* stack) const
{
    return std::find(mFoundations.begin(), mFoundations.end(), stack) != mFoundations.end();
}

bool KlondikeRules::IsTableau(const StackClass* stack) const
{
    return std::find(mTableaus.begin(), mTableaus.end(), stack) != mTableaus.end();
}

StackClass* KlondikeRules::PlayableWaste() const
{
    // The fan lies over the waste pile and shows the latest turn: while it
    // holds cards, only its top card is in play.
    if (mFan && !mFan->IsEmpty())
        return mFan;
    return mWastepile;
}

void KlondikeRules::ShowStockCount() const
{
    GameSetup::ShowStockCount(mStock);
}

// Pressing

void KlondikeRules::MouseDown(int x, int y)
{
    for (StackClass* column : mTableaus) {
        if (column->IsPointInside(x, y)) {
            MouseDownTableau(x, y, column);
            return;
        }
    }
    for (StackClass* foundation : mFoundations) {
        if (foundation->IsPointInside(x, y)) {
            MouseDownFoundation(foundation);
            return;
        }
    }
    if (mStock->IsPointInside(x, y)) {
        MouseDownStock();
        return;
    }
    StackClass* waste = PlayableWaste();
    if (!waste->IsPointInside(x, y))
        return;
    if (waste == mFan)
        MouseDownFan(x, y, mFan);
    else
        MouseDownWastepile(mWastepile);
}

void KlondikeRules::MouseDownTableau(int x, int y, StackClass* stack)
{
    if (!stack)
        return;
    CardClass* card = stack->GetCardFromPoint(x, y);
    if (!card)
        return;
    if (card->mFace == Face::Up) {
        gTable->SelectCard(card);
        return;
    }
    // Turning the uncovered card up is free: it shows at the next redraw.
    if (card == stack->mTopCard)
        card->mFace = Face::Up;
}

void KlondikeRules::MouseDownFoundation(StackClass* stack)
{
    if (stack && !stack->IsEmpty())
        gTable->SelectCard(stack->mTopCard);
}

void KlondikeRules::MoveFanToWastepile()
{
    if (!mFan)
        return;
    // Cutting the fan at its bottom card takes all of it, in order, faces
    // unchanged.
    if (CardClass* bottom = mFan->mBottomCard) {
        mFan->RemoveCard(bottom);
        mWastepile->AddCard(bottom);
    }
}

void KlondikeRules::MouseDownStock()
{
    if (!mStock->IsEmpty()) {
        mGame.UndoSave();
        if (mFan) {
            mFan->Erase();
            mWastepile->Erase();
            MoveFanToWastepile();
            mWastepile->Draw();
            for (int turned = 0; turned < 3 && !mStock->IsEmpty(); ++turned)
                gTable->MoveCardToStackAnimated(mStock->mTopCard, mFan, Face::Up);
        } else {
            gTable->MoveCardToStackAnimated(mStock->mTopCard, mWastepile, Face::Up);
        }
        mGame.mMoves->AddMove();
    } else if (!mWastepile->IsEmpty()) {
        // Redeals are free and unlimited; the stock comes back in the order
        // it was turned.
        mGame.UndoSave();
        if (mFan) {
            mFan->Erase();
            MoveFanToWastepile();
        }
        gTable->RedealStackToStack(mWastepile, mStock, Face::Down);
    }
    gTable->FlipBuffer();
    ShowStockCount();
}

void KlondikeRules::MouseDownWastepile(StackClass* stack)
{
    if (stack && !stack->IsEmpty())
        gTable->SelectCard(stack->mTopCard);
}

void KlondikeRules::MouseDownFan(int x, int y, StackClass* stack)
{
    if (!stack)
        return;
    // Only the top card of the fan is free; the strips of the cards under it
    // only show what is coming.
    CardClass* card = stack->GetCardFromPoint(x, y);
    if (card && !card->mNextCard)
        gTable->SelectCard(card);
}

// Dropping

void KlondikeRules::MouseUp()
{
    GameSetup::OfferDragStack([this](StackClass* stack) {
        if (IsTableau(stack))
            return MouseUpTableau(stack);
        return IsFoundation(stack) && MouseUpFoundation(stack);
    });
}

bool KlondikeRules::MouseUpTableau(StackClass* stack)
{
    const DragStackClass* run = gTable->mDragStack.get();
    if (!stack || !run || stack == run->mStackFrom)
        return false;
    const CardClass* first = run->mBottomCard;
    const CardClass* top = stack->mTopCard;
    const bool fits = top ? top->IsKingHigherThan(first) && !top->IsSameColorAs(first)
                          : first->mRank == Rank::King;
    if (!fits)
        return false;
    // The drop ends the drag stack: its source is taken first.
    StackClass* source = run->mStackFrom;
    mGame.UndoSave();
    gTable->MoveSelectedCardTo(stack);
    mGame.mMoves->AddMove();
    if (IsFoundation(source))
        mGame.mScore->SubtractCard();
    return true;
}

bool KlondikeRules::MouseUpFoundation(StackClass* stack)
{
    const DragStackClass* run = gTable->mDragStack.get();
    if (!stack || !run || run->GetNumCards(Face::Any) > 1 || stack == run->mStackFrom)
        return false;
    const CardClass* card = run->mBottomCard;
    const CardClass* top = stack->mTopCard;
    const bool fits =
        top ? card->IsSameSuitAs(top) && card->IsKingHigherThan(top) : card->mRank == Rank::Ace;
    if (!fits)
        return false;
    StackClass* source = run->mStackFrom;
    mGame.UndoSave();
    gTable->MoveSelectedCardTo(stack);
    mGame.mMoves->AddMove();
    // An Ace moved between foundations scores nothing.
    if (!IsFoundation(source))
        mGame.mScore->AddCard();
    mGame.CheckForWin();
    return true;
}

// Auto play, double click and win

bool KlondikeRules::CheckCardForAutoPlay(CardClass* card)
{
    if (!card || card->mNextCard || card->mFace == Face::Down)
        return false;
    StackClass* target = GameSetup::FoundationFor(card, mFoundations);
    if (!target)
        return false;
    // The fan's last card lies over the waste pile's top card: take it off and
    // draw the waste pile first, so the card flies off a table that already
    // shows what lies beneath it.
    if (mFan && card->GetStack() == mFan && mFan->GetNumCards(Face::Any) == 1) {
        mFan->RemoveCard(card);
        mWastepile->Erase();
        mWastepile->Draw();
    }
    gTable->MoveCardToStackAnimated(card, target, Face::Up);
    mGame.mMoves->AddMove();
    mGame.mScore->AddCard();
    gTable->FlipBuffer();
    return true;
}

void KlondikeRules::AutoPlay()
{
    mGame.UndoSave();
    bool movedAny = false;
    // Each move starts the search again from the first column: a card moved
    // up may let one on an earlier column follow.
    for (bool moved = true; moved;) {
        moved = false;
        for (StackClass* column : mTableaus) {
            if (CheckCardForAutoPlay(column->mTopCard)) {
                moved = true;
                break;
            }
        }
        if (!moved)
            moved = CheckCardForAutoPlay(PlayableWaste()->mTopCard);
        movedAny = movedAny || moved;
    }
    if (!movedAny)
        mGame.UndoCancel();
    mGame.Start();
    mGame.CheckForWin();
}

void KlondikeRules::MouseDoubleClick(int x, int y)
{
    mGame.UndoSave();
    StackClass* clicked = nullptr;
    for (StackClass* column : mTableaus) {
        if (column->IsPointInside(x, y)) {
            clicked = column;
            break;
        }
    }
    if (!clicked && PlayableWaste()->IsPointInside(x, y))
        clicked = PlayableWaste();
    // The top card goes, wherever on the stack the click was.
    if (!clicked || !CheckCardForAutoPlay(clicked->mTopCard))
        mGame.UndoCancel();
    mGame.CheckForWin();
}

void KlondikeRules::CheckForWin()
{
    // With nothing left anywhere else, all 52 cards are on the foundations.
    std::vector<const StackClass*> rest = {mStock};
    if (mFan)
        rest.push_back(mFan);
    rest.push_back(mWastepile);
    rest.insert(rest.end(), mTableaus.begin(), mTableaus.end());
    for (const StackClass* stack : rest) {
        if (!stack->IsEmpty())
            return;
    }
    mGame.mWon = true;
    gTable->ShowWin();
}
