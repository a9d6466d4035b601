#pragma once

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <QSvgRenderer>

// Draws the card-sized pictures of one card size: faces, the card mask, backs,
// placeholder shapes and the stack-full marker.
//
// Every picture of one size has the same pixel size. The card shape is a
// rectangle whose corners are rounded by less than the corner boxes that a
// fanned card leaves uncovered, so nothing of a covered card shows beside the
// card above it.
class CardArt
{
public:
    struct Size
    {
        QString suffix;  // "60", "80" or "110"
        int width = 0;
        int height = 0;
        qreal radius = 0; // corner rounding, in pixels
        int outline = 0;  // placeholder outline width, in pixels
        qreal glyphScale = 0; // pixels per unit of the deck's 12-unit index letters
    };

    // deck: the face deck, already loaded. Heights follow the deck's aspect ratio.
    CardArt(QSvgRenderer& deck, int width);

    const Size& CardSize() const { return mSize; }

    // White where the card is, black elsewhere.
    QImage Mask() const;
    // rank 1..13, suit one of "CDHS".
    QImage Face(int rank, QChar suit) const;
    // colour one of red, black, green, blue.
    QImage Back(const QString& colour) const;
    // A greyscale shape: white where the table's tint shows.
    QImage Placeholder(const QString& token) const;
    QImage StackFullMarker() const;
    QImage StackFullMarkerMask() const;

    // The deck's own element for a face ("1_spade", "king_heart").
    static QString FaceElement(int rank, QChar suit);

private:
    QPainterPath CardPath() const;
    QImage Blank() const;
    // Keeps only what lies inside the card shape.
    void ClipToCard(QImage& picture) const;
    void DrawBorder(QImage& picture) const;
    // Draws a placeholder token's sign, centred on the card, in opaque black.
    void DrawToken(QPainter& painter, const QString& token) const;
    QPainterPath MarkerBadge() const;

    QSvgRenderer& mDeck;
    Size mSize;
};

// Greyscale copy of an image's alpha channel: the mask that gives it its shape.
QImage AlphaAsMask(const QImage& picture);
