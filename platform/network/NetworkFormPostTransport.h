#pragma once

#include "platform/FormPostTransport.h"

#include <QObject>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// FormPostTransport on QNetworkAccessManager (HTTP/1.1). Redirects are not
// followed (a 3xx arrives as a page like any other status); any byte that
// moves either way restarts the time-out.
class NetworkFormPostTransport : public QObject, public FormPostTransport
{
public:
    explicit NetworkFormPostTransport(Receiver* receiver);
    ~NetworkFormPostTransport() override;

    void Post(const QUrl& url, const QByteArray& body, int timeoutMs, qint64 maxReplySize) override;
    void Cancel() override { Drop(); }
    bool IsBusy() const override { return mReply != nullptr; }

private:
    void ReadyRead();
    void Finished();
    void TimedOut();
    // Forgets the reply (aborting it when it still runs) and stops the timer.
    void Drop();
    void Fail(int code);

    Receiver* mReceiver;
    QNetworkAccessManager* mManager;
    QTimer* mTimer;
    QNetworkReply* mReply = nullptr;
    QByteArray mBody;
    qint64 mMaxReplySize = 0;
};
