#pragma once

#include <QImage>
#include <QPointer>

class BufferedCanvasClass;

// A sprite: a picture moved over the table buffer that saves the area beneath
// it and puts that area back before each move, so the table under it is never
// redrawn while it travels. Nothing reaches the screen without the owner's
// FlipBuffer.
//
// It works on the surface it was made for and stops touching it once that
// surface is gone.
class BufferedPictureClass
{
public:
    // A sprite over `surface`; then the same as Constructor(picture, x, y).
    BufferedPictureClass(BufferedCanvasClass* surface, const QImage* picture, int x, int y);
    // Puts the saved background back (into the buffer only) while the surface
    // still exists.
    virtual ~BufferedPictureClass();
    BufferedPictureClass(const BufferedPictureClass&) = delete;
    BufferedPictureClass& operator=(const BufferedPictureClass&) = delete;

    // Sets the next drawing place only.
    virtual void SetPosition(int x, int y);
    // Saves the buffer area under (mPosX, mPosY) at the picture's size.
    virtual void SetBuffer();
    // Draws the saved background where it was taken.
    virtual void RestoreBuffer();
    virtual void Destructor();
    // Restores the old background, saves the new one, draws the picture.
    virtual void Draw();
    // The background at (x, y) is saved; nothing is drawn.
    virtual void Constructor(const QImage* picture, int x, int y);

    QImage mBuffer;
    int mBufferPosX = 0;
    int mBufferPosY = 0;
    int mPosX = 0;
    int mPosY = 0;
    const QImage* mPicture = nullptr;
    int mWidth = 0;
    int mHeight = 0;

private:
    QPointer<BufferedCanvasClass> mSurface;
};
