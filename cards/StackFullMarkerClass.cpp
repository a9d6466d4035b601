#include "cards/StackFullMarkerClass.h"

#include "engine/TableClass.h"
#include "shell/Globals.h"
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
    const char* pixels = nullptr;
    switch (mSize) {
    case 1:
        pixels = "60";
        break;
    case 2:
        pixels = "80";
        break;
    case 3:
        pixels = "110";
        break;
    default:
        return;
    }
    mPicture = ResourceItems::Picture(QStringLiteral("stackFullMarker_") + QLatin1String(pixels));
}

void StackFullMarkerClass::ChangeSize(int size)
{
    if (size == mSize)
        return;
    mSize = size;
    SetPicture();
}

void StackFullMarkerClass::Draw(int x, int y)
{
    if (!mPicture || !gTable)
        return;
    gTable->DrawPicture(mPicture, x, y);
}
