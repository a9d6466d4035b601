/*
 * Runs one game's sync as a chain of three requests (send won deals, count new deals, fetch them),
 * each made by Start and kept in its own QPointer slot. Each completion callback reads what it
 * needs from its request, releases it, then starts the next stage or hands control back to the
 * sync window. The window's counters mNumGamesSent and mNumGamesRetrieved are shared across games,
 * so this master adds to them rather than setting them. SetSyncWindow and SetGameName must come
 * before StartSync, since callbacks dereference mSyncWindow and Start copies mGameName into each
 * request.
 */
#include "finder/MasterGameSyncClass.h"

#include "finder/SyncGetGameNumberCountClass.h"
#include "finder/SyncGetGameNumbersClass.h"
#include "finder/SyncSendGameNumbersClass.h"
#include "finder/SyncService.h"
#include "finder/SyncWindow.h"

namespace {

// Makes a request of this master for its game and starts it.
template <typename Request> void Start(MasterGameSyncClass* master, QPointer<Request>& slot)
{
    auto* request = new Request(master);
    // The slot is filled before StartSync, so the callbacks and SyncCancel can reach the request
    // from the moment it starts.
    slot = request;
    request->mMasterGameSyncObject = master;
    request->SetGameName(master->mGameName);
    request->StartSync();
}

} // namespace

MasterGameSyncClass::MasterGameSyncClass(QObject* parent) : QObject(parent) {}

void MasterGameSyncClass::SetGameName(const QString& name)
{
    mGameName = name;
    // The web name is derived from the plain name once per game and kept alongside it.
    mGameWebName = SyncService::GameWebName(name);
}

void MasterGameSyncClass::SetSyncWindow(SyncWindow* window)
{
    mSyncWindow = window;
}

void MasterGameSyncClass::StartSync()
{
    SyncSendGameNumbers();
}

void MasterGameSyncClass::SyncSendGameNumbers()
{
    Start(this, mSyncSendGameNumbersObject);
}

void MasterGameSyncClass::SyncSendGameNumbersProgressUpdate(int count)
{
    mSyncWindow->ShowSending(count);
}

void MasterGameSyncClass::SyncSendGameNumbersComplete()
{
    // A null slot means the request is already gone, and then nothing is added to the sent total.
    if (mSyncSendGameNumbersObject)
        mSyncWindow->mNumGamesSent += mSyncSendGameNumbersObject->mNumGamesSent;
    SyncService::ReleaseLater(mSyncSendGameNumbersObject);
    SyncGetGameNumberCount();
}

void MasterGameSyncClass::SyncGetGameNumberCount()
{
    Start(this, mSyncGetGameNumberCountObject);
}

void MasterGameSyncClass::SyncGetGameNumberCountComplete()
{
    if (mSyncGetGameNumberCountObject)
        mGameNumberCount = mSyncGetGameNumberCountObject->mGameNumberCount;
    SyncService::ReleaseLater(mSyncGetGameNumberCountObject);
    // Any count below 1 skips the fetch stage; for example, a count of 0 ends the game without a
    // retrieve request.
    if (mGameNumberCount < 1) {
        // The sheet releases this master and goes on with the next game.
        mSyncWindow->SyncGame();
        // The return matters because SyncGame may release this master.
        return;
    }
    mSyncWindow->ShowRetrieving(mGameNumberCount);
    SyncGetGameNumbers();
}

void MasterGameSyncClass::SyncGetGameNumbers()
{
    Start(this, mSyncGetGameNumbersObject);
}

void MasterGameSyncClass::SyncGetGameNumbersProgressUpdate(int count)
{
    // Both totals grow by the same page: pages of 50 and 30 show 80 for this game, while the
    // window's total also keeps earlier games' deals.
    mNumGamesRetrieved += count;
    mSyncWindow->mNumGamesRetrieved += count;
    mSyncWindow->ShowRetrieved(mNumGamesRetrieved);
}

void MasterGameSyncClass::SyncGetGameNumbersComplete()
{
    SyncService::ReleaseLater(mSyncGetGameNumbersObject);
    mSyncWindow->SyncGame();
}

void MasterGameSyncClass::SyncCancel()
{
    if (mSyncSendGameNumbersObject)
        mSyncSendGameNumbersObject->SyncCancel();
    if (mSyncGetGameNumberCountObject)
        mSyncGetGameNumberCountObject->SyncCancel();
    if (mSyncGetGameNumbersObject)
        mSyncGetGameNumbersObject->SyncCancel();
}

void MasterGameSyncClass::SyncError(int code)
{
    // Whichever stage failed, all three slots are released before the window hears of the error.
    SyncService::ReleaseLater(mSyncSendGameNumbersObject);
    SyncService::ReleaseLater(mSyncGetGameNumberCountObject);
    SyncService::ReleaseLater(mSyncGetGameNumbersObject);
    mSyncWindow->SyncError(code);
}
