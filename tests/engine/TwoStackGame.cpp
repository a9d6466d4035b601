/*
 * Plays the two-column test game on the shared table. Initialize builds two blank-placeholder
 * columns that fan downward and turn their top card up, and SetStackPositions places them.
 * InitialDeal splits the deck between them. MouseDown selects a face-up card, and MouseUp offers
 * the dragged run to the stacks it overlaps. Counters and mTried record what the engine called.
 */
#include "TwoStackGame.h"

#include "cards/CardClass.h"
#include "cards/CardCodes.h"
#include "cards/DeckClass.h"
#include "cards/DragStackClass.h"
#include "cards/StackClass.h"
#include "engine/PlayWindowInterface.h"
#include "engine/ShellInterface.h"
#include "engine/TableClass.h"

void TwoStackGame::Constructor()
{
    mName = mFixedName;
    GameClass::Constructor();
}

void TwoStackGame::Initialize()
{
    ++mInitializeCount;
    gTable->InitializeStacks();
    for (StackClass** column : {&mLeft, &mRight}) {
        *column = gTable->CreateStack(PlaceholderKind::Blank);
        (*column)->mFaceUpDisplaceY = 0.26;
        (*column)->mFaceDownDisplaceY = 0.07;
        (*column)->mAutoFlip = true;
    }
    SetStackPositions();
}

void TwoStackGame::SetStackPositions()
{
    mLeft->mPosX = 10;
    mLeft->mPosY = 10;
    // Half a card apart, so that a card can lie over both columns at once.
    mRight->mPosX = 10 + gTable->GetCardWidth() * 3 / 2;
    mRight->mPosY = 10;
}

void TwoStackGame::InitialDeal()
{
    DeckClass* deck = gTable->mDeck.get();
    // Rounds down: with 52 cards each column gets 26, and with an odd count the right column takes
    // the extra card.
    const int half = int(deck->mDeck.size()) / 2;
    for (int i = 0; i < half; ++i)
        mLeft->AddCard(deck->DrawCard());
    while (CardClass* card = deck->DrawCard())
        mRight->AddCard(card);
    mLeft->mTopCard->mFace = Face::Up;
    mRight->mTopCard->mFace = Face::Up;
    // Runs after the deal too, so mRestoreCount counts deals as well as restores.
    SetDataAfterRestore();
}

void TwoStackGame::MouseDown(int x, int y)
{
    // Left is searched first; a face-down card under the point does not end the search, so the
    // right column is still tried.
    for (StackClass* column : {mLeft, mRight}) {
        CardClass* card = column->GetCardFromPoint(x, y);
        if (card && card->mFace == Face::Up) {
            gTable->SelectCard(card);
            return;
        }
    }
}

void TwoStackGame::MouseUp(int, int)
{
    DragStackClass* run = gTable->mDragStack.get();
    if (!run)
        return;
    // The step is saved before anything moves and is cancelled at the end if no stack takes the
    // run.
    UndoSave();
    std::vector<StackClass*> candidates;
    gTable->GetStacksOverlappedByDragStack(candidates);
    // Tried from the last candidate backward, and every tried id is logged even when that stack
    // refuses.
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        StackClass* stack = *it;
        mTried.push_back(stack->mStackID);
        const bool accepts = stack == mLeft ? mLeftAccepts : mRightAccepts;
        if (stack == run->mStackFrom || !accepts)
            continue;
        gTable->MoveSelectedCardTo(stack);
        mMoves->AddMove();
        mScore->AddCard();
        return;
    }
    UndoCancel();
}

void TwoStackGame::AutoPlay()
{
    ++mAutoPlayCount;
    Start();
    UndoSave();
    // With the left column empty, the step saved just above is cancelled, so nothing is recorded.
    if (!mLeft->mTopCard) {
        UndoCancel();
        return;
    }
    gTable->MoveCardToStackAnimated(mLeft->mTopCard, mRight, Face::Up);
    mMoves->AddMove();
    gTable->FlipBuffer();
}

void TwoStackGame::SetDataAfterRestore()
{
    ++mRestoreCount;
    if (PlayWindowInterface* window = OpenPlayWindow())
        window->SetStockText(QString::number(mLeft->GetNumCards(Face::Any)));
}
