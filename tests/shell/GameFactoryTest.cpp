/*
 * Checks that the game factory turns a game's display name, in any letter case, into the matching
 * game class with its stacks and placeholders, and that each game's first deal puts the right
 * cards in the right stacks. Every test runs against a fresh App, store globals and play window
 * made in init, whose table (gTable) the factory fills; cleanup tears them down in the reverse
 * order. Decks are built from small white pictures that initTestCase writes into a temporary
 * folder, so no bundled art is needed. The helpers below read the table back: they walk each
 * stack's card chain and map each stack's placeholder to its index in the table's list.
 */
#include "ScriptedDialogs.h"
#include "TestGlobals.h"
#include "TestRegistry.h"
#include "cards/CardClass.h"
#include "cards/DeckClass.h"
#include "cards/PlaceholderClass.h"
#include "cards/StackClass.h"
#include "engine/GameClass.h"
#include "engine/TableClass.h"
#include "games/FreeCellClass.h"
#include "games/Klondike1Class.h"
#include "games/Klondike3Class.h"
#include "games/SpiderClass.h"
#include "games/SpiderOneSuitClass.h"
#include "games/SpiderTwoSuitsClass.h"
#include "platform/ResourceItems.h"
#include "playwindow/PlayWindow.h"
#include "shell/App.h"
#include "shell/Globals.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The game's stacks by stack id: the placeholder kind each one shows.
QList<int> PlaceholderKinds()
{
    // The result has one entry per stack, in gTable->mStacks order: the index of that stack's
    // placeholder in gTable->mPlaceholders, or -1 when it uses none listed there. A table with no
    // stacks gives an empty list, and gTable must exist.
    QList<int> kinds;
    for (const auto& stack : gTable->mStacks) {
        int kind = -1;
        // The scan does not stop at a match, so if one placeholder appeared twice in the list the
        // later index would win.
        for (size_t k = 0; k < gTable->mPlaceholders.size(); ++k) {
            if (stack->mPlaceholder == gTable->mPlaceholders[k].get())
                kind = int(k);
        }
        kinds << kind;
    }
    return kinds;
}

// Gives count copies of kind; Repeat(1, 4) is {1, 1, 1, 1}.
QList<int> Repeat(int kind, int count)
{
    return QList<int>(count, kind);
}

// Lists the stack's cards from the bottom card up, following each card's mNextCard, so the last
// entry is the top card; an empty stack gives an empty list.
QList<CardClass*> Cards(const StackClass* stack)
{
    QList<CardClass*> cards;
    for (CardClass* card = stack->mBottomCard; card; card = card->mNextCard)
        cards << card;
    return cards;
}

} // namespace

// The game factory, the game list, and the table set-up of each game that the
// factory makes: its stacks in creation order and its first deal.
class GameFactoryTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once for the whole class; the temporary folder lives as long as the test object, so the
    // pictures stay for every test.
    void initTestCase()
    {
        // Small stand-in pictures for every card item, so that decks can be
        // built without the bundle's pictures.
        QVERIFY(mResources.isValid());
        // One 6 by 8 white picture serves for every item and is saved once under each item's
        // picture file name.
        QImage picture(6, 8, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QStringList items = ResourceItems::PreloadOrder();
        items << QStringLiteral("cardMask_60") << QStringLiteral("cardMask_80")
              << QStringLiteral("cardMask_110");
        // A failed save ends initTestCase, and with it the whole class, before any test runs.
        for (const QString& item : items)
            QVERIFY(picture.save(mResources.filePath(ResourceItems::PictureFileName(item))));
    }

    void init()
    {
        // Deletes the preference database at its default path, so each test begins with default
        // preferences rather than with what an earlier test stored.
        QFile::remove(PrefsDatabaseClass::DefaultPath());
        // The resource folder is set before the App is made, so resources that the App loads come
        // from the temporary pictures.
        ResourceItems::SetResourcesFolder(mResources.path());
        mApp = std::make_unique<App>();
        mStore = std::make_unique<StoreGlobals>();
        // Showing the play window is what gives the tests a gTable; noGameWithoutATable shows that
        // closing the window clears gTable again.
        Globals::ShowPlayWindow();
        gTable->mCardSize = 1;
    }

    void cleanup()
    {
        // After the play window closes, pending deferred deletions run at once, while the store
        // and App still exist.
        gPlayWindow->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Store globals go before the App, the reverse of the order init made them in.
        mStore.reset();
        mApp.reset();
        // Back to no resource folder, as before init.
        ResourceItems::SetResourcesFolder(QString());
    }

    void noGameWithoutATable()
    {
        // With the play window closed there is no table, and the factory returns null instead of
        // building stacks.
        gPlayWindow->close();
        QVERIFY(!gTable);
        QVERIFY(!Globals::CreateGameObjectFromName(QStringLiteral("Spider")));
        // Shown again so that cleanup has the play window it closes.
        Globals::ShowPlayWindow();
    }

    void gameListIsFreshOnEveryCall()
    {
        const QStringList expected = {"Klondike Deal 1", "Klondike Deal 3", "Free Cell",
                                      "Spider",          "Spider One Suit", "Spider Two Suits"};
        // The list comes by value, so editing and shrinking this copy must leave the next call's
        // list unchanged.
        QStringList first = Globals::GetGameList_All();
        QCOMPARE(first, expected);
        first[0] = QStringLiteral("changed");
        first.removeLast();
        QCOMPARE(Globals::GetGameList_All(), expected);
    }

    void factoryMakesEachGameWithItsStacks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("gameName");
        QTest::addColumn<QList<int>>("kinds");
        // Klondike has four stacks of placeholder kind 1, seven of kind 13, then one of 17 and one
        // of 14: 13 stacks in all. Spider has ten of kind 0, then one of 18 and one of 14: 12
        // stacks.
        const QList<int> klondike = Repeat(1, 4) + Repeat(13, 7) + QList<int>{17, 14};
        const QList<int> spider = Repeat(0, 10) + QList<int>{18, 14};
        // The first value is the name given to the factory, spelled in different letter cases
        // across the rows; the second is the game's own mName, always in its display spelling.
        QTest::newRow("Klondike Deal 1") << "Klondike Deal 1"
                                         << "Klondike Deal 1" << klondike;
        // Klondike Deal 3 has Deal 1's stacks plus one more of kind 18, 14 in all.
        QTest::newRow("Klondike Deal 3") << "klondike deal 3"
                                         << "Klondike Deal 3" << klondike + QList<int>{18};
        // Free Cell has 4 stacks of kind 1, 8 of kind 0 and 4 of kind 16: 16 stacks.
        QTest::newRow("Free Cell") << "FREE CELL"
                                   << "Free Cell" << Repeat(1, 4) + Repeat(0, 8) + Repeat(16, 4);
        QTest::newRow("Spider") << "Spider"
                                << "Spider" << spider;
        // Both reduced-suit Spiders add a 13th stack, of kind 18, after the plain Spider's twelve.
        QTest::newRow("Spider One Suit") << "spider one suit"
                                         << "Spider One Suit" << spider + QList<int>{18};
        QTest::newRow("Spider Two Suits") << "Spider Two Suits"
                                          << "Spider Two Suits" << spider + QList<int>{18};
    }

    void factoryMakesEachGameWithItsStacks()
    {
        QFETCH(QString, name);
        QFETCH(QString, gameName);
        QFETCH(QList<int>, kinds);
        // The game is built on the table that init set up, and the checks below read its stacks
        // back from there.
        std::unique_ptr<GameClass> game = Globals::CreateGameObjectFromName(name);
        QVERIFY(game);
        QCOMPARE(game->mName, gameName);
        QVERIFY(game->mGameDetails);
        QCOMPARE(PlaceholderKinds(), kinds);
        // Each stack's mStackID equals its position in mStacks, counting from 0.
        for (int id = 0; id < int(gTable->mStacks.size()); ++id)
            QCOMPARE(gTable->mStacks[size_t(id)]->mStackID, id);
        // A restore builds the stacks again with the same ids.
        game->Initialize();
        // Calling Initialize a second time must not add to the stacks already there: the kinds
        // list comes out with the same length and order.
        QCOMPARE(PlaceholderKinds(), kinds);
    }

    void factoryGivesTheRightClasses()
    {
        // Each game object lives only until the end of its QVERIFY expression, which is long
        // enough for the dynamic_cast to check its class.
        QVERIFY(dynamic_cast<FreeCellClass*>(
            Globals::CreateGameObjectFromName(QStringLiteral("Free Cell")).get()));
        QVERIFY(dynamic_cast<Klondike1Class*>(
            Globals::CreateGameObjectFromName(QStringLiteral("Klondike Deal 1")).get()));
        QVERIFY(dynamic_cast<Klondike3Class*>(
            Globals::CreateGameObjectFromName(QStringLiteral("Klondike Deal 3")).get()));
        QVERIFY(dynamic_cast<SpiderClass*>(
            Globals::CreateGameObjectFromName(QStringLiteral("Spider")).get()));
        QVERIFY(dynamic_cast<SpiderOneSuitClass*>(
            Globals::CreateGameObjectFromName(QStringLiteral("Spider One Suit")).get()));
        QVERIFY(dynamic_cast<SpiderTwoSuitsClass*>(
            Globals::CreateGameObjectFromName(QStringLiteral("Spider Two Suits")).get()));
    }

    void unknownNamesMakeNothing_data()
    {
        QTest::addColumn<QString>("name");
        // None of these names matches a game: the lookup takes no prefix, no trailing blank and no
        // name with the blank between its words left out.
        QTest::newRow("empty") << "";
        QTest::newRow("part of a name") << "Spider One";
        QTest::newRow("trailing blank") << "Spider ";
        QTest::newRow("no blank") << "FreeCell";
    }

    void unknownNamesMakeNothing()
    {
        QFETCH(QString, name);
        QVERIFY(!Globals::CreateGameObjectFromName(name));
        // A failed lookup leaves the table without stacks.
        QVERIFY(gTable->mStacks.empty());
    }

    void klondikeDealsTheColumnsAndTheStock()
    {
        // A fresh deck shuffled with a fixed seed, so the deal is the same on every run.
        gTable->mDeck = std::make_unique<DeckClass>();
        gTable->mDeck->Constructor(1, 1);
        gTable->mDeck->Shuffle(1234);
        std::unique_ptr<GameClass> game =
            Globals::CreateGameObjectFromName(QStringLiteral("Klondike Deal 3"));
        // Column k gets k cards, 1+2+...+7 = 28 in all, and the other 24 go to the stock. Only
        // each column's top card has mFace 1; the cards under it have 2.
        game->InitialDeal();
        auto* klondike = static_cast<Klondike3Class*>(game.get());
        const StackClass* columns[] = {klondike->tableau1, klondike->tableau2, klondike->tableau3,
                                       klondike->tableau4, klondike->tableau5, klondike->tableau6,
                                       klondike->tableau7};
        for (int k = 1; k <= 7; ++k) {
            const QList<CardClass*> cards = Cards(columns[k - 1]);
            QCOMPARE(cards.size(), k);
            for (int i = 0; i < k; ++i)
                QCOMPARE(cards[i]->mFace, i == k - 1 ? 1 : 2);
        }
        // The stock holds the rest, and the play window's stock caption shows that same count.
        QCOMPARE(Cards(klondike->stock).size(), 24);
        QVERIFY(Cards(klondike->wastepile).isEmpty());
        QVERIFY(Cards(klondike->fan).isEmpty());
        QCOMPARE(gPlayWindow->mStockText, QStringLiteral("Stock: 24"));
    }

    void freeCellDealsEveryCardFaceUp()
    {
        gTable->mDeck = std::make_unique<DeckClass>();
        gTable->mDeck->Constructor(1, 1);
        gTable->mDeck->Shuffle(77);
        // The deal takes the deck from its top: remember the order.
        QList<CardClass*> order;
        // The last element of mDeck is the top of the deck, so walking it backwards lists the
        // cards in the order they are dealt.
        for (auto it = gTable->mDeck->mDeck.rbegin(); it != gTable->mDeck->mDeck.rend(); ++it)
            order << it->get();
        std::unique_ptr<GameClass> game =
            Globals::CreateGameObjectFromName(QStringLiteral("Free Cell"));
        game->InitialDeal();
        auto* freeCell = static_cast<FreeCellClass*>(game.get());
        const StackClass* columns[] = {freeCell->tableau1, freeCell->tableau2, freeCell->tableau3,
                                       freeCell->tableau4, freeCell->tableau5, freeCell->tableau6,
                                       freeCell->tableau7, freeCell->tableau8};
        QList<CardClass*> dealt;
        for (int column = 0; column < 8; ++column) {
            const QList<CardClass*> cards = Cards(columns[column]);
            // Columns 1 to 4 get 7 cards and columns 5 to 8 get 6, so 4 times 7 plus 4 times 6
            // gives 52 cards, all with mFace 1.
            QCOMPARE(cards.size(), column < 4 ? 7 : 6);
            for (CardClass* card : cards)
                QCOMPARE(card->mFace, 1);
            dealt += cards;
        }
        // The dealt cards are read column by column, bottom up. Matching them against the
        // top-first order shows that the deal fills one column at a time: the first 7 cards off
        // the top make column 1, the next 7 make column 2, and so on.
        QCOMPARE(dealt, order);
        // One foundation and one reserve are sampled to check that they are still empty after the
        // deal.
        for (const StackClass* empty : {freeCell->foundation1, freeCell->reserve4})
            QVERIFY(Cards(empty).isEmpty());
    }

    void spiderOneSuitSetsTheOtherSuitsAside()
    {
        gTable->mDeck = std::make_unique<DeckClass>();
        gTable->mDeck->Constructor(8, 1);
        gTable->mDeck->Shuffle(5);
        std::unique_ptr<GameClass> game =
            Globals::CreateGameObjectFromName(QStringLiteral("Spider One Suit"));
        game->InitialDeal();
        auto* spider = static_cast<SpiderOneSuitClass*>(game.get());
        const QList<CardClass*> aside = Cards(spider->invisibleHolder);
        // The 312 cards set aside are three suits of 13 ranks with 8 copies each; the 104 left for
        // play are the 13 ranks of suit 4, also with 8 copies each.
        QCOMPARE(aside.size(), 312);
        // Eight aces of clubs first, then the twos, ..., then diamonds and hearts.
        QCOMPARE(aside.first()->mSuit, 1);
        QCOMPARE(aside.first()->mRank, 1);
        // With eight copies of each rank, index 8 holds the first card of the next rank.
        QCOMPARE(aside.at(8)->mRank, 2);
        QCOMPARE(aside.last()->mSuit, 3);
        QCOMPARE(aside.last()->mRank, 13);
        const StackClass* columns[] = {spider->tableau1, spider->tableau2, spider->tableau3,
                                       spider->tableau4, spider->tableau5, spider->tableau6,
                                       spider->tableau7, spider->tableau8, spider->tableau9,
                                       spider->tableau10};
        int inPlay = 0;
        for (int column = 0; column < 10; ++column) {
            const QList<CardClass*> cards = Cards(columns[column]);
            // Columns 1 to 4 get 6 cards and columns 5 to 10 get 5, which is 54 in all and leaves
            // 50 of the 104 for the stock. Only each column's top card has mFace 1.
            QCOMPARE(cards.size(), column < 4 ? 6 : 5);
            for (int i = 0; i < cards.size(); ++i) {
                QCOMPARE(cards[i]->mSuit, 4);
                QCOMPARE(cards[i]->mFace, i == cards.size() - 1 ? 1 : 2);
            }
            inPlay += int(cards.size());
        }
        for (CardClass* card : Cards(spider->stock))
            QCOMPARE(card->mSuit, 4);
        QCOMPARE(inPlay + int(Cards(spider->stock).size()), 104);
        QCOMPARE(gPlayWindow->mStockText, QStringLiteral("Stock: 50"));
        QCOMPARE(spider->invisibleHolder->mPosX, -10000);
    }

private:
    // Declared first, so the folder exists before initTestCase and is removed only after the
    // members below are gone.
    QTemporaryDir mResources;
    ScriptedDialogs mDialogs;
    // The App and the store globals are made anew in init and dropped in cleanup for every test.
    std::unique_ptr<App> mApp;
    std::unique_ptr<StoreGlobals> mStore;
};

DECKHAVEN_TEST(GameFactoryTest)
#include "GameFactoryTest.moc"
