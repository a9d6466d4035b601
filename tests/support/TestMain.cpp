#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "platform/FormPostClient.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

int main(int argc, char* argv[])
{
    // Every test program gets configuration and data folders of its own, so no
    // test can touch the user's real preferences.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + "/cache").toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Deckhaven"));
    FormPostClient::SetModulePath(QStringLiteral(DECKHAVEN_NETWORK_MODULE));

    // A dialog that a test did not script must never block the run.
    ScriptedDialogs unexpected;

    int failures = 0;
    for (const TestRegistry::Entry& entry : TestRegistry::Entries()) {
        std::unique_ptr<QObject> test = entry.create();
        failures += QTest::qExec(test.get(), argc, argv);
    }
    std::printf("%s: %d test class(es), %d failure(s)\n", argv[0],
                int(TestRegistry::Entries().size()), failures);
    return failures == 0 ? 0 : 1;
}
