#pragma once

#include "cards/RectClass.h"

#include <QString>

class CardClass;
class CardTableInterface;
class PlaceholderClass;

// One pile of cards on the table, held as a linked list from mBottomCard along
// each card's mNextCard up to mTopCard. Moving a card moves every card above it.
// The stack lays its cards out as a fan from its origin and squeezes the fan to
// fit the table. Cards belong to the deck and the placeholder to the table; the
// stack only links them, and Destroy() breaks the links before the table drops
// the stack.
//
// A stack lies on the table that created it (mTable): it draws onto that
// table's surface and squeezes its fan into it. A stack on no table draws
// nothing and never squeezes.
class StackClass
{
public:
    // An empty stack: see Constructor().
    StackClass();
    virtual ~StackClass() = default;
    StackClass(const StackClass&) = delete;
    StackClass& operator=(const StackClass&) = delete;

    virtual bool IsEmpty() const;
    // face 3: all cards; 1 or 2: the cards with that face.
    virtual int GetNumCards(int face) const;
    // Cuts the pile below the card: the card and those on it stay linked to each
    // other and keep their stack fields until they are added somewhere.
    virtual void RemoveCard(CardClass* card);
    // The card directly below; nullptr for the bottom card or a foreign card.
    virtual CardClass* GetPreviousCard(const CardClass* card) const;
    // Takes the card and every card on it off their stack (this one included),
    // lays them on top and lays the whole pile out again.
    virtual void AddCard(CardClass* card);
    // In GetRectangle(), every edge included.
    virtual bool IsPointInside(int x, int y) const;
    // From the origin to the far corner of the top card; an empty stack gives
    // its placeholder's size (0 by 0 without a placeholder).
    virtual RectClass GetRectangle() const;
    // The topmost card whose own rectangle holds the point, or nullptr.
    virtual CardClass* GetCardFromPoint(int x, int y) const;
    // Lays the pile out again (the drag stack, which overrides this, keeps
    // the layout the drag gave it) and draws it into the table buffer: the placeholder when empty,
    // only the top card when all four displacements are 0, else every card from the bottom up; then
    // the stack-full marker on the top card when the stack is full.
    virtual void Draw();
    // An empty stack at (0, 0), no displacements, no placeholder, no auto-flip,
    // stack id -1, full count 0, no help text.
    virtual void Constructor();
    virtual void SetPlaceholder(PlaceholderClass* placeholder);
    // Fills the stack's current rectangle with the table colour (marked dirty).
    virtual void Erase();
    // Moves every card onto `target` one at a time from the top, setting each
    // card's face right after it lands; the order reverses.
    virtual void RedealTo(StackClass* target, int face);
    // With mAutoFlip, turns the top card face up.
    virtual void AutoFlip();
    // Where `arriving` (a card from elsewhere, with the cards on it) will lie
    // once added: an animated move flies it there before AddCard.
    virtual void GetNextTopCardPosition(int& x, int& y, const CardClass* arriving) const;
    // Moves that one card (not those above it) to the bottom or the top; neither
    // lays the pile out.
    virtual void MoveCardToBottom(CardClass* card);
    virtual void MoveCardToTop(CardClass* card);
    // Reorders the pile with the deck's generator seeded by the deal number.
    virtual void Shuffle();
    // Unlinks every card from its neighbours and from the stack, and clears
    // both ends and the placeholder. The cards keep their stack ids.
    virtual void Destroy();
    // True when mFullNumCards is set and the stack holds exactly that many.
    virtual bool IsFull() const;

    // The four whole-pixel fan steps of a layout.
    struct FanSteps
    {
        int upX = 0;
        int downX = 0;
        int upY = 0;
        int downY = 0;
    };
    // The full steps for a card of the given size: each displacement times the
    // card's width or height, to the nearest whole pixel.
    FanSteps GetFanSteps(int width, int height) const;
    // The full steps for cards of the given size, shrunk by one pixel at a
    // time (those above 2) while the fan's reach passes the limits. The reach
    // runs from the origin over the given numbers of face-down and face-up
    // steps up to the top card, and then over the top card itself.
    FanSteps ComputeFanSteps(int width, int height, int numDownSteps, int numUpSteps, int limitX,
                             int limitY) const;

    double mFaceDownDisplaceY = 0.0;
    double mFaceDownDisplaceX = 0.0;
    int mPosX = 0;
    int mPosY = 0;
    double mFaceUpDisplaceX = 0.0;
    double mFaceUpDisplaceY = 0.0;
    CardClass* mTopCard = nullptr;
    CardClass* mBottomCard = nullptr;
    PlaceholderClass* mPlaceholder = nullptr;
    bool mAutoFlip = false;
    int mStackID = -1;
    QString mHelpText;
    int mFullNumCards = 0;
    // The table the stack lies on, or nullptr; set by the table that creates it.
    CardTableInterface* mTable = nullptr;

protected:
    int TableWidth() const;
    int TableHeight() const;
    // The fan of the pile once `arriving` and the cards on it lie on top:
    // the steps that fit it into the table, and where `arriving` lies.
    struct Fan
    {
        FanSteps steps;
        int arrivingX = 0;
        int arrivingY = 0;
    };
    Fan FitFan(const CardClass* arriving) const;
    // Puts the bottom card at the origin and each card above it one step
    // (by the face of the card beneath) further; every card names this stack
    // and gets its place from 0 at the bottom. The last card becomes mTopCard.
    void LayOut(const FanSteps& steps);
    // Draws the pile as it lies, without laying it out: the placeholder when
    // empty, else the cards, then the stack-full marker when full.
    void DrawPile();
};
