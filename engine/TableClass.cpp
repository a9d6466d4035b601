#include "engine/TableClass.h"

#include "cards/BufferedPictureClass.h"
#include "cards/CardClass.h"
#include "cards/CardCodes.h"
#include "cards/CardPrefs.h"
#include "cards/CardbackClass.h"
#include "cards/DeckClass.h"
#include "cards/DragStackClass.h"
#include "cards/PlaceholderClass.h"
#include "cards/StackClass.h"
#include "cards/StackFullMarkerClass.h"
#include "engine/GameClass.h"
#include "engine/GameDetailsClass.h"
#include "engine/PlayWindowInterface.h"
#include "engine/ShellInterface.h"
#include "platform/CardSize.h"
#include "platform/Conversion.h"
#include "platform/MessageDialog.h"
#include "platform/ResourceItems.h"
#include "platform/SystemServices.h"
#include "store/PrefsDatabaseClass.h"

#include <algorithm>
#include <utility>

TableClass* gTable = nullptr;

namespace {

constexpr int kAnimationTicks = 5;

const QImage* CardMask(int size)
{
    if (!CardSize::IsValid(size))
        return nullptr;
    return ResourceItems::Picture(QStringLiteral("cardMask_") + CardSize::PixelSuffix(size));
}

} // namespace

TableClass::TableClass(QWidget* parent) : BufferedCanvasClass(parent)
{
    // Moves without a button carry click-locked cards and show the help text
    // of the stack under the pointer. A right click is a play of its own, not
    // a menu.
    setMouseTracking(true);
    setContextMenuPolicy(Qt::PreventContextMenu);
}

TableClass::~TableClass()
{
    if (gTable == this)
        gTable = nullptr;
    mCurrentGame.reset();
    mRetiredGame.reset();
    // The drag stack restores into this table's buffer, so it goes while the
    // table is whole; then the stacks unlink their cards before anything that
    // holds them is dropped.
    mDragStack.reset();
    InitializeStacks();
    mDeck.reset();
}

void TableClass::Event_Open()
{
    Initialize();
}

void TableClass::Initialize()
{
    gTable = this;
    InitializeBuffer();
    mCardback = std::make_unique<CardbackClass>(CardPrefs::CardBack(), mCardSize);
    mStackFullMarker = std::make_unique<StackFullMarkerClass>(mCardSize);
    InitializePlaceholders();
    SetBackgroundColor(CardPrefs::BackgroundColor());
}

void TableClass::InitializePlaceholders()
{
    // A second Initialize must not leave 40 entries: the index is the kind.
    mPlaceholders.clear();
    for (int kind = 0; kind < PlaceholderKind::Count; ++kind)
        mPlaceholders.push_back(std::make_unique<PlaceholderClass>(kind, mCardSize));
}

void TableClass::SetBackgroundColor(int colour)
{
    BufferedCanvasClass::SetBackgroundColor(colour);
    for (const auto& placeholder : mPlaceholders)
        placeholder->SetContrast();
}

void TableClass::Event_Paint()
{
    if (mBuffer.isNull() || mBuffer.size() != size())
        InitializeBuffer();
    if (mCurrentGame)
        mCurrentGame->SetStackPositions();
    Draw(false);
    if (mDragStack) {
        // The background the run saved belongs to the table as it was before
        // this redraw; take it afresh so the run does not put old pixels back.
        mDragStack->mBufferPosX = mDragStack->mPosX;
        mDragStack->mBufferPosY = mDragStack->mPosY;
        mDragStack->SetBuffer();
        mDragStack->Draw();
    }
    FlipBuffer();
}

void TableClass::resizeEvent(QResizeEvent* event)
{
    BufferedCanvasClass::resizeEvent(event);
    if (gTable == this && isVisible())
        Event_Paint();
}

void TableClass::showEvent(QShowEvent* event)
{
    BufferedCanvasClass::showEvent(event);
    if (gTable == this)
        Event_Paint();
}

void TableClass::Draw(bool flip)
{
    EraseRect(0, 0, width(), height());
    for (size_t i = 0; i < mStacks.size(); ++i)
        mStacks[i]->Draw();
    // The whole buffer is dirty, so the flip copies all of it.
    if (flip)
        FlipBuffer();
}

StackClass* TableClass::CreateStack(int kind)
{
    auto stack = std::make_unique<StackClass>();
    stack->mTable = this;
    stack->SetPlaceholder(kind >= 0 && kind < int(mPlaceholders.size()) ? mPlaceholders[kind].get()
                                                                        : nullptr);
    stack->mStackID = mNextStackID;
    mStacks.push_back(std::move(stack));
    ++mNextStackID;
    return mStacks.back().get();
}

StackClass* TableClass::GetStackFromID(int id)
{
    if (id < 0 || id >= int(mStacks.size()))
        return nullptr;
    return mStacks[id].get();
}

void TableClass::InitializeStacks()
{
    for (size_t i = 0; i < mStacks.size(); ++i) {
        mStacks[i]->Destroy();
        mStacks[i].reset();
    }
    mStacks.clear();
    mNextStackID = 0;
    // A run still held would otherwise name a stack that no longer exists.
    if (mDragStack)
        mDragStack->mStackFrom = nullptr;
}

void TableClass::SetStackPlaceholderFromRank(StackClass* stack, int rank)
{
    if (!stack || rank < 0 || rank >= int(mPlaceholders.size()))
        return;
    stack->SetPlaceholder(mPlaceholders[rank].get());
}

int TableClass::GetCardWidth()
{
    const QImage* mask = CardMask(mCardSize);
    return mask ? mask->width() : 0;
}

int TableClass::GetCardHeight()
{
    const QImage* mask = CardMask(mCardSize);
    return mask ? mask->height() : 0;
}

template <typename Place, typename DrawFrame>
void TableClass::RunFrames(int dx, int dy, int frames, Place place, DrawFrame draw)
{
    SystemServices& system = SystemServices::Get();
    const qint64 start = system.Ticks();
    for (;;) {
        const qint64 elapsed = system.Ticks() - start;
        if (elapsed >= frames)
            break;
        const int ox = ToInteger(double(qint64(dx) * elapsed) / double(frames));
        const int oy = ToInteger(double(qint64(dy) * elapsed) / double(frames));
        place(ox, oy);
        draw();
        FlipBuffer();
        // Within one tick every frame would be the same picture again.
        system.WaitForTick(start + elapsed + 1);
    }
    place(dx, dy);
    draw();
    FlipBuffer();
}

void TableClass::AnimatePicture(const QImage* picture, int fromX, int fromY, int toX, int toY,
                                int ticks)
{
    BufferedPictureClass sprite(this, picture, fromX, fromY);
    RunFrames(
        toX - fromX, toY - fromY, ticks,
        [&](int ox, int oy) { sprite.SetPosition(fromX + ox, fromY + oy); },
        [&] { sprite.Draw(); });
}

void TableClass::AnimateDragStack(int x, int y)
{
    if (!mDragStack)
        return;
    DragStackClass* run = mDragStack.get();
    const int x0 = run->mPosX;
    const int y0 = run->mPosY;
    RunFrames(
        x - x0, y - y0, kAnimationTicks,
        [&](int ox, int oy) { run->SetPosition(x0 + ox, y0 + oy); }, [&] { run->Draw(); });
}

void TableClass::SelectCard(CardClass* card)
{
    mSelectedCard = card;
}

void TableClass::CreateDragStack(CardClass* card)
{
    if (!card)
        return;
    if (StackClass* source = card->GetStack())
        source->Erase();
    mDragStack = std::make_unique<DragStackClass>(this);
    mDragStack->SetPlaceholder(mPlaceholders.size() > size_t(PlaceholderKind::Invisible)
                                   ? mPlaceholders[PlaceholderKind::Invisible].get()
                                   : nullptr);
    mDragStack->mStackID = -1;
    mDragStack->mGrabPosX = mLastMouseDownX - card->mPosX;
    mDragStack->mGrabPosY = mLastMouseDownY - card->mPosY;
    mDragStack->AddCard(card);
    Draw(false);
    mDragStack->CreateBuffer();
    mDragStack->SetBuffer();
}

void TableClass::DestroyDragStack()
{
    mDragStack.reset();
}

void TableClass::MoveSelectedCardTo(StackClass* target)
{
    if (!mDragStack || !target)
        return;
    int x = 0;
    int y = 0;
    target->GetNextTopCardPosition(x, y);
    AnimateDragStack(x, y);
    target->AddCard(mDragStack->mBottomCard);
    if (StackClass* source = mDragStack->mStackFrom) {
        source->AutoFlip();
        source->Draw();
    }
    FlipBuffer();
    DestroyDragStack();
}

void TableClass::MoveCardToStackAnimated(CardClass* card, StackClass* target, int face)
{
    if (!card || !target)
        return;
    const QImage* picture = card->mPicture;
    if (card->mFace == Face::Down)
        picture = CardbackPicture();
    if (StackClass* source = card->GetStack()) {
        source->Erase();
        source->RemoveCard(card);
        source->AutoFlip();
        source->Draw();
    }
    int x = 0;
    int y = 0;
    target->GetNextTopCardPosition(x, y);
    AnimatePicture(picture, card->mPosX, card->mPosY, x, y, kAnimationTicks);
    if (face > 0)
        card->mFace = face;
    target->Erase();
    target->AddCard(card);
    target->Draw();
}

void TableClass::RedealStackToStack(StackClass* from, StackClass* to, int face)
{
    if (!from || !to)
        return;
    from->Erase();
    to->Erase();
    from->RedealTo(to, face);
    from->Draw();
    to->Draw();
}

void TableClass::GetStacksOverlappedByDragStack(std::vector<StackClass*>& list)
{
    if (!mDragStack || mDragStack->IsEmpty() || mStacks.empty())
        return;
    list.clear();
    const CardClass* grabbed = mDragStack->mBottomCard;
    const RectClass test(grabbed->mPosX, grabbed->mPosY, grabbed->mWidth, grabbed->mHeight);
    std::vector<std::pair<qint64, StackClass*>> candidates;
    for (const auto& stack : mStacks) {
        if (const auto overlap = stack->GetRectangle().GetRectOverlap(test))
            candidates.emplace_back(qint64(overlap->mWidth) * overlap->mHeight, stack.get());
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& candidate : candidates)
        list.push_back(candidate.second);
}

void TableClass::MoveStackToStackAnimated(CardClass* card, StackClass* target)
{
    if (!card || !target)
        return;
    const int x = card->mPosX;
    const int y = card->mPosY;
    SelectCard(card);
    CreateDragStack(mSelectedCard);
    if (mDragStack)
        mDragStack->SetPosition(x, y);
    MoveSelectedCardTo(target);
    target->Draw();
}

const QImage* TableClass::CardbackPicture() const
{
    return mCardback ? mCardback->mPicture : nullptr;
}

Random* TableClass::DeckRandom()
{
    return mDeck && mCurrentGame ? mDeck->mRandomGenerator.get() : nullptr;
}

int TableClass::DealNumber() const
{
    return mCurrentGame ? mCurrentGame->mGameNumber : 0;
}

void TableClass::ReturnDragStack()
{
    if (!mDragStack)
        return;
    mDragStack->ReturnToStack();
    DestroyDragStack();
}

void TableClass::TearDownStacks()
{
    mSelectedCard = nullptr;
    // The run restores the background under it and unlinks its cards as it
    // goes; then the stacks unlink theirs.
    DestroyDragStack();
    InitializeStacks();
}

UndoDeckClass TableClass::GetUndoDeck() const
{
    UndoDeckClass snapshot;
    if (!mDeck)
        return snapshot;
    snapshot.mUndoDeck.reserve(mDeck->mDeck.size());
    for (const auto& card : mDeck->mDeck)
        snapshot.AddCard(card.get());
    return snapshot;
}

bool TableClass::Restore()
{
    if (!mCurrentGame)
        return false;
    if (!mDeck) {
        DropCurrentGame();
        return false;
    }
    GameClass* game = mCurrentGame.get();
    // A run in the drag stack would keep its cards out of the new stacks.
    mSelectedCard = nullptr;
    DestroyDragStack();
    game->Initialize();

    // Every stack receives its cards bottom first. Equal orders keep their
    // deck order, and the deck keeps the sorted order afterwards: later
    // snapshots and saved games list the cards in it.
    std::vector<std::unique_ptr<CardClass>>& cards = mDeck->mDeck;
    std::stable_sort(cards.begin(), cards.end(),
                     [](const auto& a, const auto& b) { return a->mStackOrder < b->mStackOrder; });
    for (const auto& card : cards) {
        StackClass* stack = GetStackFromID(card->mStackID);
        if (!stack) {
            DropCurrentGame();
            return false;
        }
        // Links to cards or stacks from before are stale; AddCard must not
        // follow them.
        card->mNextCard = nullptr;
        card->mStack = nullptr;
        stack->AddCard(card.get());
    }
    game->SetDataAfterRestore();
    Draw(true);
    if (PlayWindowInterface* window = OpenPlayWindow())
        window->SetTitle(game->mName + QStringLiteral(" - Deal #") +
                         QString::number(game->mGameNumber));
    return true;
}

void TableClass::DropCurrentGame()
{
    if (mCurrentGame) {
        if (mCurrentGame->mTimer)
            mCurrentGame->mTimer->Pause();
        mRetiredGame = std::move(mCurrentGame);
    }
    // Nothing is left for Undo or Auto Play to act on.
    if (PlayWindowInterface* window = OpenPlayWindow()) {
        window->DisableUndoButton();
        window->SetAutoPlayButtonEnabled(false);
    }
}

void TableClass::ReleaseRetiredGame()
{
    mRetiredGame.reset();
}

void TableClass::GameUndo()
{
    if (!mCurrentGame)
        return;
    EndCarry();
    mCurrentGame->UndoLoad();
    ReleaseRetiredGame();
}

void TableClass::GameAutoPlay()
{
    if (!mCurrentGame)
        return;
    EndCarry();
    mCurrentGame->AutoPlay();
    ReleaseRetiredGame();
}

void TableClass::GameRestart()
{
    if (!mCurrentGame)
        return;
    EndCarry();
    MessageDialog dialog;
    dialog.mIcon = MessageDialog::Icon::Question;
    dialog.mActionCaption = QStringLiteral("Restart");
    dialog.mCancelVisible = true;
    dialog.mMessage = QStringLiteral("Restart this game from the beginning?");
    dialog.mExplanation = QStringLiteral("The current game will not count as a loss.");
    // While the question shows, the flag keeps a new game from replacing this
    // one.
    PlayWindowInterface* window = OpenPlayWindow();
    if (window)
        window->SetModalDialogIsShowing(true);
    const MessageDialog::Button pressed = dialog.ShowModal(this->window());
    if ((window = OpenPlayWindow()))
        window->SetModalDialogIsShowing(false);
    if (pressed == MessageDialog::Button::Action && mCurrentGame)
        mCurrentGame->Restart();
    ReleaseRetiredGame();
}

void TableClass::SetSizeMarks(int size)
{
    if (!CardSize::IsValid(size) || !gShell)
        return;
    const QString menu = QStringLiteral("ViewMenu");
    gShell->SetMenuItemChecked(menu, QStringLiteral("ViewSmallCards"), size == CardSize::Small);
    gShell->SetMenuItemChecked(menu, QStringLiteral("ViewMediumCards"), size == CardSize::Medium);
    gShell->SetMenuItemChecked(menu, QStringLiteral("ViewLargeCards"), size == CardSize::Large);
}

void TableClass::ChangeCardSize(int size)
{
    EndCarry();
    mCardSize = size;
    SetSizeMarks(size);
    if (mDeck)
        mDeck->ChangeCardSize(size);
    if (mCardback)
        mCardback->ChangeSize(size);
    for (const auto& placeholder : mPlaceholders)
        placeholder->ChangeSize(size);
    if (mStackFullMarker)
        mStackFullMarker->ChangeSize(size);
    if (!mCurrentGame)
        return;
    mCurrentGame->SetStackPositions();
    Draw(true);
    if (gPrefsDatabase)
        gPrefsDatabase->SetCardSize(mCurrentGame->mName, size);
}

void TableClass::SetCardSize(int size)
{
    mCardSize = size;
    SetSizeMarks(size);
}

void TableClass::SetCardSizeForGame(const GameDetailsClass& details)
{
    const int stored = gPrefsDatabase ? gPrefsDatabase->GetCardSize(details.mName) : 0;
    SetCardSize(stored != 0 ? stored : details.mDefaultCardSize);
}

void TableClass::CardSizeGrow()
{
    if (mCardSize == CardSize::Small)
        ChangeCardSize(CardSize::Medium);
    else if (mCardSize == CardSize::Medium)
        ChangeCardSize(CardSize::Large);
}

void TableClass::CardSizeShrink()
{
    if (mCardSize == CardSize::Large)
        ChangeCardSize(CardSize::Medium);
    else if (mCardSize == CardSize::Medium)
        ChangeCardSize(CardSize::Small);
}
