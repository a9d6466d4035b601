/*
 * Builds a dealt test table: a table of the given size and card size, a deck with as many packs as
 * the named game type uses, shuffled by the deal number, and a two-column test game installed as
 * the current game. Drag plays a pointer drag through the game's own mouse hooks and the table's
 * drag stack, in the order the table uses, then redraws.
 */
#include "EngineFixture.h"

#include "cards/CardClass.h"
#include "cards/CardCodes.h"
#include "cards/DeckClass.h"
#include "cards/DragStackClass.h"
#include "cards/StackClass.h"
#include "engine/GameTypes.h"

#include <QTest>

EngineFixture::EngineFixture(const Options& options)
    : mStore(mFolder.filePath(QStringLiteral("engine.prefs")))
{
    mTable = MakeTable(options.width, options.height, options.cardSize);
    const GameTypeInfo* type = GameTypes::Find(options.name);
    // An unknown game name still gets a one-pack deck.
    mTable->mDeck = std::make_unique<DeckClass>(type ? type->packs : 1, options.cardSize);
    mTable->mDeck->Shuffle(options.deal);
    mGame = MakeGame(options.name);
    mGame->mGameNumber = options.deal;
    if (!options.dealCards)
        return;
    mGame->InitialDeal();
    mTable->Draw(true);
}

EngineFixture::~EngineFixture()
{
    // Destroys the table in the destructor body, before any other member is torn down.
    mTable.reset();
}

TwoStackGame* EngineFixture::MakeGame(const QString& name)
{
    auto game = std::make_unique<TwoStackGame>(name);
    TwoStackGame* made = game.get();
    // The game is set up before the table owns it, so it is never current half-built.
    game->Constructor();
    mTable->mCurrentGame = std::move(game);
    return made;
}

void EngineFixture::Drag(CardClass* card, int x, int y)
{
    // The grab point lies 3,4 inside the card. Adding the same offset to the target makes the
    // card's top-left corner land on (x, y): a target of (22, 40) puts the pointer at (25, 44).
    const int grabX = card->mPosX + 3;
    const int grabY = card->mPosY + 4;
    mTable->mCurrentGame->Start();
    mTable->mCurrentGame->MouseDown(grabX, grabY);
    mTable->mLastMouseDownX = grabX;
    mTable->mLastMouseDownY = grabY;
    // The run starts at the card the game's MouseDown selected. QVERIFY only leaves Drag, so a
    // failed pickup skips the rest of the drag.
    mTable->CreateDragStack(mTable->mSelectedCard);
    QVERIFY(mTable->mDragStack);
    mTable->mDragStack->SetPositionFromGrabPosition(x + 3, y + 4);
    mTable->mCurrentGame->MouseUp(x + 3, y + 4);
    // Puts back a run the release hook did not place, before the selection is cleared.
    mTable->ReturnDragStack();
    mTable->mSelectedCard = nullptr;
    mTable->Draw(true);
}

QStringList EngineFixture::Layout() const
{
    return TableLayout(*mTable);
}
