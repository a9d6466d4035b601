/*
 * Builds a three-tab help window in which each tab shows a list of topic names from a fixed table
 * beside a read-only area holding the chosen topic's styled text, loaded from the text item paired
 * with that name. The lists and text areas are children of the content widget laid over the tab
 * panel, and a tab change shows only the front tab's pair. A list's selection change looks the
 * topic up in its table and fills that tab's text area, and SetSelection drives the same path by
 * selecting a row. The constructor builds the controls before Event_Open fills the lists and
 * applies the stored frame, and Event_Close stores the frame and clears gHelpWindow.
 */
#include "windows/HelpWindow.h"

#include "platform/ResourceItems.h"
#include "platform/TextFormat.h"
#include "shell/EdgeLockLayout.h"
#include "shell/WindowMenuItem.h"
#include "store/PrefKeys.h"

#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <algorithm>

// Guarded pointer, so it also becomes null when the window is destroyed; the destructor and
// Event_Close clear it only while it still points at that window.
QPointer<HelpWindow> gHelpWindow;

namespace {

// These are the content dimensions that the control rectangles below are measured in, and the
// layout is given them along with the rectangles.
constexpr int kDesignWidth = 500;
constexpr int kDesignHeight = 320;
// Fixed row height for the topic lists: the longest table's 12 rows of 18 pixels take 216 of a
// list's 240 design pixels, so every row fits without a scroll bar.
constexpr int kRowHeight = 18;
constexpr int kFontPixels = 12;
const QString kTitle = QStringLiteral("Deckhaven Help");

// The lists and text areas lie over the tab panel in window coordinates, the
// ones of the tab in front shown; so they keep their design rectangles exactly,
// whatever the height of the style's tabs.
const QRect kListRect(35, 44, 125, 240);
// The text areas start 12 pixels right of the lists (35 + 125 + 12 = 172) and end at 465, 15
// pixels inside the tab panel's right edge at 480.
const QRect kTextRect(172, 44, 293, 240);

// A row's text is the topic's name; the text item holds the topic's text.
struct HelpTopic
{
    const char* topic;
    const char* item;
};

// Table order is the order of the list's rows.
constexpr HelpTopic kHowToPlayTopics[] = {
    {"Auto Play", "HelpAutoPlay"},
    {"Card Size", "HelpCardSize"},
    {"Game Finder", "HelpGameFinder"},
    {"Moving Cards", "HelpMovingCards"},
    {"Pausing Games", "HelpPausing"},
    {"Restart", "HelpRestart"},
    {"Rules", "HelpRules"},
    {"Score", "HelpScoring"},
    {"Statistics", "HelpStatistics"},
    {"Timer", "HelpTimer"},
    {"Undo", "HelpUndo"},
    {"Winnable Deals", "HelpWinnableDeals"},
};

constexpr HelpTopic kDefinitionsTopics[] = {
    {"Alternating Color", "HelpAlternatingColor"},
    {"Color", "HelpColor"},
    {"Foundation", "HelpFoundations"},
    {"In Suit", "HelpInSuit"},
    {"Rank", "HelpRank"},
    {"Redeal", "HelpRedeal"},
    {"Reserve", "HelpReserve"},
    {"Stock", "HelpStock"},
    {"Suit", "HelpSuit"},
    {"Tableau", "HelpTableau"},
    {"Waste", "HelpWastepile"},
};

constexpr HelpTopic kPreferencesTopics[] = {
    {"Background color", "HelpPreferencesBackgroundColor"},
    {"Card back", "HelpPreferencesCardBack"},
    {"Confirm new games", "HelpPreferencesConfirmNewGames"},
    {"Save games", "HelpPreferencesSaveGames"},
    {"Show game loaded", "HelpPreferencesShowGameLoaded"},
    {"Show moves", "HelpPreferencesShowMoves"},
    {"Show score", "HelpPreferencesShowScore"},
    {"Show time", "HelpPreferencesShowTime"},
    {"Use click lock", "HelpPreferencesClickLock"},
};

// Scrolls to the top before clearing, so the refilled list starts at its first row; with every row
// removed none stays selected, and the change handlers keep the shown text when they find no
// selection.
template <std::size_t N> void FillTopicList(QListWidget* list, const HelpTopic (&topics)[N])
{
    list->scrollToTop();
    list->clear();
    for (const HelpTopic& topic : topics)
        list->addItem(QString::fromUtf8(topic.topic));
}

// Linear search of the table: the first name that matches without regard to case gives the text
// item, and with no match the text stays null and the area is emptied.
template <std::size_t N>
void ShowHelpText(QTextEdit* area, const HelpTopic (&topics)[N], const QString& topic)
{
    QString text;
    for (const HelpTopic& candidate : topics) {
        if (topic.compare(QString::fromUtf8(candidate.topic), Qt::CaseInsensitive) == 0) {
            text = ResourceItems::Text(QString::fromUtf8(candidate.item));
            break;
        }
    }
    Globals::SetStyledText(text, area->document());
    // The caret and the scroll bar both go back to the top, so a long text is read from its start
    // even if the previous one was scrolled.
    area->moveCursor(QTextCursor::Start);
    area->verticalScrollBar()->setValue(0);
}

// The design's lists are just wide enough for the longest topic name in the
// font they were drawn with; another font can need more. The width that
// shows every name of the three lists in full, beside the margins the style
// keeps around a row's text and the list's frame, and never less than the
// design's.
int TopicListWidth(const QListWidget* list)
{
    // Measured in the list's own font, which AddTopicList sets the same for every list, so one
    // result serves all three.
    const QFontMetrics metrics(list->font());
    int widest = 0;
    const auto measure = [&](const auto& topics) {
        for (const HelpTopic& topic : topics)
            widest = std::max(widest, metrics.horizontalAdvance(QString::fromUtf8(topic.topic)));
    };
    measure(kHowToPlayTopics);
    measure(kDefinitionsTopics);
    measure(kPreferencesTopics);
    // Example: a widest name of 110 pixels, a focus margin of 2 and a frame of 1 give 110 + 2 * 3
    // + 2 * 1 = 118, below 125, so the design's width stays.
    const int textMargin =
        list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    return std::max(kListRect.width(), widest + 2 * textMargin + 2 * list->frameWidth());
}

// The text of the list's selected row, or a null string when no row is selected.
QString SelectedTopic(const QListWidget* list)
{
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

// The default font at 12 pixels, so its size does not follow the screen's resolution.
QFont SystemFont()
{
    QFont font;
    font.setPixelSize(kFontPixels);
    return font;
}

// Rows of a fixed height on the striped background the window paints.
class TopicRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        // The translation puts the painter's origin at the row's top left, as CellBackgroundPaint
        // expects, and restore undoes it before the default painting draws the text, selection and
        // focus over the stripe.
        painter->save();
        painter->translate(option.rect.topLeft());
        HelpWindow::CellBackgroundPaint(*painter, index.row(), option.rect.size());
        painter->restore();
        QStyledItemDelegate::paint(painter, option, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The default width is kept and only the height is fixed; with uniform item sizes the list
        // can take this from a single row.
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), kRowHeight);
    }
};

} // namespace

HelpWindow::HelpWindow()
{
    // The window menu entry carries the window's title and is appended to the menu before the
    // controls are built.
    mWindowMenuItem = std::make_unique<WindowMenuItem>(this);
    mWindowMenuItem->setText(kTitle);
    mWindowMenuItem->AppendToMenu();

    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(kTitle);
    // Only maximising is turned off; the window stays resizable down to the minimum content size,
    // the design height and 100 pixels under the design width.
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    SetMinimumContentSize(400, 320);
    Content()->setMaximumSize(32000, 32000);
    SetContentSize(kDesignWidth, kDesignHeight);
    CentreOnScreen();
    CreateControls();
    // Runs last, since it fills the lists CreateControls makes and applies any stored frame after
    // the centring above.
    Event_Open();
}

// Out of line: the entry's class is complete only here.
HelpWindow::~HelpWindow()
{
    // Released at quit without having closed.
    if (gHelpWindow == this)
        gHelpWindow = nullptr;
}

void HelpWindow::CreateControls()
{
    // Each Place call gives a control its rectangle in the 500 by 320 design together with the
    // edges it is locked to.
    auto* layout = new EdgeLockLayout(Content(), QSize(kDesignWidth, kDesignHeight));
    using L = EdgeLockLayout;

    mHelpTabPanel = new QTabWidget(Content());
    mHelpTabPanel->setObjectName(QStringLiteral("HelpTabPanel"));
    mHelpTabPanel->tabBar()->setFont(SmallSystemFont());
    for (const QString& title : {QStringLiteral("How to Play"), QStringLiteral("Definitions"),
                                 QStringLiteral("Preferences")})
        mHelpTabPanel->addTab(new QWidget, title);
    layout->Place(mHelpTabPanel, QRect(20, 14, 460, 286), L::All);

    const QString helpTopic = QStringLiteral("Please select a help topic.");
    mHelpHowListBox = AddTopicList(QStringLiteral("HelpHowListBox"));
    mHelpHowEditField = AddTextArea(QStringLiteral("HelpHowEditField"), helpTopic);
    mHelpDefinitionsListBox = AddTopicList(QStringLiteral("HelpDefinitionsListBox"));
    mHelpDefinitionsEditField = AddTextArea(QStringLiteral("HelpDefinitionsEditField"), helpTopic);
    mHelpPreferencesListBox = AddTopicList(QStringLiteral("HelpPreferencesListBox"));
    mHelpPreferencesEditField = AddTextArea(QStringLiteral("HelpPreferencesEditField"),
                                            QStringLiteral("Please select a preference."));
    // The lists grow to their longest topic name, and the text areas give up
    // that width.
    const int growth = TopicListWidth(mHelpHowListBox) - kListRect.width();
    for (QListWidget* list : {mHelpHowListBox, mHelpDefinitionsListBox, mHelpPreferencesListBox})
        layout->Place(list, kListRect.adjusted(0, 0, growth, 0), L::Left | L::Top | L::Bottom);
    for (QTextEdit* area :
         {mHelpHowEditField, mHelpDefinitionsEditField, mHelpPreferencesEditField})
        layout->Place(area, kTextRect.adjusted(growth, 0, 0, 0), L::All);

    // Tab moves from each list to its own text area, and the text areas pass focus on with Tab
    // rather than taking it as input.
    setTabOrder(mHelpHowListBox, mHelpHowEditField);
    setTabOrder(mHelpDefinitionsListBox, mHelpDefinitionsEditField);
    setTabOrder(mHelpPreferencesListBox, mHelpPreferencesEditField);

    // Each list's selection change fills only its own tab's text area.
    connect(mHelpHowListBox, &QListWidget::itemSelectionChanged, this,
            [this] { HelpHowListBox_Change(); });
    connect(mHelpDefinitionsListBox, &QListWidget::itemSelectionChanged, this,
            [this] { HelpDefinitionsListBox_Change(); });
    connect(mHelpPreferencesListBox, &QListWidget::itemSelectionChanged, this,
            [this] { HelpPreferencesListBox_Change(); });
    connect(mHelpTabPanel, &QTabWidget::currentChanged, this, [this] { HelpTabPanel_Change(); });
    // Called once directly, because adding the tabs changed the current tab before this connection
    // existed; so only the first tab's list and text area start visible.
    HelpTabPanel_Change();
}

QListWidget* HelpWindow::AddTopicList(const QString& name)
{
    auto* list = new QListWidget(Content());
    list->setObjectName(name);
    list->setFont(SystemFont());
    // With single selection, the first selected item that SelectedTopic reads is the only one.
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setDragDropMode(QAbstractItemView::NoDragDrop);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Scroll bars stay off, because the row height and the table sizes keep every row within the
    // design height.
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setUniformItemSizes(true);
    list->setItemDelegate(new TopicRowDelegate(list));
    return list;
}

QTextEdit* HelpWindow::AddTextArea(const QString& name, const QString& initialText)
{
    auto* area = new QTextEdit(Content());
    area->setObjectName(name);
    area->setFont(SystemFont());
    area->setReadOnly(true);
    // Tab moves focus on instead of being typed into the read-only text.
    area->setTabChangesFocus(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette palette = area->palette();
    // A fixed white base and black text, whatever the style's palette.
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    area->setPalette(palette);
    // This prompt stays until a topic is selected.
    Globals::SetStyledText(initialText, area->document());
    return area;
}

void HelpWindow::HelpTabPanel_Change()
{
    const int front = mHelpTabPanel->currentIndex();
    QListWidget* lists[] = {mHelpHowListBox, mHelpDefinitionsListBox, mHelpPreferencesListBox};
    QTextEdit* areas[] = {mHelpHowEditField, mHelpDefinitionsEditField, mHelpPreferencesEditField};
    // There are three tabs with one list and one text area each; an index of -1, meaning no
    // current tab, hides them all.
    for (int tab = 0; tab < 3; ++tab) {
        lists[tab]->setVisible(tab == front);
        areas[tab]->setVisible(tab == front);
    }
}

void HelpWindow::Event_Open()
{
    // Restores the frame that Event_Close stores under the same key.
    ApplyStoredFrame(PrefKeys::HelpWindowFrame);
    SetHowToPlayTopicList();
    SetDefinitionsTopicList();
    SetPreferencesTopicList();
}

void HelpWindow::SetHowToPlayTopicList()
{
    FillTopicList(mHelpHowListBox, kHowToPlayTopics);
}

void HelpWindow::SetDefinitionsTopicList()
{
    FillTopicList(mHelpDefinitionsListBox, kDefinitionsTopics);
}

void HelpWindow::SetPreferencesTopicList()
{
    FillTopicList(mHelpPreferencesListBox, kPreferencesTopics);
}

void HelpWindow::SetHowToPlayHelpText(const QString& topic)
{
    ShowHelpText(mHelpHowEditField, kHowToPlayTopics, topic);
}

void HelpWindow::SetDefinitionsHelpText(const QString& topic)
{
    ShowHelpText(mHelpDefinitionsEditField, kDefinitionsTopics, topic);
}

void HelpWindow::SetPreferencesHelpText(const QString& topic)
{
    ShowHelpText(mHelpPreferencesEditField, kPreferencesTopics, topic);
}

// A list left without a selected row keeps the text it shows.
void HelpWindow::HelpHowListBox_Change()
{
    const QString topic = SelectedTopic(mHelpHowListBox);
    if (!topic.isNull())
        SetHowToPlayHelpText(topic);
}

void HelpWindow::HelpDefinitionsListBox_Change()
{
    const QString topic = SelectedTopic(mHelpDefinitionsListBox);
    if (!topic.isNull())
        SetDefinitionsHelpText(topic);
}

void HelpWindow::HelpPreferencesListBox_Change()
{
    const QString topic = SelectedTopic(mHelpPreferencesListBox);
    if (!topic.isNull())
        SetPreferencesHelpText(topic);
}

bool HelpWindow::CellBackgroundPaint(QPainter& g, int row, const QSize& cell)
{
    // Example: row 3 gives 3 % 2 == 1, light grey, and row 0 is white. The rectangle starts at the
    // origin, so the caller must translate the painter to the cell first.
    g.fillRect(QRect(QPoint(0, 0), cell), row % 2 == 1 ? QColor(0xF2F2F2) : QColor(0xFFFFFF));
    return false;
}

void HelpWindow::SetSelection(int tab, const QString& topic)
{
    QListWidget* lists[] = {mHelpHowListBox, mHelpDefinitionsListBox, mHelpPreferencesListBox};
    // The range check must come before indexing the three-entry array.
    if (tab < 0 || tab > 2)
        return;
    // Bringing the tab to the front shows that tab's list and text area through
    // HelpTabPanel_Change.
    mHelpTabPanel->setCurrentIndex(tab);
    QListWidget* list = lists[tab];
    // The last row of that name wins; none leaves the first row.
    int candidate = 0;
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->text().compare(topic, Qt::CaseInsensitive) == 0)
            candidate = row;
    }
    // Selecting the row shows its text through the list's change handler.
    list->setCurrentRow(candidate);
}

QAction* HelpWindow::WindowMenuEntry() const
{
    // The window menu entry owned by this window, which lives as long as the window does.
    return mWindowMenuItem.get();
}

void HelpWindow::Event_Close()
{
    // Saved under the key Event_Open reads, so a reopened window comes back to this frame.
    StoreFrame(PrefKeys::HelpWindowFrame);
    // Cleared only while it still names this window, so closing any other help window leaves the
    // global alone.
    if (gHelpWindow == this)
        gHelpWindow = nullptr;
}
