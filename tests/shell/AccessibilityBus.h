#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QUuid>

// A session bus of its own with the accessibility bus behind it, as a desktop
// session has them: the first question for the accessibility bus's address
// starts its launcher, which starts the accessibility bus and its registry.
//   AccessibilityBus bus;
//   if (!bus.Start(display)) QFAIL(qPrintable(bus.Error()));
//   program.Start({{"DBUS_SESSION_BUS_ADDRESS", bus.SessionAddress()}, ...});
//   QDBusConnection a11y = bus.ConnectAccessibilityBus();
class AccessibilityBus
{
public:
    AccessibilityBus() = default;
    ~AccessibilityBus()
    {
        for (const QString& name : mConnections)
            QDBusConnection::disconnectFromBus(name);
        // The launcher ends with the session bus, and takes the accessibility
        // bus and the registry with it.
        if (mDaemon.state() != QProcess::NotRunning) {
            mDaemon.terminate();
            if (!mDaemon.waitForFinished(5000))
                mDaemon.kill();
            mDaemon.waitForFinished(5000);
        }
    }
    AccessibilityBus(const AccessibilityBus&) = delete;
    AccessibilityBus& operator=(const AccessibilityBus&) = delete;

    // Starts the session bus for the X display `display`; false, with Error()
    // saying why, when a part is missing or does not start.
    bool Start(const QString& display)
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            return Fail(QStringLiteral("dbus-daemon is not installed"));
        for (const char* launcher :
             {"/usr/libexec/at-spi-bus-launcher", "/usr/libexec/at-spi2-registryd"}) {
            if (!QFile::exists(QString::fromLatin1(launcher)))
                return Fail(QStringLiteral("%1 is not installed (at-spi2-core)").arg(launcher));
        }
        if (!mRuntime.isValid())
            return Fail(QStringLiteral("no temporary folder"));

        QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
        variables.insert(QStringLiteral("DISPLAY"), display);
        // The accessibility bus puts its socket there.
        variables.insert(QStringLiteral("XDG_RUNTIME_DIR"), mRuntime.path());
        variables.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        variables.remove(QStringLiteral("AT_SPI_BUS_ADDRESS"));
        mDaemon.setProcessEnvironment(variables);
        mDaemon.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                               QStringLiteral("--print-address=1")});
        if (!mDaemon.waitForStarted())
            return Fail(QStringLiteral("dbus-daemon does not start"));
        for (int waited = 0; !mDaemon.canReadLine() && waited < 10000; waited += 50)
            mDaemon.waitForReadyRead(50);
        if (!mDaemon.canReadLine())
            return Fail(QStringLiteral("dbus-daemon gives no address: %1")
                            .arg(QString::fromLocal8Bit(mDaemon.readAllStandardError())));
        mSessionAddress = QString::fromLatin1(mDaemon.readLine()).trimmed();
        return true;
    }

    QString SessionAddress() const { return mSessionAddress; }
    QString RuntimeDirectory() const { return mRuntime.path(); }
    QString Error() const { return mError; }

    // A connection to the accessibility bus, whose address the session bus's
    // accessibility service gives; not connected (and Error() says why) when
    // it cannot be had.
    QDBusConnection ConnectAccessibilityBus()
    {
        QDBusConnection session = Connect(mSessionAddress);
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
            QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
        const QDBusMessage reply = session.call(call, QDBus::Block, 20000);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            mError = QStringLiteral("no accessibility bus: %1").arg(reply.errorMessage());
            return QDBusConnection(QString());
        }
        return Connect(reply.arguments().first().toString());
    }

private:
    bool Fail(const QString& error)
    {
        mError = error;
        return false;
    }

    QDBusConnection Connect(const QString& address)
    {
        const QString name = QUuid::createUuid().toString();
        mConnections << name;
        return QDBusConnection::connectToBus(address, name);
    }

    QProcess mDaemon;
    QTemporaryDir mRuntime;
    QString mSessionAddress;
    QString mError;
    QStringList mConnections;
};
