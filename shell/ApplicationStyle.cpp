#include "shell/ApplicationStyle.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QStyleOption>
#include <qdrawutil.h>

namespace {

// Two chevrons pointing right (along a horizontal bar) or down (along a
// vertical one), in the text colour of buttons.
class ExtensionArrowEngine : public QIconEngine
{
public:
    explicit ExtensionArrowEngine(Qt::Orientation orientation) : mOrientation(orientation) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        const QColor colour = QGuiApplication::palette().color(
            mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active, QPalette::ButtonText);
        // The chevrons fill the middle of a square that fits the rectangle.
        const qreal side = qMin(rect.width(), rect.height());
        const QPointF origin(rect.center().x() - side / 2 + 0.5,
                             rect.center().y() - side / 2 + 0.5);
        const qreal depth = side * 0.25;
        const qreal span = side * 0.5;

        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(
            QPen(colour, qMax<qreal>(1.0, side / 8), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (int chevron = 0; chevron < 2; ++chevron) {
            const qreal along = side * 0.2 + chevron * depth;
            const qreal across = (side - span) / 2;
            QPolygonF points = {QPointF(along, across), QPointF(along + depth, side / 2),
                                QPointF(along, across + span)};
            if (mOrientation == Qt::Vertical) {
                for (QPointF& point : points)
                    point = point.transposed();
            }
            painter->drawPolyline(points.translated(origin));
        }
        painter->restore();
    }

    // Qt's own version leaves the pixmap's pixels undefined around the drawing.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    QIconEngine* clone() const override { return new ExtensionArrowEngine(mOrientation); }

private:
    Qt::Orientation mOrientation;
};

// Fusion's group-box frame: a 98 x 38 picture drawn as a nine-patch with
// 6-pixel edges, a thin grey outline with rounded corners around an inner
// shade, its top row and left column clear. Each pixel is grey with an alpha.
QImage GroupBoxFramePicture()
{
    constexpr int kWidth = 98;
    constexpr int kHeight = 38;
    struct Grey
    {
        int level;
        int alpha;
    };
    QImage picture(kWidth, kHeight, QImage::Format_ARGB32);
    const auto set = [&picture](int x, int y, Grey grey) {
        picture.setPixel(x, y, qRgba(grey.level, grey.level, grey.level, grey.alpha));
    };
    // Mirrors a pixel of the top-left quarter into the other three.
    const auto setMirrored = [&](int x, int y, Grey grey) {
        set(x, y, grey);
        set(kWidth - x, y, grey);
        set(x, kHeight - y, grey);
        set(kWidth - x, kHeight - y, grey);
    };

    picture.fill(qRgba(0, 0, 0, 0x03));
    for (int x = 0; x < kWidth; ++x)
        set(x, 0, {0xff, 0x00});
    for (int y = 0; y < kHeight; ++y)
        set(0, y, {0xff, 0x00});
    // The outline and the inner shade along the edges.
    for (int x = 4; x <= kWidth / 2; ++x) {
        setMirrored(x, 1, {0x75, 0x32});
        setMirrored(x, 2, {0x00, 0x07});
    }
    for (int y = 5; y <= kHeight / 2; ++y) {
        setMirrored(1, y, {0x75, 0x32});
        setMirrored(2, y, {0x00, 0x07});
    }
    setMirrored(4, 2, {0x00, 0x08});
    setMirrored(2, 4, {0x00, 0x08});
    setMirrored(3, 2, {0x00, 0x0a});
    setMirrored(2, 3, {0x00, 0x09});
    setMirrored(3, 1, {0x6c, 0x34});
    setMirrored(1, 3, {0x6c, 0x34});
    setMirrored(1, 4, {0x75, 0x32});
    // The corners are not symmetric: the light falls from the top left.
    set(1, 1, {0x27, 0x0d});
    set(2, 1, {0x5d, 0x34});
    set(1, 2, {0x62, 0x39});
    set(2, 2, {0x5a, 0x1f});
    set(kWidth - 1, 1, {0x15, 0x0c});
    set(kWidth - 2, 1, {0x66, 0x37});
    set(kWidth - 1, 2, {0x5b, 0x35});
    set(kWidth - 2, 2, {0x5e, 0x1e});
    set(1, kHeight - 1, {0x15, 0x0c});
    set(2, kHeight - 1, {0x66, 0x37});
    set(1, kHeight - 2, {0x5b, 0x35});
    set(2, kHeight - 2, {0x5e, 0x1e});
    set(kWidth - 1, kHeight - 1, {0x27, 0x0d});
    set(kWidth - 2, kHeight - 1, {0x5d, 0x34});
    set(kWidth - 1, kHeight - 2, {0x62, 0x39});
    set(kWidth - 2, kHeight - 2, {0x5a, 0x1f});
    return picture;
}

} // namespace

QIcon ApplicationStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                     const QWidget* widget) const
{
    switch (standardIcon) {
    case SP_ToolBarHorizontalExtensionButton:
        return QIcon(new ExtensionArrowEngine(Qt::Horizontal));
    case SP_ToolBarVerticalExtensionButton:
        return QIcon(new ExtensionArrowEngine(Qt::Vertical));
    default:
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    }
}

void ApplicationStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                     QPainter* painter, const QWidget* widget) const
{
    if (element != PE_FrameGroupBox ||
        baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // As Fusion places it: below the title, or near the top without one.
    constexpr int kTopMargin = 3;
    int top = kTopMargin;
    const auto* box = qobject_cast<const QGroupBox*>(widget);
    if (!box || box->isCheckable() || !box->title().isEmpty())
        top += qMax(pixelMetric(PM_ExclusiveIndicatorHeight), option->fontMetrics.height());
    if (mGroupBoxFrame.isNull())
        mGroupBoxFrame = QPixmap::fromImage(GroupBoxFramePicture());
    qDrawBorderPixmap(painter, option->rect.adjusted(0, top, 0, 0), QMargins(6, 6, 6, 6),
                      mGroupBoxFrame);
}
