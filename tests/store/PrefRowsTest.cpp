/*
 * Tests single rows of the Prefs table through PrefsDatabaseClass. It covers writing and reading
 * each kind of value, insert versus update, missing keys, letter case in names, keys that hold SQL
 * text, how the PrefTo converters read values written by others, and how failures are reported.
 * init and cleanup give every test function its own scratch folder and a fresh database object.
 * RawDb opens a second connection to see what SQLite really holds, including the storage type of
 * each value.
 */
#include "CapturedErrorOutput.h"
#include "StoreFixture.h"
#include "TestRegistry.h"
#include "store/PrefsDatabaseClass.h"

#include <QColor>
#include <QDateTime>

#include <limits>

namespace {

// Chooses which PrefsDatabaseClass converter Read applies, so one data table can drive every kind
// of value.
enum class Reader
{
    Text,
    Integer,
    Boolean,
    Color
};

// The empty QVariant after the switch is reached only for a value outside the four enumerators.
QVariant Read(Reader reader, const QVariant& value)
{
    switch (reader) {
    case Reader::Text:
        return PrefsDatabaseClass::PrefToText(value);
    case Reader::Integer:
        return PrefsDatabaseClass::PrefToInteger(value);
    case Reader::Boolean:
        return PrefsDatabaseClass::PrefToBoolean(value);
    case Reader::Color:
        return PrefsDatabaseClass::PrefToColor(value);
    }
    return {};
}

// Gives the current time in the yyyy-MM-dd HH:mm:ss form that Timestamp values are compared
// against. Strings in this form sort in time order.
QString Now()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

// Registers Reader so that QTest data tables can use it as a column type.
Q_DECLARE_METATYPE(Reader)

class PrefRowsTest : public QObject
{
    Q_OBJECT

    StoreFolder* mFolder = nullptr;
    // Both are created anew in init for every test function and freed in cleanup.
    PrefsDatabaseClass* mDb = nullptr;

private slots:
    void init()
    {
        mFolder = new StoreFolder;
        mDb = new PrefsDatabaseClass(mFolder->mPath);
    }
    void cleanup()
    {
        // The database is deleted first, so its connection is closed before the folder holding the
        // file goes.
        delete mDb;
        delete mFolder;
    }

    // Each row gives a value, the converter to read it with, and the result expected after both
    // the first and the second write. It also gives the storage type after the second write, while
    // the first write must leave text.
    void valuesReadBackAsWritten_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<Reader>("reader");
        QTest::addColumn<QVariant>("expected");
        QTest::addColumn<QString>("updatedType"); // the kind an update stores
        QTest::newRow("text") << QVariant("Yes") << Reader::Text << QVariant("Yes") << "text";
        QTest::newRow("game name")
            << QVariant("Klondike Deal 1") << Reader::Text << QVariant("Klondike Deal 1") << "text";
        QTest::newRow("0") << QVariant(0) << Reader::Integer << QVariant(0) << "integer";
        QTest::newRow("2") << QVariant(2) << Reader::Integer << QVariant(2) << "integer";
        QTest::newRow("-1") << QVariant(-1) << Reader::Integer << QVariant(-1) << "integer";
        QTest::newRow("int max") << QVariant(std::numeric_limits<int>::max()) << Reader::Integer
                                 << QVariant(std::numeric_limits<int>::max()) << "integer";
        // Booleans read back as booleans but are held as integers after an update.
        QTest::newRow("true") << QVariant(true) << Reader::Boolean << QVariant(true) << "integer";
        QTest::newRow("false") << QVariant(false) << Reader::Boolean << QVariant(false)
                               << "integer";
        // A QColor is read back by PrefToColor as a 0xRRGGBB integer. Red 0x26, green 0x40 and
        // blue 0x0D give 0x26400D.
        QTest::newRow("colour") << QVariant(QColor(0x26, 0x40, 0x0D)) << Reader::Color
                                << QVariant(0x26400D) << "integer";
        QTest::newRow("colour as RGB")
            << QVariant(0xFFFFFF) << Reader::Color << QVariant(0xFFFFFF) << "integer";
    }
    // The same key is written twice. The first SetPref inserts and must leave a text value, and
    // the second updates and must store the kind updatedType names. Both reads convert to the same
    // expected value, one row remains, and no box is shown.
    void valuesReadBackAsWritten()
    {
        QFETCH(QVariant, value);
        QFETCH(Reader, reader);
        QFETCH(QVariant, expected);
        QFETCH(QString, updatedType);
        ScriptedDialogs dialogs;
        RawDb raw(mFolder->mPath);

        mDb->SetPref("Key", value); // inserted
        QCOMPARE(Read(reader, mDb->GetPref("Key")), expected);
        QCOMPARE(raw.Value("SELECT typeof(PrefValue) FROM Prefs"), QVariant("text"));

        mDb->SetPref("Key", value); // updated
        QCOMPARE(Read(reader, mDb->GetPref("Key")), expected);
        QCOMPARE(raw.Value("SELECT typeof(PrefValue) FROM Prefs"), QVariant(updatedType));
        QCOMPARE(raw.Count("Prefs"), 1LL);
        QCOMPARE(dialogs.Messages(), QStringList());
    }

    // An absent key reads as an invalid QVariant, and the read does not create a row.
    void aMissingKeyIsNilAndAddsNoRow()
    {
        QVERIFY(!mDb->GetPref("RanOnce").isValid());
        RawDb raw(mFolder->mPath);
        QCOMPARE(raw.Count("Prefs"), 0LL);
    }

    // An update refreshes Timestamp. The row's time is first forced to an old value, then must
    // fall between the clock readings taken around the second write. The value becomes the integer
    // 3.
    void aSecondWriteUpdatesTheRowAndItsTime()
    {
        RawDb raw(mFolder->mPath);
        mDb->SetPref("CardBack", 1);
        QVERIFY(raw.Exec("UPDATE Prefs SET Timestamp = '2000-01-01 00:00:00'"));
        const QString before = Now();
        mDb->SetPref("CardBack", 3);
        const QString after = Now();
        const QList<QVariantList> rows =
            raw.Rows("SELECT PrefName, Timestamp, PrefValue FROM Prefs");
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0][0], QVariant("CardBack"));
        // Both bounds are inclusive because the times have whole seconds, so the write can share a
        // second with either reading.
        QVERIFY(rows[0][1].toString() >= before && rows[0][1].toString() <= after);
        QCOMPARE(rows[0][2], QVariant(3LL));
    }

    // An update can change the stored kind, here from integer to text. Writing an invalid QVariant
    // makes the key read as missing again.
    void aValueOfAnotherKindReplacesTheOld()
    {
        mDb->SetPref("Key", 5);
        mDb->SetPref("Key", "five");
        QCOMPARE(PrefsDatabaseClass::PrefToText(mDb->GetPref("Key")), QString("five"));
        mDb->SetPref("Key", QVariant());
        QVERIFY(!mDb->GetPref("Key").isValid());
    }

    // Names match exactly. The lower-case key is missing at first, then becomes a second row, and
    // the original row keeps false.
    void letterCaseMatters()
    {
        mDb->SetPref("ShowScore", false);
        QVERIFY(!mDb->GetPref("showscore").isValid());
        mDb->SetPref("showscore", true);
        RawDb raw(mFolder->mPath);
        QCOMPARE(raw.Count("Prefs"), 2LL);
        QCOMPARE(PrefsDatabaseClass::PrefToBoolean(mDb->GetPref("ShowScore")), false);
    }

    // These keys hold quotes, SQL fragments and non-ASCII letters, which would break or change a
    // statement that pasted the key into its SQL text.
    void keysAreNeverPartOfTheStatement_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("quote") << "HighestServerID-Spider's";
        QTest::newRow("injection") << "x'; DROP TABLE Prefs; --";
        QTest::newRow("or true") << "' OR '1'='1";
        QTest::newRow("unicode") << QString::fromUtf8("Kl\xc3\xb6ndike \xe2\x99\xa0");
    }
    // Each key must be inserted and updated as given, must leave the other row unchanged, and must
    // appear in Prefs exactly as written, with no box shown.
    void keysAreNeverPartOfTheStatement()
    {
        QFETCH(QString, key);
        ScriptedDialogs dialogs;
        mDb->SetPref("Other", 1);
        mDb->SetPref(key, 42);
        mDb->SetPref(key, 43);
        QCOMPARE(PrefsDatabaseClass::PrefToInteger(mDb->GetPref(key)), 43);
        QCOMPARE(PrefsDatabaseClass::PrefToInteger(mDb->GetPref("Other")), 1);
        RawDb raw(mFolder->mPath);
        QCOMPARE(raw.Rows("SELECT PrefName FROM Prefs ORDER BY rowid"),
                 (QList<QVariantList>{{"Other"}, {key}}));
        QCOMPARE(dialogs.Messages(), QStringList());
    }

    // What readers make of values that other writers (or older versions) stored.
    void readersConvertStoredValues_data()
    {
        QTest::addColumn<QString>("stored"); // an SQL literal
        QTest::addColumn<int>("integer");
        QTest::addColumn<bool>("boolean");
        QTest::addColumn<int>("color");
        QTest::addColumn<QString>("text");
        // NULL reads as zero for the integer and colour readers, as false for the boolean reader,
        // and as empty text.
        QTest::newRow("NULL") << "NULL" << 0 << false << 0 << "";
        // The text 'True' reads as 1 and true, and 'false' reads as 0 and false, whatever the
        // letter case.
        QTest::newRow("text True") << "'True'" << 1 << true << 1 << "True";
        QTest::newRow("text false") << "'false'" << 0 << false << 0 << "false";
        // The text '-1' reads as -1 and as true, while the colour reader gives 0xFFFFFF.
        QTest::newRow("text -1") << "'-1'" << -1 << true << 0xFFFFFF << "-1";
        QTest::newRow("integer 0") << "0" << 0 << false << 0 << "0";
        QTest::newRow("colour number") << "2506765" << 0x26400D << true << 0x26400D << "2506765";
        // A real is cut to 1 for the integer and colour readers, and its text form is kept as
        // stored.
        QTest::newRow("real") << "1.9" << 1 << true << 1 << "1.9";
        // A number beyond the int range reads as the int maximum for integers, and as 0xFFFFFF for
        // colours.
        QTest::newRow("too large") << "99999999999" << std::numeric_limits<int>::max() << true
                                   << 0xFFFFFF << "99999999999";
        // Text that is not a number or a boolean word reads as 0 and false.
        QTest::newRow("words") << "'Yes'" << 0 << false << 0 << "Yes";
        // A blob is read by its bytes as text. The expected text 12 is therefore also the number
        // each numeric reader gives.
        QTest::newRow("blob") << "X'3132'" << 12 << true << 12 << "12";
    }
    // The literal is inserted through the raw connection, so it does not pass through SetPref. All
    // four readers are then checked on the one value fetched.
    void readersConvertStoredValues()
    {
        QFETCH(QString, stored);
        QFETCH(int, integer);
        QFETCH(bool, boolean);
        QFETCH(int, color);
        QFETCH(QString, text);
        {
            RawDb raw(mFolder->mPath);
            QVERIFY(
                raw.Exec("INSERT INTO Prefs (PrefName, PrefValue) VALUES ('Key', " + stored + ")"));
        }
        const QVariant value = mDb->GetPref("Key");
        QCOMPARE(PrefsDatabaseClass::PrefToInteger(value), integer);
        QCOMPARE(PrefsDatabaseClass::PrefToBoolean(value), boolean);
        QCOMPARE(PrefsDatabaseClass::PrefToColor(value), color);
        QCOMPARE(PrefsDatabaseClass::PrefToText(value), text);
    }

    // A trigger aborts every update of Prefs. The failed SetPref shows the trigger's message as
    // error 19, and the row keeps its old value.
    void aFailedWriteKeepsTheStoredValue()
    {
        mDb->SetPref("Key", 1);
        {
            RawDb raw(mFolder->mPath);
            QVERIFY(raw.Exec("CREATE TRIGGER refuse BEFORE UPDATE ON Prefs BEGIN SELECT "
                             "RAISE(ABORT, 'no update'); END"));
        }
        ScriptedDialogs dialogs;
        mDb->SetPref("Key", 2);
        QCOMPARE(dialogs.Messages(), QStringList{"Database Error 19: no update"});
        QCOMPARE(PrefsDatabaseClass::PrefToInteger(mDb->GetPref("Key")), 1);
    }

    // After the table is dropped under the open object, the read gives an invalid value, and both
    // the read and the write fail with SQLite error 1. One box is shown for the two failures.
    void aMissingTableReadsNil()
    {
        {
            RawDb raw(mFolder->mPath);
            QVERIFY(raw.Exec("DROP TABLE Prefs"));
        }
        ScriptedDialogs dialogs;
        CapturedErrorOutput errors;
        QVERIFY(!mDb->GetPref("RanOnce").isValid());
        mDb->SetPref("RanOnce", "Yes");
        // The same failure again goes to the error output only.
        QCOMPARE(dialogs.Messages(), QStringList{"Database Error 1: no such table: Prefs"});
        // Take returns everything the captured stream received: exactly one prefixed line for the
        // repeated failure.
        QCOMPARE(errors.Take(),
                 QStringLiteral("Deckhaven: Database Error 1: no such table: Prefs\n"));
    }
};

DECKHAVEN_TEST(PrefRowsTest)
#include "PrefRowsTest.moc"
