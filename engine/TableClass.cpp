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
#include "engine/GameFinderInterface.h"
#include "engine/GameTypes.h"
#include "engine/PlayWindowInterface.h"
#include "engine/SavedGameRecord.h"
#include "engine/ShellInterface.h"
#include "engine/UndoDeckClass.h"
#include "platform/CardSize.h"
#include "platform/Conversion.h"
#include "platform/DealNumber.h"
#include "platform/ErrorOutput.h"
#include "platform/MessageDialog.h"
#include "platform/Random.h"
#include "platform/ResourceItems.h"
#include "platform/SystemServices.h"
#include "store/GlobalPrefsClass.h"
#include "store/PrefKeys.h"
#include "store/PrefsDatabaseClass.h"

#include <QDateTime>
#include <QLocale>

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
    target->GetNextTopCardPosition(x, y, mDragStack->mBottomCard);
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
    target->GetNextTopCardPosition(x, y, card);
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
    CheckForStackHelpTextAtPointer();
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
    if (ShowTableDialog(dialog) == MessageDialog::Button::Action && mCurrentGame)
        mCurrentGame->Restart();
    ReleaseRetiredGame();
}

// ---- New game and saved games

void TableClass::NewGame(const QString& gameName, int dealNumber)
{
    // The store finds a game's saved game and card size only under its fixed
    // name, so any other spelling becomes that one here. A name that is none
    // of the games (a damaged "CurrentGame") has nothing to deal.
    const GameTypeInfo* type = GameTypes::Find(gameName);
    if (!type)
        return;
    const QString name = type->name;

    // A question of the table is waiting for its answer; a new game now would
    // pull the game out from under it.
    if (PlayWindowInterface* window = OpenPlayWindow(); window && window->ModalDialogIsShowing()) {
        window->Show();
        SystemServices::Get().Beep();
        return;
    }
    if (gShell)
        gShell->ShowPlayWindow();
    if (!SettleForNewGame(name))
        return;

    // The game goes, and with it its stacks (which link the deck's cards); a
    // run it had picked up, which a save above has recorded on its source,
    // goes back there first.
    EndCarry();
    mCurrentGame.reset();
    ReleaseRetiredGame();
    TearDownStacks();
    if (PlayWindowInterface* window = OpenPlayWindow()) {
        window->ClearStockText();
        window->ResetStatusText();
    }

    GameDetailsClass details;
    details.SetGameDetails(name);
    SetCardSizeForGame(details);
    ResizeTablePictures();
    if (PlayWindowInterface* window = OpenPlayWindow())
        window->SetRulesText(details.mRules);

    // A saved game of this type is always continued, whatever deal was asked
    // for.
    const SavedGameLoad saved = LoadSavedGame(name);
    if (saved != SavedGameLoad::Loaded) {
        // A load that failed half-way may have left a game; the deal replaces
        // it.
        mCurrentGame.reset();
        ReleaseRetiredGame();
        TearDownStacks();
        // The game reads the deck's packs as it is made: the deck comes first.
        mDeck = std::make_unique<DeckClass>(details.mNumDecks, mCardSize);
        if (gShell)
            mCurrentGame = gShell->CreateGameObjectFromName(name);
        if (!mCurrentGame)
            return;
        GameClass& game = *mCurrentGame;
        int deal = dealNumber;
        if (deal == 0) {
            Random fallback;
            deal =
                (gRandom ? gRandom : &fallback)->InRange(DealNumber::kLowest, DealNumber::kHighest);
        } else {
            game.mWinnable = true;
        }
        mDeck->Shuffle(deal);
        game.mGameNumber = deal;
        game.InitialDeal();
        Draw(true);
        if (PlayWindowInterface* window = OpenPlayWindow())
            window->DisableUndoButton();
    }
    ReleaseRetiredGame();

    const GameClass& game = *mCurrentGame;
    if (PlayWindowInterface* window = OpenPlayWindow()) {
        window->SetTitle(name + QStringLiteral(" - Deal #") + QString::number(game.mGameNumber));
        window->SetAutoPlayButtonEnabled(game.mGameDetails->mUsesAutoplay);
    }
    if (gPrefsDatabase)
        gPrefsDatabase->SetPref(PrefKeys::CurrentGame, game.mName);
    CheckForStackHelpTextAtPointer();

    // The player expected the game they left, and sees a fresh deal: say why,
    // over the new deal. The damaged saved game is gone, so this shows once.
    if (saved == SavedGameLoad::Unreadable) {
        MessageDialog notice;
        notice.mIcon = MessageDialog::Icon::Caution;
        notice.mMessage = QStringLiteral("The saved game of ") + name +
                          QStringLiteral(" could not be read, so a new game was dealt.");
        ShowTableDialog(notice);
    }
}

bool TableClass::SettleForNewGame(const QString& gameName)
{
    // A game never started, or already won (its win was recorded), goes
    // without a word.
    if (!mCurrentGame || !mCurrentGame->mStarted || mCurrentGame->mWon)
        return true;
    if (gameName.compare(mCurrentGame->mName, Qt::CaseInsensitive) != 0)
        return SettleGameInProgress(Leaving::ForAnotherGame);

    const bool confirm = !gPrefs || gPrefs->GetConfirmNewGame();
    if (confirm) {
        MessageDialog question;
        question.mIcon = MessageDialog::Icon::Question;
        question.mMessage =
            QStringLiteral("Are you sure you want to play a new game of ") + gameName + '?';
        question.mExplanation = QStringLiteral("The current game will be lost.");
        question.mActionCaption = QStringLiteral("Play");
        question.mCancelVisible = true;
        if (ShowTableDialog(question) != MessageDialog::Button::Action)
            return false;
    }
    RecordLoss(Leaving::ForAnotherGame);
    return true;
}

bool TableClass::SettleGameInProgress(Leaving why)
{
    if (!mCurrentGame || !mCurrentGame->mStarted || mCurrentGame->mWon)
        return true;
    const bool nobodyToAsk = why == Leaving::WithNobodyToAsk;
    switch (gPrefs ? gPrefs->GetSaveGames() : 2) {
    case 0:
        return SaveOrGiveUp(why);
    case 1:
        RecordLoss(why);
        return true;
    default:
        break;
    }
    // "Ask me" with nobody to answer keeps the game: it is saved.
    if (nobodyToAsk)
        return SaveOrGiveUp(why);

    MessageDialog question;
    question.mIcon = MessageDialog::Icon::Question;
    // The game being left, not the one asked for.
    question.mMessage =
        QStringLiteral("Do you want to save ") + mCurrentGame->mName +
        (why == Leaving::ForAnotherGame ? QStringLiteral(" before starting a different game?")
                                        : QStringLiteral(" before closing?"));
    question.mExplanation = QStringLiteral("If you don't save, the current game will be lost.");
    question.mActionCaption = QStringLiteral("Save");
    question.mAlternateVisible = true;
    question.mAlternateCaption =
        why == Leaving::ForAnotherGame ? QStringLiteral("Don't Save") : QStringLiteral("Lose");
    question.mCancelVisible = true;
    switch (ShowTableDialog(question)) {
    case MessageDialog::Button::Action:
        return SaveOrGiveUp(why);
    case MessageDialog::Button::Alternate:
        RecordLoss(why);
        return true;
    case MessageDialog::Button::Cancel:
        break;
    }
    return false;
}

bool TableClass::SaveOrGiveUp(Leaving why)
{
    QString failure;
    if (SaveGame(&failure) || !mCurrentGame)
        return true;
    const QString name = mCurrentGame->mName;
    if (why == Leaving::WithNobodyToAsk) {
        // The program ends and nobody can be asked: the failure at least goes
        // on record.
        ErrorOutput::Write(name + QStringLiteral(" could not be saved. ") + failure);
        return true;
    }
    // Shown every time, whatever was shown before: the game is at stake. The
    // player may always give it up, so a broken disk never stops a quit.
    MessageDialog dialog;
    dialog.mIcon = MessageDialog::Icon::Caution;
    dialog.mMessage = name + QStringLiteral(" could not be saved.");
    dialog.mExplanation = failure + QStringLiteral("\n\nCancel to go on playing. If you give "
                                                   "the game up, it counts as lost.");
    dialog.mActionCaption = QStringLiteral("Give Up");
    dialog.mCancelVisible = true;
    // A Return pressed on from the save question must not give the game up.
    dialog.mCancelIsDefault = true;
    if (ShowTableDialog(dialog) != MessageDialog::Button::Action)
        return false;
    RecordLoss(why);
    return true;
}

bool TableClass::RecordStatistics(bool showInFinder, QString* failure)
{
    if (!mCurrentGame)
        return true;
    // SaveStats folds in a won game as a win, any other as a loss.
    const bool stored = mCurrentGame->SaveStats(failure);
    if (!showInFinder)
        return stored;
    GameFinderInterface* finder = OpenGameFinderWindow();
    if (finder && finder->SelectedGame().compare(mCurrentGame->mName, Qt::CaseInsensitive) == 0)
        finder->SetStatistics();
    return stored;
}

void TableClass::RecordLoss(Leaving why)
{
    const bool nobodyToAsk = why == Leaving::WithNobodyToAsk;
    QString failure;
    if (RecordStatistics(!nobodyToAsk, &failure))
        return;
    const QString name = mCurrentGame->mName;
    if (nobodyToAsk) {
        ErrorOutput::Write(name + QStringLiteral(" could not be recorded as lost. ") + failure);
        return;
    }
    // Told every time, as a failed save is: the store tells a failure it has
    // told before only on the error output.
    MessageDialog dialog;
    dialog.mIcon = MessageDialog::Icon::Caution;
    dialog.mMessage = name + QStringLiteral(" could not be recorded as lost.");
    dialog.mExplanation = failure;
    ShowTableDialog(dialog);
}

MessageDialog::Button TableClass::ShowTableDialog(const MessageDialog& dialog)
{
    if (PlayWindowInterface* window = OpenPlayWindow())
        window->SetModalDialogIsShowing(true);
    const MessageDialog::Button pressed = dialog.ShowModal(this->window());
    // The window may have gone while the dialog showed.
    if (PlayWindowInterface* window = OpenPlayWindow())
        window->SetModalDialogIsShowing(false);
    return pressed;
}

bool TableClass::SaveGame(QString* failure)
{
    const GameClass* game = mCurrentGame.get();
    if (!game)
        return true;
    if (!gPrefsDatabase) {
        if (failure)
            *failure = QStringLiteral("The preferences file is not open.");
        return false;
    }
    SavedGameRecord record;
    record.score = game->mScore->GetScore();
    record.elapsedSeconds = game->mTimer->mElapsedSeconds;
    record.moves = game->mMoves->mNumMoves;
    record.won = game->mWon;
    record.usedUndo = game->mUsedUndo;
    record.extraData = game->mExtraData;
    // A run being dragged or carried goes back on its source, as in an undo
    // step.
    record.cards = GetUndoDeck().mUndoDeck;
    record.undo = game->mUndo;
    return gPrefsDatabase->SetSaveGame(game->mName, record.Encode(), game->mGameNumber,
                                       game->mWinnable, failure);
}

bool TableClass::LoadGame(const QString& name)
{
    return LoadSavedGame(name) == SavedGameLoad::Loaded;
}

TableClass::SavedGameLoad TableClass::LoadSavedGame(const QString& name)
{
    const GameTypeInfo* type = GameTypes::Find(name);
    if (!type)
        return SavedGameLoad::None;
    // The new deck replaces every card: nothing may link the old ones. A game
    // still on the table (NewGame has dropped it already) cannot outlive its
    // stacks.
    if (mCurrentGame)
        DropCurrentGame();
    TearDownStacks();
    mDeck = std::make_unique<DeckClass>(type->packs, mCardSize);

    QByteArray bytes;
    QDateTime savedAt;
    int gameNumber = 0;
    bool winnable = false;
    if (!gPrefsDatabase ||
        !gPrefsDatabase->GetSaveGame(type->name, bytes, savedAt, gameNumber, winnable))
        return SavedGameLoad::None;
    // Reading took the saved game out of the store; should that deletion have
    // failed, a damaged game must still not come back at the next start.
    const auto fail = [&] {
        if (gPrefsDatabase)
            gPrefsDatabase->ClearSaveGame(type->name);
        return SavedGameLoad::Unreadable;
    };

    // Every value is checked before any of it reaches the table, the deal
    // number beside the record too: a win would report it as a won deal.
    std::optional<SavedGameRecord> record = SavedGameRecord::Decode(bytes, *type);
    bytes = QByteArray();
    if (!record || record->cards.size() != mDeck->mDeck.size() || !DealNumber::IsValid(gameNumber))
        return fail();

    mCurrentGame.reset();
    if (gShell)
        mCurrentGame = gShell->CreateGameObjectFromName(type->name);
    if (!mCurrentGame)
        return fail();
    GameClass& game = *mCurrentGame;
    game.mGameNumber = gameNumber;
    game.mWinnable = winnable;
    game.mScore->SetScore(record->score);
    game.mTimer->SetTime(record->elapsedSeconds);
    game.mTimer->UpdateDisplay();
    game.mMoves->SetMoves(record->moves);
    game.mWon = record->won;
    game.mUsedUndo = record->usedUndo;
    game.mExtraData = record->extraData;
    UndoDeckClass::LayOut(record->cards, *mDeck, mCardSize);
    game.mUndo = std::move(record->undo);
    record.reset();

    if (!Restore())
        return fail();
    if (PlayWindowInterface* window = OpenPlayWindow()) {
        if (mCurrentGame->mUndo.empty())
            window->DisableUndoButton();
        else
            window->EnableUndoButton();
        window->SetAutoPlayButtonEnabled(mCurrentGame->mGameDetails->mUsesAutoplay);
    }
    // A loaded game counts as started at once, before its notice: whatever
    // ends the program while the notice shows must keep the game. Its clock
    // runs only once the player has read the notice.
    mCurrentGame->mStarted = true;
    if (!gPrefs || gPrefs->GetShowGameLoadedMessage())
        ShowGameLoadedNotice(type->name, winnable, savedAt);
    // The notice is modal; the game is checked again after it.
    if (!mCurrentGame)
        return SavedGameLoad::None;
    // A won game's clock stays stopped: Start would run it again.
    mCurrentGame->Start();
    if (mCurrentGame->mWon)
        mCurrentGame->mTimer->Pause();
    return SavedGameLoad::Loaded;
}

void TableClass::ShowGameLoadedNotice(const QString& name, bool winnable, const QDateTime& savedAt)
{
    MessageDialog notice;
    notice.mIcon = MessageDialog::Icon::Note;
    notice.mActionCaption = QStringLiteral("Play");
    notice.mCancelVisible = false;
    notice.mMessage = (winnable ? QStringLiteral("Loaded a winnable saved game of ")
                                : QStringLiteral("Loaded a saved game of ")) +
                      name + '.';
    // A time that the store could not read gives no date; the game itself is
    // sound, so it is announced without one.
    if (savedAt.isValid()) {
        const QLocale locale = QLocale::system();
        notice.mExplanation = QStringLiteral("Last played on ") +
                              locale.toString(savedAt.date(), QLocale::LongFormat) +
                              QStringLiteral(" at ") +
                              locale.toString(savedAt.time(), QLocale::ShortFormat) + '.';
    }
    ShowTableDialog(notice);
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

void TableClass::ResizeTablePictures()
{
    if (mCardback)
        mCardback->ChangeSize(mCardSize);
    for (const auto& placeholder : mPlaceholders)
        placeholder->ChangeSize(mCardSize);
    if (mStackFullMarker)
        mStackFullMarker->ChangeSize(mCardSize);
}

void TableClass::ChangeCardSize(int size)
{
    EndCarry();
    mCardSize = size;
    SetSizeMarks(size);
    if (mDeck)
        mDeck->ChangeCardSize(size);
    ResizeTablePictures();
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
    // The store keeps any number; a size that is none of the three would
    // leave the table without card pictures and every stack on one point.
    SetCardSize(CardSize::IsValid(stored) ? stored : details.mDefaultCardSize);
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
