#pragma once

// Helpers for tests that meet the store's file directly: a fresh database path
// per test and a plain SQLite connection that inspects, tampers with or locks a
// file behind the store's back.

#include "ScriptedDialogs.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QVariant>

#include <sqlite3.h>

class RawDb
{
public:
    explicit RawDb(const QString& path)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &mDb, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK) {
            sqlite3_close(mDb);
            mDb = nullptr;
        } else {
            sqlite3_busy_timeout(mDb, 5000);
        }
    }
    ~RawDb() { sqlite3_close(mDb); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    bool IsOpen() const { return mDb != nullptr; }

    bool Exec(const QString& sql)
    {
        char* error = nullptr;
        const int rc = sqlite3_exec(mDb, sql.toUtf8().constData(), nullptr, nullptr, &error);
        if (rc != SQLITE_OK)
            qWarning("SQL failed: %s: %s", qPrintable(sql), error ? error : "");
        sqlite3_free(error);
        return rc == SQLITE_OK;
    }

    // Every row of a query; NULL as an invalid QVariant, integers as qlonglong,
    // text as QString. An error gives no rows and sets *ok to false.
    QList<QVariantList> Rows(const QString& sql, bool* ok = nullptr)
    {
        QList<QVariantList> rows;
        sqlite3_stmt* statement = nullptr;
        bool good =
            sqlite3_prepare_v2(mDb, sql.toUtf8().constData(), -1, &statement, nullptr) == SQLITE_OK;
        int rc = SQLITE_DONE;
        while (good && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
            QVariantList row;
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                switch (sqlite3_column_type(statement, i)) {
                case SQLITE_NULL:
                    row.append(QVariant());
                    break;
                case SQLITE_INTEGER:
                    row.append(qlonglong(sqlite3_column_int64(statement, i)));
                    break;
                case SQLITE_FLOAT:
                    row.append(sqlite3_column_double(statement, i));
                    break;
                default:
                    row.append(QString::fromUtf8(
                        reinterpret_cast<const char*>(sqlite3_column_text(statement, i)),
                        sqlite3_column_bytes(statement, i)));
                }
            }
            rows.append(row);
        }
        good = good && rc == SQLITE_DONE;
        sqlite3_finalize(statement);
        if (ok)
            *ok = good;
        return rows;
    }

    QVariant Value(const QString& sql)
    {
        const QList<QVariantList> rows = Rows(sql);
        return rows.isEmpty() || rows.first().isEmpty() ? QVariant() : rows.first().first();
    }

    qlonglong Count(const QString& table)
    {
        return Value(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
    }

private:
    sqlite3* mDb = nullptr;
};

// A temporary folder with the path of a preferences file in it.
struct StoreFolder
{
    QTemporaryDir mDir;
    QString mPath = mDir.filePath(QStringLiteral("test.prefs"));
};

// Makes every insert into `table` fail with `message` (SQLite code 19).
inline bool FailInsertsInto(RawDb& db, const QString& table, const QString& message = "refused")
{
    return db.Exec(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE INSERT ON %1 BEGIN SELECT "
                                  "RAISE(ABORT, '%2'); END")
                       .arg(table, message));
}

// As above, on the file at `path`.
inline bool FailInsertsInto(const QString& path, const QString& table,
                            const QString& message = "refused")
{
    RawDb db(path);
    return FailInsertsInto(db, table, message);
}

// Whether the file at `path` holds a saved game of `name`, read beside the
// store, which keeps it.
inline bool HasSavedGame(const QString& path, const QString& name)
{
    RawDb db(path);
    return db.Value(QStringLiteral("SELECT COUNT(*) FROM SaveGame WHERE GameName = '%1'").arg(name))
               .toInt() == 1;
}

// SQLite treats a file whose header asks for a newer write format as read-only;
// unlike a file mode, this holds for root as well.
inline bool MakeReadOnly(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || !file.seek(18) || file.write("\x03", 1) != 1)
        return false;
    file.close();
    return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                           QFileDevice::ReadOther);
}
