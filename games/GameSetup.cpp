#include "games/GameSetup.h"

#include "cards/StackClass.h"
#include "engine/TableClass.h"
#include "playwindow/PlayWindow.h"
#include "shell/Globals.h"

namespace GameSetup {

StackClass* CreateStack(const StackSettings& settings)
{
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
    if (!stack)
        return;
    stack->mBottomCard = nullptr;
    stack->mTopCard = nullptr;
}

int TableWidth()
{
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
    // Face code 3 counts every card, face up or down.
    if (gPlayWindow && stock)
        gPlayWindow->SetStockText(QString::number(stock->GetNumCards(3)));
}

} // namespace GameSetup
