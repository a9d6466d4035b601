/*
 * Checks the Globals text helpers. SetStyledText turns <b> markup into a QTextDocument whose
 * characters are all 12 px, with bold spans where the markup pairs make sense. BoldRuns reads
 * those spans back as (start, length) runs over the plain text. Other rows pin the duration text,
 * the clock text and comma grouping under a German default locale.
 */
#include "TestRegistry.h"
#include "platform/TextFormat.h"

#include <QLocale>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// A bold span counted in characters of the document's plain text.
struct Run
{
    int start;
    int length;
    bool operator==(const Run&) const = default;
};

// The bold runs and the pixel sizes of a document, read back character by character.
QList<Run> BoldRuns(const QTextDocument& document, bool* allTwelvePixels)
{
    QList<Run> runs;
    *allTwelvePixels = true;
    const QString text = document.toPlainText();
    // QTextCursor takes a non-const document, but this cursor only reads formats.
    QTextCursor cursor(const_cast<QTextDocument*>(&document));
    for (int i = 0; i < text.size(); ++i) {
        // A cursor's charFormat is the format of the character before it, so position i + 1 reads
        // character i.
        cursor.setPosition(i + 1);
        const QTextCharFormat format = cursor.charFormat();
        *allTwelvePixels &= format.property(QTextFormat::FontPixelSize).toInt() == 12;
        if (format.fontWeight() >= QFont::Bold) {
            // A bold character right after the last run extends it. For "ab<b>cd</b>ef", i = 2
            // opens {2,1} and i = 3 makes it {2,2}.
            if (!runs.isEmpty() && runs.last().start + runs.last().length == i)
                ++runs.last().length;
            else
                runs.append({i, 1});
        }
    }
    return runs;
}

} // namespace

// Lets a list of runs serve as a QTest data column.
Q_DECLARE_METATYPE(QList<Run>)

class TextTest : public QObject
{
    Q_OBJECT

private slots:
    void styledText_data()
    {
        QTest::addColumn<QString>("markup");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<Run>>("bold");
        QTest::newRow("plain") << "abc"
                               << "abc" << QList<Run>{};
        QTest::newRow("inner run") << "ab<b>cd</b>ef"
                                   << "abcdef" << QList<Run>{{2, 2}};
        QTest::newRow("two runs") << "<b>A</b> and <b>B</b>"
                                  << "A and B" << QList<Run>{{0, 1}, {6, 1}};
        // A pair with nothing between it leaves no text and no run.
        QTest::newRow("empty run") << "x<b></b>y"
                                   << "xy" << QList<Run>{};
        QTest::newRow("deal count") << "<b>1</b> winnable deal of "
                                    << "1 winnable deal of " << QList<Run>{{0, 1}};
        // Malformed markup: tags are removed, runs that make no sense bold nothing.
        QTest::newRow("close before open") << "a</b>b<b>c"
                                           << "abc" << QList<Run>{};
        QTest::newRow("no close") << "a<b>bc"
                                  << "abc" << QList<Run>{};
        // The outer pair ends past the text and is dropped; the inner one survives.
        QTest::newRow("nested") << "<b>a<b>b</b>c</b>"
                                << "abc" << QList<Run>{{1, 2}};
    }
    void styledText()
    {
        QFETCH(QString, markup);
        QFETCH(QString, text);
        QFETCH(QList<Run>, bold);

        QTextDocument document;
        Globals::SetStyledText(markup, &document);
        QCOMPARE(document.toPlainText(), text);
        bool allTwelvePixels = false;
        QCOMPARE(BoldRuns(document, &allTwelvePixels), bold);
        QVERIFY(allTwelvePixels);
    }

    void styledTextReplacesEarlierContent()
    {
        QTextDocument document;
        Globals::SetStyledText("<b>old text</b>", &document);
        // Setting new markup must clear the old bold as well as the old text.
        Globals::SetStyledText("new", &document);
        bool allTwelvePixels = false;
        QCOMPARE(document.toPlainText(), QStringLiteral("new"));
        QCOMPARE(BoldRuns(document, &allTwelvePixels), QList<Run>{});
    }

    void durations_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0 << "0m 0s";
        QTest::newRow("59") << 59 << "0m 59s";
        QTest::newRow("60") << 60 << "1m 0s";
        QTest::newRow("3599") << 3599 << "59m 59s";
        QTest::newRow("3600") << 3600 << "1h 0m 0s";
        QTest::newRow("day less a second") << 86399 << "23h 59m 59s";
        QTest::newRow("day") << 86400 << "1d 0h 0m 0s";
        // 90061 = 86400 + 3600 + 60 + 1, one of each unit.
        QTest::newRow("d h m s") << 90061 << "1d 1h 1m 1s";
        QTest::newRow("ten days") << 864000 << "10d 0h 0m 0s";
        // Each unit carries the sign: -61 s is -1 m and -1 s.
        QTest::newRow("negative") << -61 << "-1m -1s";
    }
    void durations()
    {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(Globals::ConvertSecondsToTimeString(seconds), text);
    }

    void clock_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0 << "0:00";
        QTest::newRow("65") << 65 << "1:05";
        QTest::newRow("3599") << 3599 << "59:59";
        QTest::newRow("hour") << 3600 << "1:00:00";
        QTest::newRow("3725") << 3725 << "1:02:05";
        // Hours are never folded into days: 360000 / 3600 = 100.
        QTest::newRow("hundred hours") << 360000 << "100:00:00";
    }
    void clock()
    {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(Globals::ConvertSecondsToClockString(seconds), text);
    }

    void countsAreGroupedWithCommas_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "0";
        QTest::newRow("999") << 999 << "999";
        QTest::newRow("1000") << 1000 << "1,000";
        QTest::newRow("1234567") << 1234567 << "1,234,567";
        // The largest deal number must still group into three-digit blocks.
        QTest::newRow("highest deal") << 999999999 << "999,999,999";
    }

    // Whatever the user's locale: the German one groups with full stops.
    void countsAreGroupedWithCommas()
    {
        QFETCH(int, number);
        QFETCH(QString, text);
        // The current default is saved and restored before QCOMPARE, because a failing QCOMPARE
        // returns early and would otherwise leave German as the default for later tests.
        const QLocale previous;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QString grouped = Globals::GroupedNumberText(number);
        QLocale::setDefault(previous);
        QCOMPARE(grouped, text);
    }
};

DECKHAVEN_TEST(TextTest)
#include "TextTest.moc"
