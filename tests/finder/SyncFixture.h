#pragma once

// A sync against the fake service: a fresh preferences file as the program's
// store, the sync pointed at the service, a host window for the sheet, and
// readers for the request log, the store and the sheet.

#include "FakeSyncService.h"
#include "ScriptedDialogs.h"
#include "StoreFixture.h"
#include "finder/SyncService.h"
#include "finder/SyncWindow.h"
#include "store/PrefsDatabaseClass.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

// How long a whole sync against the fake service may take in a test.
constexpr int kSyncWaitMs = 15000;

// Runs the event loop until `done` holds or `milliseconds` have passed; true
// when it holds. Unlike QTest::qWaitFor it sleeps only while no event is
// pending, so a request that crosses to the network thread and back costs no
// polling delay.
template <typename Predicate> bool WaitUntil(Predicate done, int milliseconds = kSyncWaitMs)
{
    QDeadlineTimer deadline(milliseconds);
    QTimer wake;
    wake.start(5);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

class SyncFixture
{
public:
    // With `ownStore` false the test provides gPrefsDatabase itself.
    explicit SyncFixture(bool ownStore = true) : mOwnStore(ownStore)
    {
        SyncService::SetBaseUrlForTesting(mService.BaseUrl());
        if (mOwnStore) {
            mStore = std::make_unique<PrefsDatabaseClass>(StorePath());
            gPrefsDatabase = mStore.get();
        }
        mHost.setObjectName(QStringLiteral("Host"));
        mHost.resize(450, 400);
        mHost.show();
    }

    ~SyncFixture()
    {
        delete mSheet.data();
        if (mOwnStore) {
            gPrefsDatabase = nullptr;
            mStore.reset();
        }
        SyncService::SetBaseUrlForTesting(QString());
        SyncService::SetRequestTimeoutForTesting(0);
    }

    SyncFixture(const SyncFixture&) = delete;
    SyncFixture& operator=(const SyncFixture&) = delete;

    QString StorePath() const { return mDir.filePath(QStringLiteral("sync.prefs")); }

    SyncWindow* Open(QWidget* host = nullptr)
    {
        mSheet = SyncWindow::Open(host ? host : &mHost);
        return mSheet;
    }

    // Runs a sync to its end and returns the text of the page it ends on:
    // the completion text or the error text.
    QString Run()
    {
        SyncWindow* sheet = Open();
        return WaitForEnd(sheet);
    }

    static QString WaitForEnd(SyncWindow* sheet)
    {
        QPointer<SyncWindow> guard(sheet);
        WaitUntil([&] { return !guard || Page(guard) != 0; });
        if (!guard || Page(guard) == 0)
            return QStringLiteral("(still running or closed)");
        return PageText(guard);
    }

    static int Page(SyncWindow* sheet)
    {
        return sheet->findChild<QStackedWidget*>(QStringLiteral("SyncPagePanel"))->currentIndex();
    }

    static QString Text(SyncWindow* sheet, const char* name)
    {
        return sheet->findChild<QLabel*>(QLatin1String(name))->text();
    }

    static QString PageText(SyncWindow* sheet)
    {
        switch (Page(sheet)) {
        case 1:
            return Text(sheet, "SyncResultStaticText");
        case 2:
            return Text(sheet, "SyncErrorStaticText");
        default:
            return QString();
        }
    }

    static QProgressBar* Bar(SyncWindow* sheet, const char* name)
    {
        return sheet->findChild<QProgressBar*>(QLatin1String(name));
    }

    static void Click(SyncWindow* sheet, const char* button)
    {
        QTest::mouseClick(sheet->findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
    }

    // Each request as "<kind> <game web name> <StartID or GameNumbers>".
    QStringList Log() const
    {
        QStringList log;
        for (const FakeSyncRequest& request : mService.mRequests) {
            const QString argument = request.Kind() == QLatin1String("add")
                                         ? request.Field(QStringLiteral("GameNumbers"))
                                         : request.Field(QStringLiteral("StartID"));
            log.append(request.Kind() + ' ' + request.Game() + ' ' + argument);
        }
        return log;
    }

    // Waits until the service has received `count` requests.
    bool WaitForRequests(int count)
    {
        return WaitUntil([&] { return mService.mRequests.size() >= count; });
    }

    // The winnable-deal list as "<game> <deal> won|open", by game and deal.
    QStringList Listed() const
    {
        QStringList rows;
        for (const QStringList& row :
             Select("SELECT GameName, GameNumber, IsWon FROM WinnableGames "
                    "ORDER BY GameName, GameNumber"))
            rows.append(row[0] + ' ' + row[1] + (row[2] == QLatin1String("1") ? " won" : " open"));
        return rows;
    }

    // The upload queue as "<game> <code>", in row order.
    QStringList Queued() const
    {
        QStringList rows;
        for (const QStringList& row :
             Select("SELECT GameName, Code1 FROM UnsyncedWinnableGames ORDER BY rowid"))
            rows.append(row[0] + ' ' +
                        QString::fromLatin1(QByteArray::fromBase64(row[1].toLatin1())));
        return rows;
    }

    // The stored server ids as "<key> <value>".
    QStringList ServerIds() const
    {
        QStringList rows;
        for (const QStringList& row :
             Select("SELECT PrefName, PrefValue FROM Prefs WHERE PrefName LIKE 'HighestServerID-%' "
                    "ORDER BY PrefName"))
            rows.append(row.join(' '));
        return rows;
    }

    // Runs SQL on the store's file through a connection of its own; true when
    // it succeeded.
    bool Exec(const char* sql) const { return RawDb(StorePath()).Exec(QString::fromUtf8(sql)); }

    // Every row of a query on the store's file, through a connection of its own.
    QList<QStringList> Select(const char* sql) const
    {
        QList<QStringList> rows;
        for (const QVariantList& values : RawDb(StorePath()).Rows(QString::fromUtf8(sql))) {
            QStringList row;
            for (const QVariant& value : values)
                row.append(value.toString());
            rows.append(row);
        }
        return rows;
    }

    QTemporaryDir mDir;
    ScriptedDialogs mDialogs;
    FakeSyncService mService;
    QWidget mHost;
    QPointer<SyncWindow> mSheet;

private:
    bool mOwnStore;
    std::unique_ptr<PrefsDatabaseClass> mStore;
};
