#pragma once

#include <QTimer>

class PlayWindow;

// Slides the play window's rules drawer open or shut. The drawer never moves:
// it lies behind the table at the window's right edge, and each tick (10 ms)
// narrows the table by a quarter of the drawer's width to uncover it, or
// widens it to cover it again. Widths are read afresh at every tick, so a
// window resized during a slide still ends at its own edge.
//
// In a window narrower than the drawer the table stops at width 0 and the
// slide ends there: the table is never given a negative width.
class RulesSidebarTimerClass : public QTimer
{
    Q_OBJECT

public:
    // A stopped timer for `window`'s drawer; the window owns it.
    explicit RulesSidebarTimerClass(PlayWindow* window);

    // One step of the slide.
    virtual void Event_Action();
    // Starts a slide: open when the table covers the drawer wholly, else shut.
    virtual void Start();

    int MoveAmount() const { return mMoveAmount; }
    bool IsOpening() const { return mIsOpening; }

protected:
    // Pixels by which each tick changes the table's width.
    int mMoveAmount = 0;
    bool mIsOpening = false;

private:
    PlayWindow* mWindow;
};
