#pragma once

#include "cards/BufferedCanvasClass.h"
#include "cards/CardTableInterface.h"
#include "engine/UndoDeckClass.h"
#include "platform/MessageDialog.h"

#include <memory>
#include <vector>

class CardClass;
class CardbackClass;
class DeckClass;
class DragStackClass;
class GameClass;
class GameDetailsClass;
class PlaceholderClass;
class QMouseEvent;
class StackClass;
class StackFullMarkerClass;
class QDateTime;

// The play table: the play window's canvas, reached everywhere through gTable.
// Everything it shows is drawn into the table buffer and reaches the screen only
// through FlipBuffer.
//
// The table owns the current game, the deck, every stack, the twenty
// placeholders, the drag stack, the card back and the stack-full marker. Cards
// and stacks only link each other with plain pointers; InitializeStacks clears
// those links before the stacks go.
//
// Redrawing: Qt's paintEvent only copies the buffer. The full re-layout and
// redraw (Event_Paint) runs when the canvas is resized or first shown and when
// someone asks for it, never from a paint that a flip caused.
class TableClass : public BufferedCanvasClass, public CardTableInterface
{
    Q_OBJECT

public:
    explicit TableClass(QWidget* parent = nullptr);
    // Drops the drag stack and the stacks (unlinking the cards) before the rest,
    // and clears gTable when it still names this table.
    ~TableClass() override;

    // The full redraw: a new buffer when the size changed, the game re-places
    // its stacks, everything is drawn (the dragged run on top) and flipped.
    virtual void Event_Paint();
    // Erases the whole buffer and draws every stack in stack id order; with
    // flip, also shows it.
    virtual void Draw(bool flip);
    // One-time set-up: gTable, the buffer, the card back (preference
    // "CardBack"), the marker, the 20 placeholders (all at mCardSize), and the
    // table colour (preference "BackgroundColor").
    virtual void Initialize();
    // A new empty stack with the placeholder of `kind` (0..19) and the next
    // stack id; the table keeps it in mStacks and returns it.
    virtual StackClass* CreateStack(int kind);
    // Lands the dragged run on `target`: animates it there, adds it, auto-flips
    // and redraws the source, flips, and drops the drag stack.
    virtual void MoveSelectedCardTo(StackClass* target);
    // Remembers the card a game picked up; nothing moves yet.
    virtual void SelectCard(CardClass* card);
    // The stack with that id, or nullptr for an id out of range.
    virtual StackClass* GetStackFromID(int id);
    // Destroys every stack (unlinking its cards) and restarts the ids at 0.
    virtual void InitializeStacks();
    // Flies a sprite of the picture from one point to another over `ticks`
    // ticks, flipping each frame; the buffer under it is restored afterwards
    // (not flipped).
    virtual void AnimatePicture(const QImage* picture, int fromX, int fromY, int toX, int toY,
                                int ticks);
    // Moves the drag stack from its origin to (x, y) over 5 ticks, drawing and
    // flipping each frame; the last frame stands exactly at (x, y).
    void AnimateDragStack(int x, int y) override;
    // The width and height of the card mask of the current size; 0 without one.
    virtual int GetCardWidth();
    virtual int GetCardHeight();
    // Gives the stack the placeholder of the rank (1..13).
    virtual void SetStackPlaceholderFromRank(StackClass* stack, int rank);
    // Flies one card (with any cards on it) onto `target`, which then holds it
    // with `face` when face > 0. Leaves the last drawing unflipped.
    virtual void MoveCardToStackAnimated(CardClass* card, StackClass* target, int face);
    // Erases both stacks, redeals `from` onto `to` with `face`, draws both.
    virtual void RedealStackToStack(StackClass* from, StackClass* to, int face);
    // Fills `list` with the stacks that the dragged run's bottom card overlaps,
    // smallest overlap area first. Leaves it as it was without a drag stack,
    // an empty run or stacks.
    virtual void GetStacksOverlappedByDragStack(std::vector<StackClass*>& list);
    // Picks the card and those on it up as a drag stack and drops them on
    // `target`.
    virtual void MoveStackToStackAnimated(CardClass* card, StackClass* target);

    // The play window has opened the canvas: the one-time set-up. (The table's
    // width follows the play window's layout, which narrows it while the rules
    // drawer is open.)
    virtual void Event_Open();

    // A snapshot of every card of the deck in deck order (empty without a
    // deck); a dragged card is recorded back on the stack it was lifted from.
    virtual UndoDeckClass GetUndoDeck() const;
    // Lays the current game out again from the values its cards carry: the
    // game builds new, empty stacks (its Initialize), every card goes onto the
    // stack of its stack id in the order of its stack order (a stable sort, so
    // equal orders keep their deck order; gaps close up), the game refreshes
    // its own display, the table is redrawn and titled, and the stack help
    // text names what the pointer is over now. False when it fails (no deck,
    // a stack id with no stack): the table then has no current game
    // (DropCurrentGame), with whatever was laid out so far left in place.
    virtual bool Restore();

    // Puts a game of `gameName` (any spelling of one of the six; any other
    // name does nothing) on the table. While a dialog of the play window
    // shows it only beeps. A game in progress is settled first, as the
    // preferences say: confirmed, saved or recorded as lost; a Cancel there
    // leaves everything as it was. Then the game's card size, pictures and
    // rules; its saved game when the store holds one, whatever deal was asked
    // for; else deal `dealNumber` (0: a random one; any other number marks the
    // game winnable). Titles the window, sets Auto Play, stores "CurrentGame"
    // and sets the stack help text for where the pointer is now.
    virtual void NewGame(const QString& gameName, int dealNumber);
    // Stores the current game as its saved game (replacing any earlier one):
    // every card, a carried run back on its source, the counters, flags and
    // every undo step. Changes nothing on the table; nothing without a game.
    // True when the game is stored (or there is none); otherwise `failure`
    // says why, and the earlier saved game of its name is kept.
    virtual bool SaveGame(QString* failure = nullptr);
    // Why a game in progress leaves the table: the question asked under "Ask
    // me", and whether anybody may be asked at all (not when a signal or the
    // end of the session ends the program, nor without a display).
    enum class Leaving
    {
        ForAnotherGame,
        WithTheWindow,
        WithNobodyToAsk,
    };
    // Settles a game in progress (started, not won) before it leaves the
    // table, as the save-games mode says: "Always" saves, "Never" records a
    // loss, "Ask me" asks (with nobody to ask, it saves). A save that fails
    // is shown with the store's message, every time, and the player goes on
    // playing (Cancel) or gives the game up, which records it as lost; with
    // nobody to ask the failure goes to the error output, nothing is shown
    // and no window is touched. A loss that cannot be recorded is told alike.
    // False when the player keeps the game: then nothing has changed.
    bool SettleGameInProgress(Leaving why);
    // Takes the saved game of `name` out of the store and makes it the current
    // game, laid out, started (its clock paused if it was won) and announced
    // when the preference "ShowGameLoadedMessage" is on. False when there was
    // none or it was damaged (also a deal number outside 1..999999999); the
    // table then holds a fresh deck and the saved game is gone. The whole
    // record is checked before any of it is used. (NewGame tells the player
    // of a damaged one, over the new deal.)
    virtual bool LoadGame(const QString& name);

    // The play commands. Each does nothing while there is no current game.
    // Undo applies the newest undo step; Auto Play runs the game's auto play;
    // Restart asks first and goes back to the state before the first recorded
    // action. A game dropped by a failed restore lives until the command
    // returns.
    virtual void GameUndo();
    virtual void GameAutoPlay();
    virtual void GameRestart();

    // The player's choice of card size (1 small, 2 medium, 3 large): the View
    // menu marks, every picture on the table at the new size, the stacks
    // re-placed and everything redrawn, and the size stored for the current
    // game. Without a current game only the marks and pictures change.
    virtual void ChangeCardSize(int size);
    // Only the code and the View menu marks; nothing is resized or stored.
    virtual void SetCardSize(int size);
    // SetCardSize with the size stored for the game, or its default size when
    // none is stored or the stored one is none of the three sizes.
    void SetCardSizeForGame(const GameDetailsClass& details);
    // One size up or down, stopping at large and small.
    virtual void CardSizeGrow();
    virtual void CardSizeShrink();

    // A run that no stack accepted goes back onto its source (animated) and
    // the drag stack goes. The caller forgets the selection and redraws.
    void ReturnDragStack();
    // Forgets the selection, drops the drag stack and every stack, so that no
    // stack or run links a card any more: the step before the deck's cards are
    // replaced.
    void TearDownStacks();
    // The failure path of a restore: the current game leaves the table (its
    // clock stopped; the object stays alive until ReleaseRetiredGame, since it
    // may be the very game whose method is running) and the Undo and Auto Play
    // buttons go off.
    void DropCurrentGame();
    // Releases the game that DropCurrentGame took off the table, if any.
    void ReleaseRetiredGame();

    // Stores the table colour and re-tints every placeholder.
    void SetBackgroundColor(int colour) override;

    // Mouse input (TableMouse.cpp). The Qt mouse events of the canvas arrive
    // here with canvas coordinates; `contextual` marks a right-button click or
    // a Ctrl-click. A press is declined (false) while a click cycle is open and
    // when it is contextual, which starts the game and runs its double-click
    // hook at once. Only an accepted press has drags and a release. A release
    // ends the cycle and is a double click when it comes within the system
    // interval (in ticks) of the release that ended the previous cycle, no
    // more than 5 pixels from it on each axis. A won game gets no input at
    // all.
    virtual bool Event_MouseDown(int x, int y, bool contextual);
    virtual void Event_MouseDrag(int x, int y);
    virtual void Event_MouseUp(int x, int y, bool contextual);
    // The pointer moves with no button held.
    virtual void Event_MouseMove(int x, int y);
    // The pointer leaves the table.
    virtual void Event_MouseExit();
    // True while click lock holds picked-up cards that wait for the second
    // click; the play window disables its commands meanwhile.
    bool CheckForClickLockCycle() const;
    // Shows the help text of the stack under the point (the last one in stack
    // id order that holds it) in the status line; "" outside every stack.
    void CheckForStackHelpText(int x, int y);
    // Ends a pick-up in progress the way leaving the table does under click
    // lock: a run in the air goes back to its source and the table is redrawn,
    // the selection and the click-lock state are forgotten. Every command that
    // rebuilds or moves cards calls it first, so no card is left in a drag
    // stack that the new layout knows nothing of.
    void EndCarry();

    // Win and notices (TableWin.cpp), each dialog shown by the modal-dialog
    // protocol. ShowWin closes the won current game: clock stopped, statistics
    // stored, the deal queued for upload (a random deal) or marked won (a
    // numbered one), no undo and no auto play, the win notice, and the Game
    // Finder on that game's statistics.
    virtual void ShowWin();
    // A notice with one "OK" button; returns when it is dismissed.
    virtual void ShowMessage(const QString& message, const QString& explanation);

    // Lifts the card and those on it into a new drag stack: the source stack is
    // erased, the table redrawn without the run, and the background under the
    // run saved. Nothing is flipped.
    void CreateDragStack(CardClass* card);
    // Drops the drag stack, which restores the background under its last place.
    void DestroyDragStack();

    // What the stacks and cards on the table ask of it.
    BufferedCanvasClass* Surface() override { return this; }
    const QImage* CardbackPicture() const override;
    StackFullMarkerClass* StackFullMarker() override { return mStackFullMarker.get(); }
    Random* DeckRandom() override;
    int DealNumber() const override;
    const DragStackClass* DragStack() const override { return mDragStack.get(); }

    std::unique_ptr<DeckClass> mDeck;
    std::vector<std::unique_ptr<StackClass>> mStacks;
    // Index = placeholder kind.
    std::vector<std::unique_ptr<PlaceholderClass>> mPlaceholders;
    std::unique_ptr<GameClass> mCurrentGame;
    std::unique_ptr<DragStackClass> mDragStack;
    CardClass* mSelectedCard = nullptr;
    int mLastMouseDownX = 0;
    int mLastMouseDownY = 0;
    int mNextStackID = 0;
    std::unique_ptr<CardbackClass> mCardback;
    int mCardSize = 0;
    std::unique_ptr<StackFullMarkerClass> mStackFullMarker;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // NewGame's settling of the game in progress: false when the player
    // cancelled and nothing may change.
    bool SettleForNewGame(const QString& gameName);
    // Saves the game in progress; when that fails, the player hears why and
    // keeps the game (false) or gives it up, recorded as lost.
    bool SaveOrGiveUp(Leaving why);
    // The current game goes into its statistics (as a win when won, else as a
    // loss), which are stored and, with `showInFinder`, shown again in a Game
    // Finder showing its game. With `failure`, a failed store is not shown by
    // the store: false, and `failure` says why.
    bool RecordStatistics(bool showInFinder = true, QString* failure = nullptr);
    // The game in progress, left as `why` says, goes into its statistics as
    // lost. When they cannot be stored the player is told so with the
    // store's message, every time (with nobody to ask, the error output is).
    void RecordLoss(Leaving why);
    // The card back, the placeholders and the stack-full marker at mCardSize.
    void ResizeTablePictures();
    // Shows a dialog of the table within the play window, with the window's
    // modal-dialog flag set while it shows.
    MessageDialog::Button ShowTableDialog(const MessageDialog& dialog);
    // LoadGame, telling a saved game that could not be read (it is gone now)
    // from none at all.
    enum class SavedGameLoad
    {
        None,
        Loaded,
        Unreadable,
    };
    SavedGameLoad LoadSavedGame(const QString& name);
    // The notice after a saved game was loaded; without a readable time of
    // saving it has no date sentence.
    void ShowGameLoadedNotice(const QString& name, bool winnable, const QDateTime& savedAt);
    void InitializePlaceholders();
    // Checks the View menu item of the size and unchecks the other two; a code
    // outside 1..3 changes none.
    void SetSizeMarks(int size);
    // A game dropped by a failed restore, kept until its command has returned.
    std::unique_ptr<GameClass> mRetiredGame;
    // The state of the mouse handling: the click cycle, double clicks, the
    // last drag position and click lock.
    qint64 mLastClickTicks = 0;
    int mLastMouseUpX = 0;
    int mLastMouseUpY = 0;
    bool mMouseClickCycleInProgress = false;
    int mLastMouseDragX = 0;
    int mLastMouseDragY = 0;
    bool mClickLockFirstMouseDown = false;
    bool mClickLockFirstMouseUp = false;
    // The button of the accepted press while its click cycle is open; Qt sends
    // the drags and releases of every button, and only this one's count.
    Qt::MouseButton mPressButton = Qt::NoButton;
    // The handlers behind the canvas events; each but MouseExit does nothing
    // without a current game or for a won one.
    void MouseDown(int x, int y);
    void MouseDrag(int x, int y);
    void MouseUp(int x, int y);
    void MouseDoubleClick(int x, int y);
    void MouseMove(int x, int y);
    void MouseExit();
    void MouseRightClick(int x, int y);
    // CheckForStackHelpText for where the pointer is now when it is over the
    // table, else "": for when the cards change under a pointer that did not
    // move.
    void CheckForStackHelpTextAtPointer();
    bool PlayAllowed() const;
    void PressFromQt(QMouseEvent& event);
    // Runs the shared frame loop: `place` sets the object at an offset from its
    // start, `draw` draws it; one frame per tick, each flipped, and the last
    // exactly at the end.
    template <typename Place, typename DrawFrame>
    void RunFrames(int dx, int dy, int frames, Place place, DrawFrame draw);
};

// The table of the open play window, or nullptr.
extern TableClass* gTable;
