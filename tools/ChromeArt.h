#pragma once

#include <QImage>
#include <QString>
#include <QSvgRenderer>

// Draws the pictures of the windows around the table: the toolbar icons, the
// status bar backdrop, the Game Finder's game picture and the about picture.
// Masked pictures carry their shape as alpha; the mask files are that alpha.
class ChromeArt
{
public:
    explicit ChromeArt(QSvgRenderer& deck);

    // name: the icon's file name without ".png" ("undo icon", "cardlargeicon");
    // a null image for an unknown name. 32 by 32 pixels.
    QImage ToolbarIcon(const QString& name) const;
    // 780 by 31 pixels, opaque.
    QImage StatusBar() const;
    // 60 by 60 pixels: a fanned pair of cards with a soft shadow.
    QImage FinderIcon() const;
    // 300 by 450 pixels, opaque. The labels of the about box sit on calm
    // stretches at y 288-309 and 417-450.
    QImage About() const;

private:
    QSvgRenderer& mDeck;
};
