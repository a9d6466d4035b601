// The table's mouse handling: the click cycle, double clicks, dragging and
// click lock, between Qt's mouse events and the current game's hooks.

#include "cards/DragStackClass.h"
#include "cards/StackClass.h"
#include "engine/GameClass.h"
#include "engine/PlayWindowInterface.h"
#include "engine/ShellInterface.h"
#include "engine/TableClass.h"
#include "platform/MessageDialog.h"
#include "platform/SystemServices.h"
#include "store/GlobalPrefsClass.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <cmath>

namespace {

// How far, on each axis, a release may lie from the previous one and still
// make a double click.
constexpr double kDoubleClickDistance = 5.0;

// Both preferences are read when they are used, so a change in the
// preferences window counts from the next event on.
bool UseClickLock()
{
    return gPrefs && gPrefs->GetUseClickLock();
}

bool AlwaysAutoPlay()
{
    return gPrefs && gPrefs->GetAlwaysAutoPlay();
}

// A right-button click, or a click of the primary button with Ctrl held.
bool IsContextualClick(const QMouseEvent& event)
{
    return event.button() == Qt::RightButton ||
           (event.button() == Qt::LeftButton && event.modifiers().testFlag(Qt::ControlModifier));
}

void ShowStackText(const QString& text)
{
    if (PlayWindowInterface* window = OpenPlayWindow())
        window->SetStackText(text);
}

} // namespace

// Canvas events

bool TableClass::Event_MouseDown(int x, int y, bool contextual)
{
    if (mMouseClickCycleInProgress)
        return false;
    if (contextual) {
        MouseRightClick(x, y);
        return false;
    }
    mMouseClickCycleInProgress = true;
    MouseDown(x, y);
    mLastMouseDownX = x;
    mLastMouseDownY = y;
    mLastMouseDragX = x;
    mLastMouseDragY = y;
    return true;
}

void TableClass::Event_MouseDrag(int x, int y)
{
    if (x == mLastMouseDragX && y == mLastMouseDragY)
        return;
    MouseDrag(x, y);
    mLastMouseDragX = x;
    mLastMouseDragY = y;
}

void TableClass::Event_MouseUp(int x, int y, bool contextual)
{
    MouseUp(x, y);
    if (!mMouseClickCycleInProgress)
        return;
    mMouseClickCycleInProgress = false;
    SystemServices& system = SystemServices::Get();
    // The release handling may have animated or shown a dialog: the interval
    // counts from now.
    const qint64 now = system.Ticks();
    if (contextual) {
        MouseDoubleClick(x, y);
    } else if (now - mLastClickTicks <= system.DoubleClickTicks() &&
               std::abs(double(x - mLastMouseUpX)) <= kDoubleClickDistance &&
               std::abs(double(y - mLastMouseUpY)) <= kDoubleClickDistance) {
        MouseDoubleClick(x, y);
    }
    // Every release is remembered, so a third quick click makes a further
    // double click.
    mLastClickTicks = system.Ticks();
    mLastMouseUpX = x;
    mLastMouseUpY = y;
}

void TableClass::Event_MouseMove(int x, int y)
{
    MouseMove(x, y);
}

void TableClass::Event_MouseExit()
{
    MouseExit();
}

// The handlers

bool TableClass::PlayAllowed() const
{
    return mCurrentGame && !mCurrentGame->mWon;
}

void TableClass::MouseDown(int x, int y)
{
    if (!PlayAllowed())
        return;
    // Wherever it lands, the first press starts the game's clock.
    mCurrentGame->Start();
    if (UseClickLock()) {
        // The press that drops carried cards only waits for its release.
        if (mClickLockFirstMouseDown)
            return;
        mClickLockFirstMouseDown = true;
    }
    mCurrentGame->MouseDown(x, y);
    CheckForStackHelpText(x, y);
}

void TableClass::MouseDrag(int x, int y)
{
    if (!PlayAllowed())
        return;
    if (!mDragStack && mSelectedCard) {
        CreateDragStack(mSelectedCard);
        ShowStackText(QString());
    }
    if (mDragStack) {
        mDragStack->SetPositionFromGrabPosition(x, y);
        mDragStack->Draw();
        FlipBuffer();
    }
}

void TableClass::MouseUp(int x, int y)
{
    if (!PlayAllowed())
        return;
    if (UseClickLock()) {
        if (!mClickLockFirstMouseUp) {
            // The first release: picked-up cards stay picked up and follow
            // the pointer until the next click.
            if (mSelectedCard) {
                mClickLockFirstMouseUp = true;
            } else {
                mClickLockFirstMouseDown = false;
                mClickLockFirstMouseUp = false;
                // The press may have turned a card over without drawing it;
                // without this the table would show it face down until
                // something else redraws.
                Draw(true);
            }
            return;
        }
        mClickLockFirstMouseDown = false;
        mClickLockFirstMouseUp = false;
    }
    mCurrentGame->MouseUp(x, y);
    // A run that no stack took goes back where it came from.
    ReturnDragStack();
    mSelectedCard = nullptr;
    Draw(true);
    // The release that won the game runs no auto play.
    if (AlwaysAutoPlay() && PlayAllowed())
        mCurrentGame->AutoPlay();
    CheckForStackHelpText(x, y);
}

void TableClass::MouseDoubleClick(int x, int y)
{
    if (!PlayAllowed())
        return;
    // A contextual click can come while click lock carries a run: the run goes
    // back first, or it would hang in the air with the selection forgotten
    // while the game moves the card it came from.
    if (UseClickLock())
        EndCarry();
    mCurrentGame->MouseDoubleClick(x, y);
    CheckForStackHelpText(x, y);
    if (UseClickLock()) {
        mClickLockFirstMouseDown = false;
        mClickLockFirstMouseUp = false;
        mSelectedCard = nullptr;
    }
}

void TableClass::MouseMove(int x, int y)
{
    if (!PlayAllowed())
        return;
    if (!UseClickLock()) {
        CheckForStackHelpText(x, y);
        return;
    }
    // Carried cards follow the pointer; the first move after a pick-up lifts
    // them.
    MouseDrag(x, y);
    if (!mDragStack)
        CheckForStackHelpText(x, y);
}

void TableClass::MouseExit()
{
    if (!UseClickLock()) {
        ShowStackText(QString());
        return;
    }
    if (mDragStack)
        EndCarry();
}

void TableClass::MouseRightClick(int x, int y)
{
    // A contextual click plays like any other press: from it the game is in
    // progress and its clock runs.
    if (PlayAllowed())
        mCurrentGame->Start();
    MouseDoubleClick(x, y);
}

bool TableClass::CheckForClickLockCycle() const
{
    return UseClickLock() && mClickLockFirstMouseUp;
}

void TableClass::CheckForStackHelpText(int x, int y)
{
    QString text;
    for (const auto& stack : mStacks) {
        if (stack->IsPointInside(x, y))
            text = stack->mHelpText;
    }
    ShowStackText(text);
}

void TableClass::CheckForStackHelpTextAtPointer()
{
    // The stacks changed under a pointer that may not have moved: the text
    // shown may name a stack of the layout or game that went.
    const QPoint point = mapFromGlobal(QCursor::pos());
    if (underMouse() && PlayAllowed())
        CheckForStackHelpText(point.x(), point.y());
    else
        ShowStackText(QString());
}

void TableClass::EndCarry()
{
    const bool carrying = mDragStack != nullptr;
    ReturnDragStack();
    mSelectedCard = nullptr;
    mClickLockFirstMouseDown = false;
    mClickLockFirstMouseUp = false;
    if (carrying)
        Draw(true);
}

// Qt's events

void TableClass::mousePressEvent(QMouseEvent* event)
{
    PressFromQt(*event);
}

void TableClass::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt delivers a quick second press as a double-click event in place of
    // the press; the table times double clicks itself. Where Qt sends the
    // press as well, the press has opened the cycle already.
    if (mPressButton != Qt::NoButton && event->button() == mPressButton) {
        event->accept();
        return;
    }
    PressFromQt(*event);
}

void TableClass::PressFromQt(QMouseEvent& event)
{
    event.accept();
    // The release of the open cycle went elsewhere (another window took the
    // mouse): its button is up, or pressed anew. End the cycle where the
    // pointer was last seen, or the table would refuse every press from now on.
    if (mPressButton != Qt::NoButton &&
        (event.button() == mPressButton || !(event.buttons() & mPressButton))) {
        mPressButton = Qt::NoButton;
        Event_MouseUp(mLastMouseDragX, mLastMouseDragY, false);
    }
    const QPoint point = event.position().toPoint();
    const int dialogs = MessageDialog::ShownCount();
    if (!Event_MouseDown(point.x(), point.y(), IsContextualClick(event)))
        return;
    mPressButton = event.button();
    // A dialog that the press opened ran its own event loop, which took the
    // release: deliver it here, at the press point.
    if (MessageDialog::ShownCount() != dialogs &&
        !(QGuiApplication::mouseButtons() & mPressButton)) {
        mPressButton = Qt::NoButton;
        Event_MouseUp(point.x(), point.y(), false);
    }
}

void TableClass::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    const QPoint point = event->position().toPoint();
    if (mPressButton != Qt::NoButton) {
        if (event->buttons() & mPressButton)
            Event_MouseDrag(point.x(), point.y());
        return;
    }
    // A button held from a declined press moves nothing.
    if (event->buttons() == Qt::NoButton)
        Event_MouseMove(point.x(), point.y());
}

void TableClass::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    // Only the release of the accepted press ends its cycle: a declined press
    // (a contextual click, a second button) has no release.
    if (mPressButton == Qt::NoButton || event->button() != mPressButton)
        return;
    mPressButton = Qt::NoButton;
    const QPoint point = event->position().toPoint();
    Event_MouseUp(point.x(), point.y(), IsContextualClick(*event));
}

void TableClass::leaveEvent(QEvent* event)
{
    BufferedCanvasClass::leaveEvent(event);
    Event_MouseExit();
}
