/*
 * Builds the read-only statistics table. The constructor fixes its look and input behaviour once.
 * AddRow appends striped label/value rows, SetCellBold styles a single cell, and DeleteAllRows
 * clears everything for a rebuild. The mouse overrides swallow all clicks, and resizeEvent
 * recomputes the column split whenever the size changes.
 */
#include "finder/StatisticsListBox.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QStyledItemDelegate>

namespace {

// Used as both the minimum and the default size under Fixed resize mode, so every row stays
// exactly this tall.
constexpr int kRowHeight = 18;

// Arrow keys still move an invisible current cell, which scrolls the list; the
// cell must not show a focus frame, as nothing in the list can be chosen.
class NoFocusFrameDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        QStyleOptionViewItem plain(option);
        // The focus flag is cleared on a copy, so the base paint draws the cell without a focus
        // frame.
        plain.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(painter, plain, index);
    }
};

} // namespace

StatisticsListBox::StatisticsListBox(QWidget* parent) : QTableWidget(0, 2, parent)
{
    QFont font = this->font();
    font.setPixelSize(12);
    setFont(font);

    horizontalHeader()->hide();
    // Column 1 stretches to fill whatever column 0's share leaves.
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(kRowHeight);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    setShowGrid(false);
    setWordWrap(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setTabKeyNavigation(false);
    setItemDelegate(new NoFocusFrameDelegate(this));

    // Below the last row the list is white, like its even rows.
    QPalette palette = this->palette();
    // Base is the colour of the empty area under the last row.
    palette.setColor(QPalette::Base, QColor::fromRgb(kEvenRowColour));
    palette.setColor(QPalette::Text, Qt::black);
    setPalette(palette);
}

int StatisticsListBox::AddRow(const QString& label, const QString& value)
{
    const int row = rowCount();
    insertRow(row);
    // Stripes follow the row number: row 0 is white, and row 3 gives 3 % 2 = 1, so it is grey.
    const QBrush stripe(QColor::fromRgb(row % 2 > 0 ? kOddRowColour : kEvenRowColour));
    const QString texts[] = {label, value};
    for (int column = 0; column < 2; ++column) {
        auto* item = new QTableWidgetItem(texts[column]);
        // With only ItemIsEnabled set, cells can be neither selected nor edited.
        item->setFlags(Qt::ItemIsEnabled);
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        item->setBackground(stripe);
        setItem(row, column, item);
    }
    return row;
}

void StatisticsListBox::SetCellBold(int row, int column)
{
    QTableWidgetItem* cell = item(row, column);
    // A row or column with no item gives null and is ignored.
    if (!cell)
        return;
    // The list's font is copied so the 12-pixel size is kept.
    QFont bold = font();
    bold.setBold(true);
    cell->setFont(bold);
}

void StatisticsListBox::DeleteAllRows()
{
    // Setting the row count to zero also deletes the items the table owns.
    setRowCount(0);
}

void StatisticsListBox::mousePressEvent(QMouseEvent* event)
{
    // Accepting without calling the base class keeps QTableWidget from moving the current cell or
    // selecting anything.
    event->accept();
}

void StatisticsListBox::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void StatisticsListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
}

void StatisticsListBox::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
}

void StatisticsListBox::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    // Integer division rounds down: a 301-pixel viewport gives 903 / 5 = 180 for column 0, and
    // column 1 stretches to the remaining 121.
    setColumnWidth(0, event->size().width() * 3 / 5);
}
