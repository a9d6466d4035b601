#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

class QTcpServer;
class QTcpSocket;

// One request as the fake service received it.
struct FakeSyncRequest
{
    QByteArray mMethod;
    QByteArray mPath;
    QByteArray mVersion;
    QList<std::pair<QByteArray, QByteArray>> mHeaders; // in the order sent
    QByteArray mBody;                                  // the raw bytes
    QList<std::pair<QString, QString>> mFields;        // the body decoded as a form

    // The value of a header (names compared without regard to case); an
    // invalid QByteArray when absent. `count` tells how often it was sent.
    QByteArray Header(const QByteArray& name, int* count = nullptr) const;
    QString Field(const QString& name) const;
    // "add", "count", "fetch", or the path itself for any other page.
    QString Kind() const;
    QString Game() const { return Field(QStringLiteral("GameName")); }
};

// What the fake service does with one request.
struct FakeSyncReply
{
    enum class Action
    {
        Answer,        // a whole HTTP response
        Silent,        // keep the connection open and never answer
        CloseAtOnce,   // close the connection without a byte
        CloseMidReply, // send the head and part of the body, then close
    };

    Action mAction = Action::Answer;
    int mStatus = 200;
    QByteArray mBody;
    QList<std::pair<QByteArray, QByteArray>> mHeaders; // besides the length and type
    int mDelayMs = 0;
    // When above 0, the body is this many bytes of filler instead of mBody.
    qint64 mFillerSize = 0;

    static FakeSyncReply Page(int status, const QByteArray& body)
    {
        FakeSyncReply reply;
        reply.mStatus = status;
        reply.mBody = body;
        return reply;
    }
    static FakeSyncReply Doing(Action action)
    {
        FakeSyncReply reply;
        reply.mAction = action;
        return reply;
    }
};

// A winnable-deal service for tests and benchmarks: an HTTP/1.1 server on
// 127.0.0.1 (a free port) inside the process, which records every request and
// answers like the real service from its own deal lists, unless the script
// answers first.
//
// Its model: each game (by web name) holds deals with ascending server ids;
// the count is the number of deals from StartID on; a fetch returns up to
// mBatchSize of them as "BATCH", the highest server id of the batch and the
// deal numbers joined by ",", or "END" when there are none; an upload is
// recorded and answered "OK".
class FakeSyncService : public QObject
{
    Q_OBJECT

public:
    FakeSyncService();
    ~FakeSyncService() override;

    // "http://127.0.0.1:<port>".
    QString BaseUrl() const;
    // Closes the listening socket and every open connection; later
    // connections are refused.
    void StopListening();

    // Appends deals to a game's list; their server ids continue from the
    // game's last id (or start at `firstId` when given), one apart.
    void AddDeals(const QString& webName, const QList<int>& deals, qint64 firstId = 0);
    qint64 LastId(const QString& webName) const;

    // Answers a request instead of the model when it returns a reply.
    std::function<std::optional<FakeSyncReply>(const FakeSyncRequest&)> mScript;

    int mBatchSize = 1000;
    QList<FakeSyncRequest> mRequests;
    // The deal numbers of each upload, per game web name.
    QHash<QString, QList<QList<int>>> mUploads;

    // The decoding of the service: "+" becomes a space, then each "%" and two
    // hex digits the byte they stand for; the result is read as UTF-8.
    static QString FormDecode(const QByteArray& encoded);

signals:
    // A request has been recorded (at mRequests.size() - 1) and is about to be
    // answered.
    void RequestReceived();

private:
    struct Deal
    {
        qint64 mId;
        int mNumber;
    };

    void Accept();
    void Read(QTcpSocket* socket);
    FakeSyncReply ModelReply(const FakeSyncRequest& request);
    void Send(QTcpSocket* socket, const FakeSyncReply& reply);

    QTcpServer* mServer = nullptr;
    QHash<QString, QList<Deal>> mDeals;
    QHash<QTcpSocket*, QByteArray> mBuffers;
};
