#include "tools/CardArt.h"

#include <QPainter>
#include <QtMath>
#include <cmath>

namespace {

const QColor kBorder(0x26, 0x26, 0x26);

struct BackColours
{
    QColor field;
    QColor pattern;
};

BackColours BackColoursOf(const QString& colour)
{
    if (colour == QLatin1String("red"))
        return {QColor(0xB0, 0x1E, 0x2A), QColor(0xE0, 0x7A, 0x7F)};
    if (colour == QLatin1String("black"))
        return {QColor(0x26, 0x28, 0x2C), QColor(0x8A, 0x8E, 0x96)};
    if (colour == QLatin1String("green"))
        return {QColor(0x17, 0x6E, 0x38), QColor(0x74, 0xC0, 0x8A)};
    return {QColor(0x1C, 0x4B, 0xA0), QColor(0x7E, 0xA4, 0xE6)};
}

// The letter R in the style of the deck's index letters: 12 units high, stems
// 1.5 units wide, slab serifs.
QPainterPath LetterR()
{
    QPainterPath shape;
    shape.addRect(0, 0, 3, 1.5);        // top serif
    shape.addRect(1, 0, 1.5, 12);       // stem
    shape.addRect(0, 10.5, 4, 1.5);     // bottom serif
    shape.addRect(6.2, 10.5, 3.3, 1.5); // leg serif
    QPainterPath bowl;
    bowl.moveTo(1, 0);
    bowl.lineTo(5.25, 0);
    bowl.cubicTo(7.2, 0, 8.5, 1.4, 8.5, 3.25);
    bowl.cubicTo(8.5, 5.1, 7.2, 6.5, 5.25, 6.5);
    bowl.lineTo(1, 6.5);
    bowl.closeSubpath();
    QPainterPath hole;
    hole.moveTo(2.5, 1.5);
    hole.lineTo(5.25, 1.5);
    hole.cubicTo(6.3, 1.5, 7, 2.25, 7, 3.25);
    hole.cubicTo(7, 4.25, 6.3, 5, 5.25, 5);
    hole.lineTo(2.5, 5);
    hole.closeSubpath();
    QPainterPath leg;
    leg.moveTo(4.3, 6);
    leg.lineTo(6.0, 6);
    leg.lineTo(8.9, 10.6);
    leg.lineTo(7.2, 10.6);
    leg.closeSubpath();
    shape.setFillRule(Qt::WindingFill);
    return shape.united(bowl.subtracted(hole)).united(leg).simplified();
}

void Begin(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

} // namespace

QImage AlphaAsMask(const QImage& picture)
{
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    QImage mask(argb.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        uchar* out = mask.scanLine(y);
        for (int x = 0; x < argb.width(); ++x)
            out[x] = uchar(qAlpha(in[x]));
    }
    return mask;
}

CardArt::CardArt(QSvgRenderer& deck, int width)
    : mDeck(deck)
{
    const QRectF card = deck.boundsOnElement(QStringLiteral("card_back"));
    mSize.suffix = QString::number(width);
    mSize.width = width;
    mSize.height = qRound(width * card.height() / card.width());
    // The corner rounding stays below the smallest corner box of the size
    // (3, 4 and 5 pixels), so the antialiased corner lies wholly inside it.
    if (width <= 60) {
        mSize.radius = 2.5;
        mSize.outline = 2;
        mSize.glyphScale = 2.0;
    } else if (width <= 80) {
        mSize.radius = 3.5;
        mSize.outline = 2;
        mSize.glyphScale = 8.0 / 3.0;
    } else {
        mSize.radius = 4.5;
        mSize.outline = 3;
        mSize.glyphScale = 10.0 / 3.0;
    }
}

QString CardArt::FaceElement(int rank, QChar suit)
{
    QString rankName;
    switch (rank) {
    case 11: rankName = QStringLiteral("jack"); break;
    case 12: rankName = QStringLiteral("queen"); break;
    case 13: rankName = QStringLiteral("king"); break;
    default: rankName = QString::number(rank); break;
    }
    QString suitName;
    switch (suit.toLatin1()) {
    case 'C': suitName = QStringLiteral("club"); break;
    case 'D': suitName = QStringLiteral("diamond"); break;
    case 'H': suitName = QStringLiteral("heart"); break;
    default: suitName = QStringLiteral("spade"); break;
    }
    return rankName + QLatin1Char('_') + suitName;
}

QPainterPath CardArt::CardPath() const
{
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, mSize.width, mSize.height), mSize.radius, mSize.radius);
    return path;
}

QImage CardArt::Blank() const
{
    QImage image(mSize.width, mSize.height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage CardArt::Mask() const
{
    QImage shape = Blank();
    QPainter painter(&shape);
    Begin(painter);
    painter.fillPath(CardPath(), Qt::white);
    painter.end();
    return AlphaAsMask(shape);
}

void CardArt::ClipToCard(QImage& picture) const
{
    QImage shape = Blank();
    {
        QPainter painter(&shape);
        Begin(painter);
        painter.fillPath(CardPath(), Qt::white);
    }
    QPainter painter(&picture);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.drawImage(0, 0, shape);
}

void CardArt::DrawBorder(QImage& picture) const
{
    QPainter painter(&picture);
    Begin(painter);
    painter.setPen(QPen(kBorder, 1));
    painter.setBrush(Qt::NoBrush);
    const qreal r = mSize.radius - 0.5;
    painter.drawRoundedRect(QRectF(0.5, 0.5, mSize.width - 1, mSize.height - 1), r, r);
}

QImage CardArt::Face(int rank, QChar suit) const
{
    QImage face = Blank();
    {
        QPainter painter(&face);
        Begin(painter);
        painter.fillPath(CardPath(), Qt::white);
        // The deck draws its own soft outline; leave it out and draw a crisp one.
        const int band = int(std::ceil(mSize.width / mDeck.boundsOnElement(QStringLiteral("card_back")).width()));
        painter.setClipRect(QRect(band, band, mSize.width - 2 * band, mSize.height - 2 * band));
        mDeck.render(&painter, FaceElement(rank, suit), QRectF(0, 0, mSize.width, mSize.height));
    }
    DrawBorder(face);
    ClipToCard(face);
    return face;
}

QImage CardArt::Back(const QString& colour) const
{
    const BackColours colours = BackColoursOf(colour);
    const int w = mSize.width;
    const int h = mSize.height;
    const int inset = mSize.width / 16 + 1; // the white margin: 4, 6, 7 pixels
    const int spacing = w <= 60 ? 6 : (w <= 80 ? 7 : 9);

    QImage back = Blank();
    {
        QPainter painter(&back);
        Begin(painter);
        painter.fillPath(CardPath(), Qt::white);

        QPainterPath field;
        const QRectF fieldRect(inset, inset, w - 2 * inset, h - 2 * inset);
        field.addRoundedRect(fieldRect, 2, 2);
        painter.fillPath(field, colours.field);
        painter.setClipPath(field);

        // A lattice of diagonal lines, crossing at the card's centre.
        painter.setPen(QPen(colours.pattern, 1));
        const QPointF centre(w / 2.0, h / 2.0);
        const int reach = (w + h) / spacing + 2;
        for (int k = -reach; k <= reach; ++k) {
            const qreal offset = k * spacing;
            painter.drawLine(QPointF(centre.x() + offset - h, centre.y() - h),
                             QPointF(centre.x() + offset + h, centre.y() + h));
            painter.drawLine(QPointF(centre.x() + offset + h, centre.y() - h),
                             QPointF(centre.x() + offset - h, centre.y() + h));
        }
        // A small diamond in every other cell of the lattice.
        painter.setPen(Qt::NoPen);
        painter.setBrush(colours.pattern);
        const qreal d = spacing / 2.0;
        for (int i = -reach; i <= reach; ++i)
            for (int j = -reach; j <= reach; ++j) {
                if ((i + j) % 2 != 0)
                    continue;
                const QPointF c(centre.x() + (i + j) * d, centre.y() + (j - i) * d + d);
                if (!fieldRect.adjusted(-d, -d, d, d).contains(c))
                    continue;
                const qreal s = d * 0.45;
                const QPointF diamond[4] = {{c.x(), c.y() - s}, {c.x() + s, c.y()},
                                            {c.x(), c.y() + s}, {c.x() - s, c.y()}};
                painter.drawPolygon(diamond, 4);
            }

        // A thin light frame just inside the field.
        painter.setClipping(false);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(colours.pattern, 1));
        painter.drawRoundedRect(fieldRect.adjusted(1.5, 1.5, -1.5, -1.5), 1.5, 1.5);
    }
    DrawBorder(back);
    ClipToCard(back);
    return back;
}

void CardArt::DrawToken(QPainter& painter, const QString& token) const
{
    const qreal unit = mSize.glyphScale;
    const qreal glyphHeight = 12 * unit;
    const QPointF centre(mSize.width / 2.0, mSize.height / 2.0);
    const qreal top = std::round(centre.y() - glyphHeight / 2);
    const qreal stroke = 1.5 * unit;

    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);

    // Letters and numbers: the deck's own index letters, enlarged.
    QStringList elements;
    if (token == QLatin1String("A") || token == QLatin1String("J") ||
        token == QLatin1String("Q") || token == QLatin1String("K"))
        elements << QStringLiteral("character_") + token.toLower();
    else if (token == QLatin1String("10"))
        elements << QStringLiteral("character_1") << QStringLiteral("character_0");
    else if (token.size() == 1 && token.at(0).isDigit())
        elements << QStringLiteral("character_") + token;
    if (!elements.isEmpty()) {
        const qreal gap = 1.0;
        qreal unitsWide = -gap;
        for (const QString& element : elements)
            unitsWide += mDeck.boundsOnElement(element).width() + gap;
        qreal x = std::round(centre.x() - unitsWide * unit / 2);
        for (const QString& element : elements) {
            const QRectF bounds = mDeck.boundsOnElement(element);
            mDeck.render(&painter, element,
                         QRectF(x, top, bounds.width() * unit, bounds.height() * unit));
            x += (bounds.width() + gap) * unit;
        }
        return;
    }

    if (token == QLatin1String("R")) {
        const QPainterPath letter = LetterR();
        const qreal left = std::round(centre.x() - letter.boundingRect().width() * unit / 2);
        painter.save();
        painter.translate(left, top);
        painter.scale(unit, unit);
        painter.drawPath(letter);
        painter.restore();
        return;
    }

    painter.setBrush(Qt::NoBrush);
    const qreal size = glyphHeight;
    const QRectF box(centre.x() - size / 2, centre.y() - size / 2, size, size);
    if (token == QLatin1String("O")) {
        painter.setPen(QPen(Qt::black, stroke));
        painter.drawEllipse(box.adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2));
    } else if (token == QLatin1String("X")) {
        painter.setPen(QPen(Qt::black, stroke, Qt::SolidLine, Qt::SquareCap));
        const QRectF inner = box.adjusted(stroke, stroke, -stroke, -stroke);
        painter.drawLine(inner.topLeft(), inner.bottomRight());
        painter.drawLine(inner.topRight(), inner.bottomLeft());
    } else if (token == QLatin1String("Redeal")) {
        // A circular arrow, open at the top right, its head pointing clockwise.
        const QRectF ring = box.adjusted(stroke, stroke, -stroke, -stroke);
        painter.setPen(QPen(Qt::black, stroke, Qt::SolidLine, Qt::FlatCap));
        const int startAngle = 70 * 16; // Qt angles: counter-clockwise from 3 o'clock
        const int spanAngle = 290 * 16;
        painter.drawArc(ring, startAngle, spanAngle);
        // Arrowhead at the arc's end (angle 0 deg = 3 o'clock, i.e. 360 deg).
        const qreal endAngle = qDegreesToRadians((70.0 + 290.0));
        const QPointF end(ring.center().x() + ring.width() / 2 * std::cos(endAngle),
                          ring.center().y() - ring.height() / 2 * std::sin(endAngle));
        const qreal head = stroke * 1.6;
        const QPointF tangent(-std::sin(endAngle), -std::cos(endAngle)); // direction of travel, clockwise
        const QPointF normal(tangent.y(), -tangent.x());
        const QPointF tip = end + tangent * head * 1.2;
        const QPointF wingA = end + normal * head;
        const QPointF wingB = end - normal * head;
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        const QPointF arrow[3] = {tip, wingA, wingB};
        painter.drawPolygon(arrow, 3);
    }
    // "Blank" has no sign: the outline alone.
}

QImage CardArt::Placeholder(const QString& token) const
{
    QImage shape = Blank();
    {
        QPainter painter(&shape);
        Begin(painter);
        const qreal t = mSize.outline;
        painter.setPen(QPen(Qt::black, t));
        painter.setBrush(Qt::NoBrush);
        const qreal r = std::max<qreal>(mSize.radius - t / 2, 0.5);
        painter.drawRoundedRect(QRectF(t / 2, t / 2, mSize.width - t, mSize.height - t), r, r);
        DrawToken(painter, token);
    }
    ClipToCard(shape);
    return AlphaAsMask(shape);
}

QPainterPath CardArt::MarkerBadge() const
{
    const qreal diameter = std::round(mSize.width * 0.42);
    const QPointF centre(mSize.width / 2.0, std::round(mSize.height * 0.30));
    QPainterPath badge;
    badge.addEllipse(centre, diameter / 2, diameter / 2);
    return badge;
}

QImage CardArt::StackFullMarker() const
{
    QImage marker = Blank();
    QPainter painter(&marker);
    Begin(painter);
    const QPainterPath badge = MarkerBadge();
    const QRectF box = badge.boundingRect();
    painter.fillPath(badge, QColor(0x4A, 0x3A, 0x08));
    const qreal ring = std::max<qreal>(1.0, box.width() / 22);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xFF, 0xF4, 0xD6));
    painter.drawEllipse(box.adjusted(1, 1, -1, -1));
    painter.setBrush(QColor(0xE2, 0xA9, 0x1C));
    painter.drawEllipse(box.adjusted(1 + ring, 1 + ring, -1 - ring, -1 - ring));

    // The check mark.
    const qreal s = box.width();
    QPainterPath check;
    check.moveTo(box.left() + s * 0.27, box.top() + s * 0.52);
    check.lineTo(box.left() + s * 0.44, box.top() + s * 0.68);
    check.lineTo(box.left() + s * 0.74, box.top() + s * 0.34);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0x4A, 0x3A, 0x08), s * 0.15 + 1.5, Qt::SolidLine, Qt::RoundCap,
                        Qt::RoundJoin));
    painter.drawPath(check);
    painter.setPen(QPen(Qt::white, s * 0.15, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(check);
    return marker;
}

QImage CardArt::StackFullMarkerMask() const
{
    return AlphaAsMask(StackFullMarker());
}
