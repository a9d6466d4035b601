#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <utility>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// An asynchronous HTTP client that posts one form at a time and hands over the
// whole reply body with its status, or a network error code.
//
// The form body is written with the service's own encoding (see FormEncode),
// redirects are not followed (a 3xx arrives as a page like any other status),
// a request that moves no byte for the time-out ends as a connection failure,
// and a reply body larger than the cap ends the request as a network failure.
// After Cancel, or once the client is destroyed, nothing more is reported.
class FormPostClient : public QObject
{
    Q_OBJECT

public:
    using Field = std::pair<QString, QString>;

    // Network error codes, as the callers tell them apart.
    static constexpr int kNetworkInitError = 100;    // the network could not be set up
    static constexpr int kConnectionLostError = 102; // the connection broke off
    static constexpr int kUnreachableError = 103;    // no connection, or no answer in time
    static constexpr int kGeneralNetworkError = 104; // any other failure

    static constexpr int kDefaultTimeoutMs = 30'000;
    static constexpr qint64 kDefaultMaxReplySize = 8 * 1024 * 1024;

    explicit FormPostClient(QObject* parent = nullptr);
    ~FormPostClient() override;

    void SetTimeout(int milliseconds) { mTimeoutMs = milliseconds; }
    void SetMaxReplySize(qint64 bytes) { mMaxReplySize = bytes; }

    // Posts `fields` in order to `url`. A request still under way is cancelled
    // first.
    void Post(const QUrl& url, const QList<Field>& fields);
    // Stops the request under way, if any, and drops whatever it received.
    void Cancel();
    bool IsBusy() const { return mReply != nullptr; }

    // Form encoding: every character of %&=,/\][{}`~-_()*^$#!+;<> and CR and LF
    // becomes "%" and two upper-case hex digits, then each space becomes "+";
    // everything else, the UTF-8 bytes of non-ASCII text included, is kept.
    static QByteArray FormEncode(const QString& text);
    // "name=value" pairs, both sides encoded, joined by "&".
    static QByteArray FormBody(const QList<Field>& fields);

signals:
    // The complete body of a reply, whatever its status.
    void PageReceived(int status, const QByteArray& body);
    // The request failed; `code` is one of the codes above.
    void Error(int code);

private:
    void ReadyRead();
    void Finished();
    void TimedOut();
    // Forgets the reply (aborting it when it still runs) and stops the timer.
    void Drop();
    void Fail(int code);

    QNetworkAccessManager* mManager = nullptr;
    QTimer* mTimer = nullptr;
    QNetworkReply* mReply = nullptr;
    QByteArray mBody;
    int mTimeoutMs = kDefaultTimeoutMs;
    qint64 mMaxReplySize = kDefaultMaxReplySize;
};
