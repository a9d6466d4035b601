#pragma once

#include "CardFixtures.h"
#include "FakeShell.h"
#include "ScriptedDialogs.h"
#include "TestGlobals.h"
#include "engine/GameTypes.h"
#include "engine/TableClass.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class CardClass;
class GameClass;
class StackClass;

// A game dealt on a play table the way a new game leaves it: its own
// preferences database, a fake shell with an open play window, a clock that
// stands still between waits (animations still finish) and dialogs answered
// from a script. Cards are named "AH", "10S", "KD"; a "~" in front marks a
// card face down. Stacks are named by role and number, each standing for its
// stack id: f1..f4 (foundations), t1..t10 (columns), r1..r4 (reserves),
// stock, waste, fan and holder, as far as the game has them.
class GameFixture
{
public:
    struct Options
    {
        GameType type = GameType::Klondike1;
        int deal = 1;
        int cardSize = 3;
        int width = 400;
        int height = 600;
        // The score stored for the game before it is made.
        int storedScore = 0;
        // False leaves the shuffled deck undealt.
        bool dealt = true;
    };

    explicit GameFixture(const Options& options);
    virtual ~GameFixture();
    GameFixture(const GameFixture&) = delete;
    GameFixture& operator=(const GameFixture&) = delete;

    // The stack names of a game in stack id order.
    static QStringList StackNames(GameType type);

    StackClass* Stack(const QString& name) const;
    // The card of that code that the latest Arrange named first, else the
    // first of that code in the deck.
    CardClass* Card(const QString& code) const;
    // The card of a stack at that place from the bottom; from the top when
    // negative (-1 is the top card).
    CardClass* At(const QString& stack, int index) const;

    // Lays the cards out anew: "t1: ~9C 7S | f1: AH 2H | stock: 5D" puts each
    // list on its stack bottom first, taking for each code a copy not yet
    // placed; every card not named goes face down onto `rest`, or, with
    // "foundations", up onto the foundation of its suit (clubs f1, diamonds
    // f2, hearts f3, spades f4) in rank order. The holder keeps what it holds
    // and its cards are never taken. Nothing is recorded: no undo step, move
    // or score.
    void Arrange(const QString& layout, const QString& rest = QStringLiteral("stock"));

    // The cards of a stack bottom first, "~" before a face-down one.
    QStringList Cards(const QString& stack) const;
    // The cards of a stack top first, without face marks.
    QStringList TopFirst(const QString& stack) const;
    // Every card with its stack, place and position, for exact comparisons.
    QStringList Layout() const;

    // Mouse input through the table's canvas events. Each press starts well
    // past the double-click interval, except the second click of DoubleClick.
    void Press(int x, int y);
    void Release(int x, int y);
    void Click(int x, int y);
    void DoubleClick(int x, int y);
    // A click at the middle of the card's visible top strip.
    void ClickCard(const QString& code);
    void ClickStack(const QString& stack);
    // Presses on the card, drags it so that its top-left corner lies `dx`
    // pixels right of where `target` would put its next card, and lets go.
    void Drag(const QString& code, const QString& target, int dx = 0);
    void Drag(const CardClass* card, const QString& target, int dx = 0);
    // Drags the card so that its top-left corner lies at (x, y), and lets go.
    void DragTo(const CardClass* card, int x, int y);

    int Moves() const;
    int Score() const;
    size_t UndoSteps() const;

    QTemporaryDir mFolder;
    StoreGlobals mStore;
    FakeShell mShell;
    SteppingSystem mClock;
    ScriptedDialogs mDialogs;
    std::unique_ptr<TableClass> mTable;
    GameClass* mGame = nullptr;
    GameType mType;

    FakePlayWindow& Window() { return mShell.mPlayWindow; }

private:
    QPoint GrabPoint(const CardClass* card) const;
    QStringList mStackNames;
    // Deck places, which survive a restore (it makes new card objects).
    QHash<QString, size_t> mNamed;
};

// The code of a card: "AH", "10S", "KD".
QString CardCode(const CardClass* card);
QString CardCode(int rank, int suit);
