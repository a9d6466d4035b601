#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <cstddef>

struct sqlite3_stmt;
class SqliteDatabase;

// One prepared statement on a SqliteDatabase, finalised when the object goes.
// Every value goes in through a bound parameter, never through the SQL text.
// Failures are noted on the database (see SqliteDatabase::FirstFailure).
class SqliteStatement
{
public:
    enum class Step
    {
        Row,
        Done,
        Error
    };

    SqliteStatement(SqliteDatabase& database, const char* sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // False when the statement could not be prepared or a value not bound; it
    // then runs nothing and Next() reports an error.
    bool IsValid() const { return mStatement != nullptr && !mBindFailed; }

    // Parameters count from 1, as in SQLite.
    void Bind(int index, int value);
    void Bind(int index, qint64 value);
    void Bind(int index, const QString& value);
    void Bind(int index, std::nullptr_t);

    Step Next();
    // Steps a statement that returns no rows; true when it ran to the end.
    bool Run();
    // Makes the statement ready to run again with new values.
    void Reset();

    // How a stored number becomes a 32-bit integer: clamped to its range, a
    // real truncated towards zero, NaN as 0.
    static int ToInt(qint64 value);
    static int ToInt(double value);

    // Columns count from 0.
    qint64 ColumnInt64(int column) const;
    // An integer that does not fit 32 bits is clamped; a real is truncated;
    // NULL and text that starts with no number read as 0.
    int ColumnInt(int column) const;
    QString ColumnText(int column) const;
    // The column's text as the bytes SQLite holds (UTF-8), without turning
    // them into a string: for large texts that are read as bytes anyway.
    QByteArray ColumnBytes(int column) const;
    // NULL gives an invalid QVariant, INTEGER a qlonglong, REAL a double, and
    // TEXT or BLOB a QString.
    QVariant ColumnValue(int column) const;

private:
    SqliteDatabase& mDatabase;
    sqlite3_stmt* mStatement = nullptr;
    bool mBindFailed = false;

    void CheckBind(int rc);
};
