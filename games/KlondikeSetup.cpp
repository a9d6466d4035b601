/*
 * Creates, places and deals the Klondike stacks for whichever game passes in a Fields, whose
 * entries point at that game's own stack members. Initialize makes every stack through GameSetup
 * in a fixed order and then places it. SetStackPositions can also run alone to place them again.
 * InitialDeal empties the foundations, columns, stock and waste and deals the deck into them, and
 * SetDataAfterRestore only refreshes the stock count. The last three read through the fields, so
 * Initialize must run first; the fan exists only when fields.fan is not null.
 */
#include "games/KlondikeSetup.h"

#include "cards/CardClass.h"
#include "cards/CardCodes.h"
#include "cards/DeckClass.h"
#include "cards/StackClass.h"
#include "engine/TableClass.h"
#include "games/GameSetup.h"
#include "platform/Conversion.h"

using GameSetup::StackSettings;

namespace KlondikeSetup {

void Initialize(const Fields& fields, const QString& stockHelp)
{
    gTable->InitializeStacks();
    // The creation order fixes the stack ids that undo steps and saved games use.
    const StackSettings foundation{PlaceholderKind::Ace,
                                   QStringLiteral("Foundation: Builds upward in suit."),
                                   0,
                                   0,
                                   0,
                                   false,
                                   13};
    // All four foundations share one settings value, but each field receives its own new stack.
    for (StackClass** field : fields.foundations)
        *field = GameSetup::CreateStack(foundation);
    const StackSettings tableau{PlaceholderKind::King,
                                QStringLiteral("Tableau: Builds downward in alternating color."),
                                0,
                                0.26,
                                0.07,
                                true,
                                0};
    for (StackClass** field : fields.tableaus)
        *field = GameSetup::CreateStack(tableau);
    const QString wasteHelp = QStringLiteral("Waste: Holds cards dealt from stock.");
    *fields.stock = GameSetup::CreateStack({PlaceholderKind::Redeal, stockHelp});
    *fields.wastepile = GameSetup::CreateStack({PlaceholderKind::X, wasteHelp});
    // The fan lies over the waste pile and spreads the turned cards to the right.
    if (fields.fan)
        *fields.fan = GameSetup::CreateStack({PlaceholderKind::Invisible, wasteHelp, 0.2});
    // Placing comes last because SetStackPositions dereferences every field and needs each stack
    // to exist.
    SetStackPositions(fields);
}

void SetStackPositions(const Fields& fields)
{
    const int w = GameSetup::CardWidth();
    const int h = GameSetup::CardHeight();
    // Centres seven card widths on the table: with a table 800 wide and cards 80 wide, left is
    // (800 - 560) / 2 = 120. A table narrower than seven cards would give a negative margin, so it
    // is held at 5.
    int left = ToInteger(double(GameSetup::TableWidth() - 7 * w) / 2.0);
    if (left < 5)
        left = 5;
    const int tableauY = ToInteger(5 + 1.1 * h);
    for (int i = 0; i < 4; ++i) {
        (*fields.foundations[i])->mPosX = left + i * w;
        (*fields.foundations[i])->mPosY = 5;
    }
    for (int i = 0; i < 7; ++i) {
        (*fields.tableaus[i])->mPosX = left + i * w;
        (*fields.tableaus[i])->mPosY = tableauY;
    }
    StackClass* stock = *fields.stock;
    StackClass* wastepile = *fields.wastepile;
    // With left 120 and width 80, the stock sits at 600 over the seventh column, and the waste at
    // 520, or 480 with a fan.
    stock->mPosX = left + 6 * w;
    stock->mPosY = 5;
    // With a fan, the waste pile moves left to leave room for the spread cards.
    wastepile->mPosX = fields.fan ? ToInteger(left + 4.5 * w) : left + 5 * w;
    wastepile->mPosY = 5;
    if (fields.fan) {
        (*fields.fan)->mPosX = wastepile->mPosX;
        (*fields.fan)->mPosY = 5;
    }
}

void InitialDeal(const Fields& fields)
{
    for (StackClass** field : fields.foundations)
        GameSetup::EmptyStack(*field);
    for (StackClass** field : fields.tableaus)
        GameSetup::EmptyStack(*field);
    GameSetup::EmptyStack(*fields.stock);
    GameSetup::EmptyStack(*fields.wastepile);

    DeckClass* deck = gTable->mDeck.get();
    // Column k gets k cards, the last one face up.
    for (int k = 1; k <= 7; ++k) {
        for (int n = 1; n <= k; ++n) {
            CardClass* card = deck->DrawCard();
            // If the deck runs out partway, the deal stops here, leaving the stock empty and its
            // count not refreshed.
            if (!card)
                return;
            (*fields.tableaus[k - 1])->AddCard(card);
            if (n == k)
                card->mFace = 1;
        }
    }
    // After the 28 column cards, every card left goes to the stock.
    while (CardClass* card = deck->DrawCard())
        (*fields.stock)->AddCard(card);
    GameSetup::ShowStockCount(*fields.stock);
}

void SetDataAfterRestore(const Fields& fields)
{
    GameSetup::ShowStockCount(*fields.stock);
}

} // namespace KlondikeSetup
