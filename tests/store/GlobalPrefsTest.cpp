/*
 * Tests the global preferences object against the Prefs table: the defaults on a fresh file,
 * stored rows loaded over those defaults, setters that write each change at once, and the rewrite
 * of all eleven rows when the globals are destroyed. Values reads the eleven preferences in kKeys
 * order from the getters. Stored reads the same preferences from the rows, each through its
 * matching PrefTo converter, so each test compares whole lists. StoreGlobals sets up gPrefs over a
 * store file in a scratch folder. Leaving its scope is what writes the rows the first and fourth
 * tests look for.
 */
#include "StoreFixture.h"
#include "TestGlobals.h"
#include "TestRegistry.h"
#include "store/GlobalPrefsClass.h"
#include "store/PrefsDatabaseClass.h"

namespace {

// The order here is the order of Values and Stored. The first test also expects the rows to be
// inserted into Prefs in this order.
const QStringList kKeys = {"BackgroundColor", "CardBack",    "SaveGames",
                           "AlwaysAutoPlay",  "ShowScore",   "ShowScoreCumulative",
                           "ShowTimer",       "ShowMoves",   "ShowGameLoadedMessage",
                           "ConfirmNewGame",  "UseClickLock"};

// The eleven values in the order of kKeys.
QVariantList Values(const GlobalPrefsClass& prefs)
{
    return {prefs.GetBackgroundColor(), prefs.GetCardBack(),    prefs.GetSaveGames(),
            prefs.GetAlwaysAutoPlay(),  prefs.GetShowScore(),   prefs.GetShowScoreCumulative(),
            prefs.GetShowTimer(),       prefs.GetShowMoves(),   prefs.GetShowGameLoadedMessage(),
            prefs.GetConfirmNewGame(),  prefs.GetUseClickLock()};
}

// The first value is the colour as a 0xRRGGBB integer. The next two are the card back and
// SaveGames integers, and the remaining eight are booleans, matching the getter types in Values.
const QVariantList kDefaults = {0x26400D, 0, 2, false, true, true, true, true, true, true, false};

// The eleven values as stored, each converted as its reader does.
QVariantList Stored(PrefsDatabaseClass& db)
{
    QVariantList values;
    // Index 0 holds a colour and indexes 1 and 2 hold integers. Every later key is a boolean,
    // which is why the loop starts at 3.
    values.append(PrefsDatabaseClass::PrefToColor(db.GetPref(kKeys[0])));
    values.append(PrefsDatabaseClass::PrefToInteger(db.GetPref(kKeys[1])));
    values.append(PrefsDatabaseClass::PrefToInteger(db.GetPref(kKeys[2])));
    for (qsizetype i = 3; i < kKeys.size(); ++i)
        values.append(PrefsDatabaseClass::PrefToBoolean(db.GetPref(kKeys[i])));
    return values;
}

} // namespace

class GlobalPrefsTest : public QObject
{
    Q_OBJECT

private slots:
    // The defaults hold before LoadPrefs and after it on an empty table. Nothing is written while
    // the globals live. Once they go out of scope, every key has a row holding its default, and no
    // box was shown.
    void aFreshFileGivesTheDefaultsAndQuittingStoresThem()
    {
        StoreFolder folder;
        ScriptedDialogs dialogs;
        {
            StoreGlobals globals(folder.mPath);
            QCOMPARE(Values(*gPrefs), kDefaults);
            gPrefs->LoadPrefs();
            QCOMPARE(Values(*gPrefs), kDefaults);
            RawDb raw(folder.mPath);
            // The table is still empty at this point, so LoadPrefs read without writing, and no
            // setter ran.
            QCOMPARE(raw.Count("Prefs"), 0LL);
        }
        RawDb raw(folder.mPath);
        QVariantList names;
        // Ordering by rowid gives the insertion order of the rows.
        for (const QVariantList& row : raw.Rows("SELECT PrefName FROM Prefs ORDER BY rowid"))
            names.append(row[0]);
        QCOMPARE(names, QVariantList(kKeys.begin(), kKeys.end()));
        PrefsDatabaseClass db(folder.mPath);
        QCOMPARE(Stored(db), kDefaults);
        QCOMPARE(dialogs.Messages(), QStringList());
    }

    // Rows that already exist win over the defaults on LoadPrefs, and keys without a row keep
    // their default. Values are not range-checked on load.
    void storedValuesReplaceTheDefaults()
    {
        StoreFolder folder;
        {
            // Opening the database once creates the Prefs table, so the raw insert below has a
            // table to write into.
            PrefsDatabaseClass db(folder.mPath);
        }
        {
            RawDb raw(folder.mPath);
            // The text 'False' must load as false and the text '-3' as the integer -3, so the
            // loader converts stored text rather than taking it as it is.
            QVERIFY(raw.Exec("INSERT INTO Prefs (PrefName, PrefValue) VALUES ('ShowScore', "
                             "'False'), ('CardBack', 7), ('SaveGames', '-3')"));
        }
        StoreGlobals globals(folder.mPath);
        gPrefs->LoadPrefs();
        QVariantList expected = kDefaults;
        expected[1] = 7; // out of range, loaded as it is
        expected[2] = -3;
        expected[4] = false;
        QCOMPARE(Values(*gPrefs), expected);
    }

    // Each setter updates memory and its row at once. A second connection opened while the first
    // object still lives therefore sees all eleven new values without any shut-down.
    void settersWriteThroughAtOnce()
    {
        StoreFolder folder;
        StoreGlobals globals(folder.mPath);
        gPrefs->LoadPrefs();
        gPrefs->SetBackgroundColor(0x123456);
        gPrefs->SetCardBack(3);
        gPrefs->SetSaveGames(0);
        gPrefs->SetAlwaysAutoPlay(true);
        gPrefs->SetShowScore(false);
        gPrefs->SetShowScoreCumulative(false);
        gPrefs->SetShowTimer(false);
        gPrefs->SetShowMoves(false);
        gPrefs->SetShowGameLoadedMessage(false);
        gPrefs->SetConfirmNewGame(false);
        gPrefs->SetUseClickLock(true);
        const QVariantList changed = {0x123456, 3,     0,     true,  false, false,
                                      false,    false, false, false, true};
        QCOMPARE(Values(*gPrefs), changed);

        // Read by another connection while the first object still lives, as
        // after a crash before the normal shut-down.
        PrefsDatabaseClass other(folder.mPath);
        QCOMPARE(Stored(other), changed);
    }

    // A value set in one run is loaded in the next. Destroying the globals rewrites every row,
    // including the ten that did not change.
    void quittingRewritesEveryRow()
    {
        StoreFolder folder;
        {
            StoreGlobals globals(folder.mPath);
            gPrefs->SetCardBack(1);
        }
        {
            RawDb raw(folder.mPath);
            // Every row is forced back to one old time, so any row the next shut-down rewrites
            // ends up with a later Timestamp.
            QVERIFY(raw.Exec("UPDATE Prefs SET Timestamp = '2000-01-01 00:00:00'"));
        }
        {
            StoreGlobals globals(folder.mPath);
            gPrefs->LoadPrefs();
            QCOMPARE(gPrefs->GetCardBack(), 1);
        }
        RawDb raw(folder.mPath);
        QCOMPARE(raw.Count("Prefs"), 11LL);
        QCOMPARE(raw.Value("SELECT COUNT(*) FROM Prefs WHERE Timestamp > '2000-01-01 00:00:00'"),
                 QVariant(11LL));
    }

    // A failed write shows one box with the SQLite error. The getter still returns the new value,
    // so memory is not rolled back to match the row.
    void aFailedWriteKeepsTheNewValueInMemory()
    {
        StoreFolder folder;
        StoreGlobals globals(folder.mPath);
        {
            RawDb raw(folder.mPath);
            // No Prefs row exists yet, so the setter below must insert and therefore hits the
            // failure set up here.
            QVERIFY(FailInsertsInto(raw, "Prefs"));
        }
        ScriptedDialogs dialogs;
        gPrefs->SetShowMoves(false);
        QCOMPARE(dialogs.Messages(), QStringList{"Database Error 19: refused"});
        QCOMPARE(gPrefs->GetShowMoves(), false);
    }

    // With no global database, a GlobalPrefsClass still loads, sets and saves without any error.
    // The new value lives only in memory, and no box is shown.
    void withoutADatabaseNothingIsWritten()
    {
        ScriptedDialogs dialogs;
        QVERIFY(!gPrefsDatabase);
        {
            GlobalPrefsClass prefs;
            prefs.LoadPrefs();
            prefs.SetCardBack(2);
            prefs.SavePrefs();
            QCOMPARE(prefs.GetCardBack(), 2);
        }
        QCOMPARE(dialogs.Messages(), QStringList());
    }
};

DECKHAVEN_TEST(GlobalPrefsTest)
#include "GlobalPrefsTest.moc"
