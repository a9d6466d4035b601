#pragma once

class BufferedCanvasClass;
class QImage;

// The picture drawn over the top card of a stack that holds its full number of
// cards. The table owns one.
class StackFullMarkerClass
{
public:
    StackFullMarkerClass() = default;
    // Same as Constructor(size).
    explicit StackFullMarkerClass(int size);
    virtual ~StackFullMarkerClass() = default;

    virtual void Constructor(int size);

protected:
    // The marker of mSize; a size outside 1..3 keeps what it held.
    virtual void SetPicture();

public:
    // Reloads only when the size differs.
    virtual void ChangeSize(int size);
    // Draws into the surface's buffer at (x, y); nothing without a picture.
    virtual void Draw(BufferedCanvasClass* surface, int x, int y);

    const QImage* mPicture = nullptr;
    int mSize = 0;
};
