#pragma once

#include <QString>

struct sqlite3;

// A failure as SQLite reported it: its result code and message. Code 0 means none.
struct SqliteError
{
    int mCode = 0;
    QString mMessage;

    bool IsSet() const { return mCode != 0; }
};

// One connection to an SQLite database file, closed when the object goes.
//
// SQLite's own error state describes only the latest call, so a later success
// would hide an earlier failure. The connection therefore keeps the first
// failure since ClearFailure(): every failed call through it or through one of
// its statements is noted, and FirstFailure() tells the one that happened first.
class SqliteDatabase
{
public:
    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Opens `path` with the SQLITE_OPEN_* `flags`. On failure the connection
    // stays closed and the failure is noted.
    bool Open(const QString& path, int flags);
    void Close();
    bool IsOpen() const { return mHandle != nullptr; }
    sqlite3* Handle() const { return mHandle; }

    // Runs SQL text that takes no parameters and returns no rows.
    bool Execute(const char* sql);

    // How long a statement waits for another connection's lock before it fails.
    void SetBusyTimeout(int milliseconds);
    // While on, the connection waits for another connection's lock once in
    // all: from the first failure as busy or locked, every statement fails at
    // once instead of waiting again. Turning it off brings the wait back.
    void SetWaitForLockOnce(bool once);

    // True while a transaction is open on this connection.
    bool InTransaction() const;

    // A write batch: from BeginBatch() until EndBatch(), every Transaction
    // joins one transaction (opened by the first of them) as a savepoint. Each
    // still takes effect wholly or not at all, but none reaches the file before
    // EndBatch() commits them together: one wait for the disk instead of one
    // per write. The write lock is held from the first write to EndBatch().
    void BeginBatch() { mBatching = true; }
    // Commits the batch (nothing to do when nothing was written). False when
    // the commit fails: the batch's writes are then all lost.
    bool EndBatch();
    bool IsBatching() const { return mBatching; }

    void ClearFailure() { mFirstFailure = {}; }
    const SqliteError& FirstFailure() const { return mFirstFailure; }
    // Notes a failure with the connection's current error message.
    void NoteFailure(int code);
    void NoteFailure(int code, const QString& message);

    // BEGIN IMMEDIATE on construction; rolled back on destruction unless
    // committed. Taking the write lock at the start means a read-then-write
    // operation never has to upgrade its lock half-way, which is where two
    // connections would otherwise fail each other. Inside a write batch it is
    // a savepoint of the batch's transaction instead.
    class Transaction
    {
    public:
        explicit Transaction(SqliteDatabase& database);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

        bool IsActive() const { return mActive; }
        // Commits; on failure rolls back, and the operation has no effect.
        bool Commit();
        void Rollback();

    private:
        SqliteDatabase& mDatabase;
        bool mActive = false;
        bool mSavepoint = false;
    };

private:
    void ApplyBusyTimeout();

    sqlite3* mHandle = nullptr;
    SqliteError mFirstFailure;
    bool mBatching = false;
    int mBusyTimeout = 0;
    bool mWaitForLockOnce = false;
    bool mLockFound = false;
};
