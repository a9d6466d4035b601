#include "engine/SavedGameRecord.h"
#include "CardPicturesTest.h"
#include "GameTableFixture.h"
#include "TestRegistry.h"
#include "cards/CardClass.h"
#include "cards/CardCodes.h"
#include "cards/DeckClass.h"
#include "cards/DragStackClass.h"
#include "cards/StackClass.h"
#include "engine/GameClass.h"
#include "engine/GameTypes.h"
#include "store/GlobalPrefsClass.h"
#include "store/PrefsDatabaseClass.h"

#include <QDateTime>
#include <QTest>
#include <QtEndian>
#include <algorithm>
#include <iterator>
#include <limits>

namespace {

using Fault = SavedGameRecord::Fault;

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

const GameTypeInfo& Type(const char* name)
{
    return *GameTypes::Find(QString::fromLatin1(name));
}

int32_t Get32(const QByteArray& bytes, qint64 at)
{
    return qFromBigEndian<int32_t>(bytes.constData() + at);
}

void Put32(QByteArray& bytes, qint64 at, int32_t value)
{
    if (at >= 0 && at + 4 <= bytes.size())
        qToBigEndian(value, bytes.data() + at);
}

// Where field `field` (0 face, 1 rank, 2 stack id, 3 stack order, 4 suit) of
// card `card` lies: in the deck (list -1) or in undo step `list`.
qint64 CardField(qint64 cards, int list, qint64 card, int field)
{
    const qint64 start = list < 0 ? 22 : 26 + 20 * cards + list * (20 * cards + 12);
    return start + 20 * card + 4 * field;
}

// Where the score (0), extra data (1) or moves (2) of undo step `step` lie.
qint64 StepField(qint64 cards, int step, int field)
{
    return 26 + 20 * cards + step * (20 * cards + 12) + 20 * cards + 4 * field;
}

// A sound Free Cell record by hand: the deck in pack order spread over the
// 16 stacks, two undo steps that list the same cards in other orders.
QByteArray FreeCellRecord()
{
    SavedGameRecord record;
    record.score = -40;
    record.elapsedSeconds = 61;
    record.moves = 4;
    record.extraData = 1;
    for (int i = 0; i < 52; ++i)
        record.cards.push_back({i / 13 + 1, i % 13 + 1, Face::Up, i / 16, i % 16});
    for (int s = 0; s < 2; ++s) {
        UndoStep step;
        for (int i = 0; i < 52; ++i) {
            const int k = (i * (s == 0 ? 5 : 7)) % 52;
            step.deck.mUndoDeck.push_back({k / 13 + 1, k % 13 + 1, Face::Down, i, (i + s) % 16});
        }
        step.score = -52 + s;
        step.extraData = s;
        step.moves = s;
        record.undo.push_back(step);
    }
    return record.Encode();
}

Fault DecodeFault(const QByteArray& bytes, const GameTypeInfo& game)
{
    Fault fault = Fault::None;
    const bool accepted = SavedGameRecord::Decode(bytes, game, &fault).has_value();
    // A verdict and its reason agree.
    if (accepted != (fault == Fault::None))
        return Fault(-1);
    return fault;
}

// The record of the table's game, as the store hands it back (consumed).
QByteArray TakeRecord(const QString& name, int* number = nullptr, bool* winnable = nullptr)
{
    QByteArray bytes;
    QDateTime at;
    int n = 0;
    bool w = false;
    if (!gPrefsDatabase->GetSaveGame(name, bytes, at, n, w))
        return QByteArray();
    if (number)
        *number = n;
    if (winnable)
        *winnable = w;
    return bytes;
}

// Changes a record at random, a few times over: any byte, a length, a
// header field, a card field (mostly to a value that is in range, so that
// many records stay sound and reach the table), two cards swapped or one
// copied over another.
QByteArray Mutate(const QByteArray& base, const GameTypeInfo& game, Random& random)
{
    QByteArray bytes = base;
    const qint64 n = 52 * game.packs;
    const int steps = int((base.size() - SavedGameRecord::Length(n, 0)) / (20 * n + 12));
    const int32_t edges[] = {-1,          0,   1,    2,   3, 4, 5, 12, 13, 14, game.stacks - 1,
                             game.stacks, 416, kMin, kMax};
    const auto edge = [&] { return edges[random.InRange(0, int(std::size(edges)) - 1)]; };
    const auto anyInt = [&] {
        return int32_t(uint32_t(random.InRange(0, 0xFFFF)) << 16 |
                       uint32_t(random.InRange(0, 0xFFFF)));
    };
    const int changes = random.InRange(1, 3);
    for (int c = 0; c < changes; ++c) {
        const int list = random.InRange(-1, steps - 1);
        const qint64 a = random.InRange(0, int(n) - 1);
        const qint64 b = random.InRange(0, int(n) - 1);
        switch (random.InRange(0, 9)) {
        case 0:
            if (!bytes.isEmpty())
                bytes[random.InRange(0, int(bytes.size()) - 1)] = char(random.InRange(0, 255));
            break;
        case 1:
            bytes.truncate(random.InRange(0, int(bytes.size())));
            break;
        case 2:
            for (int k = random.InRange(1, 8); k > 0; --k)
                bytes.append(char(random.InRange(0, 255)));
            break;
        case 3:
        case 4:
        case 5: {
            const int field = random.InRange(0, 4);
            int32_t value = edge();
            if (random.InRange(0, 3) > 0) {
                const int32_t high[] = {2, 13, game.stacks - 1, 60, 4};
                value = random.InRange(field == 2 || field == 3 ? 0 : 1, high[field]);
            }
            Put32(bytes, CardField(n, list, a, field), value);
            break;
        }
        case 6:
        case 7:
            if (CardField(n, list, std::max(a, b), 5) <= bytes.size()) {
                const QByteArray first = bytes.mid(CardField(n, list, a, 0), 20);
                const QByteArray second = bytes.mid(CardField(n, list, b, 0), 20);
                bytes.replace(CardField(n, list, a, 0), 20, second);
                bytes.replace(CardField(n, list, b, 0), 20, first);
                // Copying instead of swapping leaves one card twice.
                if (random.InRange(0, 3) == 0)
                    bytes.replace(CardField(n, list, a, 0), 20, first);
            }
            break;
        case 8: {
            // Score, seconds, moves, extra data, N, U.
            const qint64 at[] = {0, 4, 8, 14, 18, 22 + 20 * n};
            Put32(bytes, at[random.InRange(0, 5)], random.InRange(0, 1) ? edge() : anyInt());
            break;
        }
        case 9:
            if (bytes.size() > 13)
                bytes[random.InRange(12, 13)] = char(edge());
            break;
        }
    }
    return bytes;
}

} // namespace

// The saved-game record: its bytes as written, and the reader that takes
// nothing on trust.
class SavedGameRecordTest : public CardPicturesTest
{
    Q_OBJECT

private slots:
    // The record of each game: N = 52 per pack, 26 + 20 N bytes without
    // steps, 20 N + 12 more per step, and the cards set aside by the one-
    // and two-suit Spiders travel in it on their holder (stack 12).
    void lengthForEachGame_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("perStep");
        QTest::addColumn<int>("held");
        QTest::newRow("Klondike Deal 1") << "Klondike Deal 1" << 1066 << 1052 << 0;
        QTest::newRow("Klondike Deal 3") << "Klondike Deal 3" << 1066 << 1052 << 0;
        QTest::newRow("Free Cell") << "Free Cell" << 1066 << 1052 << 0;
        QTest::newRow("Spider") << "Spider" << 2106 << 2092 << 0;
        QTest::newRow("Spider Two Suits") << "Spider Two Suits" << 4186 << 4172 << 104;
        QTest::newRow("Spider One Suit") << "Spider One Suit" << 8346 << 8332 << 312;
    }
    void lengthForEachGame()
    {
        QFETCH(QString, name);
        QFETCH(int, length);
        QFETCH(int, perStep);
        QFETCH(int, held);
        GameTableFixture f;
        f.Table().NewGame(name, 4711);
        const int n = (length - 26) / 20;
        for (int steps = 0; steps <= 3; steps += 3) {
            for (int k = 0; k < 3 && steps > 0; ++k)
                f.Game().UndoSave();
            f.Table().SaveGame();
            const QByteArray bytes = TakeRecord(name);
            QCOMPARE(bytes.size(), length + steps * perStep);
            QCOMPARE(Get32(bytes, 18), n);
            QCOMPARE(Get32(bytes, 22 + 20 * n), steps);
            for (int list = -1; list < steps; ++list) {
                int onHolder = 0;
                for (int i = 0; i < n; ++i)
                    onHolder += Get32(bytes, CardField(n, list, i, 2)) == 12 ? 1 : 0;
                QCOMPARE(onHolder, held);
            }
        }
    }

    // A known position, field by field: the header, every card record in deck
    // order (face, rank, stack id, stack order, suit), the step with its
    // snapshot and counters, the deal number and flag beside the record, and
    // the Base64 text in lines of 76 characters.
    void bytesOfAKnownPosition()
    {
        GameTableFixture f;
        f.Table().NewGame(QStringLiteral("Free Cell"), 4711);
        GameClass& game = f.Game();
        const std::vector<UndoCardClass> dealt = f.Table().GetUndoDeck().mUndoDeck;
        const int dealtScore = game.mScore->GetScore();
        f.Move(4, 12);
        game.mScore->SetScore(-1234567);
        game.mTimer->SetTime(125);
        game.mMoves->SetMoves(300);
        game.mUsedUndo = true;
        game.mExtraData = -2;
        const QStringList layout = f.Layout();

        f.Table().SaveGame();
        QCOMPARE(f.Layout(), layout);
        const QString text = f.StoredText(QStringLiteral("Free Cell"));
        int number = 0;
        bool winnable = false;
        const QByteArray bytes = TakeRecord(QStringLiteral("Free Cell"), &number, &winnable);

        QCOMPARE(bytes.size(), 1066 + 1052);
        QCOMPARE(bytes.left(22).toHex(), QByteArray("ffed2979"
                                                    "0000007d"
                                                    "0000012c"
                                                    "00"
                                                    "01"
                                                    "fffffffe"
                                                    "00000034"));
        for (int i = 0; i < 52; ++i) {
            const CardClass& card = *f.Table().mDeck->mDeck[size_t(i)];
            const int fields[] = {card.mFace, card.mRank, card.mStackID, card.mStackOrder,
                                  card.mSuit};
            for (int k = 0; k < 5; ++k)
                QCOMPARE(Get32(bytes, CardField(52, -1, i, k)), fields[k]);
        }
        QCOMPARE(Get32(bytes, 22 + 20 * 52), 1);
        for (int i = 0; i < 52; ++i) {
            const UndoCardClass& card = dealt[size_t(i)];
            const int fields[] = {card.mFace, card.mRank, card.mStackID, card.mStackOrder,
                                  card.mSuit};
            for (int k = 0; k < 5; ++k)
                QCOMPARE(Get32(bytes, CardField(52, 0, i, k)), fields[k]);
        }
        QCOMPARE(Get32(bytes, StepField(52, 0, 0)), dealtScore);
        QCOMPARE(Get32(bytes, StepField(52, 0, 1)), 0);
        QCOMPARE(Get32(bytes, StepField(52, 0, 2)), 0);
        QCOMPARE(number, 4711);
        QVERIFY(winnable);

        const QStringList lines = text.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), (bytes.toBase64().size() + 75) / 76);
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            QCOMPARE(lines[i].size(), 76);
        QCOMPARE(lines.join(QString()).toLatin1(), bytes.toBase64());
    }

    // A run in hand when the game is saved (carried under click lock while
    // the player leaves) is recorded back on its source, above the cards left
    // there, and comes back there.
    void aRunInHandIsSavedOnItsSource()
    {
        GameTableFixture f;
        f.Table().NewGame(QStringLiteral("Free Cell"), 4711);
        const QStringList dealt = f.Layout();
        StackClass* column = f.Table().GetStackFromID(4);
        const int count = column->GetNumCards(Face::Any);
        CardClass* lower = column->GetPreviousCard(column->mTopCard);
        f.Table().SelectCard(lower);
        f.Table().CreateDragStack(lower);
        f.Table().mDragStack->SetPosition(300, 400);

        f.Table().SaveGame();
        QVERIFY(f.Table().mDragStack);
        QCOMPARE(f.Table().mDragStack->GetNumCards(Face::Any), 2);
        const QByteArray bytes = TakeRecord(QStringLiteral("Free Cell"));
        QList<int> orders;
        for (int i = 0; i < 52; ++i) {
            if (Get32(bytes, CardField(52, -1, i, 2)) == 4)
                orders << Get32(bytes, CardField(52, -1, i, 3));
        }
        std::sort(orders.begin(), orders.end());
        QCOMPARE(orders.size(), count);
        QCOMPARE(orders.last(), count - 1);

        gPrefsDatabase->SetSaveGame(QStringLiteral("Free Cell"), bytes, 4711, true);
        f.Table().NewGame(QStringLiteral("Free Cell"), 1);
        QVERIFY(!f.Table().mDragStack);
        QCOMPARE(f.Layout(), dealt);
    }

    // Writing and reading give back every value.
    void decodeGivesBackTheValues()
    {
        const QByteArray bytes = FreeCellRecord();
        QCOMPARE(bytes.size(), 1066 + 2 * 1052);
        const std::optional<SavedGameRecord> record =
            SavedGameRecord::Decode(bytes, Type("Free Cell"));
        QVERIFY(record);
        QCOMPARE(record->score, -40);
        QCOMPARE(record->elapsedSeconds, 61);
        QCOMPARE(record->moves, 4);
        QVERIFY(!record->won);
        QVERIFY(!record->usedUndo);
        QCOMPARE(record->extraData, 1);
        QCOMPARE(record->cards.size(), size_t(52));
        QCOMPARE(record->undo.size(), size_t(2));
        QCOMPARE(record->Encode(), bytes);
    }

    // Each rule of the reader, broken once (in the deck or in a step), is
    // caught by that rule; sound values at the edges pass.
    void damagedRecordsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("fault");
        const QByteArray sound = FreeCellRecord();
        const qint64 n = 52;
        const auto with = [&](qint64 at, int32_t value) {
            QByteArray bytes = sound;
            Put32(bytes, at, value);
            return bytes;
        };
        const auto add = [](const char* name, const QByteArray& bytes, Fault fault) {
            QTest::newRow(name) << bytes << int(fault);
        };

        add("sound", sound, Fault::None);
        add("sound, at the edges",
            with(CardField(n, -1, 0, 2), 15)
                .replace(CardField(n, 1, 51, 3), 4, QByteArray::fromHex("7fffffff"))
                .replace(0, 4, QByteArray::fromHex("80000000")),
            Fault::None);
        add("empty", QByteArray(), Fault::Length);
        add("cut in the header", sound.left(21), Fault::Length);
        add("header only", sound.left(22), Fault::Length);
        add("cut in a card", sound.left(22 + 20 * 10 + 3), Fault::Length);
        add("cut before the step count", sound.left(22 + 20 * n), Fault::Length);
        add("cut in a step", sound.left(26 + 20 * n + 500), Fault::Length);
        add("last byte missing", sound.chopped(1), Fault::Length);
        add("a stray byte", sound + '\0', Fault::Length);
        add("51 cards", with(18, 51), Fault::CardCount);
        add("104 cards", with(18, 104), Fault::CardCount);
        add("negative card count", with(18, -52), Fault::CardCount);
        add("huge card count", with(18, kMax), Fault::CardCount);
        add("huge step count", with(22 + 20 * n, kMax), Fault::Length);
        add("one step too many", with(22 + 20 * n, 3), Fault::Length);
        add("negative step count", with(22 + 20 * n, -1), Fault::StepCount);
        add("won flag 2", QByteArray(sound).replace(12, 1, "\x02"), Fault::Flag);
        add("used-undo flag 255", QByteArray(sound).replace(13, 1, "\xff"), Fault::Flag);
        add("negative time", with(4, -1), Fault::Counter);
        add("negative moves", with(8, kMin), Fault::Counter);
        add("negative moves in a step", with(StepField(n, 1, 2), -3), Fault::Counter);
        add("face 0", with(CardField(n, -1, 7, 0), 0), Fault::Face);
        add("face 3 in a step", with(CardField(n, 0, 51, 0), 3), Fault::Face);
        add("rank 0", with(CardField(n, -1, 0, 1), 0), Fault::Rank);
        add("rank 14 in a step", with(CardField(n, 1, 3, 1), 14), Fault::Rank);
        add("suit 0", with(CardField(n, -1, 30, 4), 0), Fault::Suit);
        add("suit 5 in a step", with(CardField(n, 0, 0, 4), 5), Fault::Suit);
        add("stack order -1", with(CardField(n, -1, 9, 3), -1), Fault::StackOrder);
        add("stack order -1 in a step", with(CardField(n, 1, 9, 3), kMin), Fault::StackOrder);
        add("stack id -1", with(CardField(n, -1, 2, 2), -1), Fault::StackID);
        add("stack id 16", with(CardField(n, -1, 51, 2), 16), Fault::StackID);
        add("huge stack id in a step", with(CardField(n, 0, 20, 2), kMax), Fault::StackID);
        // Card 1 is the two of clubs: its rank made 1 gives two aces of clubs.
        add("a card twice", with(CardField(n, -1, 1, 1), 1), Fault::Cards);
        add("a card twice in a step",
            QByteArray(sound).replace(CardField(n, 1, 0, 0), 20,
                                      sound.mid(CardField(n, 1, 1, 0), 20)),
            Fault::Cards);
    }
    void damagedRecordsAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, fault);
        QCOMPARE(int(DecodeFault(bytes, Type("Free Cell"))), fault);
    }

    // Stack ids are checked against the game's own stacks.
    void stackIdsFollowTheGame()
    {
        QByteArray bytes = FreeCellRecord();
        bytes.truncate(SavedGameRecord::Length(52, 0));
        Put32(bytes, 22 + 20 * 52, 0);
        // Stacks 0 to 12 are common to both Klondike games; 13 is Deal 3's fan.
        for (int i = 0; i < 52; ++i)
            Put32(bytes, CardField(52, -1, i, 2), i % 13);
        Put32(bytes, CardField(52, -1, 0, 2), 13);
        QCOMPARE(DecodeFault(bytes, Type("Klondike Deal 1")), Fault::StackID);
        QCOMPARE(DecodeFault(bytes, Type("Klondike Deal 3")), Fault::None);
        QCOMPARE(DecodeFault(bytes, Type("Spider")), Fault::CardCount);
    }

    // A damaged saved game is dropped: a new deal of the deal asked for, one
    // notice naming the game over that deal, the saved game gone (so the next
    // start of the game deals without a notice), no statistics recorded.
    void aDamagedSavedGameGivesANewDeal_data()
    {
        QTest::addColumn<QString>("damage");
        for (const char* damage :
             {"truncated", "a stray byte", "52 cards called 53", "huge step count", "face 9",
              "stack id 16", "a card twice", "a bad Base64 character", "Base64 without padding",
              "deal number 0", "deal number 1000000000"})
            QTest::newRow(damage) << QString::fromLatin1(damage);
    }
    void aDamagedSavedGameGivesANewDeal()
    {
        QFETCH(QString, damage);
        GameTableFixture f;
        gPrefs->SetSaveGames(0);
        f.Table().NewGame(QStringLiteral("Free Cell"), 4711);
        f.Game().Start();
        f.Move(4, 12);
        f.Table().NewGame(QStringLiteral("Spider"), 3);
        QByteArray bytes = TakeRecord(QStringLiteral("Free Cell"));
        QVERIFY(SavedGameRecord::Decode(bytes, Type("Free Cell")));
        const StatClass stats = gPrefsDatabase->GetStats(QStringLiteral("Free Cell"));

        if (damage == QLatin1String("truncated"))
            bytes.chop(20);
        else if (damage == QLatin1String("a stray byte"))
            bytes.insert(500, 'x');
        else if (damage == QLatin1String("52 cards called 53"))
            Put32(bytes, 18, 53);
        else if (damage == QLatin1String("huge step count"))
            Put32(bytes, 22 + 20 * 52, 0x7FFFFFFF);
        else if (damage == QLatin1String("face 9"))
            Put32(bytes, CardField(52, 0, 5, 0), 9);
        else if (damage == QLatin1String("stack id 16"))
            Put32(bytes, CardField(52, -1, 5, 2), 16);
        else if (damage == QLatin1String("a card twice"))
            bytes.replace(CardField(52, -1, 0, 0), 20, bytes.mid(CardField(52, -1, 1, 0), 20));
        int deal = 4711;
        if (damage == QLatin1String("deal number 0"))
            deal = 0;
        else if (damage == QLatin1String("deal number 1000000000"))
            deal = 1000000000;
        gPrefsDatabase->SetSaveGame(QStringLiteral("Free Cell"), bytes, deal, true);
        if (damage == QLatin1String("a bad Base64 character"))
            QVERIFY(f.ExecSql("UPDATE SaveGame SET GameData = 'QUJD!' || GameData"));
        else if (damage == QLatin1String("Base64 without padding"))
            QVERIFY(f.ExecSql("UPDATE SaveGame SET GameData = 'QUJDRA'"));
        f.mDialogs.mShown.clear();

        f.Table().NewGame(QStringLiteral("Free Cell"), 77);

        QCOMPARE(f.Game().mName, QStringLiteral("Free Cell"));
        QCOMPARE(f.Game().mGameNumber, 77);
        QVERIFY(!f.Game().mStarted);
        QVERIFY(f.Game().mUndo.empty());
        QCOMPARE(f.CheckCards(1), QString());
        QCOMPARE(f.Window().mTitle, QStringLiteral("Free Cell - Deal #77"));
        QCOMPARE(f.mDialogs.Messages(),
                 QStringList{"The saved game of Free Cell could not be read, so a new game "
                             "was dealt."});
        QCOMPARE(f.mDialogs.mShown.first().mIcon, MessageDialog::Icon::Caution);
        // Shown over the new deal, by the table's dialog protocol.
        const qsizetype titled = f.Window().mCalls.indexOf("Title Free Cell - Deal #77");
        QVERIFY(titled >= 0);
        QVERIFY(f.Window().mCalls.indexOf("Modal 1") > titled);
        QCOMPARE(f.Window().mCalls.last(), QStringLiteral("Modal 0"));
        QVERIFY(f.StoredText(QStringLiteral("Free Cell")).isEmpty());
        QVERIFY(gPrefsDatabase->GetStats(QStringLiteral("Free Cell")) == stats);
        QCOMPARE(gPrefsDatabase->GetStats(QStringLiteral("Spider")).mTotal, 0);

        f.Table().NewGame(QStringLiteral("Free Cell"), 78);
        QCOMPARE(f.Game().mGameNumber, 78);
        QCOMPARE(f.mDialogs.mShown.size(), 1);
    }

    // A record whose won flag is set loads with its clock stopped; any other
    // loaded game runs its clock on from the saved time.
    void aWonRecordKeepsItsClockStopped_data()
    {
        QTest::addColumn<bool>("won");
        QTest::newRow("in progress") << false;
        QTest::newRow("won") << true;
    }
    void aWonRecordKeepsItsClockStopped()
    {
        QFETCH(bool, won);
        GameTableFixture f;
        gPrefs->SetSaveGames(0);
        f.Table().NewGame(QStringLiteral("Free Cell"), 4711);
        f.Game().Start();
        f.Game().mTimer->SetTime(125);
        f.Table().NewGame(QStringLiteral("Spider"), 3);
        QByteArray bytes = TakeRecord(QStringLiteral("Free Cell"));
        QCOMPARE(bytes.size(), 1066);
        bytes[12] = won ? 1 : 0;
        gPrefsDatabase->SetSaveGame(QStringLiteral("Free Cell"), bytes, 4711, true);

        f.Table().NewGame(QStringLiteral("Free Cell"), 0);

        QCOMPARE(f.Game().mWon, won);
        QVERIFY(f.Game().mStarted);
        QCOMPARE(f.Game().mTimer->isActive(), !won);
        QCOMPARE(f.Game().mTimer->mElapsedSeconds, 125);
        QCOMPARE(f.Window().mTimerText, QStringLiteral("2:05"));
        // Saved before any move: nothing to undo.
        QCOMPARE(f.Window().mUndoEnabled, std::optional<bool>(false));
    }

    // Thousands of seeded random damages to sound records: nothing crashes,
    // the table's verdict is the reader's, a refused record is gone from the
    // store and leaves no game, and an accepted one lays out exactly the
    // game's cards, each once, also after an undo.
    void fuzzedRecords_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("runs");
        QTest::addColumn<int>("seed");
        QTest::newRow("Free Cell") << "Free Cell" << 2500 << 1;
        QTest::newRow("Klondike Deal 3") << "Klondike Deal 3" << 1000 << 2;
        QTest::newRow("Spider Two Suits") << "Spider Two Suits" << 500 << 3;
    }
    void fuzzedRecords()
    {
        QFETCH(QString, name);
        QFETCH(int, runs);
        QFETCH(int, seed);
        const GameTypeInfo& type = *GameTypes::Find(name);
        GameTableFixture f;
        gPrefs->SetShowGameLoadedMessage(false);
        f.Table().NewGame(name, 4711);
        // Three recorded actions, each a card from one stack with cards onto
        // the next such stack.
        for (int k = 0; k < 3; ++k) {
            std::vector<StackClass*> filled;
            for (const auto& stack : f.Table().mStacks)
                if (!stack->IsEmpty() && stack->mPosX >= 0)
                    filled.push_back(stack.get());
            f.Move(filled[size_t(k)], filled[size_t(k) + 1]);
        }
        f.Table().SaveGame();
        const QByteArray sound = TakeRecord(name);
        QVERIFY(SavedGameRecord::Decode(sound, type));

        Random random(seed);
        int accepted = 0;
        for (int run = 0; run < runs; ++run) {
            const QByteArray bytes = Mutate(sound, type, random);
            const bool valid = SavedGameRecord::Decode(bytes, type).has_value();
            gPrefsDatabase->SetSaveGame(name, bytes, run + 1, false);
            const bool loaded = f.Table().LoadGame(name);
            f.Table().ReleaseRetiredGame();
            QVERIFY2(loaded == valid, qPrintable(QStringLiteral("run %1").arg(run)));
            QVERIFY(f.StoredText(name).isEmpty());
            if (!loaded) {
                QVERIFY(!f.Table().mCurrentGame);
                continue;
            }
            ++accepted;
            QCOMPARE(f.Game().mGameNumber, run + 1);
            const QString cards = f.CheckCards(type.packs);
            QVERIFY2(cards.isEmpty(), qPrintable(QStringLiteral("run %1: %2").arg(run).arg(cards)));
            if (!f.Game().mUndo.empty()) {
                f.Table().GameUndo();
                QVERIFY(f.Table().mCurrentGame);
                QCOMPARE(f.CheckCards(type.packs), QString());
            }
        }
        qInfo("%s: %d of %d changed records accepted", qPrintable(name), accepted, runs);
        // Enough records got through to exercise the table, not just the
        // refusals.
        QVERIFY2(accepted > runs / 10, qPrintable(QString::number(accepted)));
        QVERIFY2(accepted < runs, qPrintable(QString::number(accepted)));
    }
};

DECKHAVEN_TEST(SavedGameRecordTest)
#include "SavedGameRecordTest.moc"
