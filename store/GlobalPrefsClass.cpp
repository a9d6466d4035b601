/*
 * Holds the eleven preferences in memory and writes each one through to the preferences database.
 * Every setter stores its new value at once, LoadPrefs replaces defaults with stored values, and
 * SavePrefs, also run by the destructor, writes them all again. Every write goes through Store,
 * which does nothing while gPrefsDatabase is null, so the destructor may run after the database
 * has gone.
 */
#include "store/GlobalPrefsClass.h"

#include "store/PrefKeys.h"
#include "store/PrefsDatabaseClass.h"

#include <QColor>
#include <QVariant>

GlobalPrefsClass* gPrefs = nullptr;

namespace {

// Setters and SavePrefs write only while the database exists; at shut-down it
// may already be gone.
void Store(QLatin1StringView key, const QVariant& value)
{
    if (gPrefsDatabase)
        gPrefsDatabase->SetPref(key, value);
}

// Masks to the low 24 bits and wraps them as a QColor, so a value such as 0xFF26400D is stored as
// the colour 0x26400D. The database then binds it as that integer for an existing row, or as its
// decimal text for a new one.
QVariant Color(int rgb)
{
    return QVariant(QColor::fromRgb(QRgb(rgb & 0xFFFFFF)));
}

} // namespace

GlobalPrefsClass::GlobalPrefsClass() = default;

GlobalPrefsClass::~GlobalPrefsClass()
{
    // Writes every field, including defaults that were never set or loaded, so each of the eleven
    // keys gets a row once the writes succeed.
    SavePrefs();
}

void GlobalPrefsClass::LoadPrefs()
{
    if (!gPrefsDatabase)
        return;
    PrefsDatabaseClass& db = *gPrefsDatabase;
    // Generic, so each field keeps its own type: convert turns the stored QVariant into an int or
    // a bool. A missing key comes back invalid or null and leaves the field at its default.
    const auto load = [&db](QLatin1StringView key, auto convert, auto& field) {
        const QVariant value = db.GetPref(key);
        if (value.isValid() && !value.isNull())
            field = convert(value);
    };
    load(PrefKeys::BackgroundColor, PrefsDatabaseClass::PrefToColor, mBackgroundColor);
    load(PrefKeys::CardBack, PrefsDatabaseClass::PrefToInteger, mCardBack);
    load(PrefKeys::SaveGames, PrefsDatabaseClass::PrefToInteger, mSaveGames);
    load(PrefKeys::AlwaysAutoPlay, PrefsDatabaseClass::PrefToBoolean, mAlwaysAutoPlay);
    load(PrefKeys::ShowScore, PrefsDatabaseClass::PrefToBoolean, mShowScore);
    load(PrefKeys::ShowScoreCumulative, PrefsDatabaseClass::PrefToBoolean, mShowScoreCumulative);
    load(PrefKeys::ShowTimer, PrefsDatabaseClass::PrefToBoolean, mShowTimer);
    load(PrefKeys::ShowMoves, PrefsDatabaseClass::PrefToBoolean, mShowMoves);
    load(PrefKeys::ShowGameLoadedMessage, PrefsDatabaseClass::PrefToBoolean,
         mShowGameLoadedMessage);
    load(PrefKeys::ConfirmNewGame, PrefsDatabaseClass::PrefToBoolean, mConfirmNewGame);
    load(PrefKeys::UseClickLock, PrefsDatabaseClass::PrefToBoolean, mUseClickLock);
}

void GlobalPrefsClass::SavePrefs()
{
    Store(PrefKeys::BackgroundColor, Color(mBackgroundColor));
    Store(PrefKeys::CardBack, mCardBack);
    Store(PrefKeys::SaveGames, mSaveGames);
    Store(PrefKeys::AlwaysAutoPlay, mAlwaysAutoPlay);
    Store(PrefKeys::ShowScore, mShowScore);
    Store(PrefKeys::ShowScoreCumulative, mShowScoreCumulative);
    Store(PrefKeys::ShowTimer, mShowTimer);
    Store(PrefKeys::ShowMoves, mShowMoves);
    Store(PrefKeys::ShowGameLoadedMessage, mShowGameLoadedMessage);
    Store(PrefKeys::ConfirmNewGame, mConfirmNewGame);
    Store(PrefKeys::UseClickLock, mUseClickLock);
}

void GlobalPrefsClass::SetBackgroundColor(int color)
{
    mBackgroundColor = color;
    // Stored as a QColor, as in SavePrefs, so the row's value is written the same way whichever
    // path writes it.
    Store(PrefKeys::BackgroundColor, Color(mBackgroundColor));
}

void GlobalPrefsClass::SetCardBack(int cardBack)
{
    mCardBack = cardBack;
    Store(PrefKeys::CardBack, mCardBack);
}

void GlobalPrefsClass::SetSaveGames(int saveGames)
{
    mSaveGames = saveGames;
    Store(PrefKeys::SaveGames, mSaveGames);
}

void GlobalPrefsClass::SetShowGameLoadedMessage(bool show)
{
    mShowGameLoadedMessage = show;
    Store(PrefKeys::ShowGameLoadedMessage, mShowGameLoadedMessage);
}

void GlobalPrefsClass::SetShowScore(bool show)
{
    mShowScore = show;
    Store(PrefKeys::ShowScore, mShowScore);
}

void GlobalPrefsClass::SetShowTimer(bool show)
{
    mShowTimer = show;
    Store(PrefKeys::ShowTimer, mShowTimer);
}

void GlobalPrefsClass::SetUseClickLock(bool use)
{
    mUseClickLock = use;
    Store(PrefKeys::UseClickLock, mUseClickLock);
}

void GlobalPrefsClass::SetAlwaysAutoPlay(bool always)
{
    mAlwaysAutoPlay = always;
    Store(PrefKeys::AlwaysAutoPlay, mAlwaysAutoPlay);
}

void GlobalPrefsClass::SetConfirmNewGame(bool confirm)
{
    mConfirmNewGame = confirm;
    Store(PrefKeys::ConfirmNewGame, mConfirmNewGame);
}

void GlobalPrefsClass::SetShowScoreCumulative(bool cumulative)
{
    mShowScoreCumulative = cumulative;
    Store(PrefKeys::ShowScoreCumulative, mShowScoreCumulative);
}

void GlobalPrefsClass::SetShowMoves(bool show)
{
    mShowMoves = show;
    Store(PrefKeys::ShowMoves, mShowMoves);
}
