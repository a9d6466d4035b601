#pragma once

#include <QAccessibleTextInterface>
#include <QAccessibleWidget>
#include <QList>

class PaddedEditField;

// What assistive technology (a screen reader, a magnifier) learns of a
// PaddedEditField, which paints its text itself and so would show none: a
// read-only multi-line text with the panel's accessible name, its characters,
// its lines as the panel lays them out and where each character is drawn.
class AccessiblePaddedEditField : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit AccessiblePaddedEditField(PaddedEditField* panel);

    // For QAccessible::installFactory: the interface of a PaddedEditField.
    static QAccessibleInterface* Create(const QString& className, QObject* object);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text type) const override;

    // Nothing can be selected, and there is no caret.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}

    QString text(int startOffset, int endOffset) const override;
    // Lines are the panel's display lines, wrapped as it shows them; a line
    // that ends a paragraph includes its line break. Other boundaries are
    // Qt's.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    // In screen coordinates.
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    // Scrolls the panel by whole lines until the line of `startIndex` shows.
    void scrollToSubstring(int startIndex, int endIndex) override;
    // The weight of the run (bold or not) around `offset`.
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    struct Line
    {
        int start;
        int end;
    };

    PaddedEditField* Panel() const;
    QString PlainText() const;
    // The display lines, first to last; at least one.
    QList<Line> Lines() const;
    // The index in `lines` of the line that holds `offset` (an offset of -1
    // stands for the end of the text), or -1 for an offset outside the text.
    int LineAt(const QList<Line>& lines, int offset) const;
    // The text of lines[index], or nothing with offsets of -1.
    QString LineText(const QList<Line>& lines, int index, int* startOffset, int* endOffset) const;
};
