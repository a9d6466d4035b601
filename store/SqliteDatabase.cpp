#include "store/SqliteDatabase.h"

#include <sqlite3.h>

SqliteDatabase::~SqliteDatabase()
{
    Close();
}

bool SqliteDatabase::Open(const QString& path, int flags)
{
    Close();
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &handle, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails; it only
        // carries the error message.
        NoteFailure(rc, handle ? QString::fromUtf8(sqlite3_errmsg(handle))
                               : QString::fromUtf8(sqlite3_errstr(rc)));
        sqlite3_close(handle);
        return false;
    }
    mHandle = handle;
    return true;
}

void SqliteDatabase::Close()
{
    if (!mHandle)
        return;
    // Statements are finalised by their owners before this runs; close_v2 still
    // frees the connection safely should one be left.
    sqlite3_close_v2(mHandle);
    mHandle = nullptr;
}

bool SqliteDatabase::Execute(const char* sql)
{
    if (!mHandle) {
        NoteFailure(SQLITE_MISUSE, QStringLiteral("database is not open"));
        return false;
    }
    const int rc = sqlite3_exec(mHandle, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        NoteFailure(rc);
        return false;
    }
    return true;
}

void SqliteDatabase::SetBusyTimeout(int milliseconds)
{
    mBusyTimeout = milliseconds;
    ApplyBusyTimeout();
}

void SqliteDatabase::SetWaitForLockOnce(bool once)
{
    mWaitForLockOnce = once;
    mLockFound = false;
    ApplyBusyTimeout();
}

void SqliteDatabase::ApplyBusyTimeout()
{
    if (mHandle)
        sqlite3_busy_timeout(mHandle, mLockFound ? 0 : mBusyTimeout);
}

bool SqliteDatabase::InTransaction() const
{
    return mHandle && sqlite3_get_autocommit(mHandle) == 0;
}

void SqliteDatabase::NoteFailure(int code)
{
    NoteFailure(code, mHandle ? QString::fromUtf8(sqlite3_errmsg(mHandle))
                              : QString::fromUtf8(sqlite3_errstr(code)));
}

void SqliteDatabase::NoteFailure(int code, const QString& message)
{
    const int primary = code & 0xff;
    if (mWaitForLockOnce && !mLockFound && (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)) {
        mLockFound = true;
        ApplyBusyTimeout();
    }
    if (mFirstFailure.IsSet())
        return;
    mFirstFailure.mCode = primary;
    mFirstFailure.mMessage = message;
}

bool SqliteDatabase::EndBatch()
{
    if (!mBatching)
        return true;
    mBatching = false;
    if (!InTransaction())
        return true;
    if (Execute("COMMIT"))
        return true;
    // As for a single write: a failed COMMIT may leave the transaction open.
    if (InTransaction())
        Execute("ROLLBACK");
    return false;
}

SqliteDatabase::Transaction::Transaction(SqliteDatabase& database) : mDatabase(database)
{
    if (!mDatabase.mBatching) {
        mActive = mDatabase.Execute("BEGIN IMMEDIATE");
        return;
    }
    // The batch's transaction opens with its first write (an earlier failure
    // may also have rolled it back by itself: then a new one opens).
    mSavepoint = true;
    mActive = (mDatabase.InTransaction() || mDatabase.Execute("BEGIN IMMEDIATE")) &&
              mDatabase.Execute("SAVEPOINT write");
}

SqliteDatabase::Transaction::~Transaction()
{
    Rollback();
}

bool SqliteDatabase::Transaction::Commit()
{
    if (!mActive)
        return false;
    if (!mDatabase.Execute(mSavepoint ? "RELEASE write" : "COMMIT")) {
        // A failed COMMIT (a busy reader, a full disk) can leave the
        // transaction open: end it, so the operation leaves nothing behind.
        Rollback();
        return false;
    }
    mActive = false;
    return true;
}

void SqliteDatabase::Transaction::Rollback()
{
    if (!mActive)
        return;
    mActive = false;
    // Some errors roll the transaction back by themselves; ROLLBACK would then
    // fail with "no transaction is active".
    if (!mDatabase.InTransaction())
        return;
    if (mSavepoint) {
        // Undoes this write only; the batch's earlier writes stay.
        mDatabase.Execute("ROLLBACK TO write");
        mDatabase.Execute("RELEASE write");
    } else {
        mDatabase.Execute("ROLLBACK");
    }
}
