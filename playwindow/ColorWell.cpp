#include "playwindow/ColorWell.h"

#include <QColorDialog>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <cmath>

namespace {

ColorWell::Picker& InstalledPicker()
{
    static ColorWell::Picker picker;
    return picker;
}

std::optional<int> ShowColorDialog(int initial, QWidget* parent)
{
    const QColor chosen = QColorDialog::getColor(QColor(QRgb(initial)), parent, QString());
    if (!chosen.isValid())
        return std::nullopt;
    return int(chosen.rgb() & 0xFFFFFF);
}

// `color` with its HSV value scaled by `factor`, hue and saturation kept. Every
// channel is the value times a factor that depends on hue and saturation only,
// so scaling the value scales each channel alike.
QColor Darker(int color, double factor)
{
    const auto channel = [&](int shift) {
        return int(std::lround(((color >> shift) & 0xFF) * factor));
    };
    return QColor(channel(16), channel(8), channel(0));
}

// A one-pixel outline inside the rectangle `left`, `top`, `width`, `height`.
void Outline(QPainter& painter, int left, int top, int width, int height, const QColor& color)
{
    painter.fillRect(left, top, width, 1, color);
    painter.fillRect(left, top + height - 1, width, 1, color);
    painter.fillRect(left, top, 1, height, color);
    painter.fillRect(left + width - 1, top, 1, height, color);
}

} // namespace

ColorWell::ColorWell(QWidget* parent) : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, &ColorWell::Event_Action);
    // The well starts black.
    SetColor(0x000000);
}

void ColorWell::SetPicker(Picker picker)
{
    InstalledPicker() = std::move(picker);
}

void ColorWell::SetColor(int color)
{
    mColor = color;
    if (mIcon.size() != SwatchSize())
        MakeIcon();
    const int w = mIcon.width();
    const int h = mIcon.height();
    {
        QPainter painter(&mIcon);
        painter.fillRect(0, 0, w, h, QColor(QRgb(color)));
        // The inner frame reaches the last row, where the outer frame covers it:
        // two-pixel edges at the top, left and right, one pixel at the bottom.
        Outline(painter, 1, 1, w - 2, h - 1, Darker(color, 0.9));
        Outline(painter, 0, 0, w, h, Darker(color, 0.8));
    }
    setIcon(QIcon(QPixmap::fromImage(mIcon)));
    update();
}

void ColorWell::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    if (mIcon.size() != SwatchSize())
        SetColor(mColor);
}

void ColorWell::Event_Action()
{
    emit Action();
    const Picker& picker = InstalledPicker();
    const std::optional<int> chosen = picker ? picker(mColor, this) : ShowColorDialog(mColor, this);
    if (!chosen)
        return;
    mColor = *chosen & 0xFFFFFF;
    SetColor(mColor);
    emit Change(mColor);
}

// Qt sizes a control after making it, so the swatch follows the button's size:
// it is made again whenever that changes.
QSize ColorWell::SwatchSize() const
{
    return (size() - QSize(10, 10)).expandedTo(QSize(1, 1));
}

void ColorWell::MakeIcon()
{
    mIcon = QImage(SwatchSize(), QImage::Format_ARGB32_Premultiplied);
    setIconSize(mIcon.size());
}
