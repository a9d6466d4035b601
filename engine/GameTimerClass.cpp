#include "engine/GameTimerClass.h"

#include "engine/PlayWindowInterface.h"
#include "engine/ShellInterface.h"
#include "platform/SystemServices.h"
#include "platform/TextFormat.h"

namespace {
constexpr int kPeriodMs = 1000;
} // namespace

GameTimerClass::GameTimerClass()
{
    mElapsedSeconds = 0;
    mTimestampTicks = int32_t(SystemServices::Get().Ticks());
    UpdateDisplay();
    setSingleShot(false);
    setInterval(kPeriodMs);
    connect(this, &QTimer::timeout, this, [this] { Event_Action(); });
}

void GameTimerClass::Event_Action()
{
    ++mElapsedSeconds;
    UpdateDisplay();
}

void GameTimerClass::UpdateDisplay()
{
    if (PlayWindowInterface* window = OpenPlayWindow())
        window->SetTimerText(Globals::ConvertSecondsToClockString(mElapsedSeconds));
}

void GameTimerClass::SetTime(int seconds)
{
    mElapsedSeconds = seconds;
}

void GameTimerClass::Pause()
{
    stop();
}

void GameTimerClass::Resume()
{
    // Every press on the table starts the clock again: restarting the running
    // second each time would hold the clock still while the player clicks
    // faster than once a second.
    if (!isActive())
        start();
}

void GameTimerClass::Restart()
{
    mElapsedSeconds = 0;
    mTimestampTicks = int32_t(SystemServices::Get().Ticks());
    if (isActive())
        start();
    UpdateDisplay();
}

void GameTimerClass::Start()
{
    Resume();
}
