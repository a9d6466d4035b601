#include "shell/StartUpWorker.h"

#include <QDBusConnection>
#include <QFontDatabase>
#include <QGuiApplication>

namespace {

// Only where the accessibility bridge will use the session bus: on X11 (the
// offscreen platform has no bridge), with a bus to connect to (without one,
// the bridge would start one, which is not ours to start earlier), and not
// told to use another bus for accessibility.
bool BridgeWillUseTheSessionBus()
{
    return QGuiApplication::platformName() == QLatin1String("xcb") &&
           qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS") &&
           !qEnvironmentVariableIsSet("AT_SPI_BUS_ADDRESS");
}

} // namespace

StartUpWorker::StartUpWorker()
    : mThread([sessionBus = BridgeWillUseTheSessionBus()] {
          QFontDatabase::families();
          if (sessionBus)
              QDBusConnection::sessionBus();
      })
{
}

StartUpWorker::~StartUpWorker()
{
    mThread.join();
}
