#pragma once

#include "platform/FormPostClient.h"

#include <QObject>
#include <QPointer>
#include <QString>

class MasterGameSyncClass;

// The common part of the three requests to the winnable-deal service: the game
// that a request is about, the master that receives its results, one form POST
// at a time, and a cancel after which the request reports nothing more.
//
// A request is made by its master, which sets mMasterGameSyncObject, calls
// SetGameName and StartSync, and later at most once SyncCancel. Only a reply
// with a 2xx status reaches Event_PageReceived; any other reply is an invalid
// answer and goes to Event_Error with the network failures.
class SyncRequestClass : public QObject
{
    Q_OBJECT

public:
    explicit SyncRequestClass(QObject* parent = nullptr);

    // Stores the game name and its web name.
    virtual void SetGameName(const QString& name);
    virtual void StartSync() = 0;
    // Stops the request for good and drops whatever it still holds.
    void SyncCancel();

    QString mGameWebName;
    MasterGameSyncClass* mMasterGameSyncObject = nullptr;
    QString mGameName;
    bool mCancelled = false;

protected:
    // Posts `fields` to the service's page at `path`.
    void Post(const QString& path, const QList<FormPostClient::Field>& fields);
    // The body of a reply with a 2xx status.
    virtual void Event_PageReceived(const QByteArray& content) = 0;
    // Passes the code to the master; the request then does nothing more.
    virtual void Event_Error(int code);

    // The highest server id fetched so far for the game; 0 when none is stored.
    qint64 StoredHighestServerId() const;

private:
    FormPostClient mClient;
};
