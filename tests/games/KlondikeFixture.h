#pragma once

#include "CardFixtures.h"
#include "FakeShell.h"
#include "ScriptedDialogs.h"
#include "TestGlobals.h"
#include "engine/TableClass.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <array>
#include <memory>

class CardClass;
class GameClass;
class StackClass;

// A Klondike game dealt on a play table the way a new game leaves it: its own
// preferences database, a fake shell with an open play window, a clock that
// stands still between waits (animations still finish) and dialogs answered
// from a script. Cards are named "AH", "10S", "KD"; a "~" in front marks a
// card face down.
class KlondikeFixture
{
public:
    struct Options
    {
        bool deal3 = false;
        int deal = 1;
        int cardSize = 3;
        int width = 400;
        int height = 600;
    };

    KlondikeFixture() : KlondikeFixture(Options()) {}
    explicit KlondikeFixture(const Options& options);
    ~KlondikeFixture();

    // The stack of a short name: f1..f4, t1..t7, stock, waste, fan.
    StackClass* Stack(const QString& name) const;
    CardClass* Card(const QString& code) const;

    // Lays the cards out anew: "t1: ~9C 7S | f1: AH 2H | stock: 5D" puts each
    // list on its stack bottom first; every card not named goes face down onto
    // `rest` (the stock unless told) or, with "foundations", up onto the
    // foundation of its suit (clubs f1, diamonds f2, hearts f3, spades f4) in
    // rank order. Nothing is recorded: no undo step, move or score.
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

    FakePlayWindow& Window() { return mShell.mPlayWindow; }

private:
    QPoint GrabPoint(const CardClass* card) const;
};

// The code of a card: "AH", "10S", "KD".
QString CardCode(const CardClass* card);
