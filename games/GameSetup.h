#pragma once

#include <QString>

class StackClass;

// Small steps that every game's set-up shares: creating a stack on the table
// with its settings, emptying a stack before a deal, and the one conversion
// of a computed position to whole pixels.
namespace GameSetup {

struct StackSettings
{
    int placeholderKind = 0;
    QString helpText;
    double faceUpDisplaceX = 0.0;
    double faceUpDisplaceY = 0.0;
    double faceDownDisplaceY = 0.0;
    bool autoFlip = false;
    int fullNumCards = 0;
};

// A new stack on gTable with the next stack id.
StackClass* CreateStack(const StackSettings& settings);

// Forgets the stack's cards without touching them (the deck owns the cards).
void EmptyStack(StackClass* stack);

// The table's width, card width and card height in pixels.
int TableWidth();
int CardWidth();
int CardHeight();

// Tells the play window's status line how many cards the stock holds.
void ShowStockCount(const StackClass* stock);

} // namespace GameSetup
