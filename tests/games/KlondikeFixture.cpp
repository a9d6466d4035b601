/*
 * Builds a Klondike game of either deal on a real table and lets tests set up, drive and read that
 * game through short text codes. The constructor shuffles one deck by the deal number, hands the
 * game to the table and deals; Arrange then may re-link every card by hand. Stack resolves names
 * through the game's own stack pointers, and Card through the deck, so the layout and query
 * helpers all share these two lookups. Mouse helpers feed table events while advancing the
 * stepping clock, which keeps separate presses from being read as double clicks.
 */
#include "KlondikeFixture.h"

#include "cards/CardClass.h"
#include "cards/CardCodes.h"
#include "cards/DeckClass.h"
#include "cards/StackClass.h"
#include "engine/GameClass.h"
#include "games/GameFactory.h"
#include "games/Klondike1Class.h"
#include "games/Klondike3Class.h"

#include <QSet>
#include <QTest>

namespace {

// Index 0 is blank so that card rank and suit numbers index these tables directly, e.g. rank 10
// and suit 4 give "10S".
const QString kRanks[] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
const QString kSuits = QStringLiteral(" CDHS");

// Well past any double-click interval.
constexpr qint64 kPause = 1000;

} // namespace

QString CardCode(const CardClass* card)
{
    return kRanks[card->mRank] + kSuits[card->mSuit];
}

KlondikeFixture::KlondikeFixture(const Options& options)
    : mStore(mFolder.filePath(QStringLiteral("games.prefs")))
{
    // Turned off before the table is made, so the clock moves only when a helper advances mTicks.
    mClock.mStepping = false;
    mTable = MakeTable(options.width, options.height, options.cardSize);
    mTable->mDeck = std::make_unique<DeckClass>(1, options.cardSize);
    mTable->mDeck->Shuffle(options.deal);
    std::unique_ptr<GameClass> game =
        GameFactory::Create(options.deal3 ? GameType::Klondike3 : GameType::Klondike1);
    // The table takes ownership of the game; mGame keeps a plain pointer that stays valid as long
    // as mTable lives.
    game->Constructor();
    game->mGameNumber = options.deal;
    mGame = game.get();
    mTable->mCurrentGame = std::move(game);
    mGame->InitialDeal();
    mTable->Draw(true);
}

KlondikeFixture::~KlondikeFixture()
{
    // Destroys the table, and the game it owns, before any of the fixture's other members go.
    mTable.reset();
}

StackClass* KlondikeFixture::Stack(const QString& name) const
{
    StackClass* foundations[4] = {};
    StackClass* tableaus[7] = {};
    StackClass* stock = nullptr;
    StackClass* waste = nullptr;
    StackClass* fan = nullptr;
    auto take = [&](auto* game) {
        StackClass* f[] = {game->foundation1, game->foundation2, game->foundation3,
                           game->foundation4};
        StackClass* t[] = {game->tableau1, game->tableau2, game->tableau3, game->tableau4,
                           game->tableau5, game->tableau6, game->tableau7};
        std::copy(std::begin(f), std::end(f), foundations);
        std::copy(std::begin(t), std::end(t), tableaus);
        stock = game->stock;
        waste = game->wastepile;
    };
    // A deal-3 game is the only one with a fan; for deal 1 the fan stays null, so "fan" returns
    // null there.
    if (auto* deal3 = dynamic_cast<Klondike3Class*>(mGame)) {
        take(deal3);
        fan = deal3->fan;
    } else {
        take(static_cast<Klondike1Class*>(mGame));
    }
    if (name == QLatin1String("stock"))
        return stock;
    if (name == QLatin1String("waste"))
        return waste;
    if (name == QLatin1String("fan"))
        return fan;
    // "t3" gives 2. A name with no number gives -1, and one out of range matches neither branch,
    // so both end in qFatal.
    const int index = name.mid(1).toInt() - 1;
    if (name.startsWith(QLatin1Char('f')) && index >= 0 && index < 4)
        return foundations[index];
    if (name.startsWith(QLatin1Char('t')) && index >= 0 && index < 7)
        return tableaus[index];
    qFatal("no stack named %s", qPrintable(name));
}

CardClass* KlondikeFixture::Card(const QString& code) const
{
    // With one deck each code occurs once, so the first match is the only card of that code.
    for (const auto& card : mTable->mDeck->mDeck) {
        if (CardCode(card.get()) == code)
            return card.get();
    }
    qFatal("no card %s", qPrintable(code));
}

void KlondikeFixture::Arrange(const QString& layout, const QString& rest)
{
    // Every stack and card link is cleared first so that no card is left on two stacks before the
    // layout re-adds them.
    for (const auto& stack : mTable->mStacks) {
        stack->mBottomCard = nullptr;
        stack->mTopCard = nullptr;
    }
    for (const auto& card : mTable->mDeck->mDeck) {
        card->mNextCard = nullptr;
        card->mStack = nullptr;
    }
    QSet<const CardClass*> placed;
    for (const QString& part : layout.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        StackClass* stack = Stack(part.section(QLatin1Char(':'), 0, 0).trimmed());
        for (QString code :
             part.section(QLatin1Char(':'), 1).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const bool down = code.startsWith(QLatin1Char('~'));
            if (down)
                code.remove(0, 1);
            CardClass* card = Card(code);
            card->mFace = down ? Face::Down : Face::Up;
            stack->AddCard(card);
            placed.insert(card);
        }
    }
    const bool foundations = rest == QLatin1String("foundations");
    // Unnamed cards go in suit then rank order, so with "foundations" each foundation is built Ace
    // to King. The suit's number names its foundation.
    for (int suit = Suit::Clubs; suit <= Suit::Spades; ++suit) {
        for (int rank = Rank::Ace; rank <= Rank::King; ++rank) {
            CardClass* card = Card(kRanks[rank] + kSuits[suit]);
            if (placed.contains(card))
                continue;
            card->mFace = foundations ? Face::Up : Face::Down;
            Stack(foundations ? QStringLiteral("f%1").arg(suit) : rest)->AddCard(card);
        }
    }
    // Rebuilds the game's derived state from the new stacks, then redraws so card positions match
    // the layout.
    mGame->SetDataAfterRestore();
    mTable->Draw(true);
}

QStringList KlondikeFixture::Cards(const QString& stack) const
{
    QStringList cards;
    for (const CardClass* card = Stack(stack)->mBottomCard; card; card = card->mNextCard)
        cards << (card->mFace == Face::Down ? QStringLiteral("~") : QString()) + CardCode(card);
    return cards;
}

QStringList KlondikeFixture::TopFirst(const QString& stack) const
{
    QStringList cards;
    // Walks bottom up and prepends each card, so a stack "AH 2H" yields "2H", "AH".
    for (const CardClass* card = Stack(stack)->mBottomCard; card; card = card->mNextCard)
        cards.prepend(CardCode(card));
    return cards;
}

QStringList KlondikeFixture::Layout() const
{
    QStringList layout;
    for (const auto& stack : mTable->mStacks) {
        for (const CardClass* card = stack->mBottomCard; card; card = card->mNextCard) {
            // One line per card in stack id order, e.g. stack id, order in stack, "AH", U or D,
            // then "@x,y".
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

void KlondikeFixture::Press(int x, int y)
{
    // Each press jumps the clock forward by kPause, so it never pairs with an earlier click as a
    // double click.
    mClock.mTicks += kPause;
    mTable->Event_MouseDown(x, y, false);
}

void KlondikeFixture::Release(int x, int y)
{
    mTable->Event_MouseUp(x, y, false);
}

void KlondikeFixture::Click(int x, int y)
{
    Press(x, y);
    Release(x, y);
}

void KlondikeFixture::DoubleClick(int x, int y)
{
    Click(x, y);
    // This second press skips Press, so no time passes and the table sees it as the second click
    // of a double click.
    mTable->Event_MouseDown(x, y, false);
    Release(x, y);
}

QPoint KlondikeFixture::GrabPoint(const CardClass* card) const
{
    // Inside the strip that the next card of a column or fan leaves visible.
    return QPoint(card->mPosX + 1, card->mPosY + 1);
}

void KlondikeFixture::ClickCard(const QString& code)
{
    const QPoint point = GrabPoint(Card(code));
    Click(point.x(), point.y());
}

void KlondikeFixture::ClickStack(const QString& stack)
{
    const StackClass* s = Stack(stack);
    Click(s->mPosX + 1, s->mPosY + 1);
}

void KlondikeFixture::Drag(const QString& code, const QString& target, int dx)
{
    const QPoint grab = GrabPoint(Card(code));
    int x = 0;
    int y = 0;
    Stack(target)->GetNextTopCardPosition(x, y);
    // Adds the grab point's offset inside the card, so the card's top-left lands at the target
    // spot: next position (100,50), dx 0 and offset (1,1) give a drop at (101,51).
    const QPoint drop = QPoint(x + dx, y) + (grab - QPoint(Card(code)->mPosX, Card(code)->mPosY));
    Press(grab.x(), grab.y());
    mTable->Event_MouseDrag(drop.x(), drop.y());
    Release(drop.x(), drop.y());
}

int KlondikeFixture::Moves() const
{
    // Read from the game's move counter, the one that the undo steps and scoring checks in the
    // tests compare against.
    return mGame->mMoves->GetMoves();
}

int KlondikeFixture::Score() const
{
    return mGame->mScore->GetScore();
}

size_t KlondikeFixture::UndoSteps() const
{
    return mGame->mUndo.size();
}
