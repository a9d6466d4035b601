/*
 * Loads the stack-full picture for a card size from the resources and draws it over a top card.
 * Constructor always loads the picture, while ChangeSize skips a size equal to the current one.
 * After an invalid size the earlier picture stays, so Draw keeps drawing it.
 */
#include "cards/StackFullMarkerClass.h"

#include "cards/BufferedCanvasClass.h"
#include "platform/CardSize.h"
#include "platform/ResourceItems.h"

StackFullMarkerClass::StackFullMarkerClass(int size)
{
    StackFullMarkerClass::Constructor(size);
}

void StackFullMarkerClass::Constructor(int size)
{
    mSize = size;
    SetPicture();
}

void StackFullMarkerClass::SetPicture()
{
    if (!CardSize::IsValid(mSize))
        return;
    mPicture =
        ResourceItems::Picture(QStringLiteral("stackFullMarker_") + CardSize::PixelSuffix(mSize));
}

void StackFullMarkerClass::ChangeSize(int size)
{
    // Constructor has no such check, so it loads the picture even when mSize already matches.
    if (size == mSize)
        return;
    mSize = size;
    SetPicture();
}

void StackFullMarkerClass::Draw(BufferedCanvasClass* surface, int x, int y)
{
    if (!mPicture || !surface)
        return;
    surface->DrawPicture(mPicture, x, y);
}
