/*
 * Holds one card's codes, place, face picture and stack link, and answers the rank and suit tests.
 * Constructor sets the codes and calls SetPicture, which picks the size's corner and shadow
 * offsets and loads the face named by FacePictureName. A missing face leads to a once-per-run
 * error dialog and a quit request. Draw reads the stack, its table and mNextCard to paint only the
 * part of the card left visible.
 */
#include "cards/CardClass.h"

#include "cards/BufferedCanvasClass.h"
#include "cards/CardCodes.h"
#include "cards/CardTableInterface.h"
#include "cards/RectClass.h"
#include "cards/StackClass.h"
#include "platform/CardSize.h"
#include "platform/MessageDialog.h"
#include "platform/ResourceItems.h"

#include <QCoreApplication>
#include <QImage>
#include <cstdlib>

namespace {

CardClass::QuitHandler& Quit()
{
    static CardClass::QuitHandler handler;
    return handler;
}

// The message is shown once per run: every card of a deck built without its
// pictures would otherwise ask again, up to 416 times.
bool gImageErrorShown = false;

void ReportMissingFace()
{
    if (gImageErrorShown)
        return;
    gImageErrorShown = true;
    MessageDialog dialog;
    dialog.mIcon = MessageDialog::Icon::Stop;
    dialog.mMessage = QStringLiteral("Error creating card image. The application will quit.");
    // Neither branch stops the program here: the default exit only asks the event loop to end, so
    // control returns and the constructing card goes on without a face.
    dialog.ShowModal();
    // The program cannot run without its card pictures: a failure code.
    if (Quit())
        Quit()(1);
    else
        QCoreApplication::exit(1);
}

// Is `high` exactly `steps` ranks above `low`, counted round from king to ace?
// The pairs across the wrap come first (for two steps: ace over queen, two over
// king), then the plain difference.
bool IsWrappedAbove(int high, int low, int steps)
{
    // Example with steps 2: high 1 needs low 12 and high 2 needs low 13. High 3 falls to the plain
    // test and needs low 1.
    if (high >= 1 && high <= steps && low == 13 - steps + high)
        return true;
    return high == low + steps;
}

} // namespace

void CardClass::SetQuitHandler(QuitHandler handler)
{
    Quit() = std::move(handler);
    gImageErrorShown = false;
}

QString CardClass::FacePictureName(int rank, int suit, int size)
{
    static const char* const kRanks[] = {"A", "2", "3",  "4", "5", "6", "7",
                                         "8", "9", "10", "J", "Q", "K"};
    static const char* const kSuits[] = {"C", "D", "H", "S"};
    if (rank < Rank::Ace || rank > Rank::King || suit < Suit::Clubs || suit > Suit::Spades ||
        !CardSize::IsValid(size))
        return {};
    // The large faces carry no size in their names.
    const QString suffix =
        size == CardSize::Large ? QString() : QLatin1Char('_') + CardSize::PixelSuffix(size);
    // Rank 12 and suit 3 give "cardQH" at the large size; other sizes append an underscore and
    // that size's pixel suffix.
    return QStringLiteral("card") + QLatin1String(kRanks[rank - 1]) +
           QLatin1String(kSuits[suit - 1]) + suffix;
}

void CardClass::Draw()
{
    if (!mStack || !mStack->mTable)
        return;
    CardTableInterface* table = mStack->mTable;
    const QImage* picture = mFace == Face::Up ? mPicture : table->CardbackPicture();
    if (!picture)
        return;
    BufferedCanvasClass* surface = table->Surface();

    // The width and height reach only to the next card plus the corner radius: with the next card
    // 20 px lower and a corner of 10, h is 30. A card with no next card, or one at the same place,
    // is drawn whole.
    const int w = (!mNextCard || mNextCard->mPosX == mPosX)
                      ? mWidth
                      : std::abs(mNextCard->mPosX - mPosX) + mOffsetCornerCurve;
    const int h = (!mNextCard || mNextCard->mPosY == mPosY)
                      ? mHeight
                      : std::abs(mNextCard->mPosY - mPosY) + mOffsetCornerCurve;
    const int x = mPosX;
    const int y = mPosY;
    const int s = mOffsetShadow;
    const int c = mOffsetCornerCurve;
    // The bottom card has no card beneath it to protect, so it always takes the plain branch.
    const bool fanned = mStack->mBottomCard != this;

    // For a downward fan, the first rect is a top strip from s to w - s that is c high; the second
    // is everything from c down to h.
    if (fanned && (mStack->mFaceDownDisplaceY != 0.0 || mStack->mFaceUpDisplaceY != 0.0)) {
        // Leave out the two top corner boxes, which would cover the rounded
        // corners of the card beneath.
        surface->DrawPictureRect(picture, x + s, y, RectClass(s, 0, w - 2 * s, c));
        surface->DrawPictureRect(picture, x, y + c, RectClass(0, c, w, h - c));
    } else if (fanned && (mStack->mFaceDownDisplaceX != 0.0 || mStack->mFaceUpDisplaceX != 0.0)) {
        // For a sideways fan, the first rect is a left strip from s to h - s that is c wide; the
        // second is everything right of c.
        surface->DrawPictureRect(picture, x, y + s, RectClass(0, s, c, h - 2 * s));
        surface->DrawPictureRect(picture, x + c, y, RectClass(c, 0, w - c, h));
    } else {
        surface->DrawPictureRect(picture, x, y, RectClass(0, 0, w, h));
    }
}

void CardClass::Constructor(int rank, int suit, int size)
{
    mRank = rank;
    mSuit = suit;
    mPosX = 0;
    mPosY = 0;
    // Face up, though DeckClass::Initialize turns every new card face down afterwards.
    mFace = 1;
    SetPicture(rank, suit, size);
    if (!mPicture)
        ReportMissingFace();
    mStackID = 0;
    mStackOrder = 0;
    mStack = nullptr;
}

void CardClass::SetPicture(int rank, int suit, int size)
{
    // The offsets are set before the name is checked, so a valid size with a bad rank or suit
    // still changes them while the picture stays.
    switch (size) {
    case CardSize::Large:
        mOffsetCornerCurve = 10;
        mOffsetShadow = 5;
        break;
    case CardSize::Medium:
        mOffsetCornerCurve = 8;
        mOffsetShadow = 4;
        break;
    case CardSize::Small:
        mOffsetCornerCurve = 5;
        mOffsetShadow = 3;
        break;
    default:
        return;
    }
    const QString name = FacePictureName(rank, suit, size);
    if (name.isEmpty())
        return;
    // If the resource lookup finds no picture, mPicture, mWidth and mHeight stay as they were.
    if (const QImage* picture = ResourceItems::Picture(name)) {
        mPicture = picture;
        mWidth = picture->width();
        mHeight = picture->height();
    }
}

bool CardClass::IsPointInside(int x, int y) const
{
    // Inclusive on all four edges, so a card 71 wide at x 0 answers for every x from 0 to 71.
    return mPosX <= x && x <= mPosX + mWidth && mPosY <= y && y <= mPosY + mHeight;
}

void CardClass::SetStack(StackClass* stack)
{
    mStack = stack;
    if (stack)
        mStackID = stack->mStackID;
}

StackClass* CardClass::GetStack() const
{
    return mStack;
}

bool CardClass::IsSameColorAs(const CardClass* other) const
{
    if (!other)
        return false;
    // Any suit code but 2 or 3 counts as black on this side, while the other card must be exactly
    // 1 or 4 to match it.
    const bool thisRed = mSuit == 2 || mSuit == 3;
    if (thisRed)
        return other->mSuit == 2 || other->mSuit == 3;
    return other->mSuit == 1 || other->mSuit == 4;
}

bool CardClass::IsKingHigherThan(const CardClass* other) const
{
    if (!other)
        return false;
    if (mRank == 1 || other->mRank == 13)
        return false;
    return mRank == other->mRank + 1;
}

bool CardClass::IsSameSuitAs(const CardClass* other) const
{
    return other && mSuit == other->mSuit;
}

bool CardClass::IsAceHigherThan(const CardClass* other) const
{
    if (!other)
        return false;
    // A two is not above the ace, and the ace sits above the king only.
    if (mRank == 2 || other->mRank == 1)
        return false;
    if (mRank == 1 && other->mRank == 13)
        return true;
    return mRank == other->mRank + 1;
}

bool CardClass::IsConsecutiveHigherThan(const CardClass* other) const
{
    // With steps 1 the wrap puts the ace above the king: high 1 needs low 13.
    return other && IsWrappedAbove(mRank, other->mRank, 1);
}

bool CardClass::IsByTwosHigherThan(const CardClass* other) const
{
    return other && IsWrappedAbove(mRank, other->mRank, 2);
}

bool CardClass::IsSameRankAs(const CardClass* other) const
{
    return other && mRank == other->mRank;
}

bool CardClass::IsByThreesHigherThan(const CardClass* other) const
{
    return other && IsWrappedAbove(mRank, other->mRank, 3);
}

bool CardClass::IsByFoursHigherThan(const CardClass* other) const
{
    return other && IsWrappedAbove(mRank, other->mRank, 4);
}
