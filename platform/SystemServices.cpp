#include "platform/SystemServices.h"

#include <QApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>

bool gUseOldRenderer = false;
int gBitDepth = 0;

namespace {

// The tick count starts high so that no real event is ever mistaken for one at
// tick 0, which is where the table's double-click memory starts.
constexpr qint64 kTickOffset = 1'000'000;

SystemServices* gInstalled = nullptr;

} // namespace

std::optional<int> SystemServices::SystemVersion() const
{
    // Every system this build runs on is new enough.
    return 0x1049;
}

std::optional<int> SystemServices::ProcessorType() const
{
    return 10;
}

void SystemServices::Beep()
{
    QApplication::beep();
}

bool SystemServices::MouseDown() const
{
    return QGuiApplication::mouseButtons() != Qt::NoButton;
}

qint64 SystemServices::Ticks() const
{
    static QElapsedTimer clock = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return kTickOffset + clock.elapsed() * 60 / 1000;
}

void SystemServices::WaitForTick(qint64 tick)
{
    // Sleep in short steps: the tick count is whole 1/60 s, the sleep in ms.
    while (Ticks() < tick)
        QThread::msleep(std::max<qint64>(1, (tick - Ticks()) * 1000 / 60));
}

int SystemServices::DoubleClickTicks() const
{
    return QApplication::doubleClickInterval() * 60 / 1000;
}

void SystemServices::OpenUrl(const QUrl& url)
{
    QDesktopServices::openUrl(url);
}

SystemServices& SystemServices::Get()
{
    static SystemServices real;
    return gInstalled ? *gInstalled : real;
}

void SystemServices::Install(SystemServices* services)
{
    gInstalled = services;
}
