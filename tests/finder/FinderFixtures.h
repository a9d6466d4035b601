#pragma once

#include "ScriptedDialogs.h"
#include "TestGlobals.h"
#include "engine/GameClass.h"
#include "engine/ShellInterface.h"
#include "engine/TableClass.h"
#include "finder/GameFinderWindow.h"
#include "platform/Random.h"
#include "platform/ResourceItems.h"
#include "shell/MainMenuBar.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <memory>

// What the Game Finder asks of the shell above it, counted.
class RecordingShell : public ShellInterface
{
public:
    RecordingShell() { gShell = this; }
    ~RecordingShell() { gShell = nullptr; }
    RecordingShell(const RecordingShell&) = delete;
    RecordingShell& operator=(const RecordingShell&) = delete;

    PlayWindowInterface* PlayWindow() override { return nullptr; }
    GameFinderInterface* GameFinderWindow() override { return gGameFinderWindow.data(); }
    void ShowPlayWindow() override { ++mPlayWindowShown; }
    void ShowGameFinderWindow(int) override {}
    void ShowHelpWindow() override { ++mHelpWindowShown; }
    std::unique_ptr<GameClass> CreateGameObjectFromName(const QString&) override { return nullptr; }
    void SetMenuItemChecked(const QString&, const QString&, bool) override {}

    int mPlayWindowShown = 0;
    int mHelpWindowShown = 0;
};

// A Game Finder that records the games it starts and the help topics it opens,
// where the real one hands them to the play table and the help window.
class RecordingFinder : public GameFinderWindow
{
public:
    QList<QPair<QString, int>> mStarted;
    QStringList mHelpTopics;

protected:
    void StartNewGame(const QString& name, int deal) override
    {
        mStarted.append({name, deal});
        GameFinderWindow::StartNewGame(name, deal);
    }
    void ShowHelpTopic(const QString& topic) override
    {
        mHelpTopics.append(topic);
        GameFinderWindow::ShowHelpTopic(topic);
    }
};

// A game on the table that counts the resets it is asked for.
class CountingGame : public GameClass
{
public:
    explicit CountingGame(const QString& name) { mName = name; }
    void ClearStats() override
    {
        ++mClears;
        GameClass::ClearStats();
    }
    int mClears = 0;
};

// Everything a Game Finder needs for one test: the menu bar, a store of its
// own, a recording shell, rules texts, and a seeded gRandom. Windows made
// through Open() are closed and deleted before the rest goes.
class FinderFixture
{
public:
    FinderFixture() : mStore(mFolder.path() + QStringLiteral("/test.prefs")), mRandom(20240601)
    {
        mPreviousRandom = gRandom;
        gRandom = &mRandom;
        QDir(mFolder.path()).mkdir(QStringLiteral("Resources"));
        ResourceItems::SetResourcesFolder(mFolder.path() + QStringLiteral("/Resources"));
    }

    ~FinderFixture()
    {
        CloseWindows();
        mTable.reset();
        gRandom = mPreviousRandom;
        ResourceItems::SetResourcesFolder(QString());
    }
    FinderFixture(const FinderFixture&) = delete;
    FinderFixture& operator=(const FinderFixture&) = delete;

    // Writes the text item `name` into the resources folder.
    void WriteText(const QString& name, const QString& text)
    {
        QFile file(mFolder.path() + QStringLiteral("/Resources/") + name + QStringLiteral(".txt"));
        if (file.open(QIODevice::WriteOnly))
            file.write(text.toUtf8());
        // Text items are read once per folder: point at the folder again.
        ResourceItems::SetResourcesFolder(mFolder.path() + QStringLiteral("/Resources"));
    }

    // A play table whose current game is `name`, as gTable.
    CountingGame* PutGameOnTable(const QString& name)
    {
        mTable = std::make_unique<TableClass>();
        gTable = mTable.get();
        auto game = std::make_unique<CountingGame>(name);
        CountingGame* raw = game.get();
        mTable->mCurrentGame = std::move(game);
        // The game's score, moves and clock come with its set-up.
        raw->Constructor();
        return raw;
    }

    // A new Game Finder, as gGameFinderWindow.
    RecordingFinder* Open()
    {
        auto* window = new RecordingFinder;
        gGameFinderWindow = window;
        mWindows.append(window);
        return window;
    }

    void CloseWindows()
    {
        for (const QPointer<RecordingFinder>& window : mWindows) {
            if (window)
                window->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QPointer<RecordingFinder>& window : mWindows)
            delete window.data();
        mWindows.clear();
    }

    QTemporaryDir mFolder;
    MainMenuBar mMenuBar;
    StoreGlobals mStore;
    RecordingShell mShell;
    ScriptedDialogs mDialogs;
    Random mRandom;
    std::unique_ptr<TableClass> mTable;

private:
    Random* mPreviousRandom = nullptr;
    QList<QPointer<RecordingFinder>> mWindows;
};

// The runs of a document set in bold, in order; neighbouring bold fragments
// count as one run.
inline QStringList BoldRuns(const QTextDocument* document)
{
    QStringList runs;
    bool inRun = false;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const bool bold = fragment.charFormat().fontWeight() >= QFont::Bold;
            if (bold && inRun)
                runs.last() += fragment.text();
            else if (bold)
                runs.append(fragment.text());
            inRun = bold;
        }
        inRun = false;
    }
    return runs;
}
