#include "store/PrefsDatabaseClass.h"

#include "platform/DealNumber.h"
#include "platform/ErrorOutput.h"
#include "platform/MessageDialog.h"
#include "store/SqliteDatabase.h"
#include "store/SqliteStatement.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <algorithm>
#include <utility>

#include <sqlite3.h>

PrefsDatabaseClass* gPrefsDatabase = nullptr;

namespace {

constexpr int kBusyTimeoutMilliseconds = 5000;

const QString kCreateError = QStringLiteral("Error creating preferences.");
// Why a save fails when the object runs without a store.
const QString kNoStore = QStringLiteral("The preferences file could not be opened.");
const QString kOpenError = QStringLiteral(
    "Error opening preferences. Please try running the software again or report this error to "
    "Quorvane.");

// The schema of a new file. Other programs and later versions read this file,
// so the statements are kept exactly as they are.
const char* const kSchema[] = {
    "CREATE TABLE Version (VersionNumber TEXT, Timestamp TEXT DEFAULT CURRENT_TIMESTAMP)",
    "CREATE TABLE Stats (GameName TEXT UNIQUE, Timestamp TEXT DEFAULT CURRENT_TIMESTAMP, "
    "TotalGameTime NUMERIC, TotalWinTime NUMERIC, CurrentStreak NUMERIC, CurrentStreakDirection "
    "NUMERIC, HighestScore NUMERIC, LongestLossStreak NUMERIC, LongestWinStreak NUMERIC, "
    "LongestWinTime NUMERIC, LowestScore NUMERIC, Score NUMERIC, ShortestWinTime NUMERIC, Total "
    "NUMERIC, TotalWithoutUndo NUMERIC, Wins NUMERIC, WinnableGamesWins NUMERIC, FewestWinMoves "
    "NUMERIC, MostWinMoves NUMERIC)",
    "CREATE TABLE Prefs (PrefName TEXT UNIQUE, Timestamp TEXT DEFAULT CURRENT_TIMESTAMP, PrefValue "
    "BLOB)",
    "CREATE TABLE SaveGame (GameName TEXT UNIQUE, Timestamp TEXT DEFAULT CURRENT_TIMESTAMP, "
    "GameData BLOB, GameNumber NUMERIC, IsWinnable NUMERIC)",
    "CREATE TABLE CardSizes (GameName TEXT UNIQUE, Timestamp TEXT DEFAULT CURRENT_TIMESTAMP, "
    "CardSize NUMERIC)",
    "CREATE TABLE UnsyncedWinnableGames (GameName TEXT, Code1 TEXT, Code2 TEXT)",
    "CREATE INDEX Index_UnsyncedWinnableGames ON UnsyncedWinnableGames (GameName)",
    "CREATE TABLE WinnableGames (GameName TEXT, GameNumber NUMERIC, IsWon NUMERIC)",
    "CREATE UNIQUE INDEX Index_WinnableGames ON WinnableGames (GameName,GameNumber)",
};

// The statistics columns in table order, each with its field.
struct StatColumn
{
    const char* mName;
    int32_t StatClass::*mField;
};
const StatColumn kStatColumns[] = {
    {"TotalGameTime", &StatClass::mTotalGameTime},
    {"TotalWinTime", &StatClass::mTotalWinTime},
    {"CurrentStreak", &StatClass::mCurrentStreak},
    {"CurrentStreakDirection", &StatClass::mCurrentStreakDirection},
    {"HighestScore", &StatClass::mHighestScore},
    {"LongestLossStreak", &StatClass::mLongestLossStreak},
    {"LongestWinStreak", &StatClass::mLongestWinStreak},
    {"LongestWinTime", &StatClass::mLongestWinTime},
    {"LowestScore", &StatClass::mLowestScore},
    {"Score", &StatClass::mScore},
    {"ShortestWinTime", &StatClass::mShortestWinTime},
    {"Total", &StatClass::mTotal},
    {"TotalWithoutUndo", &StatClass::mTotalWithoutUndo},
    {"Wins", &StatClass::mWins},
    {"WinnableGamesWins", &StatClass::mWinnableGamesWins},
    {"FewestWinMoves", &StatClass::mFewestWinMoves},
    {"MostWinMoves", &StatClass::mMostWinMoves},
};

// The statistics statements, made from the fixed column names above.
struct StatStatements
{
    QByteArray mSelect;
    QByteArray mInsert;
    QByteArray mUpdate;
};
// Made before main() runs, not on first use: a static made on first use is
// destroyed before any exit handler registered earlier runs, and the one that
// settles the game when the display goes away stores statistics.
const StatStatements kStatSql = [] {
    QByteArray names;
    QByteArray places;
    QByteArray assignments;
    for (const StatColumn& column : kStatColumns) {
        names += QByteArray(", ") + column.mName;
        places += ", ?";
        assignments += QByteArray(", ") + column.mName + " = ?";
    }
    StatStatements made;
    made.mSelect = "SELECT " + names.mid(2) + " FROM Stats WHERE GameName = ?";
    made.mInsert =
        "INSERT INTO Stats (GameName, Timestamp" + names + ") VALUES (?, ?" + places + ")";
    made.mUpdate = "UPDATE Stats SET Timestamp = ?" + assignments + " WHERE rowid = ?";
    return made;
}();

// Timestamps as SQLite's CURRENT_TIMESTAMP writes them, from the local clock.
const QString kSqlDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QString NowText()
{
    return QDateTime::currentDateTime().toString(kSqlDateTimeFormat);
}

// Removes a database file that was never finished, with its journal.
void RemoveFile(const QString& path)
{
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

// Base64 with the MIME line length; the line breaks are CR LF.
QString EncodeSavedGame(const QByteArray& record)
{
    constexpr qsizetype kLineLength = 76;
    const QByteArray base64 = record.toBase64();
    QByteArray text;
    text.reserve(base64.size() + base64.size() / kLineLength * 2);
    for (qsizetype start = 0; start < base64.size(); start += kLineLength) {
        if (start > 0)
            text += "\r\n";
        text += base64.mid(start, kLineLength);
    }
    return QString::fromLatin1(text);
}

// Decoding skips the line breaks, CR or LF wherever they stand, and accepts
// nothing else: a character outside the alphabet, missing or misplaced padding,
// or stray bits in the last character make the text unreadable, and the record
// comes back empty. A damaged text must not quietly decode to other bytes.
QByteArray DecodeSavedGame(QByteArray base64)
{
    base64.removeIf([](char c) { return c == '\r' || c == '\n'; });
    // Qt's strict mode refuses foreign characters and misplaced padding, but
    // takes unpadded text and stray low bits: only the one canonical spelling
    // of the bytes passes.
    if (base64.size() % 4 != 0)
        return QByteArray();
    QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return QByteArray();
    // Only the last group can hide stray bits (before padding); every other
    // group uses all of its bits.
    const QByteArray last = base64.right(4);
    if (QByteArray::fromBase64(last).toBase64() != last)
        return QByteArray();
    return std::move(decoded.decoded);
}

// A queued deal: the deal number as decimal text, Base64 on one line.
QString EncodeDealNumber(int gameNumber)
{
    return QString::fromLatin1(QByteArray::number(gameNumber).toBase64());
}

// The deal number a queue code holds, or nothing when it holds none.
std::optional<int> DecodeDealNumber(const QString& code)
{
    QByteArray base64 = code.toLatin1();
    base64.replace("\r", "").replace("\n", "").replace(" ", "").replace("\t", "");
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    bool ok = false;
    const int number = decoded.decoded.trimmed().toInt(&ok, 10);
    if (!ok || !DealNumber::IsValid(number))
        return std::nullopt;
    return number;
}

// A row of the upload queue: its code and the deal number the code holds.
struct QueueEntry
{
    qint64 mRow = 0;
    QString mCode;
    std::optional<int> mNumber;
};

// The game's queued entries in row order; nothing when they cannot be read.
std::optional<QList<QueueEntry>> ReadQueue(SqliteDatabase& db, const QString& gameName)
{
    QList<QueueEntry> entries;
    SqliteStatement select(
        db, "SELECT rowid, Code1 FROM UnsyncedWinnableGames WHERE GameName = ? ORDER BY rowid");
    select.Bind(1, gameName);
    SqliteStatement::Step step;
    while ((step = select.Next()) == SqliteStatement::Step::Row) {
        const QString code = select.ColumnText(1);
        entries.append({select.ColumnInt64(0), code, DecodeDealNumber(code)});
    }
    if (step == SqliteStatement::Step::Error)
        return std::nullopt;
    return entries;
}

bool IsNumericType(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// Binds a preference value. A new row gets the value's text form; an existing
// row gets it in its own kind (an integer for numbers, Booleans and colours).
void BindPrefValue(SqliteStatement& statement, int index, const QVariant& value, bool asText)
{
    if (!value.isValid() || value.isNull()) {
        statement.Bind(index, nullptr);
        return;
    }
    const int typeId = value.typeId();
    if (typeId == QMetaType::Bool) {
        if (asText)
            statement.Bind(index,
                           value.toBool() ? QStringLiteral("True") : QStringLiteral("False"));
        else
            statement.Bind(index, value.toBool() ? 1 : 0);
        return;
    }
    if (typeId == QMetaType::QColor || IsNumericType(typeId)) {
        const qint64 number = typeId == QMetaType::QColor
                                  ? qint64(value.value<QColor>().rgb() & 0xFFFFFF)
                                  : value.toLongLong();
        if (asText)
            statement.Bind(index, QString::number(number));
        else
            statement.Bind(index, number);
        return;
    }
    statement.Bind(index, value.toString());
}

// Runs `work` in one transaction: committed when it succeeds, rolled back
// otherwise, so a failed write leaves the file as it was. True when committed.
template <typename Work> bool InTransaction(SqliteDatabase& db, Work work)
{
    SqliteDatabase::Transaction transaction(db);
    return transaction.IsActive() && work() && transaction.Commit();
}

// The key's row id for an insert-or-update, found inside the caller's
// transaction: a row id, 0 when there is no row, or nothing on failure.
std::optional<qint64> FindRow(SqliteDatabase& db, const char* sql, const QString& key)
{
    SqliteStatement select(db, sql);
    select.Bind(1, key);
    switch (select.Next()) {
    case SqliteStatement::Step::Row:
        return select.ColumnInt64(0);
    case SqliteStatement::Step::Done:
        return qint64(0);
    case SqliteStatement::Step::Error:
        break;
    }
    return std::nullopt;
}

} // namespace

QString PrefsDatabaseClass::DefaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/org.deckhaven.Deckhaven.prefs");
}

PrefsDatabaseClass::PrefsDatabaseClass(const QString& path, Writes writes)
    : mDB(std::make_unique<SqliteDatabase>()), mPath(path)
{
    const QString now = NowText();
    const bool existed = QFileInfo::exists(path);
    mFileIsNew = !existed;
    if (!existed)
        QDir().mkpath(QFileInfo(path).absolutePath());

    std::optional<bool> blank;
    if (mDB->Open(path, SQLITE_OPEN_READWRITE | (existed ? 0 : SQLITE_OPEN_CREATE))) {
        mDB->SetBusyTimeout(kBusyTimeoutMilliseconds);
        // SQLite reads nothing until the first statement: read the schema now,
        // so that a damaged file or one that is no database shows here.
        blank = HasNoSchema();
    }
    if (!blank) {
        mDB->Close();
        if (existed) {
            mOpenFailed = true;
            Tell(kOpenError, true);
        } else {
            RemoveFile(path);
            Tell(kCreateError, true);
        }
        return;
    }
    if (writes == Writes::InOneBatch)
        mDB->BeginBatch();
    // An existing file without any table is one whose making never finished
    // (the program ended half-way): it is made now, like a new one.
    mSchemaInBatch = *blank && mDB->IsBatching();
    if (*blank && !CreateSchema(now)) {
        mSchemaInBatch = false;
        mDB->Close();
        if (!existed)
            RemoveFile(path);
        Tell(kCreateError, true);
    }
}

PrefsDatabaseClass::~PrefsDatabaseClass()
{
    EndWriteBatch();
    if (!IsOpen())
        return;
    // Compaction is housekeeping: when it fails (another copy of the program
    // is reading, the file is read-only) nothing is lost, so nobody is told.
    mDB->ClearFailure();
    mDB->Execute("VACUUM");
    mDB->Close();
}

bool PrefsDatabaseClass::IsOpen() const
{
    return mDB->IsOpen();
}

void PrefsDatabaseClass::SetBusyTimeout(int milliseconds)
{
    mDB->SetBusyTimeout(milliseconds);
}

void PrefsDatabaseClass::BeginClosing()
{
    if (mClosings++ == 0)
        mDB->SetWaitForLockOnce(true);
}

void PrefsDatabaseClass::EndClosing()
{
    if (mClosings == 0 || --mClosings > 0)
        return;
    mDB->SetWaitForLockOnce(false);
    mLockTold = false;
}

void PrefsDatabaseClass::EndWriteBatch()
{
    if (!mDB->IsBatching())
        return;
    const bool schemaInBatch = mSchemaInBatch;
    mSchemaInBatch = false;
    mDB->ClearFailure();
    const bool committed = mDB->EndBatch();
    // A failure during the batch may have rolled all of it back, the tables
    // included, even when the final commit went through.
    if (schemaInBatch && IsOpen() && (!committed || HasNoSchema() != false)) {
        mDB->Close();
        if (mFileIsNew)
            RemoveFile(mPath);
        Tell(kCreateError, true);
        return;
    }
    if (!committed)
        ReportFailure();
}

std::optional<bool> PrefsDatabaseClass::HasNoSchema()
{
    SqliteStatement count(*mDB, "SELECT COUNT(*) FROM sqlite_master");
    if (count.Next() != SqliteStatement::Step::Row)
        return std::nullopt;
    return count.ColumnInt64(0) == 0;
}

bool PrefsDatabaseClass::CreateSchema(const QString& now)
{
    // All tables or none: a failure leaves no half-made schema behind.
    SqliteDatabase::Transaction transaction(*mDB);
    if (!transaction.IsActive())
        return false;
    // Another copy of the program, starting at the same moment, may have made
    // the tables while this one waited for the write lock: then they are used.
    const std::optional<bool> blank = HasNoSchema();
    if (!blank || !*blank)
        return blank.has_value();
    for (const char* statement : kSchema) {
        if (!mDB->Execute(statement))
            return false;
        if (qstrncmp(statement, "CREATE TABLE Version", 20) == 0) {
            SqliteStatement version(
                *mDB, "INSERT INTO Version (VersionNumber, Timestamp) VALUES ('1.0', ?)");
            version.Bind(1, now);
            if (!version.Run())
                return false;
        }
    }
    return transaction.Commit();
}

bool PrefsDatabaseClass::Begin()
{
    if (!IsOpen())
        return false;
    mDB->ClearFailure();
    return true;
}

QString PrefsDatabaseClass::TakeFailure()
{
    const SqliteError& failure = mDB->FirstFailure();
    if (!failure.IsSet())
        return QString();
    const QString text = QStringLiteral("Database Error ") + QString::number(failure.mCode) +
                         QStringLiteral(": ") + failure.mMessage;
    mDB->ClearFailure();
    return text;
}

bool PrefsDatabaseClass::GiveFailure(bool stored, QString* failure, const QString& unknown)
{
    if (!failure) {
        mDB->ClearFailure();
        return stored;
    }
    NoteLockTold();
    const QString text = TakeFailure();
    if (!text.isEmpty())
        mReportedErrors.insert(text);
    if (!stored)
        *failure = text.isEmpty() ? unknown : text;
    return stored;
}

bool PrefsDatabaseClass::NoteLockTold()
{
    const int code = mDB->FirstFailure().mCode;
    if (mClosings == 0 || (code != SQLITE_BUSY && code != SQLITE_LOCKED))
        return false;
    return std::exchange(mLockTold, true);
}

void PrefsDatabaseClass::ReportFailure()
{
    // The lock of a closing is the same failure each time: the first telling
    // does for all.
    const bool toldBefore = NoteLockTold();
    const QString text = TakeFailure();
    if (text.isEmpty() || toldBefore)
        return;
    // A file that went read-only fails every write alike: the user hears of
    // each kind of failure once, the rest goes to the error output.
    if (mReportedErrors.contains(text) && !mToErrorOutput) {
        ErrorOutput::Write(text);
        return;
    }
    mReportedErrors.insert(text);
    Tell(text, false);
}

void PrefsDatabaseClass::Tell(const QString& message, bool fatal)
{
    if (mToErrorOutput) {
        ErrorOutput::Write(message);
        return;
    }
    MessageDialog dialog;
    dialog.mMessage = message;
    dialog.mIcon = fatal ? MessageDialog::Icon::Stop : MessageDialog::Icon::Caution;
    dialog.ShowModal();
}

// ---- Preference rows

void PrefsDatabaseClass::SetPref(const QString& key, const QVariant& value)
{
    if (!Begin())
        return;
    const QString now = NowText();
    InTransaction(*mDB, [&] {
        const std::optional<qint64> row =
            FindRow(*mDB, "SELECT rowid FROM Prefs WHERE PrefName = ?", key);
        if (!row)
            return false;
        if (*row == 0) {
            SqliteStatement insert(
                *mDB, "INSERT INTO Prefs (PrefName, Timestamp, PrefValue) VALUES (?, ?, ?)");
            insert.Bind(1, key);
            insert.Bind(2, now);
            BindPrefValue(insert, 3, value, true);
            return insert.Run();
        }
        SqliteStatement update(*mDB,
                               "UPDATE Prefs SET PrefValue = ?, Timestamp = ? WHERE rowid = ?");
        BindPrefValue(update, 1, value, false);
        update.Bind(2, now);
        update.Bind(3, *row);
        return update.Run();
    });
    ReportFailure();
}

QVariant PrefsDatabaseClass::GetPref(const QString& key)
{
    if (!Begin())
        return {};
    QVariant result;
    {
        SqliteStatement select(*mDB, "SELECT PrefValue FROM Prefs WHERE PrefName = ?");
        select.Bind(1, key);
        if (select.Next() == SqliteStatement::Step::Row)
            result = select.ColumnValue(0);
    }
    ReportFailure();
    return result;
}

int PrefsDatabaseClass::PrefToInteger(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return 0;
    const int typeId = value.typeId();
    if (typeId == QMetaType::Bool)
        return value.toBool() ? 1 : 0;
    if (typeId == QMetaType::QColor)
        return int(value.value<QColor>().rgb() & 0xFFFFFF);
    if (IsNumericType(typeId))
        return SqliteStatement::ToInt(qint64(value.toLongLong()));
    if (typeId == QMetaType::Double || typeId == QMetaType::Float)
        return SqliteStatement::ToInt(value.toDouble());

    // Text: a number, or the text form of True.
    const QString text = value.toString().trimmed();
    bool ok = false;
    const qint64 whole = text.toLongLong(&ok, 10);
    if (ok)
        return SqliteStatement::ToInt(whole);
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return 1;
    const double real = text.toDouble(&ok);
    return ok ? SqliteStatement::ToInt(real) : 0;
}

bool PrefsDatabaseClass::PrefToBoolean(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return false;
    const int typeId = value.typeId();
    if (typeId == QMetaType::Bool)
        return value.toBool();
    if (typeId == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
    }
    return PrefToInteger(value) != 0;
}

int PrefsDatabaseClass::PrefToColor(const QVariant& value)
{
    return PrefToInteger(value) & 0xFFFFFF;
}

QString PrefsDatabaseClass::PrefToText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return value.toString();
}

// ---- Statistics rows

bool PrefsDatabaseClass::SetStats(const QString& gameName, const StatClass& stats, QString* failure)
{
    if (!Begin()) {
        if (failure)
            *failure = kNoStore;
        return false;
    }
    const QString now = NowText();
    const bool stored = InTransaction(*mDB, [&] {
        const std::optional<qint64> row =
            FindRow(*mDB, "SELECT rowid FROM Stats WHERE GameName = ?", gameName);
        if (!row)
            return false;
        if (*row == 0) {
            SqliteStatement insert(*mDB, kStatSql.mInsert.constData());
            insert.Bind(1, gameName);
            insert.Bind(2, now);
            int index = 3;
            for (const StatColumn& column : kStatColumns)
                insert.Bind(index++, int(stats.*column.mField));
            return insert.Run();
        }
        SqliteStatement update(*mDB, kStatSql.mUpdate.constData());
        update.Bind(1, now);
        int index = 2;
        for (const StatColumn& column : kStatColumns)
            update.Bind(index++, int(stats.*column.mField));
        update.Bind(index, *row);
        return update.Run();
    });
    if (failure)
        return GiveFailure(stored, failure,
                           QStringLiteral("Database Error: the statistics were not stored."));
    ReportFailure();
    return stored;
}

StatClass PrefsDatabaseClass::GetStats(const QString& gameName)
{
    StatClass stats;
    if (!Begin())
        return stats;
    {
        SqliteStatement select(*mDB, kStatSql.mSelect.constData());
        select.Bind(1, gameName);
        if (select.Next() == SqliteStatement::Step::Row) {
            int index = 0;
            for (const StatColumn& column : kStatColumns)
                stats.*column.mField = select.ColumnInt(index++);
        }
    }
    ReportFailure();
    return stats;
}

void PrefsDatabaseClass::ClearStats(const QString& gameName)
{
    SetStats(gameName, StatClass());
}

// ---- Saved games and card sizes

bool PrefsDatabaseClass::SetSaveGame(const QString& gameName,
                                     const std::optional<QByteArray>& record, int gameNumber,
                                     bool winnable, QString* failure)
{
    if (!record)
        return true;
    if (!Begin()) {
        if (failure)
            *failure = kNoStore;
        return false;
    }
    const QString now = NowText();
    // The old saved game goes only together with the new one being stored.
    const bool stored = InTransaction(*mDB, [&] {
        SqliteStatement remove(*mDB, "DELETE FROM SaveGame WHERE GameName = ?");
        remove.Bind(1, gameName);
        if (!remove.Run())
            return false;
        SqliteStatement insert(*mDB, "INSERT INTO SaveGame (GameName, Timestamp, GameData, "
                                     "GameNumber, IsWinnable) VALUES (?, ?, ?, ?, ?)");
        insert.Bind(1, gameName);
        insert.Bind(2, now);
        insert.Bind(3, EncodeSavedGame(*record));
        insert.Bind(4, gameNumber);
        insert.Bind(5, winnable ? 1 : 0);
        return insert.Run();
    });
    return GiveFailure(stored, failure, QStringLiteral("Database Error: the game was not stored."));
}

bool PrefsDatabaseClass::GetSaveGame(const QString& gameName, QByteArray& record,
                                     QDateTime& savedAt, int& gameNumber, bool& winnable)
{
    record = QByteArray();
    savedAt = QDateTime();
    gameNumber = 0;
    if (!Begin())
        return false;
    bool found = false;
    {
        SqliteStatement select(*mDB, "SELECT GameData, Timestamp, GameNumber, IsWinnable FROM "
                                     "SaveGame WHERE GameName = ?");
        select.Bind(1, gameName);
        if (select.Next() == SqliteStatement::Step::Row) {
            found = true;
            record = DecodeSavedGame(select.ColumnBytes(0));
            savedAt = QDateTime::fromString(select.ColumnText(1), kSqlDateTimeFormat);
            gameNumber = select.ColumnInt(2);
            winnable = select.ColumnInt(3) != 0;
        }
    }
    if (!found) {
        mDB->ClearFailure();
        return false;
    }
    ReportFailure();
    // A saved game is resumed once.
    ClearSaveGame(gameName);
    return true;
}

void PrefsDatabaseClass::ClearSaveGame(const QString& gameName)
{
    if (!Begin())
        return;
    InTransaction(*mDB, [&] {
        SqliteStatement remove(*mDB, "DELETE FROM SaveGame WHERE GameName = ?");
        remove.Bind(1, gameName);
        return remove.Run();
    });
    ReportFailure();
}

void PrefsDatabaseClass::SetCardSize(const QString& gameName, int cardSize)
{
    if (!Begin())
        return;
    const QString now = NowText();
    InTransaction(*mDB, [&] {
        const std::optional<qint64> row =
            FindRow(*mDB, "SELECT rowid FROM CardSizes WHERE GameName = ?", gameName);
        if (!row)
            return false;
        if (*row == 0) {
            SqliteStatement insert(
                *mDB, "INSERT INTO CardSizes (GameName, Timestamp, CardSize) VALUES (?, ?, ?)");
            insert.Bind(1, gameName);
            insert.Bind(2, now);
            insert.Bind(3, cardSize);
            return insert.Run();
        }
        SqliteStatement update(*mDB,
                               "UPDATE CardSizes SET CardSize = ?, Timestamp = ? WHERE rowid = ?");
        update.Bind(1, cardSize);
        update.Bind(2, now);
        update.Bind(3, *row);
        return update.Run();
    });
    ReportFailure();
}

int PrefsDatabaseClass::GetCardSize(const QString& gameName)
{
    if (!Begin())
        return 0;
    int cardSize = 0;
    {
        SqliteStatement select(*mDB, "SELECT CardSize FROM CardSizes WHERE GameName = ?");
        select.Bind(1, gameName);
        if (select.Next() == SqliteStatement::Step::Row)
            cardSize = select.ColumnInt(0);
    }
    ReportFailure();
    return cardSize;
}

// ---- Winnable deals and the upload queue

void PrefsDatabaseClass::AddUnsyncedWinnableGame(const QString& gameName, int gameNumber)
{
    if (!Begin())
        return;
    InTransaction(*mDB, [&] {
        SqliteStatement insert(*mDB,
                               "INSERT INTO UnsyncedWinnableGames (GameName, Code1) VALUES (?, ?)");
        insert.Bind(1, gameName);
        insert.Bind(2, EncodeDealNumber(gameNumber));
        return insert.Run();
    });
    ReportFailure();
}

QList<int> PrefsDatabaseClass::GetUnsyncedWinnableGames(const QString& gameName)
{
    QList<int> numbers;
    if (!Begin())
        return numbers;
    // A failure that a second or third try overcomes is not shown.
    for (int attempt = 0; attempt < 3; ++attempt) {
        mDB->ClearFailure();
        if (const std::optional<QList<QueueEntry>> entries = ReadQueue(*mDB, gameName)) {
            // A code that holds no deal number is skipped, never sent as 0.
            for (const QueueEntry& entry : *entries) {
                if (entry.mNumber)
                    numbers.append(*entry.mNumber);
            }
            break;
        }
    }
    ReportFailure();
    return numbers;
}

bool PrefsDatabaseClass::AddWinnableGames(const QString& gameName, const QList<int>& gameNumbers)
{
    if (gameNumbers.isEmpty())
        return true;
    if (!Begin())
        return false;
    const bool stored = InTransaction(*mDB, [&] {
        SqliteStatement insert(*mDB, "INSERT OR IGNORE INTO WinnableGames (GameName, GameNumber, "
                                     "IsWon) VALUES (?, ?, 0)");
        for (const int number : gameNumbers) {
            insert.Bind(1, gameName);
            insert.Bind(2, number);
            if (!insert.Run())
                return false;
            insert.Reset();
        }
        return true;
    });
    ReportFailure();
    return stored;
}

void PrefsDatabaseClass::DeleteUnsyncedWinnableGames()
{
    if (!Begin())
        return;
    InTransaction(*mDB, [&] { return mDB->Execute("DELETE FROM UnsyncedWinnableGames"); });
    ReportFailure();
}

int PrefsDatabaseClass::Count(const char* sql, const QString& gameName)
{
    if (!Begin())
        return 0;
    int count = 0;
    {
        SqliteStatement select(*mDB, sql);
        select.Bind(1, gameName);
        if (select.Next() == SqliteStatement::Step::Row)
            count = select.ColumnInt(0);
    }
    ReportFailure();
    return count;
}

int PrefsDatabaseClass::GetWinnableGameTotalCount(const QString& gameName)
{
    return Count("SELECT COUNT(GameName) AS TotalNumGames FROM WinnableGames WHERE GameName = ?",
                 gameName);
}

void PrefsDatabaseClass::AddWinnableGame(const QString& gameName, int gameNumber, int isWon)
{
    if (!Begin())
        return;
    InTransaction(*mDB, [&] {
        SqliteStatement insert(*mDB, "INSERT OR IGNORE INTO WinnableGames (GameName, GameNumber, "
                                     "IsWon) VALUES (?, ?, ?)");
        insert.Bind(1, gameName);
        insert.Bind(2, gameNumber);
        insert.Bind(3, isWon);
        return insert.Run();
    });
    ReportFailure();
}

QList<int> PrefsDatabaseClass::GetWinnableGames(const QString& gameName)
{
    QList<int> numbers;
    if (!Begin())
        return numbers;
    {
        SqliteStatement select(*mDB, "SELECT GameNumber FROM WinnableGames WHERE GameName = ? AND "
                                     "IsWon=0 ORDER BY GameNumber ASC");
        select.Bind(1, gameName);
        SqliteStatement::Step step;
        while ((step = select.Next()) == SqliteStatement::Step::Row)
            numbers.append(select.ColumnInt(0));
        if (step == SqliteStatement::Step::Error)
            numbers.clear();
    }
    ReportFailure();
    return numbers;
}

int PrefsDatabaseClass::GetWinnableGameWonCount(const QString& gameName)
{
    return Count("SELECT COUNT(GameName) AS TotalNumGames FROM WinnableGames WHERE GameName = ? "
                 "AND IsWon=1",
                 gameName);
}

int PrefsDatabaseClass::GetWinnableGameUnwonCount(const QString& gameName)
{
    return Count("SELECT COUNT(GameName) AS TotalNumGames FROM WinnableGames WHERE GameName = ? "
                 "AND IsWon=0",
                 gameName);
}

void PrefsDatabaseClass::MarkWinnableGameAsWon(const QString& gameName, int gameNumber)
{
    if (!Begin())
        return;
    InTransaction(*mDB, [&] {
        SqliteStatement update(*mDB,
                               "UPDATE OR IGNORE WinnableGames SET IsWon=1 WHERE GameName = ? "
                               "AND GameNumber = ?");
        update.Bind(1, gameName);
        update.Bind(2, gameNumber);
        return update.Run();
    });
    ReportFailure();
}

void PrefsDatabaseClass::ClearWinnableGamesWon(const QString& gameName)
{
    // Without a won deal there is nothing to write, so no write is tried: a
    // read-only or busy file then costs neither a wait nor an error box.
    if (GetWinnableGameWonCount(gameName) == 0 || !Begin())
        return;
    InTransaction(*mDB, [&] {
        SqliteStatement update(*mDB,
                               "UPDATE OR IGNORE WinnableGames SET IsWon=0 WHERE GameName = ? "
                               "AND IsWon=1");
        update.Bind(1, gameName);
        return update.Run();
    });
    ReportFailure();
}

int PrefsDatabaseClass::GetUnsyncedWinnableGameCount(const QString& gameName)
{
    if (!Begin())
        return 0;
    // Only entries that hold a deal number count: no upload can send the others.
    int count = 0;
    if (const std::optional<QList<QueueEntry>> entries = ReadQueue(*mDB, gameName))
        count = int(std::count_if(entries->cbegin(), entries->cend(), [](const QueueEntry& entry) {
            return entry.mNumber.has_value();
        }));
    mDB->ClearFailure();
    return count;
}

QStringList PrefsDatabaseClass::DeleteUnreadableUnsyncedWinnableGames(const QString& gameName)
{
    if (!Begin())
        return {};
    // Every entry that this program queued holds a deal number: usually the
    // scan finds nothing, and then no write is tried.
    const auto unreadable = [&] {
        QList<QueueEntry> found;
        if (const std::optional<QList<QueueEntry>> entries = ReadQueue(*mDB, gameName)) {
            for (const QueueEntry& entry : *entries) {
                if (!entry.mNumber)
                    found.append(entry);
            }
        }
        return found;
    };
    QStringList codes;
    if (!unreadable().isEmpty()) {
        const bool committed = InTransaction(*mDB, [&] {
            // Row ids are stable inside the transaction, which holds the write lock.
            SqliteStatement remove(*mDB, "DELETE FROM UnsyncedWinnableGames WHERE rowid = ?");
            for (const QueueEntry& entry : unreadable()) {
                remove.Bind(1, entry.mRow);
                if (!remove.Run())
                    return false;
                remove.Reset();
                codes.append(entry.mCode);
            }
            return true;
        });
        if (!committed)
            codes.clear();
    }
    ReportFailure();
    return codes;
}

void PrefsDatabaseClass::DeleteUnsyncedWinnableGamesForGame(const QString& gameName)
{
    if (!Begin())
        return;
    InTransaction(*mDB, [&] {
        SqliteStatement remove(*mDB, "DELETE FROM UnsyncedWinnableGames WHERE GameName = ?");
        remove.Bind(1, gameName);
        return remove.Run();
    });
    ReportFailure();
}

void PrefsDatabaseClass::DeleteSentUnsyncedWinnableGames(const QString& gameName,
                                                         const QList<int>& sentNumbers)
{
    if (sentNumbers.isEmpty() || !Begin())
        return;
    QHash<int, int> toDelete;
    for (const int number : sentNumbers)
        ++toDelete[number];
    InTransaction(*mDB, [&] {
        // Row ids are stable inside the transaction, which holds the write lock.
        QList<qint64> rows;
        {
            SqliteStatement select(
                *mDB, "SELECT rowid, Code1 FROM UnsyncedWinnableGames WHERE GameName = ?");
            select.Bind(1, gameName);
            SqliteStatement::Step step;
            while ((step = select.Next()) == SqliteStatement::Step::Row) {
                const std::optional<int> number = DecodeDealNumber(select.ColumnText(1));
                if (!number)
                    continue;
                auto left = toDelete.find(*number);
                if (left != toDelete.end() && *left > 0) {
                    --*left;
                    rows.append(select.ColumnInt64(0));
                }
            }
            if (step == SqliteStatement::Step::Error)
                return false;
        }
        SqliteStatement remove(*mDB, "DELETE FROM UnsyncedWinnableGames WHERE rowid = ?");
        for (const qint64 row : rows) {
            remove.Bind(1, row);
            if (!remove.Run())
                return false;
            remove.Reset();
        }
        return true;
    });
    ReportFailure();
}
