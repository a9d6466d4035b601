#include "playwindow/PaddedEditField.h"
#include "TestRegistry.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QApplication>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QWheelEvent>

Q_DECLARE_METATYPE(QList<QSize>)

namespace {

constexpr int kWidth = 260;
constexpr int kPaddingTop = 12;

// The panel as the play window's rules drawer sets it up: 260 pixels wide, grey,
// with its left border line and the drawer's padding.
struct Drawer
{
    explicit Drawer(int height = 490)
    {
        panel.resize(kWidth, height);
        panel.SetBackgroundColor(0xD2D2D2);
        panel.SetPadding(15, 7, kPaddingTop, 0);
        panel.SetBorderLeftColor(0x666666);
        panel.show();
    }

    QWidget* Child(const char* name) const { return panel.findChild<QWidget*>(name); }
    QWidget* TextArea() const { return Child("PEEditField"); }
    QScrollBar* ScrollBar() const { return panel.findChild<QScrollBar*>("PEScrollBar"); }

    // Makes the text area exactly `pixels` high.
    void SetTextAreaHeight(int pixels) { panel.resize(kWidth, kPaddingTop + pixels); }

    // The pitch of the lines that the text area lays out, read from its own layout.
    int LinePitch()
    {
        panel.SetStyledText(QStringLiteral("x"));
        const QTextDocument* document = panel.TextDocument();
        return int(document->documentLayout()->blockBoundingRect(document->begin()).height());
    }

    PaddedEditField panel;
};

// `count` short lines, "line 0" to "line <count - 1>".
QString Lines(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("line %1").arg(i);
    return lines.join('\n');
}

// `count` lines, all blank but those in `marked`.
QString MarkedLines(int count, const QSet<int>& marked)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << (marked.contains(i) ? QStringLiteral("MMMMMMMM") : QStringLiteral(" "));
    return lines.join('\n');
}

// The rows of `widget` that hold a dark pixel.
QSet<int> DarkRows(QWidget* widget)
{
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QSet<int> rows;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 100) {
                rows.insert(y);
                break;
            }
    return rows;
}

QAccessibleTextInterface* AccessibleText(QWidget* widget)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->textInterface() : nullptr;
}

// The text assistive technology reads from `offset` on `text` at each line
// boundary, first to last, as it walks the lines one after the other.
QStringList AccessibleLines(QAccessibleTextInterface* text)
{
    QStringList lines;
    int start = 0;
    int end = 0;
    QString line = text->textAtOffset(0, QAccessible::LineBoundary, &start, &end);
    while (start >= 0 && lines.size() < 1000) {
        lines << line;
        line = text->textAfterOffset(start, QAccessible::LineBoundary, &start, &end);
    }
    return lines;
}

bool SendWheel(PaddedEditField& panel, int angleDeltaY)
{
    const QPointF at(100, 100);
    QWheelEvent event(at, panel.mapToGlobal(at), QPoint(), QPoint(0, angleDeltaY), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&panel, &event);
    return event.isAccepted();
}

} // namespace

class PaddedEditFieldTest : public QObject
{
    Q_OBJECT

private slots:
    // Every panel is sized while hidden, as a window sizes its controls before it
    // shows; a padded panel gets its padding before it shows.
    void childrenFollowTheirLocks_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("padded");
        QTest::addColumn<QList<QSize>>("resizes");
        QTest::addColumn<QRect>("textArea");
        QTest::addColumn<QRect>("scrollBar");
        QTest::addColumn<QRect>("borderLine");

        QTest::newRow("design frame")
            << QSize(300, 300) << false << QList<QSize>{} << QRect(0, 0, 285, 300)
            << QRect(285, 0, 16, 300) << QRect(0, 0, 1, 300);
        // The scroll bar's last column lies one pixel beyond the drawer's edge.
        QTest::newRow("rules drawer")
            << QSize(260, 490) << true << QList<QSize>{} << QRect(15, 12, 222, 478)
            << QRect(245, 0, 16, 490) << QRect(0, 0, 1, 490);
        QTest::newRow("drawer made taller")
            << QSize(260, 490) << true << QList<QSize>{QSize(260, 600)} << QRect(15, 12, 222, 588)
            << QRect(245, 0, 16, 600) << QRect(0, 0, 1, 600);
        QTest::newRow("wider") << QSize(260, 490) << true << QList<QSize>{QSize(300, 490)}
                               << QRect(15, 12, 262, 478) << QRect(285, 0, 16, 490)
                               << QRect(0, 0, 1, 490);
        // Squeezed below its padding, the text area keeps its distances and
        // comes back to its place.
        QTest::newRow("squeezed and back")
            << QSize(260, 490) << true << QList<QSize>{QSize(20, 5), QSize(260, 490)}
            << QRect(15, 12, 222, 478) << QRect(245, 0, 16, 490) << QRect(0, 0, 1, 490);
    }
    void childrenFollowTheirLocks()
    {
        QFETCH(QSize, size);
        QFETCH(bool, padded);
        QFETCH(QList<QSize>, resizes);
        QFETCH(QRect, textArea);
        QFETCH(QRect, scrollBar);
        QFETCH(QRect, borderLine);

        PaddedEditField panel;
        panel.resize(size);
        if (padded)
            panel.SetPadding(15, 7, 12, 0);
        panel.show();
        for (const QSize& next : resizes)
            panel.resize(next);

        QCOMPARE(panel.findChild<QWidget*>("PEEditField")->geometry(), textArea);
        QCOMPARE(panel.findChild<QWidget*>("PEScrollBar")->geometry(), scrollBar);
        QCOMPARE(panel.findChild<QWidget*>("PEBorderLeft")->geometry(), borderLine);
        QCOMPARE(panel.findChild<QWidget*>("PEBackgroundRectangle")->geometry(),
                 QRect(QPoint(0, 0), panel.size()));
    }

    void colours()
    {
        PaddedEditField plain;
        plain.show();
        const QImage untouched = plain.grab().toImage();
        QCOMPARE(untouched.pixel(0, 150), qRgb(255, 255, 255)); // no border line yet
        QCOMPARE(untouched.pixel(150, 150), qRgb(255, 255, 255));

        Drawer drawer;
        const QImage image = drawer.panel.grab().toImage();
        QCOMPARE(image.pixel(0, 200), qRgb(0x66, 0x66, 0x66));   // border line
        QCOMPARE(image.pixel(1, 200), qRgb(0xD2, 0xD2, 0xD2));   // padding
        QCOMPARE(image.pixel(200, 400), qRgb(0xD2, 0xD2, 0xD2)); // empty text area
        QCOMPARE(drawer.panel.mColor, 0xD2D2D2);
        QCOMPARE(drawer.panel.mBorderLeftColor, 0x666666);
    }

    // Lines are counted as laid out, and as many fit as whole line heights go into
    // the text area's height.
    void scrollRange_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("visibleLines");
        QTest::addColumn<int>("extraPixels");
        QTest::addColumn<int>("maximum");

        QTest::newRow("fits") << Lines(10) << 29 << 0 << 0;
        QTest::newRow("fills the view") << Lines(29) << 29 << 0 << 0;
        QTest::newRow("one line more") << Lines(30) << 29 << 0 << 1;
        QTest::newRow("40 lines in 29") << Lines(40) << 29 << 0 << 11;
        // 29.875 lines fit: the part line is dropped.
        QTest::newRow("part line dropped") << Lines(40) << 29 << -2 << 11;
        // The line after a final line break counts.
        QTest::newRow("final line break") << Lines(40) + '\n' << 29 << 0 << 12;
        // One paragraph long enough to wrap onto more lines than fit.
        QTest::newRow("wrapped paragraph")
            << QStringLiteral("many words ").repeated(120) << 10 << 0 << -1;
    }
    void scrollRange()
    {
        QFETCH(QString, text);
        QFETCH(int, visibleLines);
        QFETCH(int, extraPixels);
        QFETCH(int, maximum);

        Drawer drawer;
        const int pitch = drawer.LinePitch();
        // A negative extra means a part line short of one more whole line.
        drawer.SetTextAreaHeight(visibleLines * pitch +
                                 (extraPixels < 0 ? pitch + extraPixels : 0));
        drawer.panel.SetStyledText(text);

        if (maximum < 0) {
            const QTextBlock paragraph = drawer.panel.TextDocument()->begin();
            const int lines = paragraph.layout()->lineCount();
            QVERIFY2(lines > visibleLines, "the paragraph should wrap onto more lines than fit");
            maximum = lines - visibleLines;
        }
        QScrollBar* scrollBar = drawer.ScrollBar();
        QCOMPARE(scrollBar->minimum(), 0);
        QCOMPARE(scrollBar->maximum(), maximum);
        QCOMPARE(scrollBar->value(), 0);
        QCOMPARE(scrollBar->singleStep(), 1);
        QCOMPARE(scrollBar->pageStep(), visibleLines);
        QVERIFY(scrollBar->isEnabled());
        QVERIFY(scrollBar->isVisible());
    }

    void emptyText()
    {
        Drawer drawer;
        drawer.panel.SetStyledText(Lines(60));
        drawer.ScrollBar()->setValue(20);
        drawer.panel.SetStyledText(QString());

        // An empty text area is one line of its own font high.
        const QTextDocument* document = drawer.panel.TextDocument();
        const int pitch =
            int(document->documentLayout()->blockBoundingRect(document->begin()).height());
        QCOMPARE(drawer.ScrollBar()->maximum(), 0);
        QCOMPARE(drawer.ScrollBar()->value(), 0);
        QCOMPARE(drawer.ScrollBar()->pageStep(), 478 / pitch);
    }

    void untilTextArrives()
    {
        PaddedEditField panel;
        const QScrollBar* scrollBar = panel.findChild<QScrollBar*>("PEScrollBar");
        QCOMPARE(scrollBar->maximum(), 0);
        QCOMPARE(scrollBar->pageStep(), 20);
        QCOMPARE(panel.TextDocument()->toPlainText(), QString());
    }

    // The text area shows the line numbered by the scroll bar's value at its top,
    // and from there only whole lines: at the maximum the last line is the lowest.
    void showsWholeLinesFromTheValue_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QList<int>>("markedSlots"); // view line of each shown marked line
        QTest::newRow("top") << 0 << QList<int>{11};
        QTest::newRow("one step") << 1 << QList<int>{10};
        QTest::newRow("maximum") << 11 << QList<int>{0, 28};
    }
    void showsWholeLinesFromTheValue()
    {
        QFETCH(int, value);
        QFETCH(QList<int>, markedSlots);

        Drawer drawer;
        const int pitch = drawer.LinePitch();
        drawer.SetTextAreaHeight(29 * pitch + pitch / 2);
        drawer.panel.SetStyledText(MarkedLines(40, {11, 39}));
        QCOMPARE(drawer.ScrollBar()->maximum(), 11);

        drawer.ScrollBar()->setValue(value);
        QCOMPARE(drawer.panel.TextScrollPosition(), value);
        const QSet<int> dark = DarkRows(drawer.TextArea());
        QSet<int> slotsSeen;
        for (int row : dark)
            slotsSeen.insert(row / pitch);
        QCOMPARE(slotsSeen, QSet<int>(markedSlots.begin(), markedSlots.end()));
    }

    void scrollBarSteps()
    {
        Drawer drawer;
        drawer.SetTextAreaHeight(10 * drawer.LinePitch());
        drawer.panel.SetStyledText(Lines(40));
        QScrollBar* scrollBar = drawer.ScrollBar();

        scrollBar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(drawer.panel.TextScrollPosition(), 1);
        scrollBar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(drawer.panel.TextScrollPosition(), 11);
        scrollBar->triggerAction(QAbstractSlider::SliderToMaximum);
        QCOMPARE(drawer.panel.TextScrollPosition(), 30);

        drawer.panel.SetStyledText(Lines(35));
        QCOMPARE(scrollBar->value(), 0);
        QCOMPARE(drawer.panel.TextScrollPosition(), 0);
    }

    // A resize keeps the first visible line while the new range allows it.
    void resizeKeepsTheFirstLine_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("newVisibleLines");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("newValue");
        QTest::newRow("taller") << 5 << 31 << 9 << 5;
        QTest::newRow("shorter") << 5 << 20 << 20 << 5;
        QTest::newRow("taller than the value allows") << 11 << 35 << 5 << 5;
        QTest::newRow("everything fits") << 11 << 45 << 0 << 0;
    }
    void resizeKeepsTheFirstLine()
    {
        QFETCH(int, value);
        QFETCH(int, newVisibleLines);
        QFETCH(int, maximum);
        QFETCH(int, newValue);

        Drawer drawer;
        const int pitch = drawer.LinePitch();
        drawer.SetTextAreaHeight(29 * pitch);
        drawer.panel.SetStyledText(Lines(40));
        drawer.ScrollBar()->setValue(value);

        drawer.SetTextAreaHeight(newVisibleLines * pitch);
        QCOMPARE(drawer.ScrollBar()->maximum(), maximum);
        QCOMPARE(drawer.ScrollBar()->pageStep(), newVisibleLines);
        QCOMPARE(drawer.ScrollBar()->value(), newValue);
        QCOMPARE(drawer.panel.TextScrollPosition(), newValue);
    }

    // New padding moves the text area at once; the range follows at the next text.
    void paddingLeavesTheRangeAlone()
    {
        Drawer drawer;
        const int pitch = drawer.LinePitch();
        drawer.SetTextAreaHeight(29 * pitch);
        drawer.panel.SetStyledText(Lines(40));

        drawer.panel.SetPadding(15, 7, kPaddingTop + 9 * pitch, 0);
        QCOMPARE(drawer.TextArea()->height(), 20 * pitch);
        QCOMPARE(drawer.ScrollBar()->maximum(), 11);
        drawer.panel.SetStyledText(Lines(40));
        QCOMPARE(drawer.ScrollBar()->maximum(), 20);
    }

    void wheel_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QList<int>>("turns"); // Qt's angle deltas, 120 to a notch
        QTest::addColumn<int>("notchesDown");  // expected move, in notches towards the end
        QTest::addColumn<int>("newValue");     // when the move reaches an end; else -1

        QTest::newRow("notch towards the end") << 2 << QList<int>{-120} << 1 << -1;
        QTest::newRow("notch towards the start") << 8 << QList<int>{120} << -1 << -1;
        QTest::newRow("half notches add up") << 2 << QList<int>{-60, -60} << 1 << -1;
        QTest::newRow("past the end") << 10 << QList<int>{-240} << 0 << 11;
        QTest::newRow("past the start") << 1 << QList<int>{120} << 0 << 0;
    }
    void wheel()
    {
        QFETCH(int, value);
        QFETCH(QList<int>, turns);
        QFETCH(int, notchesDown);
        QFETCH(int, newValue);

        Drawer drawer;
        drawer.SetTextAreaHeight(29 * drawer.LinePitch());
        drawer.panel.SetStyledText(Lines(40));
        drawer.ScrollBar()->setValue(value);

        // The text area lets a wheel turn over it through to the panel.
        QCOMPARE(drawer.panel.childAt(drawer.TextArea()->geometry().center()), nullptr);
        for (int turn : turns)
            QVERIFY2(!SendWheel(drawer.panel, turn), "the wheel event is reported unhandled");
        if (newValue < 0)
            newValue = value + notchesDown * QApplication::wheelScrollLines();
        QCOMPARE(drawer.ScrollBar()->value(), newValue);
        QCOMPARE(drawer.panel.TextScrollPosition(), newValue);
    }

    // The panel paints its text itself; assistive technology reads it as a
    // read-only text with the name its host gives it.
    void assistiveTechnologyReadsTheText()
    {
        Drawer drawer;
        drawer.panel.setAccessibleName(QStringLiteral("Rules"));
        drawer.panel.SetStyledText(QStringLiteral("<b>Goal</b>\nMove every card."));

        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&drawer.panel);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::EditableText);
        QVERIFY(accessible->state().readOnly);
        QVERIFY(accessible->state().multiLine);
        QVERIFY(!accessible->state().focusable);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Rules"));
        QAccessibleTextInterface* text = accessible->textInterface();
        QVERIFY(text);
        QCOMPARE(text->characterCount(), 21);
        QCOMPARE(text->text(0, -1), QStringLiteral("Goal\nMove every card."));
        QCOMPARE(text->text(5, 9), QStringLiteral("Move"));
        QCOMPARE(accessible->text(QAccessible::Value), text->text(0, -1));

        // The bold run and the plain one.
        int start = 0;
        int end = 0;
        QCOMPARE(text->attributes(2, &start, &end), QStringLiteral("font-weight:700;"));
        QCOMPARE(std::pair(start, end), std::pair(0, 4));
        QCOMPARE(text->attributes(9, &start, &end), QStringLiteral("font-weight:400;"));
        QCOMPARE(std::pair(start, end), std::pair(5, 21));

        drawer.panel.SetStyledText(QStringLiteral("Other"));
        QCOMPARE(text->text(0, -1), QStringLiteral("Other"));
    }

    // The lines are the panel's own, wrapped as it shows them and as many as
    // the scroll bar moves through; each paragraph's last line keeps its
    // line break.
    void assistiveTechnologyReadsTheShownLines()
    {
        Drawer drawer;
        drawer.SetTextAreaHeight(4 * drawer.LinePitch());
        QStringList words;
        for (int i = 0; i < 60; ++i)
            words << QStringLiteral("word%1").arg(i);
        const QString paragraph = words.join(' ');
        drawer.panel.SetStyledText(QStringLiteral("<b>Goal</b>\n") + paragraph +
                                   QStringLiteral("\nEnd"));
        QAccessibleTextInterface* text = AccessibleText(&drawer.panel);
        QVERIFY(text);

        const QStringList lines = AccessibleLines(text);
        QCOMPARE(lines.join(QString()), text->text(0, -1));
        QCOMPARE(lines.size(), drawer.ScrollBar()->maximum() + drawer.ScrollBar()->pageStep());
        QVERIFY2(lines.size() > 4, "the paragraph wraps");
        QCOMPARE(lines.first(), QStringLiteral("Goal\n"));
        QCOMPARE(lines.last(), QStringLiteral("End"));
        for (int i = 1; i < lines.size() - 2; ++i)
            QVERIFY2(lines[i].endsWith(' '), qPrintable(lines[i]));
        QVERIFY(lines[lines.size() - 2].endsWith(QStringLiteral("word59\n")));

        // Any offset in a line gives that line; the end of the text and -1
        // give the last; nothing lies before the first or after the last.
        int start = 0;
        int end = 0;
        const int second = int(lines[0].size());
        QCOMPARE(text->textAtOffset(second + 3, QAccessible::LineBoundary, &start, &end), lines[1]);
        QCOMPARE(std::pair(start, end), std::pair(second, second + int(lines[1].size())));
        QCOMPARE(text->textBeforeOffset(second + 3, QAccessible::LineBoundary, &start, &end),
                 lines[0]);
        QCOMPARE(text->textAtOffset(second - 1, QAccessible::LineBoundary, &start, &end), lines[0]);
        QCOMPARE(
            text->textAtOffset(text->characterCount(), QAccessible::LineBoundary, &start, &end),
            lines.last());
        QCOMPARE(text->textAtOffset(-1, QAccessible::LineBoundary, &start, &end), lines.last());
        QCOMPARE(text->textBeforeOffset(2, QAccessible::LineBoundary, &start, &end), QString());
        QCOMPARE(std::pair(start, end), std::pair(-1, -1));
        QCOMPARE(text->textAfterOffset(-1, QAccessible::LineBoundary, &start, &end), QString());
        QCOMPARE(std::pair(start, end), std::pair(-1, -1));
        QCOMPARE(
            text->textAtOffset(text->characterCount() + 1, QAccessible::LineBoundary, &start, &end),
            QString());

        // An empty text is one empty line.
        drawer.panel.SetStyledText(QString());
        QCOMPARE(AccessibleLines(text), QStringList{QString()});
    }

    // Characters are where the panel draws them, scrolled by whole lines, and
    // a screen reader can bring a line into view.
    void charactersAreWhereTheyAreDrawn()
    {
        Drawer drawer;
        const int pitch = drawer.LinePitch();
        drawer.SetTextAreaHeight(10 * pitch);
        drawer.panel.SetStyledText(Lines(40));
        QAccessibleTextInterface* text = AccessibleText(&drawer.panel);
        QVERIFY(text);
        const QString all = text->text(0, -1);
        const auto lineStart = [&all](int line) {
            return int(all.indexOf(QStringLiteral("line %1\n").arg(line)));
        };
        const QRect textArea(drawer.TextArea()->mapToGlobal(QPoint(0, 0)),
                             drawer.TextArea()->size());

        drawer.ScrollBar()->setValue(5);
        const QRect first = text->characterRect(lineStart(5));
        QCOMPARE(first.topLeft(), textArea.topLeft());
        QCOMPARE(first.height(), pitch);
        QCOMPARE(text->offsetAtPoint(first.center()), lineStart(5));
        const int inLine7 = lineStart(7) + 3;
        QCOMPARE(text->offsetAtPoint(text->characterRect(inLine7).center()), inLine7);
        // Scrolled out of view: above the text area; and nothing but the text
        // area shows text.
        QVERIFY(text->characterRect(lineStart(4)).bottom() < textArea.top());
        QCOMPARE(text->offsetAtPoint(textArea.topRight() + QPoint(5, 5)), -1);
        QCOMPARE(text->characterRect(all.size()), QRect());

        text->scrollToSubstring(lineStart(30), lineStart(30) + 4);
        QCOMPARE(drawer.ScrollBar()->value(), 21);
        text->scrollToSubstring(lineStart(25), lineStart(25) + 4);
        QCOMPARE(drawer.ScrollBar()->value(), 21);
        text->scrollToSubstring(lineStart(2), lineStart(2) + 4);
        QCOMPARE(drawer.ScrollBar()->value(), 2);
    }

    // A font too small to have a height still leaves at least one pixel a line.
    void zeroLineHeight()
    {
        Drawer drawer;
        drawer.panel.SetStyledText(Lines(40));
        QTextCursor all(drawer.panel.TextDocument());
        all.select(QTextCursor::Document);
        QTextCharFormat tiny;
        tiny.setFontPointSize(0.1);
        all.mergeCharFormat(tiny);
        QFont font = drawer.panel.TextDocument()->defaultFont();
        font.setPointSizeF(0.1);
        if (QFontMetrics(font).height() != 0)
            QSKIP("this system's fonts keep a height at 0.1 points");

        drawer.panel.ResetScrollbar(true);
        QCOMPARE(drawer.ScrollBar()->pageStep(), 478);
        QCOMPARE(drawer.ScrollBar()->maximum(), 0);
    }
};

DECKHAVEN_TEST(PaddedEditFieldTest)
#include "PaddedEditFieldTest.moc"
