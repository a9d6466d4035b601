#pragma once

#include "engine/GameDetailsClass.h"

#include <QString>
#include <memory>

class CardClass;

// The base of the six games. The table drives whatever game it holds only
// through the virtual hooks below (declared in their fixed slot order); each game
// overrides them with its rules, and the base versions do nothing.
//
// Two-phase construction: C++ does not dispatch virtual calls from a
// constructor, yet setting a game up runs the game's own Initialize hook. So the
// C++ constructor only gives the fields their defaults, and whoever makes a game
// object (the game factory) calls the virtual Constructor() right after `new`.
// A game class's Constructor() sets mName to its fixed name and then calls
// GameClass::Constructor().
class GameClass
{
public:
    GameClass() = default;
    virtual ~GameClass();
    GameClass(const GameClass&) = delete;
    GameClass& operator=(const GameClass&) = delete;

    // Set-up, in order: Initialize() (the game builds and places its stacks
    // through the table), the details for mName, and the flags cleared.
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
    // CreateStack in a fixed order) and places them with SetStackPositions.
    virtual void Initialize();
    virtual void MouseUp(int x, int y);
    virtual void MouseDoubleClick(int x, int y);
    virtual void UndoSave();
    virtual void UndoLoad();
    virtual void UndoCancel();
    virtual void Restart();
    virtual void UndoClear();
    virtual void SaveStats();
    virtual void ClearStats();
    // Places every stack from the table's card size and width.
    virtual void SetStackPositions();
    virtual void SetDataAfterRestore();
    // Marks the game started.
    virtual void Start();
    virtual int GetNumRedealsLeft();

    QString mName;
    bool mStarted = false;
    bool mWon = false;
    int mExtraData = 0;
    std::unique_ptr<GameDetailsClass> mGameDetails;
    int mGameNumber = 0;
    bool mWinnable = false;
};
