/*
 * Qt tests check TableClass set-up, background repainting, how a GameClass subclass builds its
 * stacks through the global gTable, and the details GameDetailsClass looks up by game name.
 * initTestCase writes a rules text file for each known game into the pictures path before any test
 * runs. gameDetails expects that text back as mRules. TwoStackGame counts its Initialize calls so
 * the test can see the base Constructor run it.
 */
#include "CardFixtures.h"
#include "TestRegistry.h"
#include "cards/CardbackClass.h"
#include "cards/PlaceholderClass.h"
#include "cards/StackClass.h"
#include "cards/StackFullMarkerClass.h"
#include "engine/GameClass.h"
#include "engine/GameDetailsClass.h"
#include "engine/TableClass.h"
#include "platform/ResourceItems.h"
#include "shell/Globals.h"
#include "store/GlobalPrefsClass.h"

#include <QFile>
#include <QTest>

namespace {

// A game whose Initialize builds two stacks, as every real game does.
class TwoStackGame : public GameClass
{
public:
    // Sets the name before the base Constructor runs; the test shows the base Constructor then
    // picks up four decks for this name and calls Initialize once.
    void Constructor() override
    {
        mName = QStringLiteral("spider two suits");
        GameClass::Constructor();
    }
    void Initialize() override
    {
        ++mInitialized;
        // Clearing the stacks first lets a repeat Initialize give ids 0 and 1 again instead of
        // adding more stacks.
        gTable->InitializeStacks();
        mFirst = gTable->CreateStack(0);
        mSecond = gTable->CreateStack(14);
    }
    int mInitialized = 0;
    StackClass* mFirst = nullptr;
    StackClass* mSecond = nullptr;
};

} // namespace

class TableTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        mPictures = std::make_unique<CardPictures>();
        // Text items are read once per run, so they must be there first.
        for (const char* item : {"RulesFreeCell", "RulesKlondike1", "RulesKlondike3", "RulesSpider",
                                 "RulesSpiderOneSuit", "RulesSpiderTwoSuits"}) {
            QFile file(mPictures->Path() + "/" + item + ".txt");
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray("How to play <b>") + item + "</b>");
        }
    }
    void cleanupTestCase()
    {
        mPictures.reset();
        ReleaseTablePrefs();
    }

    void initializeBuildsTheTableParts()
    {
        // Card back 2 and colour 0x102030 are the values the checks below expect Initialize to
        // read.
        SetTablePrefs(2, 0x102030);
        {
            TableClass table;
            table.resize(120, 80);
            table.Initialize();
            // Initialize makes this table the global gTable.
            QCOMPARE(gTable, &table);
            QCOMPARE(table.mBuffer.size(), QSize(120, 80));
            QCOMPARE(table.mBackgroundColor, 0x102030);
            QCOMPARE(table.mCardback->mCardback, 2);
            QVERIFY(!table.mCardback->mPicture); // no card size yet
            QCOMPARE(table.mStackFullMarker->mSize, 0);
            QCOMPARE(int(table.mPlaceholders.size()), 20);
            for (int kind = 0; kind < 20; ++kind)
                QCOMPARE(table.mPlaceholders[kind]->mPlaceholder, kind);
            // With no card size set the card is 0 by 0, and card size 2 gives 18 by 24.
            QCOMPARE(table.GetCardWidth(), 0);
            QCOMPARE(table.GetCardHeight(), 0);
            table.mCardSize = 2;
            QCOMPARE(table.GetCardWidth(), 18);
            QCOMPARE(table.GetCardHeight(), 24);

            // A second Initialize keeps one placeholder per kind.
            table.Initialize();
            QCOMPARE(int(table.mPlaceholders.size()), 20);

            StackClass* stack = table.CreateStack(0);
            table.SetStackPlaceholderFromRank(stack, 13);
            QCOMPARE(stack->mPlaceholder, table.mPlaceholders[13].get());
        }
        // A released table no longer answers for gTable.
        QVERIFY(!gTable);
        // Other values go in so that later tests do not inherit card back 2 and colour 0x102030.
        SetTablePrefs(0, 0x26400D);
    }

    void colourShowsOnlyAtTheNextErase()
    {
        auto table = MakeTable(60, 40, 3);
        const QImage before = table->mBuffer.copy();
        // Setting the colour alone neither paints the buffer nor marks anything dirty.
        table->SetBackgroundColor(0xABCDEF);
        QCOMPARE(table->mBuffer, before);
        QVERIFY(!table->mDirtyRect);
        // Draw(false) paints the whole buffer in the new colour, fully opaque, and marks the full
        // 60 by 40 area as dirty.
        table->Draw(false);
        QCOMPARE(Pixel(*table, 30, 20), 0xFFABCDEF);
        QCOMPARE(*table->mDirtyRect, RectClass(0, 0, 60, 40));
    }

    void gameSetUpRunsItsOwnInitialize()
    {
        auto table = MakeTable(100, 100, 3);
        auto game = std::make_unique<TwoStackGame>();
        // The base Constructor already runs Initialize, so the stacks exist without a separate
        // call.
        game->Constructor();
        QCOMPARE(game->mInitialized, 1);
        QCOMPARE(game->mFirst->mStackID, 0);
        QCOMPARE(game->mSecond->mStackID, 1);
        QCOMPARE(game->mSecond->mPlaceholder, table->mPlaceholders[14].get());
        QVERIFY(!game->mStarted);
        QVERIFY(!game->mWon);
        // "spider two suits" matches Spider Two Suits regardless of letter case, hence four decks.
        QCOMPARE(game->mGameDetails->mNumDecks, 4);
        QCOMPARE(game->GetNumRedealsLeft(), 0);
        game->Start();
        QVERIFY(game->mStarted);
        // Running Initialize again gives the same ids.
        game->Initialize();
        QCOMPARE(game->mFirst->mStackID, 0);
        QCOMPARE(game->mSecond->mStackID, 1);
        QCOMPARE(int(table->mStacks.size()), 2);
    }

    void gameDetails_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("rules");
        QTest::addColumn<int>("decks");
        QTest::addColumn<int>("cardSize");
        QTest::addColumn<bool>("autoplay");
        QTest::newRow("Free Cell") << "Free Cell"
                                   << "RulesFreeCell" << 1 << 2 << true;
        QTest::newRow("Klondike Deal 1") << "Klondike Deal 1"
                                         << "RulesKlondike1" << 1 << 3 << true;
        // Names match regardless of letter case.
        QTest::newRow("Klondike Deal 3") << "KLONDIKE DEAL 3"
                                         << "RulesKlondike3" << 1 << 3 << true;
        QTest::newRow("Spider") << "Spider"
                                << "RulesSpider" << 2 << 1 << false;
        QTest::newRow("Spider One Suit") << "spider one suit"
                                         << "RulesSpiderOneSuit" << 8 << 1 << false;
        QTest::newRow("Spider Two Suits") << "Spider Two Suits"
                                          << "RulesSpiderTwoSuits" << 4 << 1 << false;
        // An unknown name keeps the name but gets no rules, no decks, card size 0 and no autoplay.
        QTest::newRow("unknown") << "Solitaire"
                                 << "" << 0 << 0 << false;
    }

    void gameDetails()
    {
        QFETCH(QString, name);
        QFETCH(QString, rules);
        QFETCH(int, decks);
        QFETCH(int, cardSize);
        QFETCH(bool, autoplay);
        GameDetailsClass details;
        details.SetGameDetails(name);
        QCOMPARE(details.mName, name);
        // mRules holds the text written by initTestCase, or a null string when there is none.
        QCOMPARE(details.mRules, rules.isEmpty() ? QString() : "How to play <b>" + rules + "</b>");
        QCOMPARE(details.mNumDecks, decks);
        QCOMPARE(details.mDefaultCardSize, cardSize);
        QCOMPARE(details.mUsesAutoplay, autoplay);
    }

private:
    std::unique_ptr<CardPictures> mPictures;
};

DECKHAVEN_TEST(TableTest)
#include "TableTest.moc"
