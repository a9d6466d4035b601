#pragma once

#include <QString>
#include <functional>

class QImage;
class StackClass;

// One playing card of the current game. The deck owns the cards; stacks chain
// them through mNextCard and place them on the table. All fields are public: the
// stack, deck, drag-stack, table and game code read and write them directly.
//
// Codes: rank 1 ace .. 13 king; suit 1 clubs, 2 diamonds, 3 hearts, 4 spades
// (2 and 3 red); face 1 up, 2 down; card size 1 small, 2 medium, 3 large.
class CardClass
{
public:
    CardClass() = default;
    virtual ~CardClass() = default;
    CardClass(const CardClass&) = delete;
    CardClass& operator=(const CardClass&) = delete;

    // Paints the card into the table buffer: only the part that the next card
    // of its stack leaves uncovered, and at a fanned card that is not the bottom
    // card, without the two corner boxes facing the card beneath. Face-down
    // cards show the table's card back. Needs the card to lie in a stack.
    virtual void Draw();
    // A face-up card at (0, 0) in no stack, with the face picture of its codes.
    // Without a face picture the program cannot go on: the user is told once
    // per run and the application quits with a failure code.
    virtual void Constructor(int rank, int suit, int size);
    // Chooses the face picture and the pixel offsets of a card size. A missing
    // picture keeps the previous one; a size code outside 1..3 changes nothing.
    virtual void SetPicture(int rank, int suit, int size);
    // The card's whole rectangle, every edge included.
    virtual bool IsPointInside(int x, int y) const;
    // Makes `stack` the card's stack and copies its stack id.
    virtual void SetStack(StackClass* stack);
    virtual StackClass* GetStack() const;

    // Comparisons look only at ranks or suits and answer False for nullptr.
    virtual bool IsSameColorAs(const CardClass* other) const;
    // One rank above: aces low, kings high, no wrap.
    virtual bool IsKingHigherThan(const CardClass* other) const;
    virtual bool IsSameSuitAs(const CardClass* other) const;
    // One rank above with the ace above the king, no wrap.
    virtual bool IsAceHigherThan(const CardClass* other) const;
    // One, two, three or four ranks above, counted round from king to ace.
    virtual bool IsConsecutiveHigherThan(const CardClass* other) const;
    virtual bool IsByTwosHigherThan(const CardClass* other) const;
    virtual bool IsSameRankAs(const CardClass* other) const;
    virtual bool IsByThreesHigherThan(const CardClass* other) const;
    virtual bool IsByFoursHigherThan(const CardClass* other) const;

    // The picture item of a face, or "" when a code is out of range.
    static QString FacePictureName(int rank, int suit, int size);

    // How the program quits after the missing-picture message; the default asks
    // the application's event loop to exit with the code. Setting a handler (an
    // empty one restores the default) also forgets that the message was shown,
    // so tests can watch it again.
    using QuitHandler = std::function<void(int exitCode)>;
    static void SetQuitHandler(QuitHandler handler);

    int mSuit = 0;
    int mRank = 0;
    int mPosX = 0;
    int mPosY = 0;
    // Shared with every card of that face and size and with the picture cache.
    const QImage* mPicture = nullptr;
    int mFace = 1;
    CardClass* mNextCard = nullptr;
    int mWidth = 0;
    int mHeight = 0;
    StackClass* mStack = nullptr;
    int mStackID = 0;
    int mStackOrder = 0;
    int mOffsetShadow = 0;
    int mOffsetCornerCurve = 0;
};
