#pragma once

#include "engine/GameClass.h"
#include "engine/GameFinderInterface.h"
#include "engine/PlayWindowInterface.h"
#include "engine/ShellInterface.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

// A play window that only remembers what the engine told it: the bare status
// values (no labels), the title, the buttons' states and every call in order.
class FakePlayWindow final : public PlayWindowInterface
{
public:
    void SetScoreText(const QString& text) override { Record(mScoreText, "Score", text); }
    void SetMovesText(const QString& text) override { Record(mMovesText, "Moves", text); }
    void SetTimerText(const QString& text) override { Record(mTimerText, "Timer", text); }
    void SetStockText(const QString& text) override { Record(mStockText, "Stock", text); }
    void ClearStockText() override { Record(mStockText, "ClearStock", QString()); }
    void SetStackText(const QString& text) override { Record(mStackText, "Stack", text); }
    void ResetStatusText() override { mCalls << QStringLiteral("ResetStatus"); }
    void SetTitle(const QString& title) override { Record(mTitle, "Title", title); }
    void EnableUndoButton() override
    {
        mUndoEnabled = true;
        mCalls << QStringLiteral("EnableUndo");
    }
    void DisableUndoButton() override
    {
        mUndoEnabled = false;
        mCalls << QStringLiteral("DisableUndo");
    }
    void SetAutoPlayButtonEnabled(bool enabled) override
    {
        mAutoPlayEnabled = enabled;
        mCalls << QStringLiteral("AutoPlay %1").arg(int(enabled));
    }
    void SetRulesText(const QString& text) override { Record(mRulesText, "Rules", text); }
    bool ModalDialogIsShowing() const override { return mModalDialogIsShowing; }
    void SetModalDialogIsShowing(bool showing) override
    {
        mModalDialogIsShowing = showing;
        mCalls << QStringLiteral("Modal %1").arg(int(showing));
    }
    void Show() override { mCalls << QStringLiteral("Show"); }

    QString mScoreText;
    QString mMovesText;
    QString mTimerText;
    QString mStockText;
    QString mStackText;
    QString mTitle;
    QString mRulesText;
    // Unset until the engine first switches the button.
    std::optional<bool> mUndoEnabled;
    std::optional<bool> mAutoPlayEnabled;
    bool mModalDialogIsShowing = false;
    // "Score -52", "EnableUndo", "Modal 1", ... in call order.
    QStringList mCalls;

private:
    void Record(QString& field, const char* name, const QString& text)
    {
        field = text;
        mCalls << QLatin1String(name) + QLatin1Char(' ') + text;
    }
};

// A Game Finder that remembers the game it shows, its tab and its refreshes.
class FakeGameFinder final : public GameFinderInterface
{
public:
    QString SelectedGame() const override { return mSelectedGame; }
    void SetStatistics() override { ++mStatisticsRefreshes; }
    void SelectGame(const QString& name) override
    {
        if (!name.isEmpty())
            mSelectedGame = name;
    }
    void SetTab(int index) override { mTab = index; }

    QString mSelectedGame;
    int mTab = 0;
    int mStatisticsRefreshes = 0;
};

// The shell for a test: gShell while it lives (the previous one comes back
// after). Its play window and Game Finder are open as the test says; the
// openers open them and count the calls; the menu marks are kept by menu and
// item name; games come from mGameFactory, set up through Constructor().
class FakeShell final : public ShellInterface
{
public:
    FakeShell() : mPrevious(gShell) { gShell = this; }
    ~FakeShell() { gShell = mPrevious; }
    FakeShell(const FakeShell&) = delete;
    FakeShell& operator=(const FakeShell&) = delete;

    PlayWindowInterface* PlayWindow() override { return mPlayWindowOpen ? &mPlayWindow : nullptr; }
    GameFinderInterface* GameFinderWindow() override
    {
        return mGameFinderOpen ? &mGameFinder : nullptr;
    }
    void ShowPlayWindow() override
    {
        ++mPlayWindowShown;
        mPlayWindowOpen = true;
    }
    void ShowGameFinderWindow(int tab) override
    {
        ++mGameFinderShown;
        mGameFinderOpen = true;
        if (tab > -1)
            mGameFinder.SetTab(tab);
    }
    void ShowHelpWindow() override { ++mHelpShown; }
    std::unique_ptr<GameClass> CreateGameObjectFromName(const QString& name) override
    {
        std::unique_ptr<GameClass> game = mGameFactory ? mGameFactory(name) : nullptr;
        if (game)
            game->Constructor();
        return game;
    }
    void SetMenuItemChecked(const QString& menuName, const QString& itemName, bool checked) override
    {
        mChecked[menuName + QLatin1Char('/') + itemName] = checked;
    }

    // The check mark of an item as last set, or nothing when never set.
    std::optional<bool> Checked(const QString& menuName, const QString& itemName) const
    {
        const auto found = mChecked.constFind(menuName + QLatin1Char('/') + itemName);
        if (found == mChecked.constEnd())
            return std::nullopt;
        return *found;
    }

    FakePlayWindow mPlayWindow;
    FakeGameFinder mGameFinder;
    bool mPlayWindowOpen = true;
    bool mGameFinderOpen = false;
    int mPlayWindowShown = 0;
    int mGameFinderShown = 0;
    int mHelpShown = 0;
    // A new, not yet set-up game object for a name, or nullptr.
    std::function<std::unique_ptr<GameClass>(const QString& name)> mGameFactory;

private:
    ShellInterface* mPrevious = nullptr;
    QHash<QString, bool> mChecked;
};
