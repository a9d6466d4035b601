#include "CardPicturesTest.h"
#include "GameTableFixture.h"
#include "StoreFixture.h"
#include "TestRegistry.h"
#include "cards/CardClass.h"
#include "cards/CardCodes.h"
#include "cards/CardbackClass.h"
#include "cards/DeckClass.h"
#include "cards/PlaceholderClass.h"
#include "cards/StackClass.h"
#include "cards/StackFullMarkerClass.h"
#include "engine/GameClass.h"
#include "engine/GameDetailsClass.h"
#include "engine/GameTypes.h"
#include "store/GlobalPrefsClass.h"
#include "store/PrefKeys.h"
#include "store/PrefsDatabaseClass.h"

#include <QTest>

namespace {

using Button = MessageDialog::Button;

const QString kConfirm = QStringLiteral("Are you sure you want to play a new game of Free Cell?");
const QString kSaveQuestion =
    QStringLiteral("Do you want to save Free Cell before starting a different game?");

// What a player sees of a game besides its cards.
struct Shown
{
    QStringList layout;
    int score;
    int moves;
    size_t steps;
};

Shown Capture(GameTableFixture& f)
{
    return {f.Layout(), f.Game().mScore->GetScore(), f.Game().mMoves->GetMoves(),
            f.Game().mUndo.size()};
}

} // namespace

// Starting a game: settling the one in progress, preparing the table for the
// new type, dealing or continuing its saved game.
class NewGameTest : public CardPicturesTest
{
    Q_OBJECT

private slots:
    // What happens to the game on the table when another one is asked for:
    // the state of the game, the preferences and the answer decide between
    // keeping it (Cancel), recording a loss, saving it, or replacing it
    // without a word.
    void settleTheGameInProgress_data()
    {
        QTest::addColumn<int>("state"); // 0 dealt only, 1 in progress, 2 won
        QTest::addColumn<QString>("requested");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<int>("saveMode");
        QTest::addColumn<int>("answer"); // a Button, or -1 for none scripted
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("outcome");

        const QString fc = QStringLiteral("Free Cell");
        const QString spider = QStringLiteral("Spider");
        const int none = -1;
        const int play = int(Button::Action);
        const int alternate = int(Button::Alternate);
        const int cancel = int(Button::Cancel);
        QTest::newRow("never started, same type")
            << 0 << fc << true << 2 << none << QString() << "replaced";
        QTest::newRow("never started, other type")
            << 0 << spider << true << 2 << none << QString() << "replaced";
        QTest::newRow("won, same type") << 2 << fc << true << 2 << none << QString() << "replaced";
        QTest::newRow("won, other type")
            << 2 << spider << true << 2 << none << QString() << "replaced";
        QTest::newRow("same type, no confirmation")
            << 1 << fc << false << 2 << none << QString() << "lost";
        QTest::newRow("same type, confirmed") << 1 << fc << true << 2 << play << kConfirm << "lost";
        QTest::newRow("same type, cancelled")
            << 1 << fc << true << 2 << cancel << kConfirm << "kept";
        QTest::newRow("same type in other letters, cancelled")
            << 1 << "FREE cell" << true << 0 << cancel << kConfirm << "kept";
        QTest::newRow("other type, always save")
            << 1 << spider << true << 0 << none << QString() << "saved";
        QTest::newRow("other type, never save")
            << 1 << spider << true << 1 << none << QString() << "lost";
        QTest::newRow("other type, asked, Save")
            << 1 << spider << false << 2 << play << kSaveQuestion << "saved";
        QTest::newRow("other type, asked, Don't Save")
            << 1 << spider << true << 2 << alternate << kSaveQuestion << "lost";
        QTest::newRow("other type, asked, Cancel")
            << 1 << spider << true << 2 << cancel << kSaveQuestion << "kept";
        QTest::newRow("other type, unknown mode asks")
            << 1 << spider << true << 7 << cancel << kSaveQuestion << "kept";
    }
    void settleTheGameInProgress()
    {
        QFETCH(int, state);
        QFETCH(QString, requested);
        QFETCH(bool, confirm);
        QFETCH(int, saveMode);
        QFETCH(int, answer);
        QFETCH(QString, dialog);
        QFETCH(QString, outcome);

        GameTableFixture f;
        f.Table().NewGame(QStringLiteral("Free Cell"), 4711);
        GameClass* const old = &f.Game();
        if (state >= 1) {
            f.Move(4, 12);
            old->Start();
            old->mTimer->SetTime(40);
        }
        if (state == 2) {
            old->mWon = true;
            old->mTimer->Pause();
        }
        const Shown before = Capture(f);
        const QString title = f.Window().mTitle;
        gPrefs->SetConfirmNewGame(confirm);
        gPrefs->SetSaveGames(saveMode);
        if (answer >= 0)
            f.mDialogs.Answer(Button(answer));
        f.Window().mCalls.clear();

        f.Table().NewGame(requested, 0);

        QCOMPARE(f.mDialogs.Messages(), dialog.isEmpty() ? QStringList() : QStringList{dialog});
        if (!dialog.isEmpty()) {
            const MessageDialog& shown = f.mDialogs.mShown.first();
            QCOMPARE(shown.mIcon, MessageDialog::Icon::Question);
            QVERIFY(shown.mCancelVisible);
            const bool confirmation = dialog == kConfirm;
            QCOMPARE(shown.mExplanation,
                     confirmation ? QStringLiteral("The current game will be lost.")
                                  : QStringLiteral("If you don't save, the current game will be "
                                                   "lost."));
            QCOMPARE(shown.mActionCaption, confirmation ? QStringLiteral("Play") : "Save");
            QCOMPARE(shown.mAlternateVisible, !confirmation);
            if (!confirmation)
                QCOMPARE(shown.mAlternateCaption, QStringLiteral("Don't Save"));
            // The flag is up exactly while the dialog shows.
            QCOMPARE(f.Window().mCalls.mid(0, 2), (QStringList{"Modal 1", "Modal 0"}));
        }
        QVERIFY(!f.Window().mModalDialogIsShowing);

        const StatClass stats = gPrefsDatabase->GetStats(QStringLiteral("Free Cell"));
        if (outcome == QLatin1String("kept")) {
            // Not even the card size or rules text: only the window came forward.
            QCOMPARE(f.Window().mCalls, (QStringList{"Modal 1", "Modal 0"}));
            QCOMPARE(f.mShell.mPlayWindowShown, 2);
            QCOMPARE(&f.Game(), old);
            const Shown after = Capture(f);
            QCOMPARE(after.layout, before.layout);
            QCOMPARE(after.steps, before.steps);
            QCOMPARE(after.moves, before.moves);
            QVERIFY(old->mTimer->isActive());
            QCOMPARE(old->mTimer->mElapsedSeconds, 40);
            QCOMPARE(f.Window().mTitle, title);
            QCOMPARE(stats.mTotal, 0);
            QVERIFY(!HasSavedGame(f.mDatabasePath, QStringLiteral("Free Cell")));
            return;
        }

        // The requested game, freshly dealt.
        const GameTypeInfo* type = GameTypes::Find(requested);
        QCOMPARE(f.Game().mName, QString(type->name));
        QVERIFY(!f.Game().mStarted);
        QCOMPARE(f.CheckCards(type->packs), QString());
        QVERIFY(f.Window().mTitle.startsWith(type->name + QStringLiteral(" - Deal #")));
        QCOMPARE(stats.mTotal, outcome == QLatin1String("lost") ? 1 : 0);
        QCOMPARE(stats.mWins, 0);
        QCOMPARE(HasSavedGame(f.mDatabasePath, QStringLiteral("Free Cell")),
                 outcome == QLatin1String("saved"));
    }

    // While a dialog of the table shows, a new game only beeps and brings the
    // play window forward.
    void refusedWhileADialogShows()
    {
        GameTableFixture f;
        f.Table().NewGame(QStringLiteral("Free Cell"), 4711);
        GameClass* const old = &f.Game();
        old->Start();
        const QStringList layout = f.Layout();
        f.Window().mModalDialogIsShowing = true;
        f.Window().mCalls.clear();
        const int shown = f.mShell.mPlayWindowShown;

        f.Table().NewGame(QStringLiteral("Spider"), 5);

        QCOMPARE(f.mClock.mBeeps, 1);
        QCOMPARE(f.Window().mCalls, QStringList{"Show"});
        QCOMPARE(f.mShell.mPlayWindowShown, shown);
        QCOMPARE(&f.Game(), old);
        QCOMPARE(f.Layout(), layout);
        QVERIFY(f.mDialogs.mShown.isEmpty());
        QCOMPARE(gPrefsDatabase->GetStats(QStringLiteral("Free Cell")).mTotal, 0);
    }

    // The save question is up: a new game asked for from another window (the
    // Game Finder stays usable) is refused, and the question goes on.
    void refusedFromAnotherWindowDuringTheQuestion()
    {
        GameTableFixture f;
        f.Table().NewGame(QStringLiteral("Free Cell"), 4711);
        f.Game().Start();
        bool flagWhileShown = false;
        MessageDialog::SetHandler([&](const MessageDialog&, QWidget*) {
            flagWhileShown = f.Window().mModalDialogIsShowing;
            gTable->NewGame(QStringLiteral("Spider One Suit"), 9);
            return Button::Cancel;
        });
        f.Table().NewGame(QStringLiteral("Spider"), 5);
        {
            // Hands the dialogs back to the fixture's script.
            ScriptedDialogs restore;
        }
        QVERIFY(flagWhileShown);
        QCOMPARE(f.mClock.mBeeps, 1);
        QCOMPARE(f.Game().mName, QStringLiteral("Free Cell"));
        QVERIFY(!f.Window().mModalDialogIsShowing);
    }

    // The save before another game type replaces this one fails (a full
    // disk): the player is told with the store's message, every time, and
    // either goes on with the game (Cancel) or gives it up, recorded as lost.
    void aFailedSaveIsShownAndTheGameKeptOrGivenUp_data()
    {
        QTest::addColumn<int>("saveMode");
        QTest::addColumn<bool>("giveUp");
        QTest::newRow("always, Cancel") << 0 << false;
        QTest::newRow("always, Give Up") << 0 << true;
        QTest::newRow("asked, Save, Cancel") << 2 << false;
        QTest::newRow("asked, Save, Give Up") << 2 << true;
    }
    void aFailedSaveIsShownAndTheGameKeptOrGivenUp()
    {
        QFETCH(int, saveMode);
        QFETCH(bool, giveUp);
        GameTableFixture f;
        gPrefs->SetSaveGames(saveMode);
        f.Table().NewGame(QStringLiteral("Free Cell"), 4711);
        GameClass* const old = &f.Game();
        f.Move(4, 12);
        old->Start();
        const QStringList layout = f.Layout();
        QVERIFY(FailInsertsInto(f.mDatabasePath, QStringLiteral("SaveGame"),
                                QStringLiteral("database or disk is full")));
        const QString failure = QStringLiteral("Free Cell could not be saved.");

        // Asked twice: the second failure is shown as the first was.
        QStringList expected;
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (saveMode == 2) {
                f.mDialogs.Answer(Button::Action);
                expected << kSaveQuestion;
            }
            f.mDialogs.Answer(Button::Cancel);
            expected << failure;
            f.Table().NewGame(QStringLiteral("Spider"), 5);
            QCOMPARE(f.mDialogs.Messages(), expected);
            QCOMPARE(&f.Game(), old);
            QCOMPARE(f.Layout(), layout);
            QVERIFY(old->mTimer->isActive());
        }
        const MessageDialog& shown = f.mDialogs.mShown.last();
        QCOMPARE(shown.mIcon, MessageDialog::Icon::Caution);
        QVERIFY2(shown.mExplanation.startsWith(
                     QStringLiteral("Database Error 19: database or disk is full")),
                 qPrintable(shown.mExplanation));
        QCOMPARE(shown.mActionCaption, QStringLiteral("Give Up"));
        QVERIFY(shown.mCancelVisible);
        QVERIFY(shown.mCancelIsDefault);
        QVERIFY(!f.Window().mModalDialogIsShowing);
        QCOMPARE(gPrefsDatabase->GetStats(QStringLiteral("Free Cell")).mTotal, 0);
        if (!giveUp)
            return;

        if (saveMode == 2)
            f.mDialogs.Answer(Button::Action);
        f.mDialogs.Answer(Button::Action);
        f.Table().NewGame(QStringLiteral("Spider"), 5);
        QCOMPARE(f.Game().mName, QStringLiteral("Spider"));
        QCOMPARE(gPrefsDatabase->GetStats(QStringLiteral("Free Cell")).mTotal, 1);
        QVERIFY(!HasSavedGame(f.mDatabasePath, QStringLiteral("Free Cell")));
    }

    // A recorded loss shows at once in a Game Finder that shows that game,
    // and nowhere else.
    void lossRefreshesTheGameFinder_data()
    {
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("refreshes");
        QTest::newRow("on the game") << true << "Free Cell" << 1;
        QTest::newRow("on the game in other letters") << true << "free CELL" << 1;
        QTest::newRow("on another game") << true << "Spider" << 0;
        QTest::newRow("closed") << false << "Free Cell" << 0;
    }
    void lossRefreshesTheGameFinder()
    {
        QFETCH(bool, open);
        QFETCH(QString, shown);
        QFETCH(int, refreshes);
        GameTableFixture f;
        f.mShell.mGameFinderOpen = open;
        f.mShell.mGameFinder.mSelectedGame = shown;
        f.Table().NewGame(QStringLiteral("Free Cell"), 4711);
        f.Game().Start();
        gPrefs->SetConfirmNewGame(false);
        f.Table().NewGame(QStringLiteral("Free Cell"), 0);
        QCOMPARE(f.mShell.mGameFinder.mStatisticsRefreshes, refreshes);
        QCOMPARE(gPrefsDatabase->GetStats(QStringLiteral("Free Cell")).mTotal, 1);
    }

    // The game left for a new one counts as lost, and the store cannot take
    // that (a full disk): the player is told so with the store's message, for
    // every game left, however the loss came about.
    void aLossThatCannotBeRecordedIsTold_data()
    {
        QTest::addColumn<QString>("next");
        QTest::addColumn<int>("saveMode");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QString>("question");
        QTest::addColumn<int>("answer"); // a Button
        const int play = int(Button::Action);
        QTest::newRow("same game") << "Free Cell" << 2 << false << "" << play;
        QTest::newRow("same game, Play")
            << "Free Cell" << 2 << true << "Are you sure you want to play a new game of %1?"
            << play;
        QTest::newRow("other game, never") << "Spider" << 1 << true << "" << play;
        QTest::newRow("other game, Don't Save")
            << "Spider" << 2 << true << "Do you want to save %1 before starting a different game?"
            << int(Button::Alternate);
    }
    void aLossThatCannotBeRecordedIsTold()
    {
        QFETCH(QString, next);
        QFETCH(int, saveMode);
        QFETCH(bool, confirm);
        QFETCH(QString, question);
        QFETCH(int, answer);
        GameTableFixture f;
        gPrefs->SetSaveGames(saveMode);
        gPrefs->SetConfirmNewGame(confirm);
        f.Table().NewGame(QStringLiteral("Free Cell"), 4711);
        {
            RawDb db(f.mDatabasePath);
            QVERIFY(FailInsertsInto(db, QStringLiteral("Stats"),
                                    QStringLiteral("database or disk is full")));
        }

        // There and back: the second loss fails as the first did.
        QStringList expected;
        for (const QString& name : {next, QStringLiteral("Free Cell")}) {
            const QString left = f.Game().mName;
            f.Game().Start();
            if (!question.isEmpty()) {
                f.mDialogs.Answer(Button(answer));
                expected << question.arg(left);
            }
            expected << left + QStringLiteral(" could not be recorded as lost.");
            f.Table().NewGame(name, 0);
            QCOMPARE(f.mDialogs.Messages(), expected);
            QCOMPARE(f.Game().mName, name);
            const MessageDialog& told = f.mDialogs.mShown.last();
            QCOMPARE(told.mIcon, MessageDialog::Icon::Caution);
            QCOMPARE(told.mExplanation,
                     QStringLiteral("Database Error 19: database or disk is full"));
            QVERIFY(!f.Window().mModalDialogIsShowing);
            QCOMPARE(gPrefsDatabase->GetStats(left).mTotal, 0);
        }
    }

    // Each of the six games is dealt on a table prepared for it: its card
    // size and pictures, its rules, an empty stock part before the deal, the
    // Undo button off, Auto Play as the game offers it, its title, and the
    // name remembered as the game last started.
    void eachGameIsDealt_data()
    {
        QTest::addColumn<QString>("name");
        for (const GameTypeInfo& game : GameTypes::All())
            QTest::newRow(game.name.data()) << QString(game.name);
    }
    void eachGameIsDealt()
    {
        QFETCH(QString, name);
        const GameTypeInfo& type = *GameTypes::Find(name);
        GameTableFixture f;
        // The Klondike games leave a stock count behind.
        f.Table().NewGame(QStringLiteral("Klondike Deal 1"), 1);
        QVERIFY(!f.Window().mStockText.isEmpty());
        f.Window().mCalls.clear();

        f.Table().NewGame(name, 4711);

        const GameClass& game = f.Game();
        QCOMPARE(game.mName, name);
        QCOMPARE(int(f.Table().mStacks.size()), type.stacks);
        QCOMPARE(f.CheckCards(type.packs), QString());
        QCOMPARE(game.mGameNumber, 4711);
        QVERIFY(game.mWinnable);
        QVERIFY(!game.mStarted);
        QVERIFY(!game.mTimer->isActive());
        QCOMPARE(f.Table().mCardSize, type.defaultCardSize);
        QCOMPARE(f.Table().mCardback->mSize, type.defaultCardSize);
        QCOMPARE(f.Table().mStackFullMarker->mSize, type.defaultCardSize);
        QCOMPARE(f.Table().mPlaceholders[0]->mWidth, CardPictures::Width(type.defaultCardSize));
        QCOMPARE(f.Table().mDeck->mDeck.front()->mWidth, CardPictures::Width(type.defaultCardSize));
        QCOMPARE(f.mShell.Checked("ViewMenu", "ViewSmallCards"),
                 std::optional<bool>(type.defaultCardSize == 1));
        GameDetailsClass details;
        details.SetGameDetails(name);
        QCOMPARE(f.Window().mRulesText, details.mRules);
        QCOMPARE(f.Window().mUndoEnabled, std::optional<bool>(false));
        QCOMPARE(f.Window().mAutoPlayEnabled, std::optional<bool>(type.usesAutoplay));
        QCOMPARE(f.Window().mTitle, name + QStringLiteral(" - Deal #4711"));
        QCOMPARE(gPrefsDatabase->GetPref(PrefKeys::CurrentGame).toString(), name);
        // The stock part is emptied before the game is made; only a game
        // with a stock shows one again.
        QCOMPARE(f.Window().mCalls.mid(0, 2), (QStringList{"ClearStock ", "ResetStatus"}));
        if (type.type == GameType::FreeCell)
            QCOMPARE(f.Window().mStockText, QString());
        else
            QVERIFY(!f.Window().mStockText.isEmpty());
    }

    // Deal 0 draws the number from gRandom and is not winnable; a number is
    // that deal, winnable, and the same number gives the same deal.
    void dealNumbers()
    {
        GameTableFixture f;
        Random same(20240611);
        const int expected = same.InRange(1, 999999999);
        f.Table().NewGame(QStringLiteral("Spider"), 0);
        QCOMPARE(f.Game().mGameNumber, expected);
        QVERIFY(!f.Game().mWinnable);
        QCOMPARE(f.Window().mTitle, QStringLiteral("Spider - Deal #%1").arg(expected));

        f.Table().NewGame(QStringLiteral("Spider"), 4711);
        QCOMPARE(f.Window().mTitle, QStringLiteral("Spider - Deal #4711"));
        QVERIFY(f.Game().mWinnable);
        const QStringList first = f.Layout();
        f.Table().NewGame(QStringLiteral("Spider"), 4712);
        QVERIFY(f.Layout() != first);
        f.Table().NewGame(QStringLiteral("Spider"), 4711);
        QCOMPARE(f.Layout(), first);
    }

    // Any spelling of a game's name reaches the rows stored under its fixed
    // name; a name that is no game does nothing at all.
    void namesTakeTheirFixedSpelling()
    {
        GameTableFixture f;
        gPrefsDatabase->SetCardSize(QStringLiteral("Spider One Suit"), 3);
        f.Table().NewGame(QStringLiteral("sPIDER one SUIT"), 12);
        QCOMPARE(f.Game().mName, QStringLiteral("Spider One Suit"));
        QCOMPARE(f.Table().mCardSize, 3);
        QCOMPARE(f.Window().mTitle, QStringLiteral("Spider One Suit - Deal #12"));
        QCOMPARE(gPrefsDatabase->GetPref(PrefKeys::CurrentGame).toString(),
                 QStringLiteral("Spider One Suit"));

        f.Game().Start();
        gPrefs->SetSaveGames(0);
        f.Table().NewGame(QStringLiteral("free cell"), 1);
        QVERIFY(HasSavedGame(f.mDatabasePath, QStringLiteral("Spider One Suit")));
        f.Table().NewGame(QStringLiteral("SPIDER ONE SUIT"), 99);
        QCOMPARE(f.Game().mGameNumber, 12);
        QVERIFY(f.Game().mStarted);

        GameClass* const game = &f.Game();
        const QStringList calls = f.Window().mCalls;
        const int shown = f.mShell.mPlayWindowShown;
        for (const QString& name : {QStringLiteral("Solitaire"), QString()}) {
            f.Table().NewGame(name, 5);
            QCOMPARE(&f.Game(), game);
            QCOMPARE(f.Window().mCalls, calls);
            QCOMPARE(f.mShell.mPlayWindowShown, shown);
        }
    }

    // The stored card size of the game, or its default when none of the three
    // sizes is stored.
    void cardSizeOfTheGame_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("size");
        QTest::newRow("none") << 0 << 2;
        QTest::newRow("small") << 1 << 1;
        QTest::newRow("medium") << 2 << 2;
        QTest::newRow("large") << 3 << 3;
        QTest::newRow("4") << 4 << 2;
        QTest::newRow("-1") << -1 << 2;
        QTest::newRow("huge") << 2147483647 << 2;
    }
    void cardSizeOfTheGame()
    {
        QFETCH(int, stored);
        QFETCH(int, size);
        GameTableFixture f;
        if (stored != 0)
            gPrefsDatabase->SetCardSize(QStringLiteral("Free Cell"), stored);
        f.Table().NewGame(QStringLiteral("Free Cell"), 1);
        QCOMPARE(f.Table().mCardSize, size);
        QCOMPARE(f.Table().GetCardWidth(), CardPictures::Width(size));
        for (const auto& card : f.Table().mDeck->mDeck)
            QCOMPARE(card->mWidth, CardPictures::Width(size));
        // The columns stand apart, not all on one point.
        QVERIFY(f.Table().GetStackFromID(5)->mPosX > f.Table().GetStackFromID(4)->mPosX);
    }

    // A game left for another type comes back where it was: the deal, the
    // clock, score, moves and every undo step, each undo giving back its exact
    // position. Starting that type once more deals a new game.
    // A run carried under click lock when another game starts goes back to its
    // source first: the saved game holds every card, and where it was taken.
    void aCarriedRunIsSavedOnItsSource()
    {
        GameTableFixture f;
        gPrefs->SetSaveGames(0);
        gPrefs->SetUseClickLock(true);
        f.Table().NewGame(QStringLiteral("Klondike Deal 1"), 7);
        StackClass* column = nullptr;
        for (const auto& stack : f.Table().mStacks) {
            if (stack->GetNumCards(Face::Any) == 7)
                column = stack.get();
        }
        QVERIFY(column);
        const int columnId = column->mStackID;
        const CardClass* top = column->mTopCard;
        const int x = top->mPosX + 5;
        const int y = top->mPosY + 5;
        QVERIFY(f.Table().Event_MouseDown(x, y, false));
        f.Table().Event_MouseUp(x, y, false);
        f.Table().Event_MouseMove(x + 200, y + 100);
        QVERIFY(f.Table().CheckForClickLockCycle());

        f.Table().NewGame(QStringLiteral("Free Cell"), 1);
        QVERIFY(!f.Table().mDragStack);
        QVERIFY(!f.Table().CheckForClickLockCycle());
        QCOMPARE(f.CheckCards(1), QString());

        f.Table().NewGame(QStringLiteral("Klondike Deal 1"), 0);
        QCOMPARE(f.Game().mGameNumber, 7);
        QCOMPARE(f.CheckCards(1), QString());
        QCOMPARE(f.Table().GetStackFromID(columnId)->GetNumCards(Face::Any), 7);
        gPrefs->SetUseClickLock(false);
    }

    void leaveAndComeBack()
    {
        GameTableFixture f;
        gPrefs->SetSaveGames(0);
        f.Table().NewGame(QStringLiteral("Spider"), 4711);
        GameClass* game = &f.Game();
        game->Start();
        QList<Shown> before;
        for (const auto& [from, to] : {std::pair{0, 1}, std::pair{2, 3}, std::pair{1, 9}}) {
            before << Capture(f);
            f.Move(from, to);
        }
        game->mExtraData = 2;
        game->mTimer->SetTime(125);
        const Shown left = Capture(f);
        const StatClass stats = gPrefsDatabase->GetStats(QStringLiteral("Spider"));

        f.Table().NewGame(QStringLiteral("Free Cell"), 0);
        QVERIFY(f.mDialogs.mShown.isEmpty());
        QCOMPARE(f.Game().mName, QStringLiteral("Free Cell"));
        // The Free Cell game was never touched: it goes without a word.
        f.Table().NewGame(QStringLiteral("Spider"), 99);

        game = &f.Game();
        QCOMPARE(game->mName, QStringLiteral("Spider"));
        QCOMPARE(game->mGameNumber, 4711);
        QVERIFY(game->mWinnable);
        QVERIFY(game->mStarted);
        QVERIFY(game->mTimer->isActive());
        QCOMPARE(game->mTimer->mElapsedSeconds, 125);
        QCOMPARE(f.Window().mTimerText, QStringLiteral("2:05"));
        QCOMPARE(game->mExtraData, 2);
        QVERIFY(!game->mUsedUndo);
        const Shown back = Capture(f);
        QCOMPARE(back.layout, left.layout);
        QCOMPARE(back.score, left.score);
        QCOMPARE(back.moves, left.moves);
        QCOMPARE(back.steps, left.steps);
        QCOMPARE(f.Window().mMovesText, QStringLiteral("3"));
        QCOMPARE(f.Window().mTitle, QStringLiteral("Spider - Deal #4711"));
        QCOMPARE(f.Window().mUndoEnabled, std::optional<bool>(true));
        QCOMPARE(f.Window().mAutoPlayEnabled, std::optional<bool>(false));
        QCOMPARE(f.mDialogs.Messages(), QStringList{"Loaded a winnable saved game of Spider."});
        QVERIFY(!HasSavedGame(f.mDatabasePath, QStringLiteral("Spider")));
        QVERIFY(gPrefsDatabase->GetStats(QStringLiteral("Spider")) == stats);

        for (int k = 2; k >= 0; --k) {
            f.Table().GameUndo();
            QCOMPARE(&f.Game(), game);
            const Shown now = Capture(f);
            QCOMPARE(now.layout, before[k].layout);
            QCOMPARE(now.score, before[k].score);
            QCOMPARE(now.moves, before[k].moves);
            QCOMPARE(now.steps, before[k].steps);
        }

        // Same type again: the continued game is in progress, so it is
        // confirmed and lost, and a new deal follows.
        f.mDialogs.Answer(Button::Action);
        f.Table().NewGame(QStringLiteral("Spider"), 5);
        QCOMPARE(f.Game().mGameNumber, 5);
        QVERIFY(!f.Game().mStarted);
        QCOMPARE(gPrefsDatabase->GetStats(QStringLiteral("Spider")).mTotal, stats.mTotal + 1);
    }

    // A continued game is in progress from the moment it is on the table:
    // while its notice still shows, a game that must leave (the program ends)
    // is settled like any other, here saved again.
    void aLoadedGameIsInProgressWhileItsNoticeShows()
    {
        GameTableFixture f;
        gPrefs->SetSaveGames(0);
        f.Table().NewGame(QStringLiteral("Free Cell"), 4711);
        f.Game().Start();
        f.Move(4, 12);
        f.Table().NewGame(QStringLiteral("Spider"), 1);
        QVERIFY(HasSavedGame(f.mDatabasePath, QStringLiteral("Free Cell")));

        std::optional<bool> inProgress;
        MessageDialog::SetHandler([&](const MessageDialog&, QWidget*) {
            const GameClass* game = gTable->mCurrentGame.get();
            inProgress = game && game->mStarted && !game->mWon;
            gTable->SettleGameInProgress(TableClass::Leaving::WithNobodyToAsk);
            return Button::Action;
        });
        f.Table().NewGame(QStringLiteral("Free Cell"), 0);
        {
            // Hands the dialogs back to the fixture's script.
            ScriptedDialogs restore;
        }
        QCOMPARE(inProgress, std::optional<bool>(true));
        // Loading took the saved game out of the store; it is there again.
        QVERIFY(HasSavedGame(f.mDatabasePath, QStringLiteral("Free Cell")));
        QVERIFY(f.Game().mStarted);
        QVERIFY(f.Game().mTimer->isActive());
    }

    // The notice after a load: winnable or not, with the date of the save,
    // without it when the stored time cannot be read, and none at all when
    // the preference is off.
    void loadedNotice_data()
    {
        QTest::addColumn<bool>("winnable");
        QTest::addColumn<bool>("show");
        QTest::addColumn<QString>("timestamp");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("dated");
        QTest::newRow("winnable") << true << true << QString()
                                  << "Loaded a winnable saved game "
                                     "of Free Cell."
                                  << true;
        QTest::newRow("random deal")
            << false << true << QString() << "Loaded a saved game of Free Cell." << true;
        QTest::newRow("unreadable time") << false << true << "yesterday-ish"
                                         << "Loaded a saved game of Free Cell." << false;
        QTest::newRow("no notice") << true << false << QString() << QString() << true;
    }
    void loadedNotice()
    {
        QFETCH(bool, winnable);
        QFETCH(bool, show);
        QFETCH(QString, timestamp);
        QFETCH(QString, message);
        QFETCH(bool, dated);
        GameTableFixture f;
        gPrefs->SetShowGameLoadedMessage(show);
        gPrefs->SetSaveGames(0);
        f.Table().NewGame(QStringLiteral("Free Cell"), winnable ? 4711 : 0);
        f.Game().Start();
        f.Move(4, 12);
        const QStringList layout = f.Layout();
        f.Table().NewGame(QStringLiteral("Spider"), 1);
        if (!timestamp.isEmpty())
            QVERIFY(
                f.ExecSql(QStringLiteral("UPDATE SaveGame SET Timestamp = '%1'").arg(timestamp)));
        f.Window().mCalls.clear();

        f.Table().NewGame(QStringLiteral("Free Cell"), 0);

        // Loaded either way.
        QCOMPARE(f.Layout(), layout);
        QVERIFY(f.Game().mStarted);
        QCOMPARE(f.mDialogs.Messages(), message.isEmpty() ? QStringList() : QStringList{message});
        if (message.isEmpty())
            return;
        const MessageDialog& notice = f.mDialogs.mShown.first();
        QCOMPARE(notice.mIcon, MessageDialog::Icon::Note);
        QCOMPARE(notice.mActionCaption, QStringLiteral("Play"));
        QVERIFY(!notice.mCancelVisible);
        QVERIFY(!notice.mAlternateVisible);
        if (dated) {
            QVERIFY2(notice.mExplanation.startsWith(QStringLiteral("Last played on ")) &&
                         notice.mExplanation.contains(QStringLiteral(" at ")) &&
                         notice.mExplanation.endsWith('.'),
                     qPrintable(notice.mExplanation));
        } else {
            QCOMPARE(notice.mExplanation, QString());
        }
        const qsizetype raised = f.Window().mCalls.indexOf(QStringLiteral("Modal 1"));
        QVERIFY(raised >= 0);
        QCOMPARE(f.Window().mCalls.value(raised + 1), QStringLiteral("Modal 0"));
    }
};

DECKHAVEN_TEST(NewGameTest)
#include "NewGameTest.moc"
