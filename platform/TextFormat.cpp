#include "platform/TextFormat.h"

#include <QLocale>
#include <QTextCursor>
#include <QTextDocument>

namespace Globals {

void SetStyledText(const QString& text, QTextDocument* document)
{
    static const QString kOpen = QStringLiteral("<b>");
    static const QString kClose = QStringLiteral("</b>");

    // Each pass consumes the first opening and the first closing tag. The opening
    // tag goes first, so the recorded start is where the run begins in the text
    // without tags.
    struct Run
    {
        qsizetype start;
        qsizetype length;
    };
    QList<Run> runs;
    QString plain = text;
    for (;;) {
        const qsizetype start = plain.indexOf(kOpen);
        if (start < 0)
            break;
        const qsizetype close = plain.indexOf(kClose);
        runs.append({start, close - (start + kOpen.size())});
        plain.remove(start, kOpen.size());
        const qsizetype closeNow = plain.indexOf(kClose);
        if (closeNow >= 0)
            plain.remove(closeNow, kClose.size());
    }

    document->setPlainText(plain);
    QTextCursor cursor(document);
    cursor.select(QTextCursor::Document);
    // The texts were laid out for 12 pixels (points on a 72-dpi screen).
    QTextCharFormat size;
    size.setProperty(QTextFormat::FontPixelSize, 12);
    cursor.mergeCharFormat(size);

    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    for (const Run& run : runs) {
        // Malformed markup (a closing tag missing or before its opening tag) can
        // give an empty, negative or overlong run: such a run bolds nothing.
        if (run.length <= 0 || run.start + run.length > plain.size())
            continue;
        cursor.setPosition(int(run.start));
        cursor.setPosition(int(run.start + run.length), QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(bold);
    }
}

QString ConvertSecondsToTimeString(int seconds)
{
    // C++ division truncates toward zero and the remainder keeps the sign of the
    // dividend, so a negative duration gives negative parts.
    const int s = seconds % 60;
    const int totalMinutes = seconds / 60;
    const int m = totalMinutes % 60;
    const int totalHours = totalMinutes / 60;
    const int h = totalHours % 24;
    const int d = totalHours / 24;

    QString result;
    if (d > 0)
        result += QString::number(d) + QStringLiteral("d ");
    if (h > 0 || d > 0)
        result += QString::number(h) + QStringLiteral("h ");
    result += QString::number(m) + QStringLiteral("m ") + QString::number(s) + QStringLiteral("s");
    return result;
}

QString ConvertSecondsToClockString(int seconds)
{
    const int h = seconds / 3600;
    const int m = (seconds - h * 3600) / 60;
    const int s = seconds - h * 3600 - m * 60;
    const auto twoDigits = [](int value) {
        return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
    };
    if (h < 1)
        return QString::number(m) + ':' + twoDigits(s);
    return QString::number(h) + ':' + twoDigits(m) + ':' + twoDigits(s);
}

QString GroupedNumberText(int number)
{
    // English as written in the United States groups with commas.
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(number);
}

} // namespace Globals
