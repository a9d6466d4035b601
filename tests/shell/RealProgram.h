#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

// The real program, started on an X server of its own with empty user folders.
//   RealProgram program;
//   if (!program.StartServer()) QSKIP(...);
//   program.Start();
class RealProgram
{
public:
    RealProgram() = default;
    ~RealProgram()
    {
        if (mProgram.state() != QProcess::NotRunning) {
            mProgram.kill();
            mProgram.waitForFinished(5000);
        }
        if (mServer.state() != QProcess::NotRunning) {
            mServer.terminate();
            mServer.waitForFinished(5000);
        }
    }
    RealProgram(const RealProgram&) = delete;
    RealProgram& operator=(const RealProgram&) = delete;

    // False when Xvfb is not installed or does not start.
    bool StartServer()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return false;
        // Xvfb picks a free display and writes its number to the given descriptor.
        mServer.start(xvfb,
                      {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                       QStringLiteral("0"), QStringLiteral("1024x768x24"),
                       QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!mServer.waitForStarted())
            return false;
        for (int waited = 0; !mServer.canReadLine() && waited < 10000; waited += 50)
            mServer.waitForReadyRead(50);
        if (!mServer.canReadLine())
            return false;
        mDisplay = QStringLiteral(":") + QString::fromLatin1(mServer.readLine()).trimmed();
        return true;
    }

    // Starts the program on the server; `environment` adds to its environment
    // (an entry with a null value takes the variable away).
    bool Start(const QList<std::pair<QString, QString>>& environment = {})
    {
        QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
        variables.insert(QStringLiteral("DISPLAY"), mDisplay);
        variables.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        variables.insert(QStringLiteral("HOME"), mHome.path());
        variables.insert(QStringLiteral("XDG_CONFIG_HOME"),
                         mHome.filePath(QStringLiteral("config")));
        for (const auto& [name, value] : environment) {
            if (value.isNull())
                variables.remove(name);
            else
                variables.insert(name, value);
        }
        mProgram.setProcessEnvironment(variables);
        mProgram.start(QStringLiteral(DECKHAVEN_APP), {});
        return mProgram.waitForStarted();
    }

    QString DatabasePath() const
    {
        return mHome.filePath(QStringLiteral("config/org.deckhaven.Deckhaven.prefs"));
    }

    // The server's display name, such as ":5".
    QString Display() const { return mDisplay; }
    QProcess& Server() { return mServer; }
    QProcess& Program() { return mProgram; }

private:
    QProcess mServer;
    QProcess mProgram;
    QString mDisplay;
    QTemporaryDir mHome;
};
