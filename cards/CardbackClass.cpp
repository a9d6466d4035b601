#include "cards/CardbackClass.h"

#include "platform/ResourceItems.h"

#include <QString>

CardbackClass::CardbackClass(int cardback, int size)
{
    CardbackClass::Constructor(cardback, size);
}

const char* CardbackClass::ColourName(int cardback)
{
    switch (cardback) {
    case 0:
        return "red";
    case 1:
        return "black";
    case 2:
        return "green";
    case 3:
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
    const char* pixels = nullptr;
    switch (mSize) {
    case 3:
        pixels = "110";
        break;
    case 2:
        pixels = "80";
        break;
    case 1:
        pixels = "60";
        break;
    default:
        return;
    }
    // A code outside 0..3 can only come from a damaged preference; keeping the
    // old (or no) picture would leave every face-down card invisible.
    const char* colour = ColourName(mCardback);
    if (!*colour)
        colour = ColourName(0);
    mPicture = ResourceItems::Picture(QStringLiteral("cardBack_") + QLatin1String(colour) +
                                      QLatin1Char('_') + QLatin1String(pixels));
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
