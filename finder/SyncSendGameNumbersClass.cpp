/*
 * Uploads the queued won deals of one game in a single POST and, once the service answers with a
 * 2xx status, moves them from the queue into the store's winnable deals. StartSync cleans and
 * reads the queue, then either posts it or reports completion at once. Event_PageReceived records
 * the accepted deals, sets mNumGamesSent and reports completion.
 */
#include "finder/SyncSendGameNumbersClass.h"

#include "finder/MasterGameSyncClass.h"
#include "finder/SyncService.h"
#include "platform/ErrorOutput.h"
#include "store/PrefsDatabaseClass.h"

#include <QStringList>

void SyncSendGameNumbersClass::StartSync()
{
    if (PrefsDatabaseClass* store = SyncService::Store()) {
        // A queue entry that holds no deal number can never be sent: left in
        // the queue, it would wait there, and in the Game Finder, for ever.
        const QStringList removed = store->DeleteUnreadableUnsyncedWinnableGames(mGameName);
        for (const QString& code : removed)
            ErrorOutput::Write(QStringLiteral("Upload queue of %1: removed \"%2\", which holds no "
                                              "deal number.")
                                   .arg(mGameName, code));
        // With no store, or an empty queue, mWonGameNumbersArray stays empty and the next step
        // reports completion without posting.
        if (store->GetUnsyncedWinnableGameCount(mGameName) >= 1)
            mWonGameNumbersArray = store->GetUnsyncedWinnableGames(mGameName);
    }
    if (mWonGameNumbersArray.isEmpty()) {
        mMasterGameSyncObject->SyncSendGameNumbersComplete();
        return;
    }

    QStringList numbers;
    numbers.reserve(mWonGameNumbersArray.size());
    for (const int number : mWonGameNumbersArray)
        numbers.append(QString::number(number));
    // The master hears the count before the post goes out. The numbers are joined with commas:
    // deals 12, 345 and 6 are sent as "12,345,6".
    mMasterGameSyncObject->SyncSendGameNumbersProgressUpdate(int(mWonGameNumbersArray.size()));
    Post(QStringLiteral("/sync/addgamenumbers.php"),
         {{QStringLiteral("GameName"), mGameWebName},
          {QStringLiteral("GameNumbers"), numbers.join(QLatin1Char(','))}});
}

void SyncSendGameNumbersClass::Event_PageReceived(const QByteArray&)
{
    // The body says nothing more than the status did.
    if (PrefsDatabaseClass* store = SyncService::Store()) {
        for (const int number : mWonGameNumbersArray)
            store->AddWinnableGame(mGameName, number, 1);
        store->DeleteSentUnsyncedWinnableGames(mGameName, mWonGameNumbersArray);
    }
    mNumGamesSent = int(mWonGameNumbersArray.size());
    mMasterGameSyncObject->SyncSendGameNumbersComplete();
}
