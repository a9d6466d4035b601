#pragma once

#include <QTimer>
#include <cstdint>

// A game's clock: counts the seconds the game is played, one per timer event
// (1000 ms, repeating), and shows them in the play window's status line as
// "m:ss", or "h:mm:ss" from one hour on. Made stopped at 0 seconds; it stops
// for good when its game is released, since the timer goes with it.
//
// The count is never corrected from the tick counter: a late or skipped timer
// event leaves the clock slow by that much.
class GameTimerClass : public QTimer
{
public:
    // 0 seconds, shown, stopped.
    GameTimerClass();

    // One timer event: one more second, shown.
    virtual void Event_Action();
    // Shows the count in the status line of the open play window, if any.
    virtual void UpdateDisplay();
    // Sets the count without showing it (the caller refreshes).
    virtual void SetTime(int seconds);
    // Stops counting; the count stays.
    virtual void Pause();
    // Counts on from the current count.
    virtual void Resume();
    // Back to 0 seconds, shown, and the running second starts over; a running
    // clock keeps running and a stopped one stays stopped.
    virtual void Restart();
    // Same as Resume.
    virtual void Start();

    // Tick count when the clock was made or last restarted; nothing reads it.
    int32_t mTimestampTicks = 0;
    int32_t mElapsedSeconds = 0;
};
