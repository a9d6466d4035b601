/*
 * Shared plumbing of a sync request. The constructor connects the form client's reply and error
 * signals to the request's handlers. Post builds the service URL for each form, and Event_Error
 * passes a failure code to the master when one is set. Both handlers check mCancelled first, so
 * once SyncCancel has run, no reply or error reaches a subclass or the master.
 */
#include "finder/SyncRequestClass.h"

#include "finder/MasterGameSyncClass.h"
#include "finder/SyncService.h"
#include "store/PrefsDatabaseClass.h"

#include <algorithm>

SyncRequestClass::SyncRequestClass(QObject* parent) : QObject(parent)
{
    mClient.SetTimeout(SyncService::RequestTimeoutMs());
    connect(&mClient, &FormPostClient::PageReceived, this,
            [this](int status, const QByteArray& content) {
                if (mCancelled)
                    return;
                // Only statuses 200 to 299 pass; a 404 or 500 page is reported as
                // kInvalidReplyError and its body is never read.
                if (status < 200 || status > 299) {
                    Event_Error(SyncService::kInvalidReplyError);
                    return;
                }
                Event_PageReceived(content);
            });
    connect(&mClient, &FormPostClient::Error, this, [this](int code) {
        if (!mCancelled)
            Event_Error(code);
    });
}

void SyncRequestClass::SetGameName(const QString& name)
{
    mGameName = name;
    mGameWebName = SyncService::GameWebName(name);
}

void SyncRequestClass::SyncCancel()
{
    mCancelled = true;
    mClient.Cancel();
}

void SyncRequestClass::Post(const QString& path, const QList<FormPostClient::Field>& fields)
{
    mClient.Post(SyncService::ServiceUrl(path), fields);
}

void SyncRequestClass::Event_Error(int code)
{
    if (mMasterGameSyncObject)
        mMasterGameSyncObject->SyncError(code);
}

qint64 SyncRequestClass::StoredHighestServerId() const
{
    PrefsDatabaseClass* store = SyncService::Store();
    if (!store)
        return 0;
    const int stored = PrefsDatabaseClass::PrefToInteger(
        store->GetPref(SyncService::HighestServerIdKey(mGameName)));
    // A negative stored value reads as 0, so the next fetch starts from server id 1.
    return std::max(stored, 0);
}
