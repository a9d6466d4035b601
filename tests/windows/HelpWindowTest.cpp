/*
 * Drives the help window through the application's globals. init writes a few help texts into a
 * fresh resources folder, removes the default preferences file, and then makes the App and the
 * store. cleanup deletes the window and releases them in reverse. Helpers find each tab's list and
 * text area by object name, with tabs numbered 0 to 2, and read selections, row texts and painted
 * widths from them. Each test opens the window with Globals::ShowHelpWindow and checks rows,
 * texts, selection, striping, size limits and the frame keys stored in the database against fixed
 * numbers.
 */
#include "windows/HelpWindow.h"
#include "ScriptedDialogs.h"
#include "TestGlobals.h"
#include "TestRegistry.h"
#include "platform/ResourceItems.h"
#include "shell/App.h"
#include "shell/Globals.h"
#include "shell/MainMenuBar.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

namespace {

// The placeholder texts expected in a tab with no topic chosen: the first two tabs show
// kHelpTopic, and the Preferences tab shows kPreference.
const QString kHelpTopic = QStringLiteral("Please select a help topic.");
const QString kPreference = QStringLiteral("Please select a preference.");

// Joins count lines: the given first line, then lines numbered from 1. Lines("Undo", 3) gives
// "Undo\nline 1\nline 2", and a count of 1 or less gives just the first line.
QString Lines(const QString& first, int count)
{
    QStringList lines{first};
    for (int i = 1; i < count; ++i)
        lines << QStringLiteral("line %1").arg(i);
    return lines.join('\n');
}

// Searches the whole help window for a child with this object name, so gHelpWindow must be open; a
// name that is not found gives null.
QListWidget* List(const char* name)
{
    return gHelpWindow->findChild<QListWidget*>(QString::fromLatin1(name));
}

QTextEdit* Area(const char* name)
{
    return gHelpWindow->findChild<QTextEdit*>(QString::fromLatin1(name));
}

QTabWidget* TabPanel()
{
    return gHelpWindow->findChild<QTabWidget*>(QStringLiteral("HelpTabPanel"));
}

// Each tab's list and text area, by tab number.
QListWidget* TabList(int tab)
{
    // Tab 0 is How to Play, 1 is Definitions and 2 is Preferences, matching the panel's tab order;
    // only 0 to 2 are valid here.
    const char* names[] = {"HelpHowListBox", "HelpDefinitionsListBox", "HelpPreferencesListBox"};
    return List(names[tab]);
}

QTextEdit* TabArea(int tab)
{
    const char* names[] = {"HelpHowEditField", "HelpDefinitionsEditField",
                           "HelpPreferencesEditField"};
    return Area(names[tab]);
}

// The row of the first selected item, or -1 when nothing is selected, which the tests use to mean
// no selection.
int SelectedRow(const QListWidget* list)
{
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

QStringList Rows(const QListWidget* list)
{
    QStringList rows;
    for (int row = 0; row < list->count(); ++row)
        rows << list->item(row)->text();
    return rows;
}

// The text that the row shows: the item's text, elided as the list's
// delegate elides it to the room its style gives the text.
QString ShownText(QListWidget* list, int row)
{
    // Subclassed only to reach the protected initStyleOption, which fills in the item's text and
    // display data as the list's delegate would.
    struct Delegate : QStyledItemDelegate
    {
        using QStyledItemDelegate::initStyleOption;
    };
    // Builds the option the list paints with: the viewport's palette and state, the item's
    // rectangle, and the list's font and elide mode.
    QStyleOptionViewItem option;
    option.initFrom(list->viewport());
    option.rect = list->visualItemRect(list->item(row));
    option.font = list->font();
    option.fontMetrics = QFontMetrics(list->font());
    option.textElideMode = list->textElideMode();
    Delegate().initStyleOption(&option, list->model()->index(row, 0));
    QStyle* style = list->style();
    // The style takes one focus-frame margin plus a pixel off each side of the text rectangle
    // before eliding, so a text rectangle 100 wide with a margin of 3 leaves 94 pixels.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &option, list);
    // Gives the full text when it fits in that width and an elided string otherwise, so comparing
    // it with the item text shows whether the row cuts the name.
    return option.fontMetrics.elidedText(option.text, option.textElideMode,
                                         textRect.width() - 2 * margin);
}

} // namespace

// The help window: its topic lists and texts, selection from other windows,
// its frame and its size limits.
class HelpWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test. The texts are written before the App and the store are made, and the
    // store then opens a default file that no longer exists.
    void init()
    {
        // Removing the default file means no frame key or other preference carries over from an
        // earlier test.
        QFile::remove(PrefsDatabaseClass::DefaultPath());
        mResources = std::make_unique<QTemporaryDir>();
        ResourceItems::SetResourcesFolder(mResources->path());
        // A few help texts; every other text item has no file.
        WriteText("HelpRules", "Read the <b>Rules</b> tab.\nOr the drawer.");
        WriteText("HelpScoring", Lines("Scoring", 120));
        WriteText("HelpUndo", Lines("Undo", 120));
        WriteText("HelpWastepile", "The <b>waste</b> pile.");
        WriteText("HelpStock", "The stock.");
        WriteText("HelpPreferencesBackgroundColor", "The table colour.");
        WriteText("HelpPreferencesShowTime", "The clock.");
        // The App is made before the store and released after it in cleanup.
        mApp = std::make_unique<App>();
        mStore = std::make_unique<StoreGlobals>();
    }

    void cleanup()
    {
        // The global pointer must read null once the window is deleted, so the next test's
        // ShowHelpWindow builds a new window.
        delete gHelpWindow.data();
        QVERIFY(!gHelpWindow);
        mStore.reset();
        mApp.reset();
        // An empty path undoes the folder set in init; the temporary folder itself is replaced by
        // the next init.
        ResourceItems::SetResourcesFolder(QString());
    }

    // The first window with an empty store: its title, 500 by 320 content, three tabs with the
    // first in front, each list in alphabetical order, no row selected, and each area showing its
    // placeholder.
    void firstOpenShowsTheDesign()
    {
        Globals::ShowHelpWindow();
        QVERIFY(QTest::qWaitForWindowExposed(gHelpWindow));
        QCOMPARE(gHelpWindow->windowTitle(), QStringLiteral("Deckhaven Help"));
        QCOMPARE(gHelpWindow->ContentSize(), QSize(500, 320));
        QCOMPARE(TabPanel()->currentIndex(), 0);
        QCOMPARE(TabPanel()->tabText(0), QStringLiteral("How to Play"));
        QCOMPARE(TabPanel()->tabText(1), QStringLiteral("Definitions"));
        QCOMPARE(TabPanel()->tabText(2), QStringLiteral("Preferences"));

        QCOMPARE(Rows(TabList(0)),
                 QStringList({"Auto Play", "Card Size", "Game Finder", "Moving Cards",
                              "Pausing Games", "Restart", "Rules", "Score", "Statistics", "Timer",
                              "Undo", "Winnable Deals"}));
        QCOMPARE(Rows(TabList(1)),
                 QStringList({"Alternating Color", "Color", "Foundation", "In Suit", "Rank",
                              "Redeal", "Reserve", "Stock", "Suit", "Tableau", "Waste"}));
        QCOMPARE(Rows(TabList(2)),
                 QStringList({"Background color", "Card back", "Confirm new games", "Save games",
                              "Show game loaded", "Show moves", "Show score", "Show time",
                              "Use click lock"}));
        for (int tab = 0; tab < 3; ++tab)
            QCOMPARE(SelectedRow(TabList(tab)), -1);
        QCOMPARE(TabArea(0)->toPlainText(), kHelpTopic);
        QCOMPARE(TabArea(1)->toPlainText(), kHelpTopic);
        QCOMPARE(TabArea(2)->toPlainText(), kPreference);

        // Only the front tab's controls show; all twelve rows fit the list.
        QVERIFY(TabList(0)->isVisible() && TabArea(0)->isVisible());
        QVERIFY(!TabList(1)->isVisible() && !TabArea(2)->isVisible());
        // Row 11 is the last of the twelve How to Play rows; its bottom lying above the viewport's
        // height means it shows without scrolling.
        QVERIFY(TabList(0)->visualItemRect(TabList(0)->item(11)).bottom() <
                TabList(0)->viewport()->height());
    }

    // Each case gives the tab asked for, the topic name, the row expected to be selected and the
    // plain text the area should then show.
    void setSelection_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("topic");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");

        // toPlainText drops the markup, so the <b> tags in HelpRules read as plain words here.
        const QString rules = QStringLiteral("Read the Rules tab.\nOr the drawer.");
        QTest::newRow("matching") << 0 << "Rules" << 6 << rules;
        // Topic names match regardless of case: "rULES" still selects Rules at row 6.
        QTest::newRow("other case") << 0 << "rULES" << 6 << rules;
        // Waste is row 10 of Definitions, and its text comes from HelpWastepile, a file named
        // apart from the row's text.
        QTest::newRow("item named apart") << 1 << "Waste" << 10 << "The waste pile.";
        // A topic matching no row selects row 0, which on Preferences is Background color with its
        // text.
        QTest::newRow("unknown topic") << 2 << "Sound" << 0 << "The table colour.";
    }

    void setSelection()
    {
        QFETCH(int, tab);
        QFETCH(QString, topic);
        QFETCH(int, row);
        QFETCH(QString, text);

        Globals::ShowHelpWindow();
        // Opened on another tab than the one asked for.
        TabPanel()->setCurrentIndex(tab == 1 ? 2 : 1);
        gHelpWindow->SetSelection(tab, topic);
        QCOMPARE(TabPanel()->currentIndex(), tab);
        QVERIFY(TabList(tab)->isVisible() && TabArea(tab)->isVisible());
        QCOMPARE(SelectedRow(TabList(tab)), row);
        QCOMPARE(TabArea(tab)->toPlainText(), text);
        // The other tabs are untouched.
        for (int other = 0; other < 3; ++other) {
            // Selecting on one tab must leave the other lists with no selected row.
            if (other != tab)
                QCOMPARE(SelectedRow(TabList(other)), -1);
        }
    }

    // Tab numbers outside 0 to 2, here 3 and -1, neither switch the front tab nor select any row.
    void setSelectionWithAnotherTabChangesNothing()
    {
        Globals::ShowHelpWindow();
        TabPanel()->setCurrentIndex(1);
        gHelpWindow->SetSelection(3, QStringLiteral("Rules"));
        gHelpWindow->SetSelection(-1, QStringLiteral("Rules"));
        QCOMPARE(TabPanel()->currentIndex(), 1);
        for (int tab = 0; tab < 3; ++tab)
            QCOMPARE(SelectedRow(TabList(tab)), -1);
    }

    // A click selects a row and shows its text, and each tab keeps its own row and text as the
    // front tab changes.
    void clickedRowShowsItsTextAndEachTabKeepsItsOwn()
    {
        Globals::ShowHelpWindow();
        QVERIFY(QTest::qWaitForWindowExposed(gHelpWindow));
        QListWidget* how = TabList(0);
        // Clicks go to the viewport at the centre of row 6, Rules, since the viewport is where the
        // list receives mouse events.
        QTest::mouseClick(how->viewport(), Qt::LeftButton, {},
                          how->visualItemRect(how->item(6)).center());
        QCOMPARE(SelectedRow(how), 6);
        QCOMPARE(TabArea(0)->toPlainText(), QStringLiteral("Read the Rules tab.\nOr the drawer."));

        TabPanel()->setCurrentIndex(1);
        QListWidget* definitions = TabList(1);
        QVERIFY(definitions->isVisible() && !how->isVisible());
        QTest::mouseClick(definitions->viewport(), Qt::LeftButton, {},
                          definitions->visualItemRect(definitions->item(7)).center());
        // Preferences is chosen through SetSelection while Definitions is in front, so both ways
        // of choosing are covered.
        gHelpWindow->SetSelection(2, QStringLiteral("Show time"));

        // The expected state per tab: Rules at row 6, Stock at row 7 of Definitions and Show time
        // at row 7 of Preferences.
        const int rows[] = {6, 7, 7};
        const QString texts[] = {QStringLiteral("Read the Rules tab.\nOr the drawer."),
                                 QStringLiteral("The stock."), QStringLiteral("The clock.")};
        // Visiting 0, 1, 2 and back again shows that no tab loses its row or text when another tab
        // changes.
        for (int tab : {0, 1, 2, 1, 0}) {
            TabPanel()->setCurrentIndex(tab);
            QVERIFY(TabList(tab)->isVisible() && TabArea(tab)->isVisible());
            QCOMPARE(SelectedRow(TabList(tab)), rows[tab]);
            QCOMPARE(TabArea(tab)->toPlainText(), texts[tab]);
        }

        // A list left without a selected row keeps the text it showed.
        QTest::mouseClick(how->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          how->visualItemRect(how->item(6)).center());
        // Control-click deselects row 6, yet the area keeps the Rules text rather than going back
        // to the placeholder.
        QCOMPARE(SelectedRow(how), -1);
        QCOMPARE(TabArea(0)->toPlainText(), texts[0]);
    }

    // Help texts are read as rich text, and a topic without a file clears the area.
    void textsAreMarkedUpAndMissingFilesShowNothing()
    {
        // Scripting the dialogs records any message the window might show, so the test can check
        // that none appeared.
        ScriptedDialogs dialogs;
        Globals::ShowHelpWindow();
        gHelpWindow->SetSelection(1, QStringLiteral("Waste"));
        QTextCursor cursor(TabArea(1)->document());
        // A cursor reports the format of the character before it: position 5 gives the "w" of
        // "waste" and position 2 the "h" of "The".
        cursor.setPosition(5); // inside "waste"
        QVERIFY(cursor.charFormat().font().bold());
        cursor.setPosition(2); // inside "The"
        QVERIFY(!cursor.charFormat().font().bold());

        // "Timer" has no file: the text area empties, with no message.
        gHelpWindow->SetSelection(0, QStringLiteral("Rules"));
        // Rules is selected first so the area holds text to clear; Timer, at row 9, has no file.
        gHelpWindow->SetSelection(0, QStringLiteral("Timer"));
        QCOMPARE(SelectedRow(TabList(0)), 9);
        QCOMPARE(TabArea(0)->toPlainText(), QString());
        QVERIFY(dialogs.mShown.isEmpty());
    }

    // A newly chosen topic starts scrolled to its top even after the previous text was scrolled to
    // its end, and the area does not move or resize.
    void topicTextStartsAtItsTop()
    {
        Globals::ShowHelpWindow();
        QVERIFY(QTest::qWaitForWindowExposed(gHelpWindow));
        QTextEdit* area = TabArea(0);
        const QRect before = area->geometry();
        gHelpWindow->SetSelection(0, QStringLiteral("Undo"));
        QScrollBar* bar = area->verticalScrollBar();
        // Waits until the 120-line Undo text is laid out taller than the area, so there is
        // something to scroll.
        QTRY_VERIFY(bar->maximum() > 0);
        area->moveCursor(QTextCursor::End);
        bar->setValue(bar->maximum());
        QVERIFY(bar->value() > 0);

        gHelpWindow->SetSelection(0, QStringLiteral("Score"));
        QVERIFY(area->toPlainText().startsWith(QStringLiteral("Scoring\nline 1\n")));
        // The value is checked both before and after pending events, so a scroll arriving late
        // from layout would also fail the test.
        QCOMPARE(bar->value(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(bar->value(), 0);
        QCOMPARE(area->geometry(), before);
    }

    // Paints each list and checks its first four rows: each is 18 pixels high, starting at
    // multiples of 18, with odd rows F2F2F2 grey and even rows white.
    void rowsAreStriped()
    {
        Globals::ShowHelpWindow();
        QVERIFY(QTest::qWaitForWindowExposed(gHelpWindow));
        for (int tab = 0; tab < 3; ++tab) {
            TabPanel()->setCurrentIndex(tab);
            QListWidget* list = TabList(tab);
            const QImage image = list->viewport()->grab().toImage();
            for (int row = 0; row < 4; ++row) {
                const QRect cell = list->visualItemRect(list->item(row));
                QCOMPARE(cell.top(), row * 18);
                QCOMPARE(cell.height(), 18);
                // The right end of the row, clear of its text.
                const QColor colour = image.pixelColor(cell.right() - 2, cell.center().y());
                // Masking off the alpha byte compares only the colour, so rows 1 and 3 must be
                // F2F2F2.
                QCOMPARE(colour.rgb() & 0xFFFFFF, row % 2 == 1 ? 0xF2F2F2u : 0xFFFFFFu);
            }
        }
    }

    // Each topic's name reads in full in its row, with no "..." for a name
    // wider than the row's text: the lists keep their width at every window
    // size.
    void topicNamesReadInFull()
    {
        Globals::ShowHelpWindow();
        QVERIFY(QTest::qWaitForWindowExposed(gHelpWindow));
        for (int tab = 0; tab < 3; ++tab) {
            TabPanel()->setCurrentIndex(tab);
            QListWidget* list = TabList(tab);
            for (int row = 0; row < list->count(); ++row) {
                const QString text = list->item(row)->text();
                // The painted text matching the item text means the delegate did not elide the
                // name.
                QCOMPARE(ShownText(list, row), text);
            }
        }
    }

    // asked is passed to SetContentSize, and content is the size that results; panel is the tab
    // panel's size, and area and list are each tab's sizes for the design's list width.
    void sizeLimits_data()
    {
        QTest::addColumn<QSize>("asked");
        QTest::addColumn<QSize>("content");
        QTest::addColumn<QSize>("panel");
        QTest::addColumn<QSize>("area");
        QTest::addColumn<QSize>("list");

        // Above the minimum, the area and list grow one for one with the content: 700 by 500 makes
        // the area 493 by 420, 300 wider and 180 taller than at 400 by 320, while the list stays
        // 125 wide.
        QTest::newRow("minimum") << QSize(400, 320) << QSize(400, 320) << QSize(360, 286)
                                 << QSize(193, 240) << QSize(125, 240);
        // A size below the 400 by 320 minimum is raised to the minimum.
        QTest::newRow("below minimum") << QSize(300, 200) << QSize(400, 320) << QSize(360, 286)
                                       << QSize(193, 240) << QSize(125, 240);
        QTest::newRow("larger") << QSize(700, 500) << QSize(700, 500) << QSize(660, 466)
                                << QSize(493, 420) << QSize(125, 420);
    }

    void sizeLimits()
    {
        QFETCH(QSize, asked);
        QFETCH(QSize, content);
        QFETCH(QSize, panel);
        QFETCH(QSize, area);
        QFETCH(QSize, list);

        Globals::ShowHelpWindow();
        QVERIFY(QTest::qWaitForWindowExposed(gHelpWindow));
        gHelpWindow->SetContentSize(asked.width(), asked.height());
        // Retries until the resize has taken effect.
        QTRY_COMPARE(gHelpWindow->ContentSize(), content);
        QCOMPARE(TabPanel()->geometry(), QRect(QPoint(20, 14), panel));
        // Every tab's controls, the hidden ones too. A list wider than the
        // design's, for a font that needs it, takes that width from the text
        // area beside it.
        const int growth = TabList(0)->width() - 125;
        QVERIFY(growth >= 0);
        for (int tab = 0; tab < 3; ++tab) {
            QCOMPARE(TabArea(tab)->geometry(),
                     QRect(172 + growth, 44, area.width() - growth, area.height()));
            QCOMPARE(TabList(tab)->geometry(), QRect(35, 44, list.width() + growth, list.height()));
        }
    }

    // stored holds the four frame keys in order, with -1 leaving a key out; keepsPosition says the
    // window's top-left is the one it takes with nothing stored.
    void storedFrameKeys_data()
    {
        QTest::addColumn<QList<int>>("stored"); // left, top, width, height; -1 unstored
        QTest::addColumn<bool>("keepsPosition");
        QTest::addColumn<QRect>("frame");

        // A stored width alone changes only the width; the height stays the design's 320 and the
        // position the default.
        QTest::newRow("width only") << QList<int>{-1, -1, 600, -1} << true << QRect(0, 0, 600, 320);
        QTest::newRow("all four") << QList<int>{30, 40, 450, 330} << false
                                  << QRect(30, 40, 450, 330);
    }

    void storedFrameKeys()
    {
        QFETCH(QList<int>, stored);
        QFETCH(bool, keepsPosition);
        QFETCH(QRect, frame);

        // Where a window opens with nothing stored; released without closing,
        // so it stores nothing.
        const QPoint designed = [] {
            // The window is made and destroyed inside the lambda before any key is stored, so it
            // reports the top-left used when nothing is stored.
            HelpWindow window;
            return window.Frame().topLeft();
        }();
        const char* keys[] = {"HelpWindowPosX", "HelpWindowPosY", "HelpWindowWidth",
                              "HelpWindowHeight"};
        for (int i = 0; i < 4; ++i) {
            // Only entries of 0 or more are written, so -1 leaves the key absent.
            if (stored[i] >= 0)
                gPrefsDatabase->SetPref(QString::fromLatin1(keys[i]), stored[i]);
        }
        // Only the top-left is replaced, keeping the size the case expects.
        if (keepsPosition)
            frame.moveTopLeft(designed);

        Globals::ShowHelpWindow();
        QVERIFY(QTest::qWaitForWindowExposed(gHelpWindow));
        QTRY_COMPARE(gHelpWindow->Frame(), frame);
    }

    // Closing through the menu's GameCloseWindow command stores the frame under the four keys and
    // deletes the window; the next window opens at that frame.
    void closeWindowStoresTheFrameForTheNextWindow()
    {
        Globals::ShowHelpWindow();
        QVERIFY(QTest::qWaitForWindowExposed(gHelpWindow));
        gHelpWindow->SetFrame(QRect(40, 60, 520, 360));
        QTRY_COMPARE(gHelpWindow->Frame(), QRect(40, 60, 520, 360));
        gHelpWindow->SetSelection(1, QStringLiteral("Stock"));

        // The close command is chosen while the help window is the active window.
        gHelpWindow->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(gHelpWindow));
        QVERIFY(MainMenuBar::Instance().Choose(QStringLiteral("GameCloseWindow")));
        QVERIFY(!gHelpWindow);
        const QList<std::pair<QString, int>> keys = {{"HelpWindowPosX", 40},
                                                     {"HelpWindowPosY", 60},
                                                     {"HelpWindowWidth", 520},
                                                     {"HelpWindowHeight", 360}};
        for (const auto& [key, value] : keys)
            QCOMPARE(PrefsDatabaseClass::PrefToInteger(gPrefsDatabase->GetPref(key)), value);

        // A fresh window at the stored frame, with nothing selected.
        Globals::ShowHelpWindow();
        QVERIFY(QTest::qWaitForWindowExposed(gHelpWindow));
        QTRY_COMPARE(gHelpWindow->Frame(), QRect(40, 60, 520, 360));
        // The selection is not stored: the new window has tab 0 in front, and Definitions shows
        // its placeholder instead of Stock.
        QCOMPARE(TabPanel()->currentIndex(), 0);
        QCOMPARE(SelectedRow(TabList(1)), -1);
        QCOMPARE(TabArea(1)->toPlainText(), kHelpTopic);
    }

private:
    std::unique_ptr<App> mApp;
    std::unique_ptr<StoreGlobals> mStore;

    // An item's help text is the file named after it with ".txt" in the resources folder, for
    // example HelpStock.txt, written as UTF-8.
    void WriteText(const char* item, const QString& text)
    {
        QFile file(mResources->filePath(QString::fromLatin1(item) + QStringLiteral(".txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }

    // Replaced in each init, so every test gets a new, empty folder, and the previous folder is
    // released along with it.
    std::unique_ptr<QTemporaryDir> mResources;
};

// Registers the class so the shared test main runs it.
DECKHAVEN_TEST(HelpWindowTest)
#include "HelpWindowTest.moc"
