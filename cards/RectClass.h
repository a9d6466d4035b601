#pragma once

#include <optional>

// An area of the table in pixels: origin at the table's top-left corner, x to the
// right, y downwards. Sizes are stored as given; a zero or negative size is kept
// and simply overlaps nothing.
class RectClass
{
public:
    RectClass() = default;
    RectClass(int x, int y, int width, int height);
    virtual ~RectClass() = default;

    // Stores the four values.
    virtual void Constructor(int x, int y, int width, int height);
    // True when the point lies in the rectangle; all four edges count as inside,
    // so a rectangle of width w answers True for w + 1 columns.
    virtual bool IsPointInside(int x, int y) const;
    // The intersection as a new rectangle, or nothing when the two do not share a
    // positive area. Here the right and bottom edges count as outside, so
    // rectangles that only touch do not overlap.
    virtual std::optional<RectClass> GetRectOverlap(const RectClass& other) const;

    bool operator==(const RectClass& other) const = default;

    int mPosX = 0;
    int mPosY = 0;
    int mWidth = 0;
    int mHeight = 0;
};
