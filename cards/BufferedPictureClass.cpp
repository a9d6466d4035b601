/*
 * Keeps a sprite over a canvas buffer. Construction saves the table area under the picture; each
 * Draw puts the last saved area back, saves the area at the new position and draws the picture
 * there; destruction puts the saved area back. Every step goes through the surface pointer and
 * does nothing once it is null.
 */
#include "cards/BufferedPictureClass.h"

#include "cards/BufferedCanvasClass.h"
#include "cards/RectClass.h"

BufferedPictureClass::BufferedPictureClass(BufferedCanvasClass* surface, const QImage* picture,
                                           int x, int y)
    : mSurface(surface)
{
    BufferedPictureClass::Constructor(picture, x, y);
}

BufferedPictureClass::~BufferedPictureClass()
{
    BufferedPictureClass::Destructor();
}

void BufferedPictureClass::Constructor(const QImage* picture, int x, int y)
{
    mPicture = picture;
    mWidth = picture ? picture->width() : 0;
    mHeight = picture ? picture->height() : 0;
    mPosX = x;
    mPosY = y;
    // A null picture gives zero size and a null image here, so both saving and restoring then do
    // nothing.
    mBuffer = BufferedCanvasClass::NewOffscreenPicture(mWidth, mHeight);
    mBufferPosX = x;
    mBufferPosY = y;
    SetBuffer();
}

void BufferedPictureClass::SetPosition(int x, int y)
{
    mPosX = x;
    mPosY = y;
}

void BufferedPictureClass::SetBuffer()
{
    if (mSurface)
        mSurface->CopyBufferToPicture(&mBuffer, RectClass(mPosX, mPosY, mWidth, mHeight));
}

void BufferedPictureClass::RestoreBuffer()
{
    if (mSurface)
        mSurface->DrawPicture(&mBuffer, mBufferPosX, mBufferPosY);
}

void BufferedPictureClass::Destructor()
{
    RestoreBuffer();
}

void BufferedPictureClass::Draw()
{
    if (!mSurface)
        return;
    // Restoring before saving keeps the sprite's own old pixels out of the new save when the two
    // positions overlap.
    RestoreBuffer();
    SetBuffer();
    mSurface->DrawPicture(mPicture, mPosX, mPosY);
    // The next RestoreBuffer must draw the save where it was taken, not at a later SetPosition.
    mBufferPosX = mPosX;
    mBufferPosY = mPosY;
}
