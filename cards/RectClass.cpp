/*
 * Sets a table rectangle's four values and answers two questions about it. IsPointInside counts
 * every edge as inside, while GetRectOverlap treats the right and bottom edges as outside.
 */
#include "cards/RectClass.h"

#include <algorithm>

RectClass::RectClass(int x, int y, int width, int height)
{
    Constructor(x, y, width, height);
}

void RectClass::Constructor(int x, int y, int width, int height)
{
    mPosX = x;
    mPosY = y;
    mWidth = width;
    mHeight = height;
}

bool RectClass::IsPointInside(int x, int y) const
{
    return mPosX <= x && x <= mPosX + mWidth && mPosY <= y && y <= mPosY + mHeight;
}

std::optional<RectClass> RectClass::GetRectOverlap(const RectClass& other) const
{
    const int left = std::max(mPosX, other.mPosX);
    const int right = std::min(mPosX + mWidth, other.mPosX + other.mWidth);
    const int top = std::max(mPosY, other.mPosY);
    const int bottom = std::min(mPosY + mHeight, other.mPosY + other.mHeight);
    // For example, (0, 0, 10, 10) and (10, 0, 5, 5) give left 10 and right 10, so they do not
    // overlap, yet both contain the point x = 10.
    if (right <= left || bottom <= top)
        return std::nullopt;
    return RectClass(left, top, right - left, bottom - top);
}
