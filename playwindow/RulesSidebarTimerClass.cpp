#include "playwindow/RulesSidebarTimerClass.h"

#include "platform/Conversion.h"
#include "playwindow/PaddedEditField.h"
#include "playwindow/PlayWindow.h"

#include <algorithm>

namespace {
constexpr int kTickMilliseconds = 10;
} // namespace

RulesSidebarTimerClass::RulesSidebarTimerClass(PlayWindow* window) : mWindow(window)
{
    setInterval(kTickMilliseconds);
    setSingleShot(false);
    connect(this, &QTimer::timeout, this, [this] { Event_Action(); });
}

void RulesSidebarTimerClass::Start()
{
    PaddedEditField* drawer = mWindow->RulesPaddedEditField();
    // A step of 0 would never reach either end.
    mMoveAmount = std::max(1, ToInteger(drawer->width() / 4.0));
    if (mWindow->WindowWidth() == mWindow->TableWidth()) {
        mIsOpening = true;
        drawer->show();
    } else {
        mIsOpening = false;
    }
    start();
}

void RulesSidebarTimerClass::Event_Action()
{
    const int w = mWindow->WindowWidth();
    const int t = mWindow->TableWidth();
    const int d = mWindow->RulesPaddedEditField()->width();
    const int m = mMoveAmount;
    if (mIsOpening) {
        // Where the table ends: the drawer's width left of the right edge, but
        // never less than nothing. For a window at least as wide as the drawer
        // the second test adds nothing to the first.
        const int end = std::max(0, w - d);
        if ((w - t) + m < d && t - m > end) {
            mWindow->SetTableWidth(t - m);
        } else {
            mWindow->SetTableWidth(w - d);
            stop();
        }
    } else {
        if (t + m < w) {
            mWindow->SetTableWidth(t + m);
        } else {
            mWindow->SetTableWidth(w);
            stop();
            mWindow->RulesPaddedEditField()->hide();
        }
    }
}
