#pragma once

#include <QImage>
#include <QPushButton>
#include <functional>
#include <optional>

// A button that shows a colour swatch in place of a caption. A click opens the
// colour picker; a colour the user confirms replaces the swatch and is
// announced with Change. Colours are 24-bit RGB values.
class ColorWell : public QPushButton
{
    Q_OBJECT

public:
    explicit ColorWell(QWidget* parent = nullptr);

    // Shows `color` and makes it the well's colour; emits nothing.
    void SetColor(int color);
    int GetColor() const { return mColor; }

    // Asks the user for a colour, starting from `initial`; no value when the
    // user cancels.
    using Picker = std::function<std::optional<int>(int initial, QWidget* parent)>;
    // Replaces the colour picker for every well; an empty picker restores the
    // system's. Tests answer with a scripted colour.
    static void SetPicker(Picker picker);

signals:
    // The user clicked the well; emitted before the picker opens.
    void Action();
    // The user picked `color`, which the well now shows.
    void Change(int color);

protected:
    void resizeEvent(QResizeEvent* event) override;

    int mColor = 0x000000;
    // The swatch, 10 pixels narrower and lower than the button.
    QImage mIcon;

private:
    void Event_Action();
    QSize SwatchSize() const;
    void MakeIcon();
};
