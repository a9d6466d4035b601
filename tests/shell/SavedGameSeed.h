#pragma once

#include "CardFixtures.h"
#include "FakeShell.h"
#include "RealProgram.h"
#include "ScriptedDialogs.h"
#include "TestGlobals.h"
#include "engine/GameClass.h"
#include "engine/GameMovesClass.h"
#include "engine/GameScoreClass.h"
#include "engine/GameTypes.h"
#include "engine/TableClass.h"
#include "games/GameFactory.h"
#include "store/PrefKeys.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The real games on tables of the test's own, on the database at `path`: the
// pictures, a shell that makes the games and dialogs answered by script.
// One table at a time: a table is the games' global table while it lives.
class FreeCellTables
{
public:
    explicit FreeCellTables(const QString& path) : mStore(path)
    {
        mShell.mGameFactory = [](const QString& name) -> std::unique_ptr<GameClass> {
            const GameTypeInfo* type = GameTypes::Find(name);
            return type ? GameFactory::Create(type->type) : nullptr;
        };
    }

    static std::unique_ptr<TableClass> NewTable() { return MakeTable(900, 700, 3); }

    // Deals the seeded game on `table`: deal 4711 of Free Cell, started, with
    // one recorded action. False when no game was dealt.
    static bool DealSeededGame(TableClass& table)
    {
        table.NewGame(QStringLiteral("Free Cell"), 4711);
        GameClass* game = table.mCurrentGame.get();
        if (!game)
            return false;
        game->Start();
        game->UndoSave();
        return true;
    }

    // The game on `table` as its saved game keeps it: the deal, the counters
    // and every card (its stack, place in it and face) on the table and in
    // each undo step; not the clock, which runs on while the game is played.
    static QStringList GameOnTable(const TableClass& table)
    {
        const GameClass* game = table.mCurrentGame.get();
        if (!game)
            return {QStringLiteral("no game")};
        QStringList lines = {QStringLiteral("%1 deal %2, winnable %3, won %4, undo used %5")
                                 .arg(game->mName)
                                 .arg(game->mGameNumber)
                                 .arg(game->mWinnable)
                                 .arg(game->mWon)
                                 .arg(game->mUsedUndo),
                             QStringLiteral("score %1, moves %2, extra %3")
                                 .arg(game->mScore->GetScore())
                                 .arg(game->mMoves->mNumMoves)
                                 .arg(game->mExtraData)};
        // Sorted: which deck entry holds which card is no part of the game.
        const auto cards = [&lines](const QString& where, const UndoDeckClass& deck) {
            QStringList places;
            for (const UndoCardClass& card : deck.mUndoDeck)
                places << QStringLiteral("%1: %2:%3 %4/%5 face %6")
                              .arg(where)
                              .arg(card.mStackID)
                              .arg(card.mStackOrder)
                              .arg(card.mRank)
                              .arg(card.mSuit)
                              .arg(card.mFace);
            places.sort();
            lines << places;
        };
        cards(QStringLiteral("table"), table.GetUndoDeck());
        for (size_t i = 0; i < game->mUndo.size(); ++i) {
            const UndoStep& step = game->mUndo[i];
            const QString where = QStringLiteral("undo %1").arg(i);
            lines << where + QStringLiteral(": score %1, moves %2, extra %3")
                                 .arg(step.score)
                                 .arg(step.moves)
                                 .arg(step.extraData);
            cards(where, step.deck);
        }
        return lines;
    }

private:
    const ScriptedDialogs mQuiet;
    const CardPictures mPictures;
    FakeShell mShell;
    StoreGlobals mStore;
};

// Leaves the database at `path` as an earlier run that kept a game of Free
// Cell would: the first run is over, Free Cell is the game the Game Finder
// shows, its saved game (the seeded game above) waits, the loaded notice is
// off and the save-games mode is `mode`. Playing it from the Game Finder
// (Return) puts a game in progress on the table without any other input.
inline bool SeedSavedFreeCell(const QString& path, int mode)
{
    const FreeCellTables tables(path);
    gPrefs->SetSaveGames(mode);
    gPrefs->SetShowGameLoadedMessage(false);
    gPrefsDatabase->SetPref(PrefKeys::RanOnce, QStringLiteral("Yes"));
    const std::unique_ptr<TableClass> table = FreeCellTables::NewTable();
    return FreeCellTables::DealSeededGame(*table) && table->SaveGame();
}

// Starts `program` on a store seeded as above and continues the saved game
// from the Game Finder. True once the game is on the table, its saved game
// taken out of the store.
inline bool StartWithFreeCellInProgress(RealProgram& program, int mode,
                                        const QList<std::pair<QString, QString>>& environment = {})
{
    if (!SeedSavedFreeCell(program.DatabasePath(), mode) || !program.Start(environment) ||
        !program.PlayFromGameFinder())
        return false;
    // The play window shows the saved deal once the load has run, in a
    // handler of the Return key. That runs after the start-up's own handler
    // has returned, so the exit handler that keeps the game when the display
    // goes (registered at the end of that one) is in place too.
    return program.VisibleWindow(QStringLiteral("^Free Cell - Deal #4711$")) &&
           program.Query("SELECT COUNT(*) FROM SaveGame") == QLatin1String("0");
}

// What became of that game once the program has ended: "saved", or "lost"
// (counted in the statistics as one game played); anything else is a fault,
// such as a saved game that does not hold the seeded game as it was dealt
// (the program moves no card).
inline QString FreeCellOutcome(const RealProgram& program)
{
    const bool saved =
        program.Query("SELECT COUNT(*) FROM SaveGame WHERE GameName = 'Free Cell'") ==
        QLatin1String("1");
    const bool lost =
        program.Query("SELECT COUNT(*) FROM Stats WHERE GameName = 'Free Cell' AND Total = 1") ==
        QLatin1String("1");
    if (saved == lost)
        return saved ? QStringLiteral("saved and lost") : QStringLiteral("gone");
    if (lost)
        return QStringLiteral("lost");

    // Loaded back from a copy, since loading takes the saved game out of the
    // store, and compared with the seeded game dealt afresh.
    const QTemporaryDir folder;
    const QString copy = folder.filePath(QStringLiteral("copy.prefs"));
    if (!QFile::copy(program.DatabasePath(), copy))
        return QStringLiteral("saved, but the store cannot be copied");
    const FreeCellTables tables(copy);
    gPrefs->SetShowGameLoadedMessage(false);
    std::unique_ptr<TableClass> table = FreeCellTables::NewTable();
    if (!table->LoadGame(QStringLiteral("Free Cell")))
        return QStringLiteral("saved, but it does not load");
    const QStringList kept = FreeCellTables::GameOnTable(*table);
    table.reset();
    table = FreeCellTables::NewTable();
    FreeCellTables::DealSeededGame(*table);
    const QStringList dealt = FreeCellTables::GameOnTable(*table);
    for (qsizetype i = 0; i < std::max(kept.size(), dealt.size()); ++i) {
        if (kept.value(i) != dealt.value(i))
            return QStringLiteral("saved as \"%1\", dealt as \"%2\"")
                .arg(kept.value(i), dealt.value(i));
    }
    return QStringLiteral("saved");
}
