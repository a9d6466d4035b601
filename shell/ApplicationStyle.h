#pragma once

#include <QPixmap>
#include <QProxyStyle>

// The platform's own style, kept from loading Qt's image plugins.
//
// Qt's image reader loads every image plugin installed, with the libraries
// they use, whenever it reads a picture file: about 0.6 MB of memory. The
// program's own pictures come from its picture pack, but the Fusion style
// reads two of its pictures from files at start-up: the arrow of the extension
// button that menu bars and toolbars show when they are too narrow (read
// whenever a menu bar is made) and the frame of a group box. This style draws
// both itself.
class ApplicationStyle : public QProxyStyle
{
public:
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

private:
    // Fusion's group-box frame picture, made on first use.
    mutable QPixmap mGroupBoxFrame;
};
