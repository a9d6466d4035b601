#pragma once

// The eleven user preferences, each with its default, kept in memory and
// written through to the preferences database (gPrefsDatabase) by every setter.
// Getters read memory only. Colours are 24-bit RGB values (0xRRGGBB).
class GlobalPrefsClass
{
public:
    static constexpr int kDefaultCardBack = 0;               // red
    static constexpr int kDefaultBackgroundColor = 0x26400D; // the table's dark green

    // Sets the defaults; touches no database.
    GlobalPrefsClass();
    // Writes every preference when the database is still there.
    ~GlobalPrefsClass();
    GlobalPrefsClass(const GlobalPrefsClass&) = delete;
    GlobalPrefsClass& operator=(const GlobalPrefsClass&) = delete;

    // Replaces each default by its stored value; does nothing without a database.
    void LoadPrefs();
    // Writes all eleven values, each in its own transaction.
    void SavePrefs();

    int GetBackgroundColor() const { return mBackgroundColor; }
    void SetBackgroundColor(int color);
    void SetCardBack(int cardBack);
    int GetCardBack() const { return mCardBack; }
    void SetSaveGames(int saveGames);
    int GetSaveGames() const { return mSaveGames; }
    bool GetShowGameLoadedMessage() const { return mShowGameLoadedMessage; }
    void SetShowGameLoadedMessage(bool show);
    bool GetShowScore() const { return mShowScore; }
    bool GetShowTimer() const { return mShowTimer; }
    bool GetUseClickLock() const { return mUseClickLock; }
    void SetShowScore(bool show);
    void SetShowTimer(bool show);
    void SetUseClickLock(bool use);
    bool GetAlwaysAutoPlay() const { return mAlwaysAutoPlay; }
    void SetAlwaysAutoPlay(bool always);
    bool GetConfirmNewGame() const { return mConfirmNewGame; }
    void SetConfirmNewGame(bool confirm);
    bool GetShowScoreCumulative() const { return mShowScoreCumulative; }
    void SetShowScoreCumulative(bool cumulative);
    bool GetShowMoves() const { return mShowMoves; }
    void SetShowMoves(bool show);

private:
    int mCardBack = kDefaultCardBack; // 0 red, 1 black, 2 green, 3 blue
    int mBackgroundColor = kDefaultBackgroundColor;
    int mSaveGames = 2; // 0 save, 1 record as lost, 2 ask
    bool mAlwaysAutoPlay = false;
    bool mShowTimer = true;
    bool mShowScore = true;
    bool mShowGameLoadedMessage = true;
    bool mUseClickLock = false;
    bool mConfirmNewGame = true;
    bool mShowScoreCumulative = true;
    bool mShowMoves = true;
};

// The user preferences, from start-up to shut-down; the application owns them.
extern GlobalPrefsClass* gPrefs;
