#pragma once

#include "engine/UndoCardClass.h"
#include "engine/UndoStep.h"

#include <QByteArray>
#include <QtGlobal>
#include <cstdint>
#include <optional>
#include <vector>

struct GameTypeInfo;

// A game in progress as plain values, and its stored form: the saved-game
// record, a byte string of big-endian 32-bit integers and one-byte flags.
//
//   offset        size             field
//   0             4                score
//   4             4                elapsed seconds
//   8             4                move count
//   12            1                won (0 or 1)
//   13            1                used undo (0 or 1)
//   14            4                extra data
//   18            4                N, the number of cards
//   22            20 N             the deck's cards, in deck order
//   22 + 20 N     4                U, the number of undo steps
//   26 + 20 N     U (20 N + 12)    the undo steps, oldest first: N cards, then
//                                  score, extra data and move count
//
// A card is five integers: face, rank, stack id, stack order, suit.
//
// The record comes back from a file that anything may have written, so Decode
// trusts nothing in it: the whole record is checked against the game's shape
// before a single value reaches the table.
struct SavedGameRecord
{
    // The first rule a record broke.
    enum class Fault
    {
        None,
        // Shorter or longer than its own card and step counts say.
        Length,
        // N is not 52 times the game's packs.
        CardCount,
        // U is negative.
        StepCount,
        // A flag byte other than 0 or 1.
        Flag,
        // Negative elapsed seconds or moves.
        Counter,
        Face,
        Rank,
        Suit,
        StackOrder,
        StackID,
        // A card list that is not exactly the game's cards, each rank and suit
        // once per pack.
        Cards
    };

    int32_t score = 0;
    int32_t elapsedSeconds = 0;
    int32_t moves = 0;
    bool won = false;
    bool usedUndo = false;
    int32_t extraData = 0;
    // The deck in deck order.
    std::vector<UndoCardClass> cards;
    // Oldest first.
    std::vector<UndoStep> undo;

    // The length in bytes of a record of that many cards and undo steps.
    static qint64 Length(qint64 cardCount, qint64 stepCount);

    // The record's bytes. The writer checks nothing; each step is written
    // with the cards it holds.
    QByteArray Encode() const;

    // The values of a record of the game `game`, or nothing when any rule is
    // broken (`fault`, when given, names the first). The length must be exact
    // for its own N and U; N must be 52 per pack; flags 0 or 1; elapsed seconds
    // and moves (also those of the steps) 0 or more; every card face up or
    // down, rank 1-13, suit 1-4, stack order 0 or more and a stack id of one
    // of the game's stacks; and the deck and every step must hold exactly the
    // game's cards.
    static std::optional<SavedGameRecord> Decode(const QByteArray& bytes, const GameTypeInfo& game,
                                                 Fault* fault = nullptr);
};
