#include "cards/CardbackClass.h"

#include "cards/CardCodes.h"
#include "platform/CardSize.h"
#include "platform/ResourceItems.h"

#include <QString>

CardbackClass::CardbackClass(int cardback, int size)
{
    CardbackClass::Constructor(cardback, size);
}

const char* CardbackClass::ColourName(int cardback)
{
    switch (cardback) {
    case CardBack::Red:
        return "red";
    case CardBack::Black:
        return "black";
    case CardBack::Green:
        return "green";
    case CardBack::Blue:
        return "blue";
    default:
        return "";
    }
}

void CardbackClass::Constructor(int cardback, int size)
{
    mCardback = cardback;
    mSize = size;
    SetPicture();
}

void CardbackClass::SetPicture()
{
    if (!CardSize::IsValid(mSize))
        return;
    // A code outside 0..3 can only come from a damaged preference: the back
    // shown so far stays, in the new size when the size changes. A back that
    // has none yet shows red, or face-down cards would be invisible.
    if (*ColourName(mCardback))
        mShownCardback = mCardback;
    else if (!mPicture)
        mShownCardback = CardBack::Red;
    mPicture = ResourceItems::Picture(QStringLiteral("cardBack_") +
                                      QLatin1String(ColourName(mShownCardback)) + QLatin1Char('_') +
                                      CardSize::PixelSuffix(mSize));
}

void CardbackClass::ChangeSize(int size)
{
    if (size == mSize)
        return;
    mSize = size;
    SetPicture();
}

void CardbackClass::ChangeCardback(int cardback)
{
    if (cardback == mCardback)
        return;
    mCardback = cardback;
    SetPicture();
}
