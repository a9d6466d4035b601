#include "finder/SyncGetGameNumbersClass.h"

#include "platform/DealNumber.h"

#include "finder/MasterGameSyncClass.h"
#include "finder/SyncService.h"
#include "store/PrefsDatabaseClass.h"

#include <QStringList>

void SyncGetGameNumbersClass::SetGameName(const QString& name)
{
    SyncRequestClass::SetGameName(name);
    mHighestGameID = StoredHighestServerId();
}

void SyncGetGameNumbersClass::StartSync()
{
    SyncRequestSend();
}

void SyncGetGameNumbersClass::SyncRequestSend()
{
    Post(QStringLiteral("/sync/getgamenumbers.php"),
         {{QStringLiteral("GameName"), mGameWebName},
          {QStringLiteral("StartID"), QString::number(mHighestGameID + 1)}});
}

void SyncGetGameNumbersClass::Event_PageReceived(const QByteArray& content)
{
    const QStringList lines = QString::fromUtf8(content).trimmed().split(QLatin1Char('\n'));
    if (lines.first().trimmed() == QLatin1String("END")) {
        mMasterGameSyncObject->SyncGetGameNumbersComplete();
        return;
    }

    // The body is trimmed as a whole, so a batch without deals may end after
    // its server id.
    const std::optional<qint64> highestId =
        lines.size() >= 2 ? SyncService::ParsePlainDecimal(lines.at(1)) : std::nullopt;
    if (!highestId || *highestId <= mHighestGameID || *highestId > SyncService::kHighestServerId) {
        Event_Error(SyncService::kInvalidReplyError);
        return;
    }

    QList<int> deals;
    if (lines.size() >= 3) {
        const QStringList items = lines.at(2).split(QLatin1Char(','));
        deals.reserve(items.size());
        for (const QString& item : items) {
            const std::optional<qint64> deal = SyncService::ParsePlainDecimal(item);
            if (deal && DealNumber::IsValid(*deal))
                deals.append(int(*deal));
        }
    }

    // The server id moves past a batch only once the batch is stored, so that
    // a batch the store could not write is fetched again by the next sync.
    PrefsDatabaseClass* store = SyncService::Store();
    if (!store || !store->AddWinnableGames(mGameName, deals)) {
        Event_Error(SyncService::kStoreError);
        return;
    }
    mHighestGameID = *highestId;
    store->SetPref(SyncService::HighestServerIdKey(mGameName), int(mHighestGameID));
    mMasterGameSyncObject->SyncGetGameNumbersProgressUpdate(int(deals.size()));
    if (!mCancelled)
        SyncRequestSend();
}
