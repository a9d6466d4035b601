#pragma once

#include <QString>

#include <array>
#include <functional>

class CardClass;
class StackClass;

// Small steps that the games share: creating a stack on the table with its
// settings, emptying a stack before a deal, the table's sizes, offering a
// dropped run to the stacks under it, and finding a card's foundation.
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

// Offers the dragged run to the stacks it overlaps, the most overlapped
// first, until `take` takes it.
void OfferDragStack(const std::function<bool(StackClass*)>& take);

// The foundation that takes `card` in auto play: the first empty one for an
// ace, else the one of its suit that ends one rank below it; or nullptr.
StackClass* FoundationFor(const CardClass* card, const std::array<StackClass*, 4>& foundations);

} // namespace GameSetup
