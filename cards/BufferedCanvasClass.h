#pragma once

#include "cards/RectClass.h"

#include <QImage>
#include <QWidget>
#include <memory>
#include <optional>

class QPainter;

// A canvas that never draws straight to the screen. Everything is drawn into an
// offscreen picture, the table buffer, and one bounding box (the dirty
// rectangle) grows around everything drawn since the last flip. FlipBuffer
// copies that box to the screen at once.
//
// On Qt: the buffer is a premultiplied ARGB image; FlipBuffer is a synchronous
// repaint of the dirty box, and paintEvent only copies the already drawn buffer.
// Subclasses redraw the buffer on resize, first show and explicit refreshes,
// never from a paint that a flip caused.
//
// mBufferGraphics stays active on mBuffer for the buffer's life; take pixels
// out with mBuffer.copy(), not a shallow copy of mBuffer.
class BufferedCanvasClass : public QWidget
{
    Q_OBJECT

public:
    explicit BufferedCanvasClass(QWidget* parent = nullptr);
    ~BufferedCanvasClass() override;

    // Draws the whole picture (through its alpha) at (x, y); dirty.
    virtual void DrawPicture(const QImage* picture, int x, int y);
    // Fills the area with the table colour; dirty.
    virtual void EraseRect(const RectClass& rect);
    // Copies the dirty rectangle (the whole buffer when nothing is recorded) to
    // the screen now, and forgets the dirty rectangle.
    virtual void FlipBuffer();
    // A new table buffer at the canvas's current size, filled with the table
    // colour; the old one is dropped. The dirty rectangle is not touched.
    virtual void InitializeBuffer();
    virtual void EraseRect(int x, int y, int width, int height);
    // Stores the table colour (0xRRGGBB); shows at the next erase.
    virtual void SetBackgroundColor(int colour);
    // Draws the source area of the picture, unscaled, with its top-left corner
    // at (x, y); dirty over (x, y, source width, source height).
    virtual void DrawPictureRect(const QImage* picture, int x, int y, const RectClass& source);
    // Copies the rectangle's area of the table buffer into the picture at
    // (0, 0); the dirty rectangle is not touched.
    virtual void CopyBufferToPicture(QImage* picture, const RectClass& rect);

    // A new opaque picture for an area saved from the buffer.
    static QImage NewOffscreenPicture(int width, int height);

    QImage mBuffer;
    std::optional<RectClass> mDirtyRect;
    int mBackgroundColor = 0;
    std::unique_ptr<QPainter> mBufferGraphics;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void AddDirtyRect(int x, int y, int width, int height);
};
