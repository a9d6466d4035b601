/*
 * Sets up the three Spider games from one table of variants. Initialize creates ten columns, the
 * stock, the waste and, when the game passes one, the holder, and then places them. InitialDeal
 * empties those stacks and moves the variant's set-aside suits from the deck to the holder. It
 * then deals 54 cards to the columns and the rest to the stock, and finally applies the variant's
 * score correction. SetDataAfterRestore only refreshes the stock count, since a restore already
 * fills the stacks.
 */
#include "games/SpiderSetup.h"

#include "cards/CardClass.h"
#include "cards/CardCodes.h"
#include "cards/DeckClass.h"
#include "cards/StackClass.h"
#include "engine/GameClass.h"
#include "engine/TableClass.h"
#include "games/GameSetup.h"
#include "platform/Conversion.h"

namespace SpiderSetup {

const Variant& VariantOf(GameType type)
{
    // Net score change at the deal: One Suit +416 - 104 = +312, Two Suits +208 - 104 = +104, and
    // Spider 0, so InitialDeal skips it.
    static constexpr std::array<Variant, 3> kVariants = {{
        {GameType::Spider,
         QLatin1StringView("Tableau: Builds downward regardless of suit or color."),
         QLatin1StringView("Waste: Holds discarded in-suit sequences from Kings down to Aces."),
         {},
         0,
         0,
         0},
        {GameType::SpiderOneSuit,
         QLatin1StringView("Tableau: Builds downward."),
         QLatin1StringView("Waste: Holds discarded sequences from Kings down to Aces."),
         {Suit::Clubs, Suit::Diamonds, Suit::Hearts},
         3,
         416,
         104},
        {GameType::SpiderTwoSuits,
         QLatin1StringView("Tableau: Builds downward regardless of suit or color."),
         QLatin1StringView("Waste: Holds discarded sequences from Kings down to Aces."),
         {Suit::Clubs, Suit::Diamonds},
         2,
         208,
         104},
    }};
    // A linear search; a type missing from the table falls back to the first row, Spider.
    for (const Variant& variant : kVariants) {
        if (variant.type == type)
            return variant;
    }
    return kVariants.front();
}

void Initialize(const Fields& fields, const Variant& variant)
{
    gTable->InitializeStacks();
    // The creation order fixes the stack ids: columns 0-9, stock 10, waste 11,
    // holder 12.
    const GameSetup::StackSettings tableau{
        PlaceholderKind::Blank, QString(variant.tableauHelp), 0, 0.26, 0.07, true, 0};
    for (StackClass** field : fields.tableaus)
        *field = GameSetup::CreateStack(tableau);
    *fields.stock = GameSetup::CreateStack(
        {PlaceholderKind::Invisible,
         QStringLiteral("Stock: Deals 1 card to the end of each tableau column.")});
    *fields.wastepile = GameSetup::CreateStack({PlaceholderKind::X, QString(variant.wasteHelp)});
    if (fields.invisibleHolder)
        *fields.invisibleHolder = GameSetup::CreateStack({PlaceholderKind::Invisible, QString()});
    SetStackPositions(fields);
}

void SetStackPositions(const Fields& fields)
{
    const int w = GameSetup::CardWidth();
    const int h = GameSetup::CardHeight();
    // Leaves room for 11.5 card widths: ten columns, a half-card gap and the stock. For example, a
    // table 1000 wide with cards 80 wide gives (1000 - 920) / 2 = 40, and the stock sits at 40 +
    // 840 = 880.
    int left = ToInteger((double(GameSetup::TableWidth()) - double(w) * 11.5) / 2.0);
    if (left < 5)
        left = 5;
    for (int k = 0; k < 10; ++k) {
        (*fields.tableaus[k])->mPosX = left + k * w;
        (*fields.tableaus[k])->mPosY = 5;
    }
    const int stockX = ToInteger(double(left) + double(w) * 10.5);
    (*fields.stock)->mPosX = stockX;
    (*fields.stock)->mPosY = 5;
    (*fields.wastepile)->mPosX = stockX;
    (*fields.wastepile)->mPosY = ToInteger(5.0 + double(h) * 1.5);
    if (fields.invisibleHolder) {
        // Outside the table: drawn with the rest, never seen or reached.
        (*fields.invisibleHolder)->mPosX = -10000;
        (*fields.invisibleHolder)->mPosY = -10000;
    }
}

void InitialDeal(const Fields& fields, const Variant& variant, GameClass& game)
{
    for (StackClass** field : fields.tableaus)
        GameSetup::EmptyStack(*field);
    GameSetup::EmptyStack(*fields.stock);
    GameSetup::EmptyStack(*fields.wastepile);
    // The holder is emptied only when the game has one, as in the suit-stripping variants.
    if (fields.invisibleHolder)
        GameSetup::EmptyStack(*fields.invisibleHolder);

    DeckClass* deck = gTable->mDeck.get();
    // The suits that the variant leaves out go to the holder, face down; the
    // cards in play keep the order the shuffle gave them.
    if (fields.invisibleHolder) {
        for (int i = 0; i < variant.strippedCount; ++i) {
            const int suit = variant.strippedSuits[size_t(i)];
            for (int rank = Rank::Ace; rank <= Rank::King; ++rank) {
                // Each pack has one card of this rank and suit, so this takes up to mNumCardDecks
                // copies. A draw that finds none adds nothing.
                for (int pack = 0; pack < deck->mNumCardDecks; ++pack) {
                    if (CardClass* card = deck->DrawCard(rank, suit))
                        (*fields.invisibleHolder)->AddCard(card);
                }
            }
        }
    }
    for (int column = 0; column < 10; ++column) {
        // The first four columns get 6 cards and the other six get 5: 24 + 30 = 54 of the 104 in
        // play, leaving 50 in the stock for five deals of ten.
        const int count = column < 4 ? 6 : 5;
        CardClass* last = nullptr;
        for (int n = 0; n < count; ++n) {
            CardClass* card = deck->DrawCard();
            // A short deck ends the column early, but the last card dealt is still turned up.
            if (!card)
                break;
            (*fields.tableaus[column])->AddCard(card);
            last = card;
        }
        if (last)
            last->mFace = Face::Up;
    }
    while (CardClass* card = deck->DrawCard())
        (*fields.stock)->AddCard(card);
    GameSetup::ShowStockCount(*fields.stock);
    // Spider's row has both values at zero, so its score is left as it is.
    if (variant.scoreGivenBack != 0 || variant.scoreCharged != 0) {
        game.mScore->AddToScore(variant.scoreGivenBack);
        game.mScore->SubtractFromScore(variant.scoreCharged);
    }
}

void SetDataAfterRestore(const Fields& fields)
{
    GameSetup::ShowStockCount(*fields.stock);
}

} // namespace SpiderSetup
