/*
 * Gives assistive technology the text of a PaddedEditField, which the panel paints itself. The
 * text and character count come from the plain text of the panel's QTextDocument. Line-boundary
 * queries rebuild the list of display lines from each block's QTextLayout (Lines), find the line
 * that holds an offset (LineAt) and return that line's span (LineText); other boundaries go to
 * Qt's defaults. Geometry queries use the panel's CharacterRect and PositionAt and map between
 * panel and screen coordinates. Nothing is cached: every query rebuilds what it needs, so answers
 * follow the panel's current text and width.
 */
#include "playwindow/AccessiblePaddedEditField.h"

#include "playwindow/PaddedEditField.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

AccessiblePaddedEditField::AccessiblePaddedEditField(PaddedEditField* panel)
    : QAccessibleWidget(panel, QAccessible::EditableText)
{
}

QAccessibleInterface* AccessiblePaddedEditField::Create(const QString& className, QObject* object)
{
    auto* panel = qobject_cast<PaddedEditField*>(object);
    // Answers only for an object that really is a PaddedEditField and only under that class's own
    // name; anything else gets nullptr.
    if (!panel || className != QLatin1String(PaddedEditField::staticMetaObject.className()))
        return nullptr;
    return new AccessiblePaddedEditField(panel);
}

void* AccessiblePaddedEditField::interface_cast(QAccessible::InterfaceType type)
{
    // The text interface is this same object, through its second base class.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State AccessiblePaddedEditField::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    // Read-only even though the role is EditableText: the panel takes no typing.
    state.readOnly = true;
    state.multiLine = true;
    return state;
}

QString AccessiblePaddedEditField::text(QAccessible::Text type) const
{
    // The whole text serves as the value, so a reader can speak the contents at once.
    if (type == QAccessible::Value)
        return PlainText();
    return QAccessibleWidget::text(type);
}

void AccessiblePaddedEditField::selection(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

QString AccessiblePaddedEditField::text(int startOffset, int endOffset) const
{
    const QString plain = PlainText();
    const int size = int(plain.size());
    // An end of -1 stands for the end of the text.
    if (endOffset < 0 || endOffset > size)
        endOffset = size;
    // With 10 characters, text(-3, 20) gives the whole text, and text(8, 5) clamps the start to 5
    // and gives "".
    startOffset = std::clamp(startOffset, 0, endOffset);
    return plain.mid(startOffset, endOffset - startOffset);
}

QString AccessiblePaddedEditField::textBeforeOffset(int offset,
                                                    QAccessible::TextBoundaryType boundaryType,
                                                    int* startOffset, int* endOffset) const
{
    if (boundaryType != QAccessible::LineBoundary)
        return QAccessibleTextInterface::textBeforeOffset(offset, boundaryType, startOffset,
                                                          endOffset);
    const QList<Line> lines = Lines();
    const int line = LineAt(lines, offset);
    // Before the first line the index becomes -1, so LineText returns "" with offsets of -1; an
    // offset outside the text stays -1 as well.
    return LineText(lines, line < 0 ? -1 : line - 1, startOffset, endOffset);
}

QString AccessiblePaddedEditField::textAfterOffset(int offset,
                                                   QAccessible::TextBoundaryType boundaryType,
                                                   int* startOffset, int* endOffset) const
{
    if (boundaryType != QAccessible::LineBoundary)
        return QAccessibleTextInterface::textAfterOffset(offset, boundaryType, startOffset,
                                                         endOffset);
    const QList<Line> lines = Lines();
    const int line = LineAt(lines, offset);
    return LineText(lines, line < 0 ? -1 : line + 1, startOffset, endOffset);
}

QString AccessiblePaddedEditField::textAtOffset(int offset,
                                                QAccessible::TextBoundaryType boundaryType,
                                                int* startOffset, int* endOffset) const
{
    if (boundaryType != QAccessible::LineBoundary)
        return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
    const QList<Line> lines = Lines();
    return LineText(lines, LineAt(lines, offset), startOffset, endOffset);
}

int AccessiblePaddedEditField::characterCount() const
{
    return int(PlainText().size());
}

QRect AccessiblePaddedEditField::characterRect(int offset) const
{
    const QRect rect = Panel()->CharacterRect(offset);
    // The panel gives an empty rectangle for an offset with no character, including the text's
    // end.
    if (rect.isEmpty())
        return {};
    // The origin moves from panel to screen coordinates; the size stays the same.
    return QRect(Panel()->mapToGlobal(rect.topLeft()), rect.size());
}

int AccessiblePaddedEditField::offsetAtPoint(const QPoint& point) const
{
    // PositionAt returns -1 for a point outside the text area.
    return Panel()->PositionAt(Panel()->mapFromGlobal(point));
}

void AccessiblePaddedEditField::scrollToSubstring(int startIndex, int)
{
    const int line = LineAt(Lines(), startIndex);
    // The end index plays no part: the panel only makes the first line show.
    if (line >= 0)
        Panel()->ShowLine(line);
}

QString AccessiblePaddedEditField::attributes(int offset, int* startOffset, int* endOffset) const
{
    *startOffset = -1;
    *endOffset = -1;
    // An offset inside no fragment, such as a paragraph's break, keeps offsets of -1 and gives "".
    // Otherwise the string carries Qt's weight number for the run.
    const QTextBlock block = Panel()->TextDocument()->findBlock(offset);
    for (auto run = block.begin(); !run.atEnd(); ++run) {
        const QTextFragment fragment = run.fragment();
        if (fragment.contains(offset)) {
            *startOffset = fragment.position();
            *endOffset = fragment.position() + fragment.length();
            return QStringLiteral("font-weight:%1;").arg(fragment.charFormat().fontWeight());
        }
    }
    return {};
}

PaddedEditField* AccessiblePaddedEditField::Panel() const
{
    return static_cast<PaddedEditField*>(widget());
}

QString AccessiblePaddedEditField::PlainText() const
{
    return Panel()->TextDocument()->toPlainText();
}

QList<AccessiblePaddedEditField::Line> AccessiblePaddedEditField::Lines() const
{
    QList<Line> lines;
    const QTextDocument* document = Panel()->TextDocument();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // Without this call the block's layout may hold no lines yet.
        document->documentLayout()->blockBoundingRect(block); // lays the block out
        const QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const int start = block.position() + line.textStart();
            lines.append({start, start + line.textLength()});
        }
        // The line break after a paragraph belongs to its last line. The
        // document's last block counts one more character than the text has.
        if (layout->lineCount() > 0)
            lines.last().end = block.position() + block.length() - (block.next().isValid() ? 0 : 1);
    }
    // For "ab\ncd" shown unwrapped, the lines are {0,3} and {3,5}. Offset 2, the break, belongs to
    // the first line; the end, 5, lies in neither until LineAt maps it to the last line.
    return lines;
}

int AccessiblePaddedEditField::LineAt(const QList<Line>& lines, int offset) const
{
    const int size = characterCount();
    if (offset == -1)
        offset = size;
    if (offset < 0 || offset > size)
        return -1;
    // The first line whose end lies past the offset holds it; lines are in order, so a linear scan
    // suffices.
    for (int i = 0; i < lines.size(); ++i) {
        if (offset < lines[i].end)
            return i;
    }
    // The end of the text belongs to the last line.
    return int(lines.size()) - 1;
}

QString AccessiblePaddedEditField::LineText(const QList<Line>& lines, int index, int* startOffset,
                                            int* endOffset) const
{
    if (index < 0 || index >= lines.size()) {
        *startOffset = -1;
        *endOffset = -1;
        return {};
    }
    *startOffset = lines[index].start;
    *endOffset = lines[index].end;
    // The text is read afresh, so the offsets index the same plain text that Lines measured.
    return PlainText().mid(*startOffset, *endOffset - *startOffset);
}
