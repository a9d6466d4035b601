/*
 * FreeCell rules on the shared table. Initialize creates and lays out the foundations, columns and
 * reserves; InitialDeal empties them and deals the deck face up into the columns. Pressing selects
 * a card on a column or reserve, and a drop is offered to each target by its kind. Auto play and
 * double clicks send top cards to the foundations. A drop saves an undo step before it moves; auto
 * play and a double click save one before they start and cancel it when nothing moved.
 */
#include "games/FreeCellClass.h"

#include "engine/GameTypes.h"

#include "cards/CardClass.h"
#include "cards/CardCodes.h"
#include "cards/DeckClass.h"
#include "cards/DragStackClass.h"
#include "cards/StackClass.h"
#include "engine/TableClass.h"
#include "games/GameSetup.h"
#include "platform/Conversion.h"

#include <algorithm>
#include <vector>

using GameSetup::StackSettings;

void FreeCellClass::Constructor()
{
    mName = GameTypes::Info(GameType::FreeCell).name;
    GameClass::Constructor();
}

void FreeCellClass::Initialize()
{
    gTable->InitializeStacks();
    // The creation order fixes the stack ids that undo steps and saved games use.
    const StackSettings foundation{PlaceholderKind::Ace,
                                   QStringLiteral("Foundation: Builds upward in suit."),
                                   0,
                                   0,
                                   0,
                                   false,
                                   13};
    for (StackClass** field : {&foundation1, &foundation2, &foundation3, &foundation4})
        *field = GameSetup::CreateStack(foundation);
    const StackSettings tableau{PlaceholderKind::Blank,
                                QStringLiteral("Tableau: Builds downward in alternating color."),
                                0,
                                0.26,
                                0.07,
                                true,
                                0};
    for (StackClass** field :
         {&tableau1, &tableau2, &tableau3, &tableau4, &tableau5, &tableau6, &tableau7, &tableau8})
        *field = GameSetup::CreateStack(tableau);
    const StackSettings reserve{PlaceholderKind::R, QStringLiteral("Reserve: Can hold 1 card.")};
    for (StackClass** field : {&reserve1, &reserve2, &reserve3, &reserve4})
        *field = GameSetup::CreateStack(reserve);
    SetStackPositions();
}

void FreeCellClass::SetStackPositions()
{
    const int w = GameSetup::CardWidth();
    const int h = GameSetup::CardHeight();
    // Nine card widths in the top row; the eight columns centred under them.
    int left = ToInteger(double(GameSetup::TableWidth() - 9 * w) / 2.0);
    if (left < 5)
        left = 5;
    const auto foundations = Foundations();
    const auto reserves = Reserves();
    for (int i = 1; i <= 4; ++i) {
        foundations[size_t(i - 1)]->mPosX = left + (i - 1) * w;
        foundations[size_t(i - 1)]->mPosY = 5;
        // The top row's middle column stays empty.
        reserves[size_t(i - 1)]->mPosX = left + (i + 4) * w;
        reserves[size_t(i - 1)]->mPosY = 5;
    }
    const auto tableaus = Tableaus();
    // The columns start a tenth of a card height below the top-row cards, which sit at y = 5.
    const int tableauY = ToInteger(5.0 + double(h) * 1.1);
    for (int i = 1; i <= 8; ++i) {
        // Each column sits half a card right of its top-row slot: column 1 at 85 + 35 = 120 and
        // column 8 at 85 + 525 = 610, which centres the eight columns under the nine slots.
        tableaus[size_t(i - 1)]->mPosX = ToInteger(double(left) + double(w) * (i - 0.5));
        tableaus[size_t(i - 1)]->mPosY = tableauY;
    }
}

void FreeCellClass::InitialDeal()
{
    for (StackClass* stack : Foundations())
        GameSetup::EmptyStack(stack);
    for (StackClass* stack : Tableaus())
        GameSetup::EmptyStack(stack);
    for (StackClass* stack : Reserves())
        GameSetup::EmptyStack(stack);
    DeckClass* deck = gTable->mDeck.get();
    const auto tableaus = Tableaus();
    // Column by column: 7 cards to each of the first four, 6 to the others.
    for (size_t column = 0; column < tableaus.size(); ++column) {
        // 4 × 7 + 4 × 6 = 52 cards, the whole deck.
        const int count = column < 4 ? 7 : 6;
        for (int n = 0; n < count; ++n) {
            CardClass* card = deck->DrawCard();
            // A deck that runs out ends the deal, keeping the cards dealt so far.
            if (!card)
                return;
            tableaus[column]->AddCard(card);
            card->mFace = Face::Up;
        }
    }
}

void FreeCellClass::SetDataAfterRestore() {}

std::array<StackClass*, 4> FreeCellClass::Foundations() const
{
    return {foundation1, foundation2, foundation3, foundation4};
}

std::array<StackClass*, 8> FreeCellClass::Tableaus() const
{
    return {tableau1, tableau2, tableau3, tableau4, tableau5, tableau6, tableau7, tableau8};
}

std::array<StackClass*, 4> FreeCellClass::Reserves() const
{
    return {reserve1, reserve2, reserve3, reserve4};
}

int FreeCellClass::CountEmptyCells() const
{
    int empty = 0;
    for (const StackClass* reserve : Reserves())
        empty += reserve->IsEmpty() ? 1 : 0;
    for (const StackClass* column : Tableaus())
        empty += column->IsEmpty() ? 1 : 0;
    return empty;
}

// Pressing

void FreeCellClass::MouseDown(int x, int y)
{
    // Foundation cards are never picked up: only the columns, then the reserves, are tested.
    for (StackClass* column : Tableaus()) {
        if (column->IsPointInside(x, y)) {
            MouseDownTableau(x, y, column);
            return;
        }
    }
    for (StackClass* reserve : Reserves()) {
        if (reserve->IsPointInside(x, y)) {
            MouseDownReserve(x, y, reserve);
            return;
        }
    }
}

void FreeCellClass::MouseDownTableau(int x, int y, StackClass* stack)
{
    if (!stack)
        return;
    CardClass* card = stack->GetCardFromPoint(x, y);
    if (!card)
        return;
    // Walks from the pressed card up to the top; the pick-up is refused when any card fails
    // IsKingHigherThan on the next one or shares its colour. Meanwhile, above counts the cards
    // over the pressed one. Example: pressing the third card from the top gives above = 2, so two
    // free places are needed.
    int above = 0;
    for (const CardClass* c = card; c->mNextCard; c = c->mNextCard) {
        const CardClass* next = c->mNextCard;
        if (!c->IsKingHigherThan(next) || c->IsSameColorAs(next))
            return;
        ++above;
    }
    // A run moves as if card by card through the free places: each empty
    // reserve or column parks one card of it.
    if (above <= CountEmptyCells())
        gTable->SelectCard(card);
}

void FreeCellClass::MouseDownReserve(int, int, StackClass* stack)
{
    // A reserve holds at most one card, since MouseUpReserve accepts a drop only on an empty
    // reserve, so its top card is the whole stack.
    if (stack && !stack->IsEmpty())
        gTable->SelectCard(stack->mTopCard);
}

// Dropping

void FreeCellClass::MouseUp(int, int)
{
    const auto has = [](const auto& stacks, const StackClass* stack) {
        return std::find(stacks.begin(), stacks.end(), stack) != stacks.end();
    };
    // The handlers ignore their coordinates, so 0, 0 is passed; each returns true only when it
    // moved the run.
    GameSetup::OfferDragStack([&](StackClass* stack) {
        if (has(Tableaus(), stack))
            return MouseUpTableau(0, 0, stack);
        if (has(Foundations(), stack))
            return MouseUpFoundation(0, 0, stack);
        return has(Reserves(), stack) && MouseUpReserve(0, 0, stack);
    });
}

bool FreeCellClass::MouseUpTableau(int, int, StackClass* stack)
{
    const DragStackClass* run = gTable->mDragStack.get();
    // Dropping a run back on the column it came from is refused, so it makes no move and no undo
    // step.
    if (!stack || !run || stack == run->mStackFrom)
        return false;
    const CardClass* moving = run->mBottomCard;
    if (const CardClass* top = stack->mTopCard) {
        // On a card, the run's bottom card must be of the other colour and pass the top card's
        // IsKingHigherThan test.
        if (top->IsSameColorAs(moving) || !top->IsKingHigherThan(moving))
            return false;
    } else if (run->GetNumCards(Face::Any) > CountEmptyCells()) {
        // Counted now: the target column counts itself, and a source that
        // the pick-up emptied counts too.
        return false;
    }
    // The undo step is saved before the move, so undoing it puts the run back on its source.
    UndoSave();
    gTable->MoveSelectedCardTo(stack);
    mMoves->AddMove();
    return true;
}

bool FreeCellClass::MouseUpFoundation(int, int, StackClass* stack)
{
    const DragStackClass* run = gTable->mDragStack.get();
    // Only a single card goes to a foundation; a run of two or more is refused.
    if (!stack || !run || run->GetNumCards(Face::Any) > 1)
        return false;
    const CardClass* moving = run->mBottomCard;
    const CardClass* top = stack->mTopCard;
    // An empty foundation takes only an Ace; otherwise the card must share the top card's suit and
    // pass IsKingHigherThan over it.
    const bool fits = top ? moving->IsSameSuitAs(top) && moving->IsKingHigherThan(top)
                          : moving->mRank == Rank::Ace;
    if (!fits)
        return false;
    UndoSave();
    gTable->MoveSelectedCardTo(stack);
    mMoves->AddMove();
    mScore->AddCard();
    CheckForWin();
    return true;
}

bool FreeCellClass::MouseUpReserve(int, int, StackClass* stack)
{
    const DragStackClass* run = gTable->mDragStack.get();
    if (!stack || !run || stack == run->mStackFrom || run->GetNumCards(Face::Any) > 1)
        return false;
    if (!stack->IsEmpty())
        return false;
    UndoSave();
    gTable->MoveSelectedCardTo(stack);
    mMoves->AddMove();
    return true;
}

// Auto play, double click and win

bool FreeCellClass::CheckCardForAutoPlay(CardClass* card)
{
    // Only a face-up card with nothing on it can go; a card under others in a column is refused.
    if (!card || card->mNextCard || card->mFace == Face::Down)
        return false;
    StackClass* target = GameSetup::FoundationFor(card, Foundations());
    if (!target)
        return false;
    // No undo step is saved here: AutoPlay and MouseDoubleClick each save one before calling, so a
    // single undo reverts all of their moves.
    gTable->MoveCardToStackAnimated(card, target, Face::Up);
    mMoves->AddMove();
    mScore->AddCard();
    gTable->FlipBuffer();
    return true;
}

void FreeCellClass::AutoPlay()
{
    // One undo step covers the whole chain; it is cancelled when nothing moved, so an idle auto
    // play leaves no empty step.
    UndoSave();
    bool movedAny = false;
    // Each move starts the search again from the first column: a card moved
    // up may let one on an earlier column follow.
    for (bool moved = true; moved;) {
        moved = false;
        for (StackClass* column : Tableaus()) {
            if (CheckCardForAutoPlay(column->mTopCard)) {
                moved = true;
                break;
            }
        }
        if (!moved) {
            for (StackClass* reserve : Reserves()) {
                if (CheckCardForAutoPlay(reserve->mTopCard)) {
                    moved = true;
                    break;
                }
            }
        }
        movedAny = movedAny || moved;
    }
    if (!movedAny)
        UndoCancel();
    Start();
    CheckForWin();
}

void FreeCellClass::MouseDoubleClick(int x, int y)
{
    // The undo step is saved first and cancelled below when the click hits no column or reserve,
    // or its top card cannot go up.
    UndoSave();
    StackClass* clicked = nullptr;
    for (StackClass* column : Tableaus()) {
        if (column->IsPointInside(x, y)) {
            clicked = column;
            break;
        }
    }
    if (!clicked) {
        for (StackClass* reserve : Reserves()) {
            if (reserve->IsPointInside(x, y)) {
                clicked = reserve;
                break;
            }
        }
    }
    // The top card goes, wherever on the stack the click was.
    if (!clicked || !CheckCardForAutoPlay(clicked->mTopCard))
        UndoCancel();
    CheckForWin();
}

void FreeCellClass::CheckForWin()
{
    // With the columns and reserves empty, all 52 cards are on the
    // foundations.
    for (const StackClass* column : Tableaus()) {
        if (!column->IsEmpty())
            return;
    }
    for (const StackClass* reserve : Reserves()) {
        if (!reserve->IsEmpty())
            return;
    }
    mWon = true;
    gTable->ShowWin();
}
