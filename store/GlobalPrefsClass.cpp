#include "store/GlobalPrefsClass.h"

#include "shell/Globals.h"
#include "store/PrefsDatabaseClass.h"

#include <QColor>
#include <QVariant>

namespace {

// Setters and SavePrefs write only while the database exists; at shut-down it
// may already be gone.
void Store(const char* key, const QVariant& value)
{
    if (gPrefsDatabase)
        gPrefsDatabase->SetPref(QString::fromLatin1(key), value);
}

QVariant Color(int rgb)
{
    return QVariant(QColor::fromRgb(QRgb(rgb & 0xFFFFFF)));
}

} // namespace

GlobalPrefsClass::GlobalPrefsClass() = default;

GlobalPrefsClass::~GlobalPrefsClass()
{
    SavePrefs();
}

void GlobalPrefsClass::LoadPrefs()
{
    if (!gPrefsDatabase)
        return;
    PrefsDatabaseClass& db = *gPrefsDatabase;
    const auto load = [&db](const char* key, auto convert, auto& field) {
        const QVariant value = db.GetPref(QString::fromLatin1(key));
        if (value.isValid() && !value.isNull())
            field = convert(value);
    };
    load("BackgroundColor", PrefsDatabaseClass::PrefToColor, mBackgroundColor);
    load("CardBack", PrefsDatabaseClass::PrefToInteger, mCardBack);
    load("SaveGames", PrefsDatabaseClass::PrefToInteger, mSaveGames);
    load("AlwaysAutoPlay", PrefsDatabaseClass::PrefToBoolean, mAlwaysAutoPlay);
    load("ShowScore", PrefsDatabaseClass::PrefToBoolean, mShowScore);
    load("ShowScoreCumulative", PrefsDatabaseClass::PrefToBoolean, mShowScoreCumulative);
    load("ShowTimer", PrefsDatabaseClass::PrefToBoolean, mShowTimer);
    load("ShowMoves", PrefsDatabaseClass::PrefToBoolean, mShowMoves);
    load("ShowGameLoadedMessage", PrefsDatabaseClass::PrefToBoolean, mShowGameLoadedMessage);
    load("ConfirmNewGame", PrefsDatabaseClass::PrefToBoolean, mConfirmNewGame);
    load("UseClickLock", PrefsDatabaseClass::PrefToBoolean, mUseClickLock);
}

void GlobalPrefsClass::SavePrefs()
{
    Store("BackgroundColor", Color(mBackgroundColor));
    Store("CardBack", mCardBack);
    Store("SaveGames", mSaveGames);
    Store("AlwaysAutoPlay", mAlwaysAutoPlay);
    Store("ShowScore", mShowScore);
    Store("ShowScoreCumulative", mShowScoreCumulative);
    Store("ShowTimer", mShowTimer);
    Store("ShowMoves", mShowMoves);
    Store("ShowGameLoadedMessage", mShowGameLoadedMessage);
    Store("ConfirmNewGame", mConfirmNewGame);
    Store("UseClickLock", mUseClickLock);
}

void GlobalPrefsClass::SetBackgroundColor(int color)
{
    mBackgroundColor = color;
    Store("BackgroundColor", Color(mBackgroundColor));
}

void GlobalPrefsClass::SetCardBack(int cardBack)
{
    mCardBack = cardBack;
    Store("CardBack", mCardBack);
}

void GlobalPrefsClass::SetSaveGames(int saveGames)
{
    mSaveGames = saveGames;
    Store("SaveGames", mSaveGames);
}

void GlobalPrefsClass::SetShowGameLoadedMessage(bool show)
{
    mShowGameLoadedMessage = show;
    Store("ShowGameLoadedMessage", mShowGameLoadedMessage);
}

void GlobalPrefsClass::SetShowScore(bool show)
{
    mShowScore = show;
    Store("ShowScore", mShowScore);
}

void GlobalPrefsClass::SetShowTimer(bool show)
{
    mShowTimer = show;
    Store("ShowTimer", mShowTimer);
}

void GlobalPrefsClass::SetUseClickLock(bool use)
{
    mUseClickLock = use;
    Store("UseClickLock", mUseClickLock);
}

void GlobalPrefsClass::SetAlwaysAutoPlay(bool always)
{
    mAlwaysAutoPlay = always;
    Store("AlwaysAutoPlay", mAlwaysAutoPlay);
}

void GlobalPrefsClass::SetConfirmNewGame(bool confirm)
{
    mConfirmNewGame = confirm;
    Store("ConfirmNewGame", mConfirmNewGame);
}

void GlobalPrefsClass::SetShowScoreCumulative(bool cumulative)
{
    mShowScoreCumulative = cumulative;
    Store("ShowScoreCumulative", mShowScoreCumulative);
}

void GlobalPrefsClass::SetShowMoves(bool show)
{
    mShowMoves = show;
    Store("ShowMoves", mShowMoves);
}
