/*
 * Helpers the games share for building and running their tables, mostly on gTable. CreateStack has
 * the table make a stack and copies the settings onto it. OfferDragStack asks the table which
 * stacks the dragged run overlaps and passes them to the game's own test. FoundationFor picks the
 * target that auto play and double clicks use.
 */
#include "games/GameSetup.h"

#include "cards/CardClass.h"
#include "cards/CardCodes.h"
#include "cards/StackClass.h"
#include "engine/PlayWindowInterface.h"
#include "engine/ShellInterface.h"
#include "engine/TableClass.h"

#include <vector>

namespace GameSetup {

StackClass* CreateStack(const StackSettings& settings)
{
    // The table makes the stack and gives it its id; the settings are copied onto it afterwards.
    StackClass* stack = gTable->CreateStack(settings.placeholderKind);
    stack->mHelpText = settings.helpText;
    stack->mFaceUpDisplaceX = settings.faceUpDisplaceX;
    stack->mFaceUpDisplaceY = settings.faceUpDisplaceY;
    stack->mFaceDownDisplaceY = settings.faceDownDisplaceY;
    stack->mAutoFlip = settings.autoFlip;
    stack->mFullNumCards = settings.fullNumCards;
    return stack;
}

void EmptyStack(StackClass* stack)
{
    // A null stack is ignored. Otherwise only the two end pointers are cleared.
    if (!stack)
        return;
    stack->mBottomCard = nullptr;
    stack->mTopCard = nullptr;
}

int TableWidth()
{
    // These give 0 when no table exists yet.
    return gTable ? gTable->width() : 0;
}

int CardWidth()
{
    return gTable ? gTable->GetCardWidth() : 0;
}

int CardHeight()
{
    return gTable ? gTable->GetCardHeight() : 0;
}

void ShowStockCount(const StackClass* stock)
{
    PlayWindowInterface* window = OpenPlayWindow();
    if (window && stock)
        window->SetStockText(QString::number(stock->GetNumCards(Face::Any)));
}

void OfferDragStack(const std::function<bool(StackClass*)>& take)
{
    std::vector<StackClass*> candidates;
    gTable->GetStacksOverlappedByDragStack(candidates);
    // The candidates are tried from the end of the table's list. The first stack whose take
    // returns true ends the search. If none takes the run, nothing happens here.
    while (!candidates.empty()) {
        StackClass* stack = candidates.back();
        candidates.pop_back();
        if (take(stack))
            return;
    }
}

StackClass* FoundationFor(const CardClass* card, const std::array<StackClass*, 4>& foundations)
{
    for (StackClass* foundation : foundations) {
        // For example, a 5 of hearts fits the foundation whose bottom card is a heart and whose
        // top card is the 4. An ace fits the first empty foundation, whatever its suit. Only the
        // first match in array order is returned.
        const bool fits = card->mRank == Rank::Ace
                              ? foundation->IsEmpty()
                              : !foundation->IsEmpty() &&
                                    card->IsSameSuitAs(foundation->mBottomCard) &&
                                    card->IsKingHigherThan(foundation->mTopCard);
        if (fits)
            return foundation;
    }
    return nullptr;
}

} // namespace GameSetup
