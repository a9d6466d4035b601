/*
 * Wraps one prepared statement on a SqliteDatabase: the constructor compiles the SQL, the Bind
 * overloads set its parameters, Next() or Run() steps it, the Column readers read the current row,
 * and Reset() readies it for another run. Every failure, whether in preparing, binding or
 * stepping, is noted on the database, so the database's first-failure record covers statements
 * too. A failed bind makes the statement invalid until Reset(), so it is never stepped with a
 * value missing.
 */
#include "store/SqliteStatement.h"

#include "store/SqliteDatabase.h"

#include <sqlite3.h>

#include <limits>

SqliteStatement::SqliteStatement(SqliteDatabase& database, const char* sql) : mDatabase(database)
{
    if (!mDatabase.IsOpen()) {
        mDatabase.NoteFailure(SQLITE_MISUSE, QStringLiteral("database is not open"));
        return;
    }
    // A length of -1 makes SQLite read the SQL up to its terminating NUL.
    const int rc = sqlite3_prepare_v2(mDatabase.Handle(), sql, -1, &mStatement, nullptr);
    if (rc != SQLITE_OK) {
        mDatabase.NoteFailure(rc);
        // Finalising a null statement does nothing, so this is harmless whether or not prepare
        // left one; a null mStatement is what makes IsValid() false.
        sqlite3_finalize(mStatement);
        mStatement = nullptr;
    }
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(mStatement);
}

// Sets mBindFailed so IsValid() turns false and the next Next() returns Error without running;
// only Reset() clears it.
void SqliteStatement::CheckBind(int rc)
{
    if (rc != SQLITE_OK) {
        mBindFailed = true;
        mDatabase.NoteFailure(rc);
    }
}

void SqliteStatement::Bind(int index, int value)
{
    if (mStatement)
        CheckBind(sqlite3_bind_int(mStatement, index, value));
}

void SqliteStatement::Bind(int index, qint64 value)
{
    if (mStatement)
        CheckBind(sqlite3_bind_int64(mStatement, index, value));
}

void SqliteStatement::Bind(int index, const QString& value)
{
    if (!mStatement)
        return;
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is destroyed when
    // Bind returns; the explicit size keeps any embedded NUL.
    CheckBind(
        sqlite3_bind_text(mStatement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT));
}

void SqliteStatement::Bind(int index, std::nullptr_t)
{
    if (mStatement)
        CheckBind(sqlite3_bind_null(mStatement, index));
}

SqliteStatement::Step SqliteStatement::Next()
{
    // No new failure is noted here: the failed prepare or bind that made the statement invalid was
    // noted when it happened.
    if (!IsValid())
        return Step::Error;
    const int rc = sqlite3_step(mStatement);
    if (rc == SQLITE_ROW)
        return Step::Row;
    if (rc == SQLITE_DONE)
        return Step::Done;
    // Noting a busy or locked result here is also what switches the database's wait-once mode to
    // failing at once.
    mDatabase.NoteFailure(rc);
    return Step::Error;
}

bool SqliteStatement::Run()
{
    // Any rows are stepped over and dropped; only reaching the end counts as success.
    for (;;) {
        switch (Next()) {
        case Step::Row:
            continue;
        case Step::Done:
            return true;
        case Step::Error:
            return false;
        }
    }
}

void SqliteStatement::Reset()
{
    if (!mStatement)
        return;
    // reset repeats the error of the last step, which Next() has noted already.
    sqlite3_reset(mStatement);
    // Sets every parameter back to NULL, so a value bound for the previous run cannot carry into
    // the next.
    sqlite3_clear_bindings(mStatement);
    mBindFailed = false;
}

int SqliteStatement::ToInt(qint64 value)
{
    // Clamps before narrowing: 3000000000 becomes 2147483647 and -3000000000 becomes -2147483648.
    return int(qBound(qint64(std::numeric_limits<int>::min()), value,
                      qint64(std::numeric_limits<int>::max())));
}

int SqliteStatement::ToInt(double value)
{
    // NaN is the only value that is unequal to itself; it would otherwise reach the clamp and the
    // conversion.
    if (value != value) // NaN
        return 0;
    // Clamping first keeps the conversion to int in range; the conversion then truncates towards
    // zero, so -2.7 gives -2 and 1e12 gives 2147483647.
    return int(qBound(double(std::numeric_limits<int>::min()), value,
                      double(std::numeric_limits<int>::max())));
}

qint64 SqliteStatement::ColumnInt64(int column) const
{
    return sqlite3_column_int64(mStatement, column);
}

int SqliteStatement::ColumnInt(int column) const
{
    // A REAL takes the double path so that the clamp and the NaN rule of ToInt(double) apply to
    // it.
    if (sqlite3_column_type(mStatement, column) == SQLITE_FLOAT)
        return ToInt(sqlite3_column_double(mStatement, column));
    return ToInt(qint64(sqlite3_column_int64(mStatement, column)));
}

QString SqliteStatement::ColumnText(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(mStatement, column));
    // The byte count is asked for after sqlite3_column_text, so it measures the UTF-8 text just
    // returned; a NULL column gives a null pointer and so a null QString.
    const int bytes = sqlite3_column_bytes(mStatement, column);
    return text ? QString::fromUtf8(text, bytes) : QString();
}

QByteArray SqliteStatement::ColumnBytes(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(mStatement, column));
    const int bytes = sqlite3_column_bytes(mStatement, column);
    // Reading through the text accessor also works for BLOB columns and keeps their bytes as
    // stored.
    return text ? QByteArray(text, bytes) : QByteArray();
}

QVariant SqliteStatement::ColumnValue(int column) const
{
    switch (sqlite3_column_type(mStatement, column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(mStatement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(mStatement, column));
    default:
        // TEXT and BLOB both land here and are both read as text.
        return QVariant(ColumnText(column));
    }
}
