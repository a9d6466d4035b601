#pragma once

#include "CardFixtures.h"
#include "FakeShell.h"
#include "ScriptedDialogs.h"
#include "TestGlobals.h"
#include "engine/TableClass.h"
#include "platform/Random.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class GameClass;
class StackClass;

// A play table with the six real games behind the factory, its own store, an
// open (recording) play window, ticks that finish every animation at once,
// dialogs answered from a script and a seeded gRandom. The table is empty
// until the test starts a game.
class GameTableFixture
{
public:
    explicit GameTableFixture(int width = 900, int height = 700);
    ~GameTableFixture();
    GameTableFixture(const GameTableFixture&) = delete;
    GameTableFixture& operator=(const GameTableFixture&) = delete;

    TableClass& Table() { return *mTable; }
    GameClass& Game() { return *mTable->mCurrentGame; }
    FakePlayWindow& Window() { return mShell.mPlayWindow; }

    // One recorded action of a player: an undo step, then the top card of
    // `from` flown face up onto `to`, one move and +3.
    void Move(StackClass* from, StackClass* to);
    // Moves by stack id.
    void Move(int from, int to);

    // Every card of every stack, bottom first: "stack:order rank/suit face @x,y".
    QStringList Layout() const;
    // Empty when the table's stacks hold every card of its deck exactly once
    // and the deck holds each rank and suit once per pack of `packs`;
    // otherwise what is wrong.
    QString CheckCards(int packs) const;

    // The saved game's Base64 text as the store holds it ("" without one).
    QString StoredText(const QString& name) const;
    // Runs SQL on the store's file beside the store's own connection.
    bool ExecSql(const QString& sql) const;

    QTemporaryDir mFolder;
    QString mDatabasePath;
    StoreGlobals mStore;
    FakeShell mShell;
    SteppingSystem mClock;
    ScriptedDialogs mDialogs;
    Random mRandom{20240611};
    std::unique_ptr<TableClass> mTable;

private:
    Random* mPreviousRandom = nullptr;
};
