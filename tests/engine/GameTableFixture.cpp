/*
 * Sets up a play table whose factory makes the real game for any known name. Its store is a file
 * in a temporary folder. gRandom is replaced by the fixture's seeded generator for the fixture's
 * lifetime and restored afterwards. Move records one player action the way a game would: an undo
 * step, the flown card, a move and score. CheckCards checks that the deck and stack links agree.
 * StoredText and ExecSql reach the store's file through their own connections.
 */
#include "GameTableFixture.h"
#include "StoreFixture.h"

#include "cards/CardClass.h"
#include "cards/CardCodes.h"
#include "cards/DeckClass.h"
#include "cards/StackClass.h"
#include "engine/GameClass.h"
#include "engine/GameTypes.h"
#include "games/GameFactory.h"
#include "store/SqliteDatabase.h"
#include "store/SqliteStatement.h"

#include <QHash>
#include <QSet>
#include <sqlite3.h>

namespace {

QString DatabasePath(const QTemporaryDir& folder)
{
    return folder.filePath(QStringLiteral("games.prefs"));
}

} // namespace

GameTableFixture::GameTableFixture(int width, int height)
    : mDatabasePath(DatabasePath(mFolder)), mStore(mDatabasePath), mPreviousRandom(gRandom)
{
    gRandom = &mRandom;
    // An unknown name yields nullptr instead of a game.
    mShell.mGameFactory = [](const QString& name) -> std::unique_ptr<GameClass> {
        const GameTypeInfo* type = GameTypes::Find(name);
        return type ? GameFactory::Create(type->type) : nullptr;
    };
    mTable = MakeTable(width, height, 3);
}

GameTableFixture::~GameTableFixture()
{
    // The table goes before gRandom is restored, so nothing it tears down draws from the restored
    // generator.
    mTable.reset();
    gRandom = mPreviousRandom;
}

void GameTableFixture::Move(StackClass* from, StackClass* to)
{
    GameClass& game = Game();
    // The undo step is saved before the card moves, so undoing returns to the position before the
    // move.
    game.UndoSave();
    mTable->MoveCardToStackAnimated(from->mTopCard, to, Face::Up);
    game.mMoves->AddMove();
    game.mScore->AddCard();
    mTable->Draw(true);
}

void GameTableFixture::Move(int from, int to)
{
    Move(mTable->GetStackFromID(from), mTable->GetStackFromID(to));
}

QStringList GameTableFixture::Layout() const
{
    return TableLayout(*mTable);
}

QString GameTableFixture::CheckCards(int packs) const
{
    if (!mTable->mDeck)
        return QStringLiteral("no deck");
    const auto& deck = mTable->mDeck->mDeck;
    QSet<const CardClass*> owned;
    QHash<int, int> faces;
    for (const auto& card : deck) {
        owned.insert(card.get());
        // Keys are suit times 100 plus rank. Ranks stay below 100, so the keys never collide: rank
        // 3 of suit 2 counts under 203.
        faces[card->mSuit * 100 + card->mRank] += 1;
    }
    // The count is checked first: two packs need exactly 104 cards.
    if (deck.size() != size_t(52 * packs))
        return QStringLiteral("%1 cards in the deck").arg(deck.size());
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 1; rank <= 13; ++rank)
            if (faces.value(suit * 100 + rank) != packs)
                return QStringLiteral("%1/%2 %3 times")
                    .arg(rank)
                    .arg(suit)
                    .arg(faces.value(suit * 100 + rank));
    QSet<const CardClass*> seen;
    for (const auto& stack : mTable->mStacks) {
        // Walks each stack bottom first, so a card's order must equal its position from 0.
        int order = 0;
        for (const CardClass* card = stack->mBottomCard; card; card = card->mNextCard) {
            if (!owned.contains(card))
                return QStringLiteral("a card on stack %1 is not the deck's").arg(stack->mStackID);
            if (seen.contains(card))
                return QStringLiteral("a card twice, on stack %1").arg(stack->mStackID);
            seen.insert(card);
            if (card->mStack != stack.get() || card->mStackID != stack->mStackID ||
                card->mStackOrder != order++)
                return QStringLiteral("a card on stack %1 names another place")
                    .arg(stack->mStackID);
            if (card->mFace != Face::Up && card->mFace != Face::Down)
                return QStringLiteral("a card with face %1").arg(card->mFace);
            // The last linked card must be the stack's recorded top card.
            if (!card->mNextCard && card != stack->mTopCard)
                return QStringLiteral("stack %1 ends below its top card").arg(stack->mStackID);
        }
    }
    // A deck card lying on no stack shows up here as fewer seen than owned.
    if (seen.size() != owned.size())
        return QStringLiteral("%1 of %2 cards on the stacks").arg(seen.size()).arg(owned.size());
    return QString();
}

QString GameTableFixture::StoredText(const QString& name) const
{
    SqliteDatabase db;
    // Reads through a separate read-only connection; a failed open reads as no saved game.
    if (!db.Open(mDatabasePath, SQLITE_OPEN_READONLY))
        return QString();
    SqliteStatement select(db, "SELECT GameData FROM SaveGame WHERE GameName = ?");
    select.Bind(1, name);
    // Only the first matching row is read.
    return select.Next() == SqliteStatement::Step::Row ? select.ColumnText(0) : QString();
}

bool GameTableFixture::ExecSql(const QString& sql) const
{
    return RawDb(mDatabasePath).Exec(sql);
}
