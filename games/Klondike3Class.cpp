#include "games/Klondike3Class.h"

#include "cards/CardClass.h"
#include "cards/DeckClass.h"
#include "cards/StackClass.h"
#include "engine/TableClass.h"
#include "games/GameSetup.h"
#include "shell/Globals.h"

using GameSetup::StackSettings;

void Klondike3Class::Constructor()
{
    mName = QStringLiteral("Klondike Deal 3");
    GameClass::Constructor();
}

void Klondike3Class::Initialize()
{
    gTable->InitializeStacks();
    // The creation order fixes the stack ids that undo steps and saved games use.
    const StackSettings foundation{1, QStringLiteral("Foundation: Builds upward in suit."), 0, 0, 0, false, 13};
    for (StackClass** field : {&foundation1, &foundation2, &foundation3, &foundation4})
        *field = GameSetup::CreateStack(foundation);
    const StackSettings tableau{13, QStringLiteral("Tableau: Builds downward in alternating color."), 0, 0.26, 0.07,
                                true, 0};
    for (StackClass** field : {&tableau1, &tableau2, &tableau3, &tableau4, &tableau5, &tableau6, &tableau7})
        *field = GameSetup::CreateStack(tableau);
    stock = GameSetup::CreateStack({17, QStringLiteral("Stock: Deals 3 cards to the waste pile. Redeals allowed.")});
    wastepile = GameSetup::CreateStack({14, QStringLiteral("Waste: Holds cards dealt from stock.")});
    // The fan lies over the waste pile and spreads the turned cards to the right.
    fan = GameSetup::CreateStack({18, QStringLiteral("Waste: Holds cards dealt from stock."), 0.2});
    SetStackPositions();
}

void Klondike3Class::SetStackPositions()
{
    const int w = GameSetup::CardWidth();
    const int h = GameSetup::CardHeight();
    int left = GameSetup::ToInteger(double(GameSetup::TableWidth() - 7 * w) / 2.0);
    if (left < 5)
        left = 5;
    const int tableauY = GameSetup::ToInteger(5 + 1.1 * h);
    StackClass* foundations[] = {foundation1, foundation2, foundation3, foundation4};
    for (int i = 0; i < 4; ++i) {
        foundations[i]->mPosX = left + i * w;
        foundations[i]->mPosY = 5;
    }
    StackClass* tableaus[] = {tableau1, tableau2, tableau3, tableau4, tableau5, tableau6, tableau7};
    for (int i = 0; i < 7; ++i) {
        tableaus[i]->mPosX = left + i * w;
        tableaus[i]->mPosY = tableauY;
    }
    stock->mPosX = left + 6 * w;
    stock->mPosY = 5;
    wastepile->mPosX = GameSetup::ToInteger(left + 4.5 * w);
    wastepile->mPosY = 5;
    fan->mPosX = wastepile->mPosX;
    fan->mPosY = 5;
}

void Klondike3Class::InitialDeal()
{
    for (StackClass* stack : {foundation1, foundation2, foundation3, foundation4, tableau1, tableau2, tableau3,
                              tableau4, tableau5, tableau6, tableau7, stock, wastepile})
        GameSetup::EmptyStack(stack);
    DeckClass* deck = gTable->mDeck.get();
    StackClass* tableaus[] = {tableau1, tableau2, tableau3, tableau4, tableau5, tableau6, tableau7};
    for (int k = 1; k <= 7; ++k) {
        for (int n = 1; n <= k; ++n) {
            CardClass* card = deck->DrawCard();
            if (!card)
                return;
            tableaus[k - 1]->AddCard(card);
            if (n == k)
                card->mFace = 1;
        }
    }
    while (CardClass* card = deck->DrawCard())
        stock->AddCard(card);
    GameSetup::ShowStockCount(stock);
}

void Klondike3Class::SetDataAfterRestore()
{
    GameSetup::ShowStockCount(stock);
}

void Klondike3Class::Cheat(int, int) {}
