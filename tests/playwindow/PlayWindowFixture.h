#pragma once

#include "CardFixtures.h"
#include "ScriptedDialogs.h"
#include "TestGlobals.h"
#include "playwindow/PlayWindow.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class App;
class GameClass;
class PlayGameNumberWindow;
class QAction;

// A play window whose calls into the table's new-game and click-lock
// operations are recorded: what it asked for is what the table would do.
class RecordingPlayWindow : public PlayWindow
{
public:
    void TableNewGame(const QString& name, int deal) override { mNewGames.append({name, deal}); }

    QList<QPair<QString, int>> mNewGames;
    bool mClickLockCycle = false;

protected:
    bool TableCheckForClickLockCycle() const override { return mClickLockCycle; }
};

// What a play window test needs: the application object as the shell (it owns
// the menu bar), a store of its own, the bundle's pictures and texts, scripted
// dialogs and, unless the test asks for the real system (its clock and mouse
// button), ticks that finish every animation at once. Windows still open
// at the end are closed (each game in progress is saved by the scripted
// answer) and deleted before the rest goes.
class PlayWindowFixture
{
public:
    explicit PlayWindowFixture(bool realSystem = false);
    ~PlayWindowFixture();
    PlayWindowFixture(const PlayWindowFixture&) = delete;
    PlayWindowFixture& operator=(const PlayWindowFixture&) = delete;

    // A new recording play window as gPlayWindow, hidden as the shell builds
    // it; `show` shows it and waits until it is the active window.
    RecordingPlayWindow* Open(bool show = true);
    // Shows the window and makes it the active one.
    static bool Activate(QWidget* window);

    // Deals `deal` of the game `name` on the window's table the way a new game
    // does it (deck, game object, deal, toolbar buttons, drawing), at the card
    // size `size`, and returns the game.
    GameClass* Deal(const QString& name, int deal = 1234, int size = 3);

    // The item of the shared menu bar, found by its name alone.
    static QAction* Item(const QString& itemName);
    // The open deal-number sheet, or nullptr.
    static PlayGameNumberWindow* Sheet();

    void CloseWindows();

    QTemporaryDir mFolder;
    QString mDatabasePath = mFolder.filePath(QStringLiteral("test.prefs"));
    // nullptr with the real system.
    std::unique_ptr<SteppingSystem> mSystem;
    ScriptedDialogs mDialogs;
    std::unique_ptr<App> mApp;
    std::unique_ptr<StoreGlobals> mStore;
    QPointer<RecordingPlayWindow> mWindow;

private:
    QString mPreviousResources;
};
