#pragma once

#include "store/StatClass.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

class SqliteDatabase;

// The one database file that holds everything remembered between runs:
// preferences, statistics, saved games, card sizes, the winnable-deal list and
// the upload queue of won deals.
//
// Only the save of a game, the statistics when asked to and AddWinnableGames
// tell their callers of a failure: a lost game or a loss not recorded must be
// told, and a lost batch must not count as fetched. A failed write has no
// effect, a failed read returns its default, and the user sees "Database
// Error <code>: <message>" with the first failure of the operation (a caller
// told of a failure tells it instead). Every write runs in its own transaction
// and is in the file when it returns, except in a write batch (see Writes),
// whose writes reach the file together when it ends.
class PrefsDatabaseClass
{
public:
    // "<per-user configuration folder>/org.deckhaven.Deckhaven.prefs".
    static QString DefaultPath();

    // InOneBatch: the writes from the constructor (a new file's tables) up to
    // EndWriteBatch() reach the file in one transaction. Start-up uses it, so
    // that a first run waits for the disk once, not once per write.
    enum class Writes
    {
        EachAtOnce,
        InOneBatch,
    };

    // Opens the file, or creates it with its tables; an existing file without
    // any table (a first start that ended half-way) gets them too. The tables
    // of an existing file are used as they are. When creating fails, the
    // user is told "Error creating preferences." and the object runs without a
    // store: reads return their defaults and writes do nothing. When an
    // existing file cannot be opened or is not a database, the user is told
    // "Error opening preferences. ..." and OpenFailed() becomes true: the
    // application must then quit.
    explicit PrefsDatabaseClass(const QString& path = DefaultPath(),
                                Writes writes = Writes::EachAtOnce);
    // Ends a write batch, then compacts the file and closes it.
    ~PrefsDatabaseClass();
    PrefsDatabaseClass(const PrefsDatabaseClass&) = delete;
    PrefsDatabaseClass& operator=(const PrefsDatabaseClass&) = delete;

    // True while the file is open and usable.
    bool IsOpen() const;
    // True when an existing file could not be opened (the error box was shown).
    bool OpenFailed() const { return mOpenFailed; }

    // How long an operation waits for another program's lock on the file
    // before it fails; five seconds unless set.
    void SetBusyTimeout(int milliseconds);

    // A quit, or the close of a window, waits for another program's lock on
    // the file once in all, not once for each of its writes. From
    // BeginClosing() to the matching EndClosing() (pairs nest), once an
    // operation has found the file locked, every later one fails at once,
    // and the lock is told once: by the first failure shown, or given to a
    // caller who tells it. A quit that ends the run needs no EndClosing().
    void BeginClosing();
    void EndClosing();
    // BeginClosing() for its lifetime; nothing without a store.
    class Closing
    {
    public:
        explicit Closing(PrefsDatabaseClass* store) : mStore(store)
        {
            if (mStore)
                mStore->BeginClosing();
        }
        ~Closing()
        {
            if (mStore)
                mStore->EndClosing();
        }
        Closing(const Closing&) = delete;
        Closing& operator=(const Closing&) = delete;

    private:
        PrefsDatabaseClass* mStore;
    };

    // From now on every failure goes to the standard error output and
    // nothing is shown: the run ends with nobody to answer a dialog, or
    // without a display.
    void ReportToErrorOutput() { mToErrorOutput = true; }

    // Commits the write batch that the constructor began; does nothing
    // without one. When the commit fails the user is told as for a failed
    // write, or, when a new file's tables were in the batch, as when creating
    // fails: the object then runs without a store.
    void EndWriteBatch();

    // Preference rows. A value is Nil (an invalid QVariant), text, an integer,
    // a Boolean or a colour (a QColor or a 24-bit RGB integer); the file does
    // not record which, so readers convert with the Pref... helpers below.
    void SetPref(const QString& key, const QVariant& value);
    QVariant GetPref(const QString& key);

    // Statistics rows. With `failure`, SetStats tells a failure as a save
    // does (below): nothing is shown, and `failure` gets the database's
    // message. True when the statistics are stored.
    bool SetStats(const QString& gameName, const StatClass& stats, QString* failure = nullptr);
    StatClass GetStats(const QString& gameName);
    void ClearStats(const QString& gameName);

    // Saved games: at most one per game, deleted as soon as it is read. A Nil
    // record (std::nullopt) leaves an existing saved game as it is.
    //
    // Unlike the other writes, a save tells its caller whether the game is
    // stored and shows nothing itself: the caller, who must not let a game go
    // without a word, tells the user every time. On failure the earlier saved
    // game of the name is kept and `failure` gets the database's message
    // ("Database Error <code>: <message>").
    bool SetSaveGame(const QString& gameName, const std::optional<QByteArray>& record,
                     int gameNumber, bool winnable, QString* failure = nullptr);
    // True when a saved game was found; the out-arguments then hold it (and it
    // is deleted). Otherwise record is empty, savedAt invalid, gameNumber 0 and
    // winnable untouched. A found record whose text is not strict Base64 (line
    // breaks aside) comes back empty, and an unreadable time stamp invalid;
    // both are still consumed.
    bool GetSaveGame(const QString& gameName, QByteArray& record, QDateTime& savedAt,
                     int& gameNumber, bool& winnable);
    void ClearSaveGame(const QString& gameName);

    // Card sizes: 0 when none is stored.
    void SetCardSize(const QString& gameName, int cardSize);
    int GetCardSize(const QString& gameName);

    // The upload queue of won random deals and the winnable-deal list.
    void AddUnsyncedWinnableGame(const QString& gameName, int gameNumber);
    QList<int> GetUnsyncedWinnableGames(const QString& gameName);
    // All numbers in one transaction: either the whole batch is added or none.
    // True when the batch was written (an empty one needs no write).
    bool AddWinnableGames(const QString& gameName, const QList<int>& gameNumbers);
    void DeleteUnsyncedWinnableGames();
    int GetWinnableGameTotalCount(const QString& gameName);
    void AddWinnableGame(const QString& gameName, int gameNumber, int isWon);
    QList<int> GetWinnableGames(const QString& gameName);
    int GetWinnableGameWonCount(const QString& gameName);
    int GetWinnableGameUnwonCount(const QString& gameName);
    void MarkWinnableGameAsWon(const QString& gameName, int gameNumber);
    void ClearWinnableGamesWon(const QString& gameName);
    // Counts only the queued entries that hold a deal number, as an upload
    // would send them; shows no error box.
    int GetUnsyncedWinnableGameCount(const QString& gameName);
    // Removes the game's queued entries that hold no deal number, which no
    // upload could ever send, and returns their codes in queue order (a
    // missing code as ""); nothing when none was removed.
    QStringList DeleteUnreadableUnsyncedWinnableGames(const QString& gameName);
    // Removes every queued deal of the game, also those queued since the queue
    // was last read.
    void DeleteUnsyncedWinnableGamesForGame(const QString& gameName);
    // Removes one queued entry of the game for each number in `sentNumbers`
    // (as GetUnsyncedWinnableGames returned them), so that a deal won while an
    // upload was under way stays queued for the next one.
    void DeleteSentUnsyncedWinnableGames(const QString& gameName, const QList<int>& sentNumbers);

    // How readers convert a preference value to the kind of their key. Nil
    // converts to 0, False, black and "".
    static int PrefToInteger(const QVariant& value);
    static bool PrefToBoolean(const QVariant& value);
    static int PrefToColor(const QVariant& value); // 0xRRGGBB
    static QString PrefToText(const QVariant& value);

private:
    // Whether the file holds no table or index at all; nothing when it cannot be read.
    std::optional<bool> HasNoSchema();
    // Makes the tables and the version row (stamped `now`) in one transaction.
    bool CreateSchema(const QString& now);
    // Starts an operation: forgets earlier failures; false without a store.
    bool Begin();
    // Shows the database error box when the operation failed, once for each
    // distinct message.
    void ReportFailure();
    // The operation's first failure as the user reads it, "" without one; the
    // failure is forgotten.
    QString TakeFailure();
    // Ends a write whose caller tells a failure (when it passes `failure`):
    // `stored`, with `failure` set when false. What the caller tells, the
    // store does not tell again.
    bool GiveFailure(bool stored, QString* failure, const QString& unknown);
    // During a closing, notes that another program's lock is told when the
    // operation failed on it; true when it had been told already.
    bool NoteLockTold();
    int Count(const char* sql, const QString& gameName);
    // A message box, or a line on the error output after ReportToErrorOutput;
    // `fatal` for the failures that leave no store.
    void Tell(const QString& message, bool fatal);

    std::unique_ptr<SqliteDatabase> mDB;
    QString mPath;
    bool mOpenFailed = false;
    // The tables were made in a write batch that is not committed yet.
    bool mSchemaInBatch = false;
    // This object created the file.
    bool mFileIsNew = false;
    QSet<QString> mReportedErrors;
    bool mToErrorOutput = false;
    // Closings under way (see BeginClosing), and whether their lock was told.
    int mClosings = 0;
    bool mLockTold = false;
};

// The preferences and records store, from start-up to shut-down; the
// application owns it.
extern PrefsDatabaseClass* gPrefsDatabase;
