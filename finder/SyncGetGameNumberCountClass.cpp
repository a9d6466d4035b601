/*
 * Asks the service how many deals of one game lie above the highest stored server id, and passes
 * the parsed count to the master.
 */
#include "finder/SyncGetGameNumberCountClass.h"

#include "finder/MasterGameSyncClass.h"
#include "finder/SyncService.h"

#include <limits>

void SyncGetGameNumberCountClass::StartSync()
{
    Post(QStringLiteral("/sync/getgamenumbercount.php"),
         {{QStringLiteral("GameName"), mGameWebName},
          {QStringLiteral("StartID"), QString::number(StoredHighestServerId() + 1)}});
}

void SyncGetGameNumberCountClass::Event_PageReceived(const QByteArray& content)
{
    const std::optional<qint64> count = SyncService::ParsePlainDecimal(QString::fromUtf8(content));
    // A non-decimal reply or a count beyond int range becomes an invalid-reply error instead.
    if (!count || *count > std::numeric_limits<int>::max()) {
        Event_Error(SyncService::kInvalidReplyError);
        return;
    }
    mGameNumberCount = int(*count);
    mMasterGameSyncObject->SyncGetGameNumberCountComplete();
}
