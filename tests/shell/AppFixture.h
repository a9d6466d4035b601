#pragma once

#include "CardFixtures.h"
#include "ScriptedDialogs.h"
#include "shell/App.h"
#include "store/PrefsDatabaseClass.h"

#include <QApplication>
#include <QFile>
#include <memory>

// The real application, with its windows and store, for a test class that
// derives from this: each test function starts from no database, with card
// pictures, a clock stepped by hand and scripted dialogs, and ends with the
// application shut down as after its event loop.
class AppFixture
{
protected:
    // For the test class's init().
    void SetUpApp()
    {
        QFile::remove(PrefsDatabaseClass::DefaultPath());
        QFile::remove(App::LockFilePath());
        // As main() leaves it until start-up has opened its windows.
        QApplication::setQuitOnLastWindowClosed(false);
        mPictures = std::make_unique<CardPictures>();
        mSystem = std::make_unique<SteppingSystem>();
        mDialogs = std::make_unique<ScriptedDialogs>();
        mApp = std::make_unique<App>();
    }

    // For the test class's cleanup().
    void TearDownApp()
    {
        mApp->Shutdown();
        mApp.reset();
        QApplication::setQuitOnLastWindowClosed(false);
        mDialogs.reset();
        mSystem.reset();
        mPictures.reset();
    }

    std::unique_ptr<CardPictures> mPictures;
    std::unique_ptr<SteppingSystem> mSystem;
    std::unique_ptr<ScriptedDialogs> mDialogs;
    std::unique_ptr<App> mApp;
};
