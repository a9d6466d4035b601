#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class SyncGetGameNumberCountClass;
class SyncGetGameNumbersClass;
class SyncSendGameNumbersClass;
class SyncWindow;

// Syncs one game: the upload of its queued won deals, then the count of new
// winnable deals on the service, then, when there are any, the fetches until
// the service says "END". Each request starts from the callback of the one
// before, so one request at a time is in flight. Progress goes into the sheet
// as it happens; the end of the game, or an error, is reported to the sheet.
//
// The requests are the master's children; a finished one is released with
// deleteLater, since its own reply handler is still running.
class MasterGameSyncClass : public QObject
{
    Q_OBJECT

public:
    explicit MasterGameSyncClass(QObject* parent = nullptr);

    void SetGameName(const QString& name);
    void SetSyncWindow(SyncWindow* window);
    void StartSync();

    void SyncGetGameNumberCount();
    void SyncGetGameNumberCountComplete();
    void SyncGetGameNumbers();
    void SyncGetGameNumbersComplete();
    void SyncGetGameNumbersProgressUpdate(int count);
    // Cancels whichever request is running; nothing is reported afterwards.
    void SyncCancel();
    void SyncSendGameNumbers();
    void SyncSendGameNumbersComplete();
    void SyncSendGameNumbersProgressUpdate(int count);
    void SyncError(int code);

    QString mGameName;
    QString mGameWebName;
    SyncWindow* mSyncWindow = nullptr;
    QPointer<SyncGetGameNumbersClass> mSyncGetGameNumbersObject;
    int mGameNumberCount = 0;
    QPointer<SyncGetGameNumberCountClass> mSyncGetGameNumberCountObject;
    QPointer<SyncSendGameNumbersClass> mSyncSendGameNumbersObject;
    // The deals received for this game so far.
    int mNumGamesRetrieved = 0;
};
