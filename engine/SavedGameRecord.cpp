#include "engine/SavedGameRecord.h"

#include "cards/CardCodes.h"
#include "engine/GameTypes.h"

#include <QtEndian>
#include <array>

namespace {

constexpr qint64 kHeaderLength = 22;
constexpr qint64 kCardLength = 20;
constexpr qint64 kStepTailLength = 12;

// Writes into a buffer made at its final length: a record of 200 steps of 416
// cards is 1.7 MB, too much to grow field by field.
class Writer
{
public:
    explicit Writer(qint64 length) : mBytes(length, Qt::Uninitialized), mOut(mBytes.data()) {}

    void Int32(int32_t value)
    {
        qToBigEndian(value, mOut);
        mOut += 4;
    }
    void Flag(bool value) { *mOut++ = value ? 1 : 0; }
    void Card(const UndoCardClass& card)
    {
        Int32(card.mFace);
        Int32(card.mRank);
        Int32(card.mStackID);
        Int32(card.mStackOrder);
        Int32(card.mSuit);
    }

    QByteArray mBytes;

private:
    char* mOut;
};

// Reads fields off the front of the bytes. Every read checks that the bytes
// hold it; a read past the end sets mOverrun and yields 0.
class Reader
{
public:
    explicit Reader(const QByteArray& bytes) : mBytes(bytes) {}

    int32_t Int32()
    {
        if (mBytes.size() - mPos < 4) {
            mOverrun = true;
            return 0;
        }
        const int32_t value = qFromBigEndian<int32_t>(mBytes.constData() + mPos);
        mPos += 4;
        return value;
    }
    // The flag byte as it stands, 0 past the end.
    int Byte()
    {
        if (mBytes.size() - mPos < 1) {
            mOverrun = true;
            return 0;
        }
        return static_cast<unsigned char>(mBytes.at(mPos++));
    }
    void Seek(qint64 position) { mPos = position; }

    bool mOverrun = false;

private:
    const QByteArray& mBytes;
    qint64 mPos = 0;
};

using Fault = SavedGameRecord::Fault;

// Reads N cards into `cards`, each checked on its own, then the list as a
// whole: exactly `packs` of each rank and suit.
Fault ReadCards(Reader& reader, qint64 count, const GameTypeInfo& game,
                std::vector<UndoCardClass>& cards)
{
    std::array<int, 4 * 13> seen{};
    cards.resize(size_t(count));
    for (UndoCardClass& card : cards) {
        card.mFace = reader.Int32();
        card.mRank = reader.Int32();
        card.mStackID = reader.Int32();
        card.mStackOrder = reader.Int32();
        card.mSuit = reader.Int32();
        if (reader.mOverrun)
            return Fault::Length;
        if (card.mFace != Face::Up && card.mFace != Face::Down)
            return Fault::Face;
        if (card.mRank < Rank::Ace || card.mRank > Rank::King)
            return Fault::Rank;
        if (card.mSuit < Suit::Clubs || card.mSuit > Suit::Spades)
            return Fault::Suit;
        if (card.mStackOrder < 0)
            return Fault::StackOrder;
        if (card.mStackID < 0 || card.mStackID >= game.stacks)
            return Fault::StackID;
        ++seen[size_t((card.mSuit - 1) * 13 + card.mRank - 1)];
    }
    // With N = 52 per pack, no card can fall short unless another is over.
    for (const int n : seen) {
        if (n != game.packs)
            return Fault::Cards;
    }
    return Fault::None;
}

std::optional<SavedGameRecord> Fail(Fault reason, Fault* fault)
{
    if (fault)
        *fault = reason;
    return std::nullopt;
}

} // namespace

qint64 SavedGameRecord::Length(qint64 cardCount, qint64 stepCount)
{
    return kHeaderLength + kCardLength * cardCount + 4 +
           stepCount * (kCardLength * cardCount + kStepTailLength);
}

QByteArray SavedGameRecord::Encode() const
{
    // Each step is written with the cards it holds, so the length is counted
    // from them (the reader refuses steps of another size).
    qint64 length = Length(qint64(cards.size()), 0);
    for (const UndoStep& step : undo)
        length += kCardLength * qint64(step.deck.mUndoDeck.size()) + kStepTailLength;
    Writer writer(length);
    writer.Int32(score);
    writer.Int32(elapsedSeconds);
    writer.Int32(moves);
    writer.Flag(won);
    writer.Flag(usedUndo);
    writer.Int32(extraData);
    writer.Int32(int32_t(cards.size()));
    for (const UndoCardClass& card : cards)
        writer.Card(card);
    writer.Int32(int32_t(undo.size()));
    for (const UndoStep& step : undo) {
        for (const UndoCardClass& card : step.deck.mUndoDeck)
            writer.Card(card);
        writer.Int32(step.score);
        writer.Int32(step.extraData);
        writer.Int32(step.moves);
    }
    return writer.mBytes;
}

std::optional<SavedGameRecord> SavedGameRecord::Decode(const QByteArray& bytes,
                                                       const GameTypeInfo& game, Fault* fault)
{
    if (fault)
        *fault = Fault::None;
    Reader reader(bytes);
    SavedGameRecord record;
    record.score = reader.Int32();
    record.elapsedSeconds = reader.Int32();
    record.moves = reader.Int32();
    const int won = reader.Byte();
    const int usedUndo = reader.Byte();
    record.extraData = reader.Int32();
    const int32_t cardCount = reader.Int32();
    if (reader.mOverrun)
        return Fail(Fault::Length, fault);
    if (won > 1 || usedUndo > 1)
        return Fail(Fault::Flag, fault);
    record.won = won == 1;
    record.usedUndo = usedUndo == 1;
    if (record.elapsedSeconds < 0 || record.moves < 0)
        return Fail(Fault::Counter, fault);
    const qint64 n = cardCount;
    if (n != qint64(kCardsPerPack) * game.packs)
        return Fail(Fault::CardCount, fault);

    // The step count sits behind the cards. Together with N it fixes the
    // whole length, so that nothing is allocated for steps the bytes do not
    // hold. 64-bit: U times a step of 416 cards overflows 32 bits.
    const qint64 stepCountAt = kHeaderLength + kCardLength * n;
    if (qint64(bytes.size()) < stepCountAt + 4)
        return Fail(Fault::Length, fault);
    reader.Seek(stepCountAt);
    const qint64 u = reader.Int32();
    if (u < 0)
        return Fail(Fault::StepCount, fault);
    if (qint64(bytes.size()) != Length(n, u))
        return Fail(Fault::Length, fault);

    reader.Seek(kHeaderLength);
    if (const Fault broken = ReadCards(reader, n, game, record.cards); broken != Fault::None)
        return Fail(broken, fault);
    reader.Seek(stepCountAt + 4);
    record.undo.resize(size_t(u));
    for (UndoStep& step : record.undo) {
        if (const Fault broken = ReadCards(reader, n, game, step.deck.mUndoDeck);
            broken != Fault::None)
            return Fail(broken, fault);
        step.score = reader.Int32();
        step.extraData = reader.Int32();
        step.moves = reader.Int32();
        if (reader.mOverrun)
            return Fail(Fault::Length, fault);
        if (step.moves < 0)
            return Fail(Fault::Counter, fault);
    }
    return record;
}
