#pragma once

#include <QRect>
#include <QSize>
#include <QWidget>

class QScrollBar;
class QTextDocument;

// A panel that shows read-only styled text on a coloured background, with
// padding around the text, an optional one-pixel line along its left edge and a
// scroll bar of its own. The text scrolls by whole lines, through the scroll bar
// and the mouse wheel only; it takes no focus and no input.
//
// Children, in the panel's 300 x 300 design frame:
//   PEBackgroundRectangle  0, 0, 300, 300   locked to all four edges
//   PEBorderLeft           0, 0, 1, 300     left, top, bottom; hidden until coloured
//   PEEditField            0, 0, 285, 300   all four edges; the text area
//   PEScrollBar            285, 0, 16, 300  top, right, bottom; its last column
//                                           lies one pixel beyond the right edge
class PaddedEditField : public QWidget
{
    Q_OBJECT

public:
    explicit PaddedEditField(QWidget* parent = nullptr);

    // Places the text area `left` pixels from the panel's left edge, `right`
    // pixels short of the scroll bar, `top` below the top and `bottom` above the
    // bottom. The scroll range is left as it is.
    void SetPadding(int left, int right, int top, int bottom);
    // The colour (24-bit RGB) of the whole panel behind the text.
    void SetBackgroundColor(int color);
    // Colours the left border line and shows it.
    void SetBorderLeftColor(int color);
    // Replaces the text with `text`, in "<b>" markup, and returns to its first line.
    void SetStyledText(const QString& text);
    // Recomputes the scroll range and page step from the text and the height of
    // the text area; with `toTop` it also returns to the first line.
    void ResetScrollbar(bool toTop);

    // The text area's content, and the number of its first visible line.
    QTextDocument* TextDocument() const { return mText; }
    int TextScrollPosition() const { return mTextScrollPosition; }

    // Where the character at text position `position` is drawn, in the panel's
    // coordinates, also when it is scrolled out of view; an empty rectangle for
    // a position outside the text.
    QRect CharacterRect(int position) const;
    // The text position of the character drawn at `point` (in the panel's
    // coordinates), or -1.
    int PositionAt(const QPoint& point) const;
    // Scrolls by whole lines until line `line` (counted from 0) shows.
    void ShowLine(int line);

    // The last values given to the setters above (colours as 24-bit RGB).
    int mPaddingLeft = 0;
    int mPaddingTop = 0;
    int mPaddingBottom = 0;
    int mColor = 0x000000;
    int mPaddingRight = 0;
    int mBorderLeftColor = 0x000000;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void PEScrollBar_ValueChanged();
    void Event_Resizing();
    bool Event_MouseWheel(int x, int y, int deltaX, int deltaY);

    // Moves the children by their edge locks from the size they were last placed
    // for to the panel's current size.
    void FollowLocks();
    void PlaceChild(int index, const QRect& rect);
    int LastLineNumber() const;
    int LineHeight() const;
    qreal LineTop(int line) const;
    void PaintText();

    struct Child
    {
        QWidget* widget;
        // Where the child belongs at mPlacedFor, which may lie outside the panel
        // when the panel is smaller than the padding.
        QRect rect;
        int locks;
    };
    Child mChildren[4] = {};
    QSize mPlacedFor;

    QWidget* mBackgroundRectangle = nullptr;
    QWidget* mBorderLeft = nullptr;
    QWidget* mEditField = nullptr;
    QScrollBar* mScrollBar = nullptr;
    QTextDocument* mText = nullptr;
    int mTextScrollPosition = 0;
    // Wheel turns smaller than one line, kept until they add up to one.
    int mWheelRemainder = 0;
};
