/*
 * Sets up and tears down what a play window test runs against. The constructor records the current
 * resources folder, adds a stepping system unless the real one is asked for, points resources at
 * the bundle and makes an unstarted App and a store on the fixture's own database path; the
 * destructor undoes this in reverse. Open makes a RecordingPlayWindow and records it as both
 * gPlayWindow and mWindow, and Deal works on that window's table, so Open must come first.
 * CloseWindows, Item and Sheet hold no state of their own; they search the top-level widgets or
 * the shared menu bar each time.
 */
#include "PlayWindowFixture.h"

#include "cards/DeckClass.h"
#include "engine/GameClass.h"
#include "engine/GameTypes.h"
#include "engine/TableClass.h"
#include "games/GameFactory.h"
#include "platform/ResourceItems.h"
#include "playwindow/PlayGameNumberWindow.h"
#include "shell/App.h"
#include "shell/AppWindow.h"
#include "shell/MainMenuBar.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

// The previous folder is read here, before the constructor body replaces it, so the destructor can
// put it back.
PlayWindowFixture::PlayWindowFixture(bool realSystem)
    : mPreviousResources(ResourceItems::ResourcesFolder())
{
    // With the real system mSystem stays null, and tests that touch mSystem must not ask for it.
    if (!realSystem)
        mSystem = std::make_unique<SteppingSystem>();
    ResourceItems::SetResourcesFolder(QStringLiteral(DECKHAVEN_BUNDLE_RESOURCES));
    // Not started: the test makes the store itself.
    mApp = std::make_unique<App>();
    mStore = std::make_unique<StoreGlobals>(mDatabasePath);
}

PlayWindowFixture::~PlayWindowFixture()
{
    // Windows go first, while the app, store and system they may call on during close still exist;
    // the resources folder is restored last, after everything that could read it is gone.
    CloseWindows();
    mApp.reset();
    mStore.reset();
    mSystem.reset();
    ResourceItems::SetResourcesFolder(mPreviousResources);
}

void PlayWindowFixture::CloseWindows()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<AppWindow*>(widget) && widget->isVisible())
            widget->close();
    }
    // Closed windows may only be queued for deletion; flushing that queue first leaves in the next
    // pass only the windows that are still alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Deleting a window deletes the windows it holds (a sheet) with it.
    QList<QPointer<QWidget>> remaining;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<AppWindow*>(widget))
            remaining.append(widget);
    }
    // A QPointer becomes null when deleting an earlier window also deletes this one, and deleting
    // null does nothing, so no window is deleted twice.
    for (const QPointer<QWidget>& widget : remaining)
        delete widget.data();
    // The table died with its window, so the global must not keep pointing at it.
    gTable = nullptr;
}

RecordingPlayWindow* PlayWindowFixture::Open(bool show)
{
    auto* window = new RecordingPlayWindow;
    gPlayWindow = window;
    mWindow = window;
    if (show && !Activate(window))
        qWarning("the play window did not become active");
    return window;
}

bool PlayWindowFixture::Activate(QWidget* window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

GameClass* PlayWindowFixture::Deal(const QString& name, int deal, int size)
{
    TableClass* table = mWindow->Table();
    const GameTypeInfo* type = GameTypes::Find(name);
    if (!type)
        qFatal("no game %s", qPrintable(name));
    // The old stacks and game are removed before the card size changes and a new deck is built, so
    // nothing old is drawn at the new size.
    table->TearDownStacks();
    table->mCurrentGame.reset();
    table->ChangeCardSize(size);
    table->mDeck = std::make_unique<DeckClass>(type->packs, size);
    // Shuffling by the deal number makes the same deal number give the same cards in every run.
    table->mDeck->Shuffle(deal);
    table->mCurrentGame = GameFactory::Create(type->type);
    GameClass* game = table->mCurrentGame.get();
    game->Constructor();
    // The number is set after Constructor and before InitialDeal, so the deal and the title both
    // see it.
    game->mGameNumber = deal;
    game->InitialDeal();
    mWindow->SetRulesText(game->mGameDetails->mRules);
    mWindow->DisableUndoButton();
    mWindow->SetAutoPlayButtonEnabled(type->usesAutoplay);
    mWindow->SetTitle(game->mName + QStringLiteral(" - Deal #") + QString::number(deal));
    table->Draw(true);
    return game;
}

QAction* PlayWindowFixture::Item(const QString& itemName)
{
    for (QMenu* menu : MainMenuBar::Instance().Menus()) {
        if (QAction* item = MainMenuBar::Instance().Item(menu->objectName(), itemName))
            return item;
    }
    // qFatal ends the program; the return only satisfies the compiler.
    qFatal("no menu item %s", qPrintable(itemName));
    return nullptr;
}

PlayGameNumberWindow* PlayWindowFixture::Sheet()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* sheet = qobject_cast<PlayGameNumberWindow*>(widget);
        if (sheet && sheet->isVisible())
            return sheet;
    }
    return nullptr;
}
