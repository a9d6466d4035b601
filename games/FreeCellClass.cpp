#include "games/FreeCellClass.h"

#include "engine/GameTypes.h"

#include "cards/CardClass.h"
#include "cards/CardCodes.h"
#include "cards/DeckClass.h"
#include "cards/StackClass.h"
#include "engine/TableClass.h"
#include "games/GameSetup.h"
#include "platform/Conversion.h"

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
    StackClass* foundations[] = {foundation1, foundation2, foundation3, foundation4};
    StackClass* reserves[] = {reserve1, reserve2, reserve3, reserve4};
    for (int i = 1; i <= 4; ++i) {
        foundations[i - 1]->mPosX = left + (i - 1) * w;
        foundations[i - 1]->mPosY = 5;
        reserves[i - 1]->mPosX = left + (i + 4) * w;
        reserves[i - 1]->mPosY = 5;
    }
    const int tableauY = ToInteger(5.0 + double(h) * 1.1);
    StackClass* tableaus[] = {tableau1, tableau2, tableau3, tableau4,
                              tableau5, tableau6, tableau7, tableau8};
    for (int i = 1; i <= 8; ++i) {
        tableaus[i - 1]->mPosX = ToInteger(double(left) + double(w) * (i - 0.5));
        tableaus[i - 1]->mPosY = tableauY;
    }
}

void FreeCellClass::InitialDeal()
{
    for (StackClass* stack :
         {foundation1, foundation2, foundation3, foundation4, tableau1, tableau2, tableau3,
          tableau4, tableau5, tableau6, tableau7, tableau8, reserve1, reserve2, reserve3, reserve4})
        GameSetup::EmptyStack(stack);
    DeckClass* deck = gTable->mDeck.get();
    StackClass* tableaus[] = {tableau1, tableau2, tableau3, tableau4,
                              tableau5, tableau6, tableau7, tableau8};
    for (int column = 0; column < 8; ++column) {
        const int count = column < 4 ? 7 : 6;
        for (int n = 0; n < count; ++n) {
            CardClass* card = deck->DrawCard();
            if (!card)
                return;
            tableaus[column]->AddCard(card);
            card->mFace = 1;
        }
    }
}

void FreeCellClass::SetDataAfterRestore() {}
