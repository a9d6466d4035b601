#pragma once

#include "engine/GameDetailsClass.h"
#include "engine/GameMovesClass.h"
#include "engine/GameScoreClass.h"
#include "engine/GameTimerClass.h"
#include "engine/UndoStep.h"
#include "store/StatClass.h"

#include <QString>
#include <memory>
#include <vector>

class CardClass;

// The base of the six games. The table drives whatever game it holds only
// through the virtual hooks below (declared in their fixed slot order); each game
// overrides them with its rules, and the base versions do nothing. The base
// holds what every game shares (name, deal number, flags, score, moves, clock,
// statistics, details, undo list) and does undo, restart, statistics and start.
//
// Two-phase construction: C++ does not dispatch virtual calls from a
// constructor, yet setting a game up runs the game's own Initialize hook. So the
// C++ constructor only gives the fields their defaults, and whoever makes a game
// object (the game factory) calls the virtual Constructor() right after `new`.
// A game class's Constructor() sets mName to its fixed name and then calls
// GameClass::Constructor(). Score, moves, clock and details exist from then on.
class GameClass
{
public:
    GameClass() = default;
    virtual ~GameClass();
    GameClass(const GameClass&) = delete;
    GameClass& operator=(const GameClass&) = delete;

    // Set-up, in order: Initialize() (the game builds and places its stacks
    // through the table), the details for mName, the stored statistics, the
    // score (stored score less 52 per pack of the table's deck, so the deck must
    // be the new game's already), the flags cleared, a stopped clock at 0 and
    // no moves. The deal number is left to the caller.
    virtual void Constructor();
    // Deals a new game from the table's freshly shuffled deck.
    virtual void InitialDeal();
    virtual void MouseDown(int x, int y);
    virtual void AutoPlay();

protected:
    // True when the game moved the card; used by the game's own auto play.
    virtual bool CheckCardForAutoPlay(CardClass* card);

public:
    virtual void CheckForWin();
    // Creates the game's stacks through the table (InitializeStacks, then
    // CreateStack, always in the same order: the stack ids are part of undo
    // steps and saved games) and places them with SetStackPositions.
    virtual void Initialize();
    virtual void MouseUp(int x, int y);
    virtual void MouseDoubleClick(int x, int y);
    // Records the table as it is now (every card, score, extra data, moves) as
    // the newest undo step, and enables the Undo button. Games call it before
    // each change.
    virtual void UndoSave();
    // Applies and removes the newest undo step: new card objects are made from
    // its values and the table lays them out again (TableClass::Restore); the
    // score and moves come back, the clock runs on. Marks the game as undone.
    // Nothing at all on an empty list. When the restore fails the table drops
    // this game, but keeps the object alive until the table's command returns.
    virtual void UndoLoad();
    // Removes the newest step without applying it (after an action that moved
    // nothing); nothing on an empty list.
    virtual void UndoCancel();
    // Back to the oldest step (the state before the first recorded action) with
    // an empty undo list, and the clock at 0. With no step, only the clock.
    virtual void Restart();
    // Empties the undo list and disables the Undo button.
    virtual void UndoClear();
    // Folds the ending game (won or abandoned) into mStats and stores them.
    // With `failure`, a failed store is not shown by the store: false, and
    // `failure` says why.
    virtual bool SaveStats(QString* failure = nullptr);
    // Zeroes this game type's statistics, stored too, and the game's score and
    // moves.
    virtual void ClearStats();
    // Places every stack from the table's card size and width.
    virtual void SetStackPositions();
    // Shows again what the game shows outside its cards, after a restore.
    virtual void SetDataAfterRestore();
    // Runs the clock (a running clock goes on unchanged) and marks the game
    // started.
    virtual void Start();
    virtual int GetNumRedealsLeft();

    // Oldest first.
    std::vector<UndoStep> mUndo;
    QString mName;
    // As read from the store when the game was made.
    StatClass mStats;
    std::unique_ptr<GameTimerClass> mTimer;
    std::unique_ptr<GameScoreClass> mScore;
    bool mUsedUndo = false;
    bool mStarted = false;
    bool mWon = false;
    int mExtraData = 0;
    std::unique_ptr<GameDetailsClass> mGameDetails;
    int mGameNumber = 0;
    // The deal number was chosen by the player.
    bool mWinnable = false;
    std::unique_ptr<GameMovesClass> mMoves;
};
