#pragma once

#include <QRgb>
#include <QTableWidget>

// The Game Finder's statistics list: two left-aligned columns (label 60%, value
// 40% of the list's width), no heading, no grid, 18-pixel rows striped white and
// light grey from the top. It is read-only and shows no selection: clicks are
// consumed, and the keyboard only scrolls it.
class StatisticsListBox : public QTableWidget
{
public:
    static constexpr QRgb kEvenRowColour = 0xFFFFFF;
    static constexpr QRgb kOddRowColour = 0xF2F2F2;

    explicit StatisticsListBox(QWidget* parent = nullptr);

    // Appends a row and returns its number.
    int AddRow(const QString& label, const QString& value);
    void SetCellBold(int row, int column);
    // Deletes every row.
    void DeleteAllRows();

protected:
    // A click selects nothing: the list only shows values.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // Item views report the viewport's size here, which is what the column
    // shares are taken of.
    void resizeEvent(QResizeEvent* event) override;
};
