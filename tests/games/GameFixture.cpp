/*
 * Builds a table, a shuffled deck and a game of one type for the tests, and drives them with
 * simulated mouse input. The constructor makes the table, fills and shuffles the deck from the
 * deal number, creates and constructs the game and by default deals it. Arrange then replaces the
 * deal with a text layout. Stacks are named by their place in StackNames, which gives the stack
 * id, so each list must follow the order the game creates its stacks. Card looks up codes through
 * the mNamed map that Arrange fills, and Press advances mClock.mTicks so that separate presses
 * never read as a double click.
 */
#include "GameFixture.h"

#include "cards/CardClass.h"
#include "cards/CardCodes.h"
#include "cards/DeckClass.h"
#include "cards/StackClass.h"
#include "engine/GameClass.h"
#include "games/GameFactory.h"
#include "store/PrefsDatabaseClass.h"

#include <QSet>
#include <QTest>
#include <optional>

namespace {

// Indexed directly by a card's rank and suit numbers, with a blank at index 0 of each: rank 10 and
// suit 3 give "10" + "H" = "10H".
const QString kRanks[] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
const QString kSuits = QStringLiteral(" CDHS");

// Well past any double-click interval.
constexpr qint64 kPause = 1000;

// Numbered("t", 3) gives t1, t2, t3.
QStringList Numbered(const QString& prefix, int count)
{
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names << prefix + QString::number(i);
    return names;
}

} // namespace

QString CardCode(const CardClass* card)
{
    return CardCode(card->mRank, card->mSuit);
}

QString CardCode(int rank, int suit)
{
    return kRanks[rank] + kSuits[suit];
}

QStringList GameFixture::StackNames(GameType type)
{
    switch (type) {
    case GameType::Klondike1:
        return Numbered("f", 4) + Numbered("t", 7) + QStringList{"stock", "waste"};
    case GameType::Klondike3:
        return Numbered("f", 4) + Numbered("t", 7) + QStringList{"stock", "waste", "fan"};
    case GameType::FreeCell:
        return Numbered("f", 4) + Numbered("t", 8) + Numbered("r", 4);
    case GameType::Spider:
        return Numbered("t", 10) + QStringList{"stock", "waste"};
    case GameType::SpiderOneSuit:
    case GameType::SpiderTwoSuits:
        return Numbered("t", 10) + QStringList{"stock", "waste", "holder"};
    }
    // Reached only for a value outside the switch; with an empty list every Stack() lookup aborts.
    return {};
}

GameFixture::GameFixture(const Options& options)
    : mStore(mFolder.filePath(QStringLiteral("games.prefs"))), mType(options.type),
      mStackNames(StackNames(options.type))
{
    mClock.mStepping = false;
    const GameTypeInfo& info = GameTypes::Info(options.type);
    // A nonzero stored score is saved under the game type's name before the table and game are
    // built.
    if (options.storedScore != 0) {
        StatClass stats;
        stats.mScore = options.storedScore;
        gPrefsDatabase->SetStats(QString(info.name), stats);
    }
    mTable = MakeTable(options.width, options.height, options.cardSize);
    mTable->mDeck = std::make_unique<DeckClass>(info.packs, options.cardSize);
    // The deck order depends only on the deal number, so a row sees the same deal on every run.
    mTable->mDeck->Shuffle(options.deal);
    std::unique_ptr<GameClass> game = GameFactory::Create(options.type);
    game->Constructor();
    game->mGameNumber = options.deal;
    mGame = game.get();
    mTable->mCurrentGame = std::move(game);
    // With dealt false the cards stay in the deck, so a test can call InitialDeal itself and watch
    // it.
    if (options.dealt)
        mGame->InitialDeal();
    mTable->Draw(true);
}

GameFixture::~GameFixture()
{
    // Destroys the table, and the game it owns, before any of the fixture's members are destroyed.
    mTable.reset();
}

StackClass* GameFixture::Stack(const QString& name) const
{
    // A restore builds new stacks: look them up by id every time.
    const qsizetype id = mStackNames.indexOf(name);
    // An unknown name stops the whole test run rather than returning null.
    if (id < 0)
        qFatal("no stack named %s", qPrintable(name));
    return mTable->GetStackFromID(int(id));
}

CardClass* GameFixture::Card(const QString& code) const
{
    // A code that Arrange named returns the very copy it placed, which matters when a deck has
    // several packs; otherwise the first copy in the deck is returned.
    const auto named = mNamed.constFind(code);
    if (named != mNamed.constEnd())
        return mTable->mDeck->mDeck[*named].get();
    for (const auto& card : mTable->mDeck->mDeck) {
        if (CardCode(card.get()) == code)
            return card.get();
    }
    qFatal("no card %s", qPrintable(code));
}

CardClass* GameFixture::At(const QString& stack, int index) const
{
    QList<CardClass*> cards;
    for (CardClass* card = Stack(stack)->mBottomCard; card; card = card->mNextCard)
        cards << card;
    // A negative index counts from the top: -1 is the top card, -2 the one below it.
    const qsizetype at = index < 0 ? cards.size() + index : index;
    if (at < 0 || at >= cards.size())
        qFatal("no card %d on %s", index, qPrintable(stack));
    return cards[at];
}

void GameFixture::Arrange(const QString& layout, const QString& rest)
{
    // A "holder" stack keeps its cards through Arrange; they are marked as placed so neither the
    // layout nor the rest can take them.
    const StackClass* holder =
        mStackNames.contains(QLatin1String("holder")) ? Stack(QStringLiteral("holder")) : nullptr;
    QSet<const CardClass*> placed;
    for (const auto& stack : mTable->mStacks) {
        if (stack.get() == holder) {
            for (const CardClass* card = stack->mBottomCard; card; card = card->mNextCard)
                placed.insert(card);
            continue;
        }
        // Only the stacks' ends are cleared here; the cards' own links are reset in the next loop,
        // so old chains cannot leak into the new layout.
        stack->mBottomCard = nullptr;
        stack->mTopCard = nullptr;
    }
    for (const auto& card : mTable->mDeck->mDeck) {
        if (placed.contains(card.get()))
            continue;
        card->mNextCard = nullptr;
        card->mStack = nullptr;
    }
    // The deck place of the first copy of the code that is still free.
    const auto take = [&](const QString& code) -> std::optional<size_t> {
        const auto& deck = mTable->mDeck->mDeck;
        for (size_t i = 0; i < deck.size(); ++i) {
            if (!placed.contains(deck[i].get()) && CardCode(deck[i].get()) == code) {
                placed.insert(deck[i].get());
                return i;
            }
        }
        return std::nullopt;
    };
    mNamed.clear();
    // A layout reads like "t1: 9C ~8H | r1: AH": the stack name before the colon, then codes from
    // bottom to top, with "~" for a face-down card.
    for (const QString& part : layout.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        StackClass* stack = Stack(part.section(QLatin1Char(':'), 0, 0).trimmed());
        for (QString code :
             part.section(QLatin1Char(':'), 1).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const bool down = code.startsWith(QLatin1Char('~'));
            if (down)
                code.remove(0, 1);
            const std::optional<size_t> place = take(code);
            if (!place)
                qFatal("no free card %s", qPrintable(code));
            // When a code appears twice, Card() keeps returning the first copy placed.
            if (!mNamed.contains(code))
                mNamed.insert(code, *place);
            CardClass* card = mTable->mDeck->mDeck[*place].get();
            card->mFace = down ? Face::Down : Face::Up;
            stack->AddCard(card);
        }
    }
    // With "foundations" every unnamed card goes face up onto f<suit> in rank order from Ace to
    // King, so each foundation holds its suit built up; any other value stacks them all face down
    // on the stack of that name. The while loop takes every remaining copy of a code.
    const bool foundations = rest == QLatin1String("foundations");
    for (int suit = Suit::Clubs; suit <= Suit::Spades; ++suit) {
        for (int rank = Rank::Ace; rank <= Rank::King; ++rank) {
            while (const std::optional<size_t> place = take(CardCode(rank, suit))) {
                CardClass* card = mTable->mDeck->mDeck[*place].get();
                card->mFace = foundations ? Face::Up : Face::Down;
                Stack(foundations ? QStringLiteral("f%1").arg(suit) : rest)->AddCard(card);
            }
        }
    }
    // The game first takes over the new stack contents, then Draw places every card at its stack's
    // position.
    mGame->SetDataAfterRestore();
    mTable->Draw(true);
}

QStringList GameFixture::Cards(const QString& stack) const
{
    QStringList cards;
    for (const CardClass* card = Stack(stack)->mBottomCard; card; card = card->mNextCard)
        cards << (card->mFace == Face::Down ? QStringLiteral("~") : QString()) + CardCode(card);
    return cards;
}

// Lists a stack's codes with its top card first and no face marks.
QStringList GameFixture::TopFirst(const QString& stack) const
{
    QStringList cards;
    for (const CardClass* card = Stack(stack)->mBottomCard; card; card = card->mNextCard)
        cards.prepend(CardCode(card));
    return cards;
}

QStringList GameFixture::Layout() const
{
    QStringList layout;
    for (const auto& stack : mTable->mStacks) {
        for (const CardClass* card = stack->mBottomCard; card; card = card->mNextCard) {
            // One entry per card, "stack id:order code U or D @x,y", so comparing two layouts
            // catches changes of stack, order, face or position.
            layout << QStringLiteral("%1:%2 %3 %4 @%5,%6")
                          .arg(stack->mStackID)
                          .arg(card->mStackOrder)
                          .arg(CardCode(card))
                          .arg(card->mFace == Face::Up ? 'U' : 'D')
                          .arg(card->mPosX)
                          .arg(card->mPosY);
        }
    }
    return layout;
}

void GameFixture::Press(int x, int y)
{
    // Each press comes 1000 ticks after the last one, well past the double-click interval.
    mClock.mTicks += kPause;
    mTable->Event_MouseDown(x, y, false);
}

void GameFixture::Release(int x, int y)
{
    mTable->Event_MouseUp(x, y, false);
}

void GameFixture::Click(int x, int y)
{
    Press(x, y);
    Release(x, y);
}

void GameFixture::DoubleClick(int x, int y)
{
    Click(x, y);
    // The second press calls the table directly, without the pause of Press, so it falls inside
    // the double-click interval.
    mTable->Event_MouseDown(x, y, false);
    Release(x, y);
}

QPoint GameFixture::GrabPoint(const CardClass* card) const
{
    // Inside the strip that the next card of a column or fan leaves visible.
    return QPoint(card->mPosX + 1, card->mPosY + 1);
}

void GameFixture::ClickCard(const QString& code)
{
    const QPoint point = GrabPoint(Card(code));
    Click(point.x(), point.y());
}

void GameFixture::ClickStack(const QString& stack)
{
    const StackClass* s = Stack(stack);
    Click(s->mPosX + 1, s->mPosY + 1);
}

void GameFixture::Drag(const QString& code, const QString& target, int dx)
{
    Drag(Card(code), target, dx);
}

void GameFixture::Drag(const CardClass* card, const QString& target, int dx)
{
    int x = 0;
    int y = 0;
    // Asks the target where a card would lie if it were added on top; dx then shifts that place to
    // the right.
    Stack(target)->GetNextTopCardPosition(x, y, card);
    DragTo(card, x + dx, y);
}

void GameFixture::DragTo(const CardClass* card, int x, int y)
{
    const QPoint grab = GrabPoint(card);
    // Keeps the grab's offset from the card's corner, so the card's corner lands exactly on (x,
    // y).
    const QPoint drop = QPoint(x, y) + (grab - QPoint(card->mPosX, card->mPosY));
    Press(grab.x(), grab.y());
    mTable->Event_MouseDrag(drop.x(), drop.y());
    Release(drop.x(), drop.y());
}

int GameFixture::Moves() const
{
    return mGame->mMoves->GetMoves();
}

int GameFixture::Score() const
{
    return mGame->mScore->GetScore();
}

size_t GameFixture::UndoSteps() const
{
    return mGame->mUndo.size();
}
