#pragma once

#include <QImage>
#include <memory>

class BufferedCanvasClass;

// What an empty stack shows: the shape of a placeholder picture, filled with a
// shade of the table colour. The table keeps one per kind (0..19) and shares it
// among the stacks of that kind. Kinds 18 and 19 have no picture and size 0 by 0.
class PlaceholderClass
{
public:
    PlaceholderClass() = default;
    // Same as Constructor(kind, size).
    PlaceholderClass(int kind, int size);
    virtual ~PlaceholderClass() = default;

protected:
    // Takes the shape of the kind at the size; the colour comes from SetContrast.
    virtual void SetPicture(int kind, int size);

public:
    // Draws into the surface's buffer at (x, y); nothing without a picture.
    virtual void Draw(BufferedCanvasClass* surface, int x, int y);
    // Rebuilds the shape at the size and tints it again, every time.
    virtual void ChangeSize(int size);
    // Fills the shape with a lighter, greyer shade of a dark table colour, or a
    // darker, more saturated shade of a light one (from the stored preference).
    virtual void SetContrast();
    // Takes the shape; does not tint (the owner calls SetContrast).
    virtual void Constructor(int kind, int size);

    // The picture item of a kind at a size, or "" when the kind has none.
    static QString PictureName(int kind, int size);
    // The tint for a 24-bit table colour, as 0xRRGGBB.
    static int TintFor(int colour);

    // The placeholder as drawn: premultiplied tint, alpha from the shape.
    std::unique_ptr<QImage> mPicture;
    int mWidth = 0;
    int mHeight = 0;
    int mPlaceholder = 0;
};
