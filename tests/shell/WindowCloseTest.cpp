#include "AppFixture.h"
#include "CardFixtures.h"
#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "finder/GameFinderWindow.h"
#include "playwindow/PlayWindow.h"
#include "shell/App.h"
#include "shell/MainMenuBar.h"
#include "store/PrefsDatabaseClass.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

// What the event loop returns when the test, not the program, ended it.
constexpr int kStillRunning = 42;

enum class Way
{
    // "Close Window" chosen from the menu.
    Command,
    // Ctrl+W held down: one press, then the key's repeats, which reach the
    // window that comes to the front next.
    HeldShortcut,
    // The window manager's close box.
    CloseRequest,
};

QWidget* VisibleWindow(const QString& name)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name && widget->isVisible())
            return widget;
    }
    return nullptr;
}

QStringList VisibleWindows()
{
    QStringList names;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->isWindow() && !widget->objectName().isEmpty())
            names << widget->objectName();
    }
    names.sort();
    return names;
}

bool Activate(QWidget* window)
{
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// Ctrl+W going down at `time`, through the shortcuts.
void PressCloseKey(QWidget* window, ulong time)
{
    qt_sendShortcutOverrideEvent(window, time, Qt::Key_W, Qt::ControlModifier);
}

// A repeat of a held Ctrl+W as the X server gives it: a release and a press at
// the same time, the press marked as a repeat only when Qt read it in time.
void RepeatCloseKey(QWidget* window, ulong time, bool marked)
{
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_W, Qt::ControlModifier, QString(), marked);
    release.setTimestamp(time);
    QApplication::sendEvent(window, &release);
    qt_sendShortcutOverrideEvent(window, time, Qt::Key_W, Qt::ControlModifier, QString(), marked);
}

} // namespace

Q_DECLARE_METATYPE(Way)

// Closing one of the program's windows while others show, in each way a user
// can, with the real application, windows and store and the automatic quit on:
// the program runs on with the other windows.
class WindowCloseTest : public QObject, protected AppFixture
{
    Q_OBJECT

private slots:
    void init() { SetUpApp(); }

    void cleanup() { TearDownApp(); }

    void closingOneWindowLeavesTheProgramRunning_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<Way>("way");
        for (const char* window : {"GameFinderWindow", "PlayWindow", "QuickStartWindow",
                                   "HelpWindow", "PrefsWindow", "AboutDeckhavenWindow"}) {
            QTest::addRow("%s by the command", window)
                << QString::fromLatin1(window) << Way::Command;
            QTest::addRow("%s by the held shortcut", window)
                << QString::fromLatin1(window) << Way::HeldShortcut;
            QTest::addRow("%s by its close box", window)
                << QString::fromLatin1(window) << Way::CloseRequest;
        }
        // The deal-number sheet on the play window.
        QTest::addRow("PlayGameNumberWindow by its close box")
            << QStringLiteral("PlayGameNumberWindow") << Way::CloseRequest;
    }

    void closingOneWindowLeavesTheProgramRunning()
    {
        QFETCH(QString, window);
        QFETCH(Way, way);
        OpenEveryWindow();
        MainMenuBar& bar = MainMenuBar::Instance();
        if (window == QLatin1String("PlayGameNumberWindow")) {
            QVERIFY(Activate(VisibleWindow(QStringLiteral("PlayWindow"))));
            QVERIFY(bar.Choose(QStringLiteral("GamePlayGameNumber")));
        }
        QWidget* target = VisibleWindow(window);
        QVERIFY(target);
        QVERIFY(Activate(target));
        QStringList others = VisibleWindows();
        others.removeOne(window);
        QVERIFY(!others.isEmpty());

        // Qt's automatic quit acts only inside the application's event loop.
        QString front;
        QTimer::singleShot(0, this, [&] {
            switch (way) {
            case Way::Command:
                bar.Choose(QStringLiteral("GameCloseWindow"));
                break;
            case Way::HeldShortcut: {
                PressCloseKey(target, 1000);
                QWidget* next = VisibleWindow(others.first());
                front = next->objectName();
                if (Activate(next)) {
                    RepeatCloseKey(next, 1660, true);
                    RepeatCloseKey(next, 1700, false);
                }
                break;
            }
            case Way::CloseRequest:
                target->windowHandle()->close();
                break;
            }
            QTimer::singleShot(100, this, [] { QCoreApplication::exit(kStillRunning); });
        });
        QCOMPARE(QCoreApplication::exec(), kStillRunning);
        QVERIFY(!VisibleWindow(window));
        QCOMPARE(VisibleWindows(), others);
        if (way == Way::HeldShortcut) {
            QVERIFY(QApplication::activeWindow());
            QCOMPARE(QApplication::activeWindow()->objectName(), front);
        }
    }

private:
    // The Game Finder and the guide of a first run, a game on the play
    // window, help, preferences and the about box.
    void OpenEveryWindow()
    {
        QVERIFY(mApp->Event_Open());
        QTRY_VERIFY(VisibleWindow(QStringLiteral("QuickStartWindow")));
        QVERIFY(QApplication::quitOnLastWindowClosed());
        gGameFinderWindow->findChild<QPushButton*>(QStringLiteral("PlayButton"))->click();
        MainMenuBar& bar = MainMenuBar::Instance();
        for (const char* item : {"HelpDeckhavenHelp", "ApplePreferences", "AppleAboutDeckhaven"})
            QVERIFY(bar.Choose(QString::fromLatin1(item)));
        QCOMPARE(VisibleWindows(),
                 QStringList({"AboutDeckhavenWindow", "GameFinderWindow", "HelpWindow",
                              "PlayWindow", "PrefsWindow", "QuickStartWindow"}));
    }
};

DECKHAVEN_TEST(WindowCloseTest)
#include "WindowCloseTest.moc"
