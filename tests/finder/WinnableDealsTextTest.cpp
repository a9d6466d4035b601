/*
 * Checks the winnable-deals text that the Game Finder writes for a selected game. StoreCounts
 * fills the store with known deals, won deals and queued wins. Each test then opens a finder
 * through a fresh FinderFixture, selects Spider, and reads the plain text, its bold runs and
 * whether Play Winnable is enabled. init makes the fixture and stores Free Cell counts that must
 * not show up for Spider. cleanup drops the fixture and resets the default locale, which
 * textFromTheCounts sets to German.
 */
#include "FinderFixtures.h"
#include "StoreFixture.h"
#include "TestRegistry.h"
#include "store/PrefsDatabaseClass.h"

#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace {

// The first paragraph of every expected text, and always the first bold run.
const QString kHeading = QStringLiteral("Deckhaven Community Project: Winnable Deals");

} // namespace

// The Winnable Deals text written from the store's counts, its bold runs, and
// the enabling of Play Winnable.
class WinnableDealsTextTest : public QObject
{
    Q_OBJECT

private:
    // Made in init and dropped in cleanup, so each test starts on a new fixture and a new store.
    std::unique_ptr<FinderFixture> f;

    // Stores `known` winnable deals of the game, all but `open` of them won, and
    // `waiting` won deals in the upload queue.
    static void StoreCounts(const QString& game, int known, int open, int waiting)
    {
        // Known deals are 3, 6, 9 and so on. For example, known 5 and open 4 store deals 3 to 15
        // and mark deal 3 as won.
        QList<int> deals;
        for (int deal = 1; deal <= known; ++deal)
            deals << deal * 3;
        gPrefsDatabase->AddWinnableGames(game, deals);
        for (int i = 0; i < known - open; ++i)
            gPrefsDatabase->MarkWinnableGameAsWon(game, deals.at(i));
        // Queued wins are numbered from 500 up, apart from the known deals, so the waiting count
        // does not overlap the other counts.
        for (int i = 0; i < waiting; ++i)
            gPrefsDatabase->AddUnsyncedWinnableGame(game, 500 + i);
    }

private slots:
    void init()
    {
        f = std::make_unique<FinderFixture>();
        // Counts of another game must not leak into the text.
        StoreCounts(QStringLiteral("Free Cell"), 3, 2, 1);
    }

    void cleanup()
    {
        f.reset();
        // Undoes the German default set in textFromTheCounts, so later tests format numbers in the
        // C locale.
        QLocale::setDefault(QLocale::c());
    }

    void textFromTheCounts_data()
    {
        QTest::addColumn<int>("known");
        QTest::addColumn<int>("open");
        QTest::addColumn<int>("waiting");
        // paragraphs are joined with blank lines into the expected plain text, bold lists the bold
        // runs in order, and playable is the expected state of Play Winnable.
        QTest::addColumn<QStringList>("paragraphs");
        QTest::addColumn<QStringList>("bold");
        QTest::addColumn<bool>("playable");

        const QString none =
            QStringLiteral("No winnable deals of Spider have been identified by players yet.");
        const QString one =
            QStringLiteral("1 winnable deal of Spider has been identified by players.");
        const QString five =
            QStringLiteral("5 winnable deals of Spider have been identified by players.");

        // With no known deals the count sentence starts with "No", which is not bold, and Play
        // Winnable stays off.
        QTest::newRow("none known")
            << 0 << 0 << 0 << QStringList{kHeading, none} << QStringList{kHeading} << false;
        // A waiting paragraph appears only when wins wait to be uploaded, and its number is bold.
        QTest::newRow("none known, one win waiting")
            << 0 << 0 << 1
            << QStringList{kHeading, none,
                           "You have 1 win that has not been uploaded to the server."}
            << QStringList{kHeading, "1"} << false;
        QTest::newRow("one, open")
            << 1 << 1 << 0 << QStringList{kHeading, one, "You have not played it."}
            << QStringList{kHeading, "1"} << true;
        // One known deal that has been won gives the singular sentence and nothing to play, so the
        // button is off.
        QTest::newRow("one, played")
            << 1 << 0 << 0 << QStringList{kHeading, one, "You have played it."}
            << QStringList{kHeading, "1"} << false;
        QTest::newRow("five, none played")
            << 5 << 5 << 0 << QStringList{kHeading, five, "You have not played any of them."}
            << QStringList{kHeading, "5"} << true;
        // When some but not all deals are played, the played and available counts get separate
        // paragraphs, each with its number bold.
        QTest::newRow("five, one played")
            << 5 << 4 << 0
            << QStringList{kHeading, five, "You have played 1 of them.",
                           "4 are available for play."}
            << QStringList{kHeading, "5", "1", "4"} << true;
        QTest::newRow("five, one open")
            << 5 << 1 << 0
            << QStringList{kHeading, five, "You have played 4 of them.", "1 is available for play."}
            << QStringList{kHeading, "5", "4", "1"} << true;
        // When all deals are played there is no available paragraph and the button is off, while
        // two waiting wins take the plural.
        QTest::newRow("five, all played")
            << 5 << 0 << 2
            << QStringList{kHeading, five, "You have played all of them.",
                           "You have 2 wins that have not been uploaded to the server."}
            << QStringList{kHeading, "5", "2"} << false;
        // Counts above a thousand get a comma even under the German locale set in the test.
        QTest::newRow("thousands")
            << 1234 << 1233 << 2
            << QStringList{kHeading,
                           "1,234 winnable deals of Spider have been identified by players.",
                           "You have played 1 of them.", "1,233 are available for play.",
                           "You have 2 wins that have not been uploaded to the server."}
            << QStringList{kHeading, "1,234", "1", "1,233", "2"} << true;
    }

    void textFromTheCounts()
    {
        QFETCH(int, known);
        QFETCH(int, open);
        QFETCH(int, waiting);
        QFETCH(QStringList, paragraphs);
        QFETCH(QStringList, bold);
        QFETCH(bool, playable);
        // The separator is a comma whatever the user's locale groups with.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        StoreCounts(QStringLiteral("Spider"), known, open, waiting);

        RecordingFinder* window = f->Open();
        window->SelectGame(QStringLiteral("Spider"));
        auto* text = window->findChild<QTextEdit*>(QStringLiteral("WinnableDealsEditField"));
        // Paragraphs are separated by one blank line in the plain text.
        QCOMPARE(text->toPlainText(), paragraphs.join(QStringLiteral("\n\n")));
        QCOMPARE(BoldRuns(text->document()), bold);
        QCOMPARE(window->findChild<QPushButton*>(QStringLiteral("PlayWinnableButton"))->isEnabled(),
                 playable);
    }

    void queueEntriesWithoutADealNumberAreNotCounted()
    {
        // One entry with a deal number, plus two entries that have none. Only the first is
        // counted.
        gPrefsDatabase->AddUnsyncedWinnableGame(QStringLiteral("Spider"), 500);
        // Entries that no sync could send: "abc" and no code at all.
        QVERIFY(RawDb(f->mFolder.filePath(QStringLiteral("test.prefs")))
                    .Exec(QStringLiteral("INSERT INTO UnsyncedWinnableGames (GameName, Code1) "
                                         "VALUES ('Spider', 'YWJj'), ('Spider', NULL)")));
        RecordingFinder* window = f->Open();
        window->SelectGame(QStringLiteral("Spider"));
        auto* text = window->findChild<QTextEdit*>(QStringLiteral("WinnableDealsEditField"));
        QVERIFY2(text->toPlainText().endsWith(
                     QStringLiteral("You have 1 win that has not been uploaded to the server.")),
                 qPrintable(text->toPlainText()));
    }

    // Calling SetWinnableDeals again must replace the text, not append to it, and must follow
    // store changes made after the finder opened.
    void textIsRewrittenNotAdded()
    {
        StoreCounts(QStringLiteral("Spider"), 2, 2, 0);
        RecordingFinder* window = f->Open();
        window->SelectGame(QStringLiteral("Spider"));
        auto* text = window->findChild<QTextEdit*>(QStringLiteral("WinnableDealsEditField"));
        auto* play = window->findChild<QPushButton*>(QStringLiteral("PlayWinnableButton"));
        const QString first = text->toPlainText();
        window->SetWinnableDeals();
        QCOMPARE(text->toPlainText(), first);

        // A sync brought one more deal, and both known ones were won meanwhile.
        gPrefsDatabase->MarkWinnableGameAsWon(QStringLiteral("Spider"), 3);
        // 3 and 6 are the two deals that StoreCounts stored for Spider.
        gPrefsDatabase->MarkWinnableGameAsWon(QStringLiteral("Spider"), 6);
        // Marking them won changes nothing on screen until SetWinnableDeals runs again.
        QVERIFY(play->isEnabled());
        window->SetWinnableDeals();
        QVERIFY(text->toPlainText().endsWith(QStringLiteral("You have played all of them.")));
        QVERIFY(!play->isEnabled());
        // A further Spider deal, 99, gives one deal to play and turns the button back on.
        gPrefsDatabase->AddWinnableGame(QStringLiteral("Spider"), 99, 0);
        window->SetWinnableDeals();
        QVERIFY(text->toPlainText().endsWith(QStringLiteral("1 is available for play.")));
        QVERIFY(play->isEnabled());
    }
};

DECKHAVEN_TEST(WinnableDealsTextTest)
#include "WinnableDealsTextTest.moc"
