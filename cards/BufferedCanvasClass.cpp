#include "cards/BufferedCanvasClass.h"

#include "platform/SystemServices.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cstring>

namespace {

// Qt has one raster renderer; the old-renderer switch only turns off smoothing,
// which unscaled, whole-pixel drawing never needs anyway.
void ApplyRenderer(QPainter& painter)
{
    painter.setRenderHint(QPainter::SmoothPixmapTransform, !gUseOldRenderer);
    painter.setRenderHint(QPainter::Antialiasing, false);
}

} // namespace

BufferedCanvasClass::BufferedCanvasClass(QWidget* parent) : QWidget(parent)
{
    // paintEvent copies every pixel it is asked for from the buffer.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

BufferedCanvasClass::~BufferedCanvasClass()
{
    mBufferGraphics.reset();
}

QImage BufferedCanvasClass::NewOffscreenPicture(int width, int height)
{
    if (width <= 0 || height <= 0)
        return QImage();
    // The table buffer is opaque, and so is every area saved from it: without
    // an alpha channel Qt puts such a picture back with a plain copy.
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::black);
    return picture;
}

void BufferedCanvasClass::InitializeBuffer()
{
    mBufferGraphics.reset();
    if (width() <= 0 || height() <= 0) {
        mBuffer = QImage();
        return;
    }
    mBuffer = QImage(width(), height(), QImage::Format_ARGB32_Premultiplied);
    // Never show or save uninitialised memory, even before the first erase.
    mBuffer.fill(QColor::fromRgb(QRgb(mBackgroundColor)));
    mBufferGraphics = std::make_unique<QPainter>(&mBuffer);
    ApplyRenderer(*mBufferGraphics);
}

void BufferedCanvasClass::AddDirtyRect(int x, int y, int width, int height)
{
    if (!mDirtyRect) {
        mDirtyRect = RectClass(x, y, width, height);
        return;
    }
    RectClass& box = *mDirtyRect;
    const int oldRight = box.mPosX + box.mWidth;
    const int oldBottom = box.mPosY + box.mHeight;
    if (x < box.mPosX)
        box.mPosX = x;
    if (y < box.mPosY)
        box.mPosY = y;
    box.mWidth = (oldRight < x + width ? x + width : oldRight) - box.mPosX;
    box.mHeight = (oldBottom < y + height ? y + height : oldBottom) - box.mPosY;
}

void BufferedCanvasClass::DrawPicture(const QImage* picture, int x, int y)
{
    if (!picture || picture->isNull())
        return;
    if (mBufferGraphics)
        mBufferGraphics->drawImage(x, y, *picture);
    AddDirtyRect(x, y, picture->width(), picture->height());
}

void BufferedCanvasClass::DrawPictureRect(const QImage* picture, int x, int y,
                                          const RectClass& source)
{
    if (!picture || picture->isNull())
        return;
    // Qt reads an empty source size as "to the picture's edge"; here it means
    // nothing to draw.
    if (mBufferGraphics && source.mWidth > 0 && source.mHeight > 0)
        mBufferGraphics->drawImage(
            QPoint(x, y), *picture,
            QRect(source.mPosX, source.mPosY, source.mWidth, source.mHeight));
    AddDirtyRect(x, y, source.mWidth, source.mHeight);
}

void BufferedCanvasClass::EraseRect(int x, int y, int width, int height)
{
    if (mBufferGraphics && width > 0 && height > 0)
        mBufferGraphics->fillRect(QRect(x, y, width, height),
                                  QColor::fromRgb(QRgb(mBackgroundColor)));
    AddDirtyRect(x, y, width, height);
}

void BufferedCanvasClass::EraseRect(const RectClass& rect)
{
    EraseRect(rect.mPosX, rect.mPosY, rect.mWidth, rect.mHeight);
}

void BufferedCanvasClass::SetBackgroundColor(int colour)
{
    mBackgroundColor = colour & 0xFFFFFF;
}

void BufferedCanvasClass::CopyBufferToPicture(QImage* picture, const RectClass& rect)
{
    if (!picture || picture->isNull() || mBuffer.isNull())
        return;
    // Both formats hold one 32-bit pixel per point; the buffer is opaque, so its
    // pixels are valid in either.
    if (picture->format() != QImage::Format_RGB32 &&
        picture->format() != QImage::Format_ARGB32_Premultiplied)
        *picture = picture->convertToFormat(QImage::Format_RGB32);
    // Only what lies inside both the buffer and the picture is copied.
    const int width = std::min(rect.mWidth, picture->width());
    const int height = std::min(rect.mHeight, picture->height());
    const int left = std::max(0, rect.mPosX);
    const int top = std::max(0, rect.mPosY);
    const int right = std::min(mBuffer.width(), rect.mPosX + width);
    const int bottom = std::min(mBuffer.height(), rect.mPosY + height);
    if (right <= left || bottom <= top)
        return;
    const size_t bytes = size_t(right - left) * 4;
    for (int y = top; y < bottom; ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(mBuffer.constScanLine(y)) + left;
        auto* to = reinterpret_cast<QRgb*>(picture->scanLine(y - rect.mPosY)) + (left - rect.mPosX);
        std::memcpy(to, from, bytes);
    }
}

void BufferedCanvasClass::FlipBuffer()
{
    QRect area = rect();
    if (mDirtyRect)
        area =
            QRect(mDirtyRect->mPosX, mDirtyRect->mPosY, mDirtyRect->mWidth, mDirtyRect->mHeight) &
            rect();
    mDirtyRect.reset();
    if (!area.isEmpty() && isVisible())
        repaint(area);
}

void BufferedCanvasClass::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    ApplyRenderer(painter);
    const QRect area = event->rect();
    if (mBuffer.isNull()) {
        painter.fillRect(area, QColor::fromRgb(QRgb(mBackgroundColor)));
        return;
    }
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(area.topLeft(), mBuffer, area);
}
