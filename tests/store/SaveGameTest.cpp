/*
 * Checks the save-game and card-size parts of PrefsDatabaseClass against a store made fresh in a
 * temporary folder for each test. init builds a StoreFolder and a store on its path, and cleanup
 * deletes both, so no row outlives a test. Reads go through Load, which wraps GetSaveGame. Writes
 * are made through the store, then inspected or made to fail with triggers through a second RawDb
 * connection to the same file. ScriptedDialogs captures dialog text, so each test can tell
 * failures shown to the user from silent ones.
 */
#include "StoreFixture.h"
#include "TestRegistry.h"
#include "store/PrefsDatabaseClass.h"

#include <QDateTime>
#include <QRandomGenerator>

namespace {

// Gives the same bytes for the same size, because the generator is seeded from the size, so a
// failing data row repeats exactly; each byte is drawn from 0..255.
QByteArray RandomBytes(int size)
{
    QByteArray bytes(size, '\0');
    QRandomGenerator random(quint32(size) + 1);
    for (char& byte : bytes)
        byte = char(random.bounded(256));
    return bytes;
}

} // namespace

class SaveGameTest : public QObject
{
    Q_OBJECT

    StoreFolder* mFolder = nullptr;
    PrefsDatabaseClass* mDb = nullptr;

    // Wraps GetSaveGame and copies each result only into the out-pointers given, so a test can ask
    // for just the found flag. A found game is taken out of the store, so a second Load of the
    // same name returns false.
    bool Load(const QString& name, QByteArray* record = nullptr, int* number = nullptr,
              bool* winnable = nullptr, QDateTime* savedAt = nullptr)
    {
        QByteArray r;
        QDateTime at;
        int n = -1;
        bool w = false;
        const bool found = mDb->GetSaveGame(name, r, at, n, w);
        if (record)
            *record = r;
        if (number)
            *number = n;
        if (winnable)
            *winnable = w;
        if (savedAt)
            *savedAt = at;
        return found;
    }

private slots:
    void init()
    {
        mFolder = new StoreFolder;
        mDb = new PrefsDatabaseClass(mFolder->mPath);
    }
    void cleanup()
    {
        delete mDb;
        delete mFolder;
    }

    // Sizes sit around Base64 line breaks. 57 bytes make 57/3*4 = 76 characters, exactly one line,
    // while 58 bytes make 80, which puts 4 on a second line. 20000 bytes give 26668 characters:
    // 350 full lines and a last line of 68.
    void aSavedGameComesBackOnce_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("winnable");
        QTest::newRow("empty") << 0 << false;
        QTest::newRow("1 byte") << 1 << true;
        QTest::newRow("57 bytes: one full line") << 57 << false;
        QTest::newRow("58 bytes: a second line") << 58 << true;
        QTest::newRow("100 bytes") << 100 << false;
        QTest::newRow("1001 bytes") << 1001 << true;
        QTest::newRow("20000 bytes") << 20000 << false;
    }
    void aSavedGameComesBackOnce()
    {
        QFETCH(int, size);
        QFETCH(bool, winnable);
        ScriptedDialogs dialogs;
        const QByteArray record = RandomBytes(size);
        // Set a second early because the stored time keeps whole seconds, as the raw row in
        // recordsOfOtherWritersDecode shows, so the value read back can fall just before the call.
        const QDateTime before = QDateTime::currentDateTime().addMSecs(-1000);
        QVERIFY(mDb->SetSaveGame("Spider", record, 123456789, winnable));
        const QDateTime after = QDateTime::currentDateTime();

        {
            // Base64 in lines of 76 characters.
            RawDb raw(mFolder->mPath);
            const QString text = raw.Value("SELECT GameData FROM SaveGame").toString();
            const QStringList lines = text.split("\r\n");
            // Every line but the last must be full, and joining the lines without the CRLF
            // separators must give exactly the record's Base64, so no other break or padding is
            // stored.
            for (qsizetype i = 0; i + 1 < lines.size(); ++i)
                QCOMPARE(lines[i].size(), 76);
            QVERIFY(lines.last().size() <= 76);
            QCOMPARE(lines.join("").toLatin1(), record.toBase64());
        }

        QByteArray loaded;
        int number = 0;
        // Starts opposite to the saved flag, so the comparison proves the store wrote it.
        bool loadedWinnable = !winnable;
        QDateTime savedAt;
        QVERIFY(Load("Spider", &loaded, &number, &loadedWinnable, &savedAt));
        QCOMPARE(loaded, record);
        QCOMPARE(number, 123456789);
        QCOMPARE(loadedWinnable, winnable);
        QVERIFY2(savedAt >= before && savedAt <= after, qPrintable(savedAt.toString()));

        // Reading consumed the game: the row is gone after one successful load.
        QVERIFY(!Load("Spider"));
        QCOMPARE(dialogs.Messages(), QStringList());
    }

    // On a miss the record is emptied, the time made invalid and the number set to 0, while the
    // winnable flag keeps its value; trying both starting flags shows that it is not written.
    void nothingSavedLeavesTheOutArguments()
    {
        for (const bool winnable : {true, false}) {
            QByteArray record("old");
            QDateTime savedAt = QDateTime::currentDateTime();
            int number = 5;
            bool w = winnable;
            QVERIFY(!mDb->GetSaveGame("Free Cell", record, savedAt, number, w));
            QVERIFY(record.isEmpty());
            QVERIFY(!savedAt.isValid());
            QCOMPARE(number, 0);
            QCOMPARE(w, winnable);
        }
    }

    void aNilRecordKeepsTheSavedGame()
    {
        mDb->SetSaveGame("Spider", QByteArray("first"), 1, false);
        // A missing record makes the whole call a no-op: neither the bytes nor the number 2
        // replace the stored game.
        mDb->SetSaveGame("Spider", std::nullopt, 2, true);
        QByteArray record;
        int number = 0;
        QVERIFY(Load("Spider", &record, &number));
        QCOMPARE(record, QByteArray("first"));
        QCOMPARE(number, 1);
    }

    void aSecondSaveReplacesTheFirst()
    {
        mDb->SetSaveGame("Spider", QByteArray("first"), 1, false);
        mDb->SetSaveGame("Spider", QByteArray("second"), 2, true);
        RawDb raw(mFolder->mPath);
        // One row per game name: the second save overwrites the first instead of adding a row.
        QCOMPARE(raw.Count("SaveGame"), 1LL);
        QByteArray record;
        QVERIFY(Load("Spider", &record));
        QCOMPARE(record, QByteArray("second"));
    }

    void gamesAreKeptApart()
    {
        mDb->SetSaveGame("Spider", QByteArray("spider"), 1, false);
        mDb->SetSaveGame("Spider's Web", QByteArray("quoted"), 2, false);
        // Names match exactly, letter case included, and a longer name is a different game;
        // clearing the name with an apostrophe leaves the other game loadable.
        QVERIFY(!Load("spider"));
        QVERIFY(!Load("Spider One Suit"));
        mDb->ClearSaveGame("Spider's Web");
        QVERIFY(!Load("Spider's Web"));
        QByteArray record;
        QVERIFY(Load("Spider", &record));
        QCOMPARE(record, QByteArray("spider"));
    }

    void aFailedSaveKeepsTheEarlierOne()
    {
        mDb->SetSaveGame("Spider", QByteArray("earlier"), 7, true);
        {
            RawDb raw(mFolder->mPath);
            // Every insert into SaveGame now fails with this text, which the store reports as code
            // 19.
            QVERIFY(FailInsertsInto(raw, "SaveGame", "disk says no"));
        }
        // The caller hears of it and tells the user; the store shows nothing.
        ScriptedDialogs dialogs;
        QString failure;
        QVERIFY(!mDb->SetSaveGame("Spider", QByteArray("later"), 8, false, &failure));
        QCOMPARE(failure, QStringLiteral("Database Error 19: disk says no"));
        QCOMPARE(dialogs.Messages(), QStringList());
        // Every time, not once per distinct message as the other writes.
        failure.clear();
        QVERIFY(!mDb->SetSaveGame("Spider", QByteArray("later"), 8, false, &failure));
        QCOMPARE(failure, QStringLiteral("Database Error 19: disk says no"));
        QByteArray record;
        int number = 0;
        // The refused saves left the earlier record and number in place.
        QVERIFY(Load("Spider", &record, &number));
        QCOMPARE(record, QByteArray("earlier"));
        QCOMPARE(number, 7);
    }

    // A store that could not be made has nowhere to put a game: the save says
    // so rather than passing for done.
    void aSaveWithoutAStoreFails()
    {
        // A plain file where the store's folder should be, so the store's path beneath it cannot
        // be created.
        QFile blocker(mFolder->mDir.filePath(QStringLiteral("not-a-folder")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        ScriptedDialogs dialogs;
        PrefsDatabaseClass none(blocker.fileName() + QStringLiteral("/test.prefs"));
        // The constructor reports the failure in one dialog; the later save reports through its
        // out-string.
        QCOMPARE(dialogs.Messages(), QStringList{"Error creating preferences."});
        QString failure;
        QVERIFY(!none.SetSaveGame("Spider", QByteArray("game"), 1, false, &failure));
        QCOMPARE(failure, QStringLiteral("The preferences file could not be opened."));
    }

    void aFailedDeletionStillHandsTheGameBack()
    {
        mDb->SetSaveGame("Spider", QByteArray("game"), 3, false);
        {
            RawDb raw(mFolder->mPath);
            // Every delete from SaveGame now aborts, so the load cannot consume the row.
            QVERIFY(raw.Exec("CREATE TRIGGER keep BEFORE DELETE ON SaveGame BEGIN SELECT "
                             "RAISE(ABORT, 'kept'); END"));
        }
        ScriptedDialogs dialogs;
        QByteArray record;
        QVERIFY(Load("Spider", &record));
        QCOMPARE(record, QByteArray("game"));
        // The failed delete is shown, yet the game is still returned, and because its row stays, a
        // later load finds it again.
        QCOMPARE(dialogs.Messages(), QStringList{"Database Error 19: kept"});
        QVERIFY(Load("Spider")); // offered again
    }

    void recordsOfOtherWritersDecode()
    {
        const QByteArray record = RandomBytes(300);
        QByteArray text;
        const QByteArray base64 = record.toBase64();
        // Writes 64-character lines ending in a bare LF, unlike the store's own 76-character CRLF
        // lines, to show that the reader accepts other line layouts.
        for (qsizetype i = 0; i < base64.size(); i += 64)
            text += base64.mid(i, 64) + "\n";
        {
            RawDb raw(mFolder->mPath);
            // Columns by position: name, save time as text, Base64 data, game number, winnable
            // flag.
            QVERIFY(raw.Exec("INSERT INTO SaveGame VALUES ('Free Cell', '2024-05-06 07:08:09', '" +
                             QString::fromLatin1(text) + "', 42, 1)"));
        }
        QByteArray loaded;
        QDateTime savedAt;
        bool winnable = false;
        int number = 0;
        QVERIFY(Load("Free Cell", &loaded, &number, &winnable, &savedAt));
        QCOMPARE(loaded, record);
        // The stored text is read back as a local date and time with whole seconds.
        QCOMPARE(savedAt, QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
        QVERIFY(winnable);
        QCOMPARE(number, 42);
    }

    // Anything but the one Base64 spelling of some bytes (line breaks aside)
    // is a damaged text: it comes back as an empty record, never as other
    // bytes, and it is consumed like any saved game.
    void damagedTextComesBackEmpty_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("expected");
        // Only CR and LF are skipped, wherever they fall; with them removed, this row decodes to
        // the expected ABCD.
        QTest::newRow("line breaks anywhere") << "QUJD\r\nR\nA=\r\n=" << QByteArray("ABCD");
        QTest::newRow("a stray character") << "QUJD!RA==" << QByteArray();
        QTest::newRow("a blank") << "QUJD RA==" << QByteArray();
        QTest::newRow("missing padding") << "QUJDRA" << QByteArray();
        QTest::newRow("padding inside") << "QUI=QUJD" << QByteArray();
        QTest::newRow("stray low bits") << "QUJDRB==" << QByteArray();
        QTest::newRow("not Latin-1") << QStringLiteral("QUJD\u20acA==") << QByteArray();
    }
    void damagedTextComesBackEmpty()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, expected);
        {
            RawDb raw(mFolder->mPath);
            QVERIFY(raw.Exec("INSERT INTO SaveGame VALUES ('Spider', '2024-05-06 07:08:09', '" +
                             text + "', 42, 0)"));
        }
        // Starts non-empty, so an empty result proves the record was overwritten; the number still
        // comes back, and the second load shows the damaged row was consumed too.
        QByteArray loaded("old");
        int number = 0;
        QVERIFY(Load("Spider", &loaded, &number));
        QCOMPARE(loaded, expected);
        QCOMPARE(number, 42);
        QVERIFY(!Load("Spider"));
    }

    void cardSizes()
    {
        ScriptedDialogs dialogs;
        // A game with no stored size reads as 0; a second set replaces the first, the value is not
        // range-checked and names match with letter case, leaving two rows stored as integers.
        QCOMPARE(mDb->GetCardSize("Spider"), 0);
        mDb->SetCardSize("Spider", 2);
        QCOMPARE(mDb->GetCardSize("Spider"), 2);
        mDb->SetCardSize("Spider", 3);
        QCOMPARE(mDb->GetCardSize("Spider"), 3);
        mDb->SetCardSize("Free Cell", 9); // not checked
        QCOMPARE(mDb->GetCardSize("Free Cell"), 9);
        QCOMPARE(mDb->GetCardSize("spider"), 0);
        RawDb raw(mFolder->mPath);
        QCOMPARE(raw.Count("CardSizes"), 2LL);
        QCOMPARE(raw.Value("SELECT typeof(CardSize) FROM CardSizes"), QVariant("integer"));
        QCOMPARE(dialogs.Messages(), QStringList());
    }

    void aFailedCardSizeWriteIsShown()
    {
        {
            RawDb raw(mFolder->mPath);
            // Inserts into CardSizes now fail with the default text "refused", so the write fails
            // before any row exists.
            QVERIFY(FailInsertsInto(raw, "CardSizes"));
        }
        ScriptedDialogs dialogs;
        mDb->SetCardSize("Spider", 1);
        // Unlike a failed save, this failure goes to a dialog, and the size still reads as 0.
        QCOMPARE(dialogs.Messages(), QStringList{"Database Error 19: refused"});
        QCOMPARE(mDb->GetCardSize("Spider"), 0);
    }
};

DECKHAVEN_TEST(SaveGameTest)
#include "SaveGameTest.moc"
