/*
 * Draws the toolbar icons, status bar, finder icon and about picture as 32-bit images, using the
 * face deck only for suit signs and, through CardArt, for whole card backs and faces. Icons start
 * as fully transparent premultiplied images so their alpha alone carries the shape that
 * AlphaAsMask later copies out. Each picture has its own QPainter, set up by Begin, and every
 * coordinate is fixed for the picture's stated pixel size. The shadowed finder icon is composed in
 * three stages: cards, a blurred offset copy of their alpha, then both layered onto a fresh image.
 */
#include "tools/ChromeArt.h"

#include "tools/CardArt.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>
#include <cmath>

namespace {

// Dark edge colour for the mini cards and the book's pages.
const QColor kInk(0x26, 0x26, 0x26);
// Shared by the about picture's rim, subtitle and rules.
const QColor kTan(0xB1, 0x99, 0x72);
const QColor kCream(0xFB, 0xF8, 0xF1);

QImage Transparent(int width, int height)
{
    // Premultiplied format, so a fill of Qt::transparent leaves every channel zero and the image's
    // alpha holds only what is painted later.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void Begin(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

// A plain white card with a dark edge and one suit sign in its middle.
void DrawMiniCard(QPainter& painter, QSvgRenderer& deck, const QRectF& rect, const QString& suit)
{
    // save and restore keep this pen and brush from leaking into the caller's later drawing.
    painter.save();
    painter.setPen(QPen(kInk, 1));
    painter.setBrush(Qt::white);
    // Inset by half a pixel so the 1-pixel pen, centred on the path, stays inside rect instead of
    // spilling half a pixel past it.
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    // An empty suit draws a blank card with no sign.
    if (!suit.isEmpty()) {
        const QRectF bounds = deck.boundsOnElement(suit);
        // The sign is 55% of the card's width and keeps the element's aspect ratio: a
        // 16-pixel-wide card gets a sign 8.8 pixels wide, centred on the card.
        const qreal scale = rect.width() * 0.55 / bounds.width();
        const QSizeF size(bounds.width() * scale, bounds.height() * scale);
        deck.render(&painter, suit,
                    QRectF(rect.center() - QPointF(size.width() / 2, size.height() / 2), size));
    }
    painter.restore();
}

// Blurs an alpha picture in place: three box passes approach a gaussian.
QImage Blurred(const QImage& source, int radius)
{
    // Only alpha is kept, so colour in the source is dropped and the result is a
    // one-byte-per-pixel image.
    QImage image = source.convertToFormat(QImage::Format_Alpha8);
    const int w = image.width();
    const int h = image.height();
    // Sized for the longer side so one buffer serves both rows and columns; each row or column is
    // copied out first because the pass overwrites pixels it still needs to read.
    std::vector<int> line(std::max(w, h));
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) {
            uchar* row = image.scanLine(y);
            for (int x = 0; x < w; ++x)
                line[x] = row[x];
            for (int x = 0; x < w; ++x) {
                int sum = 0;
                for (int k = -radius; k <= radius; ++k)
                    sum += line[std::clamp(x + k, 0, w - 1)];
                // Averages 2*radius+1 samples; with radius 1 each pixel becomes the mean of itself
                // and its two neighbours, and integer division rounds down.
                row[x] = uchar(sum / (2 * radius + 1));
            }
        }
        for (int x = 0; x < w; ++x) {
            for (int y = 0; y < h; ++y)
                line[y] = image.scanLine(y)[x];
            for (int y = 0; y < h; ++y) {
                int sum = 0;
                for (int k = -radius; k <= radius; ++k)
                    sum += line[std::clamp(y + k, 0, h - 1)];
                image.scanLine(y)[x] = uchar(sum / (2 * radius + 1));
            }
        }
    }
    return image;
}

QPainterPath TextPath(const QString& text, const QFont& font, QPointF centreBaseline)
{
    QPainterPath path;
    // Laid out on a baseline at y 0, so only the horizontal position needs the bounding box.
    path.addText(0, 0, font, text);
    const QRectF bounds = path.boundingRect();
    // Centres the glyph outlines on x, while y places the baseline rather than the text's centre.
    return path.translated(centreBaseline.x() - bounds.center().x(), centreBaseline.y());
}

QImage UndoIcon()
{
    QImage icon = Transparent(32, 32);
    QPainter painter(&icon);
    Begin(painter);
    // A thick arc turning back to the left, ending in an arrowhead.
    QPainterPath arc;
    arc.moveTo(25, 26);
    arc.cubicTo(29, 19, 26, 9, 15, 9);
    arc.lineTo(11, 9);
    QPainterPathStroker stroker;
    stroker.setWidth(6);
    // Flat caps end the stroke exactly at x 11, inside the arrowhead whose base is at x 12, so the
    // joint is hidden.
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    QPainterPath shape = stroker.createStroke(arc);
    QPainterPath head;
    head.moveTo(2.5, 9);
    head.lineTo(12, 1.5);
    head.lineTo(12, 16.5);
    head.closeSubpath();
    // Uniting and simplifying removes the overlap between stroke and head, so the pen outlines
    // only the outer border of one shape.
    shape = shape.united(head).simplified();
    QLinearGradient fill(0, 0, 0, 32);
    fill.setColorAt(0, QColor(0x5C, 0x9C, 0xF0));
    fill.setColorAt(1, QColor(0x1F, 0x5B, 0xC0));
    painter.setPen(QPen(QColor(0x12, 0x34, 0x70), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(fill);
    painter.drawPath(shape);
    return icon;
}

QImage AutoplayIcon(QSvgRenderer& deck)
{
    QImage icon = Transparent(32, 32);
    QPainter painter(&icon);
    Begin(painter);
    // The heart card is drawn first so the spade card, offset up and right, lies over it.
    DrawMiniCard(painter, deck, QRectF(1, 6, 16, 21), QStringLiteral("heart"));
    DrawMiniCard(painter, deck, QRectF(6, 2, 16, 21), QStringLiteral("spade"));
    // A green badge with an upward arrow: the cards go home by themselves.
    const QPointF c(22.5, 22.5);
    painter.setPen(QPen(QColor(0x0F, 0x4F, 0x1E), 1.2));
    // The gradient runs from about the badge's top at y 13.9 down to the icon's foot.
    QLinearGradient fill(0, 13, 0, 32);
    fill.setColorAt(0, QColor(0x5C, 0xC8, 0x6A));
    fill.setColorAt(1, QColor(0x22, 0x8A, 0x36));
    painter.setBrush(fill);
    painter.drawEllipse(c, 8.6, 8.6);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // An upward arrow: tip 6 pixels above the centre, a head 10 pixels wide, and a shaft 4 pixels
    // wide reaching 5 pixels below.
    const QPointF arrow[7] = {{c.x(), c.y() - 6}, {c.x() + 5, c.y() - 0.5}, {c.x() + 2, c.y() - 0.5},
                              {c.x() + 2, c.y() + 5}, {c.x() - 2, c.y() + 5}, {c.x() - 2, c.y() - 0.5},
                              {c.x() - 5, c.y() - 0.5}};
    painter.drawPolygon(arrow, 7);
    return icon;
}

QImage NewIcon(QSvgRenderer& deck)
{
    QImage icon = Transparent(32, 32);
    {
        // This painter lives in its own block so it ends before the second painter opens on the
        // same image; a paint device takes only one active painter at a time.
        QPainter painter(&icon);
        Begin(painter);
        CardArt card(deck, 20);
        painter.translate(4, 5);
        painter.drawImage(0, 0, card.Back(QStringLiteral("blue")));
    }
    QPainter painter(&icon);
    Begin(painter);
    // A four-pointed sparkle at the upper right.
    const QPointF c(23.5, 8.5);
    QPainterPath star;
    const qreal outer = 8.0;
    const qreal inner = 2.4;
    // Eight points alternating between the outer radius 8 and inner radius 2.4, starting straight
    // up at -90 degrees, give four long spikes at top, right, bottom and left.
    for (int i = 0; i < 8; ++i) {
        const qreal angle = qDegreesToRadians(-90.0 + i * 45.0);
        const qreal r = (i % 2 == 0) ? outer : inner;
        const QPointF p(c.x() + r * std::cos(angle), c.y() + r * std::sin(angle));
        if (i == 0)
            star.moveTo(p);
        else
            star.lineTo(p);
    }
    star.closeSubpath();
    painter.setPen(QPen(QColor(0x7A, 0x55, 0x00), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(QColor(0xFF, 0xCC, 0x2E));
    painter.drawPath(star);
    return icon;
}

QImage RulesIcon()
{
    QImage icon = Transparent(32, 32);
    QPainter painter(&icon);
    Begin(painter);
    // An open book.
    const QColor cover(0x8A, 0x3B, 0x1E);
    painter.setPen(QPen(cover.darker(140), 1));
    painter.setBrush(cover);
    QPainterPath back;
    // The back cover is a six-sided outline dipping to the spine at x 16, top and bottom.
    back.moveTo(1.5, 8);
    back.lineTo(16, 11);
    back.lineTo(30.5, 8);
    back.lineTo(30.5, 28);
    back.lineTo(16, 30.5);
    back.lineTo(1.5, 28);
    back.closeSubpath();
    painter.drawPath(back);
    painter.setPen(QPen(kInk, 0.8));
    painter.setBrush(Qt::white);
    QPainterPath left;
    left.moveTo(3.5, 5);
    left.cubicTo(9, 4, 13, 5.5, 16, 8);
    left.lineTo(16, 28);
    left.cubicTo(13, 25.5, 9, 24.5, 3.5, 25.5);
    left.closeSubpath();
    painter.drawPath(left);
    // Maps x to 32 minus x, so the left page spanning 3.5 to 16 becomes a right page spanning 16
    // to 28.5.
    QTransform mirror;
    mirror.translate(32, 0);
    mirror.scale(-1, 1);
    painter.drawPath(mirror.map(left));
    painter.setPen(QPen(QColor(0x70, 0x78, 0x84), 1));
    // Five text lines per page from y 9.5 to 22.3, each dropping one pixel toward the spine to
    // follow the curved page.
    for (int i = 0; i < 5; ++i) {
        const qreal y = 9.5 + i * 3.2;
        painter.drawLine(QPointF(6, y), QPointF(13.5, y + 1));
        painter.drawLine(QPointF(26, y), QPointF(18.5, y + 1));
    }
    return icon;
}

QImage GameIcon(QSvgRenderer& deck)
{
    QImage icon = Transparent(32, 32);
    QPainter painter(&icon);
    Begin(painter);
    painter.save();
    // The card rectangle is centred on the origin, so each rotation turns a card about its own
    // centre.
    painter.translate(12, 14);
    painter.rotate(-12);
    DrawMiniCard(painter, deck, QRectF(-9, -12, 18, 24), QStringLiteral("club"));
    painter.restore();
    painter.save();
    painter.translate(17, 13);
    painter.rotate(8);
    DrawMiniCard(painter, deck, QRectF(-9, -12, 18, 24), QStringLiteral("diamond"));
    painter.restore();
    // A magnifying glass over the cards.
    const QPointF lens(19, 18);
    // The handle is drawn before the lens so the lens covers its inner end.
    painter.setPen(QPen(QColor(0x3A, 0x2A, 0x1A), 4.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(lens + QPointF(5, 5), QPointF(29.5, 29.5));
    painter.setPen(QPen(QColor(0x30, 0x36, 0x40), 2.2));
    // Alpha 200 lets the cards show faintly through the glass.
    painter.setBrush(QColor(0xD6, 0xEA, 0xFF, 200));
    painter.drawEllipse(lens, 7, 7);
    return icon;
}

// A card of the given height standing on the icon's base line, centred.
QImage CardSizeIcon(QSvgRenderer& deck, int cardHeight)
{
    QImage icon = Transparent(32, 32);
    QPainter painter(&icon);
    Begin(painter);
    // The width is 0.72 of the height, rounded: heights 28, 21 and 14 give widths 20, 15 and 10,
    // so the large card spans x 6 to 26.
    const qreal cardWidth = std::round(cardHeight * 0.72);
    // Every size rests its bottom edge on y 30, leaving a 2-pixel foot.
    const QRectF rect((32 - cardWidth) / 2, 30 - cardHeight, cardWidth, cardHeight);
    DrawMiniCard(painter, deck, rect, QStringLiteral("spade"));
    return icon;
}

} // namespace

ChromeArt::ChromeArt(QSvgRenderer& deck)
    : mDeck(deck)
{
}

QImage ChromeArt::ToolbarIcon(const QString& name) const
{
    // Names are matched exactly, spaces included; any other name falls through to the null image.
    if (name == QLatin1String("undo icon"))
        return UndoIcon();
    if (name == QLatin1String("autoplay icon"))
        return AutoplayIcon(mDeck);
    if (name == QLatin1String("new icon"))
        return NewIcon(mDeck);
    if (name == QLatin1String("rules icon"))
        return RulesIcon();
    if (name == QLatin1String("game icon"))
        return GameIcon(mDeck);
    if (name == QLatin1String("cardlargeicon"))
        return CardSizeIcon(mDeck, 28);
    if (name == QLatin1String("cardmediumicon"))
        return CardSizeIcon(mDeck, 21);
    if (name == QLatin1String("cardsmallicon"))
        return CardSizeIcon(mDeck, 14);
    return {};
}

QImage ChromeArt::StatusBar() const
{
    // RGB32 with every pixel filled, so the bar has no transparency.
    QImage bar(780, 31, QImage::Format_RGB32);
    QPainter painter(&bar);
    QLinearGradient fill(0, 0, 0, 31);
    fill.setColorAt(0, QColor(0xF4, 0xF4, 0xF2));
    fill.setColorAt(1, QColor(0xDC, 0xDC, 0xD8));
    painter.fillRect(bar.rect(), fill);
    // A grey top line with a white line beneath it gives the bar's top edge a highlight.
    painter.setPen(QColor(0xA8, 0xA8, 0xA4));
    painter.drawLine(0, 0, 779, 0);
    painter.setPen(Qt::white);
    painter.drawLine(0, 1, 779, 1);
    return bar;
}

QImage ChromeArt::FinderIcon() const
{
    // Card art at width 32, so the cards fit the 60-pixel square after rotation.
    CardArt card(mDeck, 32);
    const QImage back = card.Back(QStringLiteral("blue"));
    const QImage face = card.Face(1, QLatin1Char('S'));

    QImage cards = Transparent(60, 60);
    {
        QPainter painter(&cards);
        Begin(painter);
        const QPointF pivot(28, 54);
        // Each card's bottom centre sits 3 pixels above the pivot, moved sideways by dx, and the
        // card turns about the pivot, fanning from one point.
        const auto place = [&](const QImage& picture, qreal angle, qreal dx) {
            painter.save();
            painter.translate(pivot + QPointF(dx, 0));
            painter.rotate(angle);
            painter.drawImage(QPointF(-picture.width() / 2.0, -picture.height() - 3), picture);
            painter.restore();
        };
        place(back, -14, -2);
        // The face goes second so it lies over the back.
        place(face, 10, 2);
    }

    // The shadow: the cards' shape, blurred, offset down and to the right.
    QImage shadowShape = Transparent(60, 60);
    {
        QPainter painter(&shadowShape);
        // Offset 2 right and 3 down; pixels moved past the right or bottom edge are lost.
        painter.drawImage(2, 3, cards);
    }
    const QImage shadowAlpha = Blurred(shadowShape, 1);
    QImage result = Transparent(60, 60);
    {
        QPainter painter(&result);
        QImage shadow(60, 60, QImage::Format_ARGB32_Premultiplied);
        shadow.fill(Qt::transparent);
        for (int y = 0; y < 60; ++y) {
            auto* out = reinterpret_cast<QRgb*>(shadow.scanLine(y));
            const uchar* alpha = shadowAlpha.constScanLine(y);
            for (int x = 0; x < 60; ++x)
                out[x] = qRgba(0, 0, 0, alpha[x] * 45 / 100);
        }
        // The shadow goes down first, then the sharp cards over it.
        painter.drawImage(0, 0, shadow);
        painter.drawImage(0, 0, cards);
    }
    return result;
}

QImage ChromeArt::About() const
{
    constexpr int kWidth = 300;
    constexpr int kHeight = 450;
    constexpr int kPanelBottom = 262;
    QImage about(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&about);
    Begin(painter);
    painter.fillRect(about.rect(), kCream);

    // The upper panel, deep teal, with a gentle curve at its lower edge.
    QPainterPath panel;
    panel.moveTo(0, 0);
    panel.lineTo(kWidth, 0);
    panel.lineTo(kWidth, kPanelBottom - 12);
    // The sides end at y 250 and both control points sit at 270, so the lower edge sags to about y
    // 265 midway.
    panel.cubicTo(200, kPanelBottom + 8, 100, kPanelBottom + 8, 0, kPanelBottom - 12);
    panel.closeSubpath();
    QLinearGradient sea(0, 0, 0, kPanelBottom);
    sea.setColorAt(0, QColor(0x22, 0x62, 0x78));
    sea.setColorAt(1, QColor(0x10, 0x37, 0x47));
    painter.fillPath(panel, sea);
    QPainterPath rim;
    rim.moveTo(0, kPanelBottom - 12 + 4);
    // Starts 4 pixels lower than the panel's side ends, with deeper controls, so the tan rim runs
    // just below the teal edge, about 269 at the middle.
    rim.cubicTo(100, kPanelBottom + 12, 200, kPanelBottom + 12, kWidth, kPanelBottom - 12 + 4);
    painter.setPen(QPen(kTan, 1.5));
    painter.drawPath(rim);

    // A soft light behind the cards.
    QRadialGradient glow(QPointF(150, 105), 120);
    glow.setColorAt(0, QColor(255, 255, 255, 46));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    painter.setPen(Qt::NoPen);
    // Filling the panel path keeps the glow inside the teal area.
    painter.fillPath(panel, glow);

    // Four aces fanned from one point below them, each with a soft shadow.
    CardArt cards(mDeck, 60);
    const QPointF pivot(150, 190);
    const QList<QPair<QChar, qreal>> fan = {
        {QLatin1Char('C'), -24}, {QLatin1Char('D'), -8}, {QLatin1Char('H'), 8}, {QLatin1Char('S'), 24}};
    // Drawn in list order, so the spade ace ends on top of the fan.
    for (const auto& [suit, angle] : fan) {
        const QImage face = cards.Face(1, suit);
        painter.save();
        painter.translate(pivot);
        painter.rotate(angle);
        // Each card's bottom edge stands 50 pixels above the pivot, before rotation.
        const QPointF corner(-face.width() / 2.0, -face.height() - 50);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 50));
        // The shadow matches the card's size, shifted 2 right and 3 down, with radius 3 corners
        // near the card's own rounding.
        painter.drawRoundedRect(QRectF(corner + QPointF(2, 3), face.size()), 3, 3);
        painter.drawImage(corner, face);
        painter.restore();
    }

    // The product name.
    QFont title(QStringLiteral("DejaVu Serif"));
    title.setBold(true);
    title.setPixelSize(40);
    const QPainterPath name = TextPath(QStringLiteral("Deckhaven"), title, QPointF(150, 214));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 70));
    // A dark copy 1.5 right and 2 down, drawn before the light lettering, gives it a drop shadow.
    painter.drawPath(name.translated(1.5, 2));
    painter.setBrush(QColor(0xF7, 0xEC, 0xD2));
    painter.drawPath(name);

    QFont subtitle(QStringLiteral("DejaVu Sans"));
    subtitle.setPixelSize(12);
    subtitle.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    painter.setBrush(kTan);
    painter.drawPath(TextPath(QStringLiteral("SOLITAIRE"), subtitle, QPointF(150, 238)));

    // Below the labels' band, a quiet row of suit signs between two rules.
    painter.setPen(QPen(QColor(kTan.red(), kTan.green(), kTan.blue(), 120), 1));
    // Half-pixel y keeps each 1-pixel rule on a single pixel row instead of blurring over two.
    painter.drawLine(QPointF(40, 362.5), QPointF(105, 362.5));
    painter.drawLine(QPointF(195, 362.5), QPointF(260, 362.5));
    // Opacity applies to the deck renders below and is reset to 1 afterwards.
    painter.setOpacity(0.45);
    const QStringList suits = {QStringLiteral("spade_small"), QStringLiteral("heart_small"),
                               QStringLiteral("club_small"), QStringLiteral("diamond_small")};
    for (int i = 0; i < suits.size(); ++i) {
        const QRectF bounds = mDeck.boundsOnElement(suits.at(i));
        const QSizeF size(bounds.width() * 1.2, bounds.height() * 1.2);
        // Centres at x 123, 141, 159 and 177 spread the four signs across the gap between the
        // rules ending at 105 and starting at 195.
        const QPointF centre(123 + i * 18, 362);
        mDeck.render(&painter, suits.at(i),
                     QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size));
    }
    painter.setOpacity(1);
    return about;
}
