#include "playwindow/PaddedEditField.h"

#include "platform/TextFormat.h"
#include "playwindow/AccessiblePaddedEditField.h"
#include "shell/EdgeLockLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

using L = EdgeLockLayout;

enum ChildIndex
{
    Background,
    BorderLeft,
    EditField,
    ScrollBar
};

constexpr int kDesignSize = 300;

void Fill(QWidget* widget, int color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, QColor(QRgb(color)));
    widget->setPalette(palette);
}

} // namespace

PaddedEditField::PaddedEditField(QWidget* parent) : QWidget(parent)
{
    // The panel paints its text itself: assistive technology reads it through
    // an interface of its own.
    [[maybe_unused]] static const bool accessible = [] {
        QAccessible::installFactory(&AccessiblePaddedEditField::Create);
        return true;
    }();

    resize(kDesignSize, kDesignSize);
    mPlacedFor = size();
    setFocusPolicy(Qt::NoFocus);

    // The background and everything on it take no mouse input: a wheel turn
    // over the text reaches the panel.
    mBackgroundRectangle = new QWidget(this);
    mBackgroundRectangle->setObjectName(QStringLiteral("PEBackgroundRectangle"));
    mBackgroundRectangle->setAutoFillBackground(true);
    Fill(mBackgroundRectangle, 0xFFFFFF);
    mBackgroundRectangle->setEnabled(false);
    mBackgroundRectangle->setAttribute(Qt::WA_TransparentForMouseEvents);
    mChildren[Background] = {mBackgroundRectangle, QRect(0, 0, 300, 300),
                             L::Left | L::Top | L::Right | L::Bottom};

    mBorderLeft = new QWidget(mBackgroundRectangle);
    mBorderLeft->setObjectName(QStringLiteral("PEBorderLeft"));
    mBorderLeft->setAutoFillBackground(true);
    Fill(mBorderLeft, 0x000000);
    mBorderLeft->hide();
    mChildren[BorderLeft] = {mBorderLeft, QRect(0, 0, 1, 300), L::Left | L::Top | L::Bottom};

    // The text area is a plain widget that the panel paints (eventFilter): it
    // shows its text from the top of a whole line, which a scrolling text edit,
    // clamped to its last pixel, would not do at the end of the text.
    mEditField = new QWidget(mBackgroundRectangle);
    mEditField->setObjectName(QStringLiteral("PEEditField"));
    mEditField->setAutoFillBackground(true);
    Fill(mEditField, 0xFFFFFF);
    mEditField->installEventFilter(this);
    mChildren[EditField] = {mEditField, QRect(0, 0, 285, 300),
                            L::Left | L::Top | L::Right | L::Bottom};

    mText = new QTextDocument(this);
    mText->setDocumentMargin(0);
    mText->setDefaultFont(mEditField->font());

    mScrollBar = new QScrollBar(Qt::Vertical, this);
    mScrollBar->setObjectName(QStringLiteral("PEScrollBar"));
    mScrollBar->setRange(0, 0);
    mScrollBar->setSingleStep(1);
    mScrollBar->setPageStep(20);
    mScrollBar->setTracking(true);
    mScrollBar->setFocusPolicy(Qt::NoFocus);
    mChildren[ScrollBar] = {mScrollBar, QRect(285, 0, 16, 300), L::Top | L::Right | L::Bottom};
    connect(mScrollBar, &QScrollBar::valueChanged, this,
            &PaddedEditField::PEScrollBar_ValueChanged);

    for (int i = 0; i < 4; ++i)
        PlaceChild(i, mChildren[i].rect);
}

void PaddedEditField::SetPadding(int left, int right, int top, int bottom)
{
    mPaddingLeft = left;
    mPaddingRight = right;
    mPaddingTop = top;
    mPaddingBottom = bottom;

    // A panel resized while hidden has not had its resize event yet: bring the
    // other children to the current size first, so the event does not move the
    // new text area a second time.
    FollowLocks();
    PlaceChild(EditField, QRect(left, top, width() - left - mScrollBar->width() - right,
                                height() - top - bottom));
}

void PaddedEditField::SetBackgroundColor(int color)
{
    mColor = color;
    Fill(mBackgroundRectangle, color);
    Fill(mEditField, color);
}

void PaddedEditField::SetBorderLeftColor(int color)
{
    mBorderLeftColor = color;
    Fill(mBorderLeft, color);
    mBorderLeft->show();
}

void PaddedEditField::SetStyledText(const QString& text)
{
    Globals::SetStyledText(text, mText);
    mEditField->update();
    ResetScrollbar(true);
}

void PaddedEditField::ResetScrollbar(bool toTop)
{
    const int visibleLines = mEditField->height() / LineHeight();
    mScrollBar->setMinimum(0);
    mScrollBar->setMaximum(std::max(0, LastLineNumber() - visibleLines + 1));
    if (toTop)
        mScrollBar->setValue(0);
    mScrollBar->setSingleStep(1);
    mScrollBar->setPageStep(visibleLines);
}

QRect PaddedEditField::CharacterRect(int position) const
{
    // The document counts one more character than the text has.
    if (position < 0 || position >= mText->characterCount() - 1)
        return {};
    const QTextBlock block = mText->findBlock(position);
    const QRectF blockRect = mText->documentLayout()->blockBoundingRect(block);
    const int inBlock = position - block.position();
    const QTextLine line = block.layout()->lineForTextPosition(inBlock);
    if (!line.isValid())
        return {};
    const qreal left = line.cursorToX(inBlock);
    // A line break has no width of its own: it gets one pixel.
    const qreal right = std::max(left + 1, line.cursorToX(inBlock + 1));
    const QPointF origin =
        mEditField->mapTo(this, QPoint(0, 0)) - QPointF(0, LineTop(mTextScrollPosition));
    return QRectF(left, blockRect.top() + line.y(), right - left, line.height())
        .translated(origin)
        .toAlignedRect();
}

int PaddedEditField::PositionAt(const QPoint& point) const
{
    const QPoint inTextArea = mEditField->mapFrom(this, point);
    if (!mEditField->rect().contains(inTextArea))
        return -1;
    return mText->documentLayout()->hitTest(
        QPointF(inTextArea) + QPointF(0, LineTop(mTextScrollPosition)), Qt::ExactHit);
}

void PaddedEditField::ShowLine(int line)
{
    const int first = mScrollBar->value();
    const int visibleLines = mScrollBar->pageStep();
    // The scroll bar holds the value within its range.
    if (line < first)
        mScrollBar->setValue(line);
    else if (line >= first + visibleLines)
        mScrollBar->setValue(line - visibleLines + 1);
}

void PaddedEditField::PEScrollBar_ValueChanged()
{
    mTextScrollPosition = mScrollBar->value();
    mEditField->update();
}

void PaddedEditField::Event_Resizing()
{
    FollowLocks();
    ResetScrollbar(false);
}

bool PaddedEditField::Event_MouseWheel(int x, int y, int deltaX, int deltaY)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
    Q_UNUSED(deltaX);
    mScrollBar->setValue(mScrollBar->value() + deltaY);
    return false;
}

bool PaddedEditField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mEditField && event->type() == QEvent::Paint) {
        PaintText();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void PaddedEditField::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Event_Resizing();
}

void PaddedEditField::wheelEvent(QWheelEvent* event)
{
    // Qt counts in eighths of a degree, 120 to a notch, positive away from the
    // user; a notch moves the platform's number of wheel lines, and a positive
    // line delta moves towards the end of the text.
    const int linesPerNotch = QApplication::wheelScrollLines();
    mWheelRemainder -= event->angleDelta().y() * linesPerNotch;
    const int deltaY = mWheelRemainder / 120;
    mWheelRemainder -= deltaY * 120;
    const int deltaX = -event->angleDelta().x() * linesPerNotch / 120;
    const QPoint at = event->position().toPoint();
    if (!Event_MouseWheel(at.x(), at.y(), deltaX, deltaY))
        event->ignore();
}

void PaddedEditField::FollowLocks()
{
    const QSize from = std::exchange(mPlacedFor, size());
    if (from == mPlacedFor)
        return;
    for (int i = 0; i < 4; ++i)
        PlaceChild(i,
                   EdgeLockLayout::Locate(mChildren[i].rect, mChildren[i].locks, from, mPlacedFor));
}

void PaddedEditField::PlaceChild(int index, const QRect& rect)
{
    mChildren[index].rect = rect;
    mChildren[index].widget->setGeometry(rect);
    if (index == EditField)
        mText->setTextWidth(mEditField->width());
}

int PaddedEditField::LastLineNumber() const
{
    // The line of the position after the last character: the last line of the
    // last block, also when that block is empty.
    int lines = 0;
    for (QTextBlock block = mText->begin(); block.isValid(); block = block.next()) {
        mText->documentLayout()->blockBoundingRect(block); // lays the block out
        lines += block.layout()->lineCount();
    }
    return std::max(0, lines - 1);
}

int PaddedEditField::LineHeight() const
{
    // The height of one blank, laid out 99 pixels wide, in the family and size of
    // the text's first character. A scratch document measures with the same
    // metrics as the text area's own layout. The height is at least 1, so the
    // number of visible lines never divides by 0.
    const QTextCursor first(mText);
    const QFont font = first.charFormat().font().resolve(mText->defaultFont());
    QFont measured(font.family());
    if (font.pixelSize() > 0)
        measured.setPixelSize(font.pixelSize());
    else
        measured.setPointSizeF(font.pointSizeF());

    QTextDocument scratch;
    scratch.setDocumentMargin(0);
    scratch.setDefaultFont(measured);
    scratch.setTextWidth(99);
    scratch.setPlainText(QStringLiteral(" "));
    return std::max(1, int(std::ceil(scratch.size().height())));
}

qreal PaddedEditField::LineTop(int line) const
{
    for (QTextBlock block = mText->begin(); block.isValid(); block = block.next()) {
        const QRectF blockRect = mText->documentLayout()->blockBoundingRect(block);
        const QTextLayout* layout = block.layout();
        if (line < layout->lineCount())
            return blockRect.top() + layout->lineAt(line).y();
        line -= layout->lineCount();
    }
    return mText->size().height();
}

void PaddedEditField::PaintText()
{
    // The text area has filled itself with its background colour already.
    QPainter painter(mEditField);
    const qreal top = LineTop(mTextScrollPosition);
    painter.translate(0, -top);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    context.clip = QRectF(0, top, mEditField->width(), mEditField->height());
    mText->documentLayout()->draw(&painter, context);
}
