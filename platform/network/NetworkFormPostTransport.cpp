/*
 * Sends one form POST at a time over Qt's network stack and reports back to a receiver. Post drops
 * any earlier request, sets up the request and starts a single-shot timer. ReadyRead gathers the
 * reply body up to a size limit, and Finished hands the status and body over or turns Qt's error
 * into one of the transport's codes. Every way out (a reply, a failure, a time-out, a cancel,
 * destruction) goes through Drop. Drop stops the timer, clears the body and detaches the reply, so
 * no late signal of an old reply reaches this object. The receiver is told only after Drop, so it
 * may post again from inside its callback.
 */
#include "platform/network/NetworkFormPostTransport.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <utility>

namespace {

// Which of the callers' codes a failure of Qt's network stack is.
int CodeFor(QNetworkReply::NetworkError error)
{
    // Errors not listed here, such as TLS or protocol failures, fall to the general code.
    switch (error) {
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
    case QNetworkReply::ProtocolUnknownError:
        return FormPostTransport::kNetworkInitError;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::ProxyConnectionClosedError:
        return FormPostTransport::kConnectionLostError;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
        return FormPostTransport::kUnreachableError;
    default:
        return FormPostTransport::kGeneralNetworkError;
    }
}

// Qt reports an HTTP error status as a content (2xx codes) or server (4xx
// codes) error of a reply that arrived whole; those replies are pages all the
// same. Every other error means the reply is missing or cut short.
bool IsStatusError(QNetworkReply::NetworkError error)
{
    return error == QNetworkReply::NoError ||
           (error >= QNetworkReply::ContentAccessDenied &&
            error <= QNetworkReply::UnknownContentError) ||
           (error >= QNetworkReply::InternalServerError &&
            error <= QNetworkReply::UnknownServerError);
}

} // namespace

// Exported with C linkage, so this entry point keeps an unmangled name; the new transport has no
// QObject parent.
extern "C" Q_DECL_EXPORT FormPostTransport*
deckhaven_create_form_post_transport(FormPostTransport::Receiver* receiver)
{
    return new NetworkFormPostTransport(receiver);
}

// The manager and the timer are children of this object and are destroyed with it.
NetworkFormPostTransport::NetworkFormPostTransport(Receiver* receiver)
    : mReceiver(receiver), mManager(new QNetworkAccessManager(this)), mTimer(new QTimer(this))
{
    mTimer->setSingleShot(true);
    connect(mTimer, &QTimer::timeout, this, &NetworkFormPostTransport::TimedOut);
}

NetworkFormPostTransport::~NetworkFormPostTransport()
{
    Drop();
}

void NetworkFormPostTransport::Post(const QUrl& url, const QByteArray& body, int timeoutMs,
                                    qint64 maxReplySize)
{
    // An earlier request still running is aborted here without any word to the receiver.
    Drop();
    mMaxReplySize = maxReplySize;
    QNetworkRequest request(url);
    // With manual redirects a 3xx status reaches the receiver as a page instead of being followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setRawHeader("Accept", "*/*");
    request.setRawHeader("Accept-Language", "en");

    QNetworkReply* reply = mManager->post(request, body);
    mReply = reply;
    connect(reply, &QNetworkReply::readyRead, this, &NetworkFormPostTransport::ReadyRead);
    connect(reply, &QNetworkReply::finished, this, &NetworkFormPostTransport::Finished);
    // Progress either way restarts the timer with its last interval, so timeoutMs limits idle
    // time, not the whole exchange: with 10000, a reply that gains a byte every 5 s never times
    // out.
    connect(reply, &QNetworkReply::uploadProgress, mTimer, qOverload<>(&QTimer::start));
    connect(reply, &QNetworkReply::downloadProgress, mTimer, qOverload<>(&QTimer::start));
    mTimer->start(timeoutMs);
}

void NetworkFormPostTransport::ReadyRead()
{
    if (!mReply)
        return;
    // The size is checked before reading. With a limit of 1000 and 900 bytes held, 200 more bytes
    // fail the request, while exactly 100 more are accepted.
    if (mBody.size() + mReply->bytesAvailable() > mMaxReplySize) {
        Fail(kGeneralNetworkError);
        return;
    }
    mBody += mReply->readAll();
    mTimer->start();
}

void NetworkFormPostTransport::Finished()
{
    // Collects bytes not yet read; if that exceeds the limit, ReadyRead has already failed and
    // cleared mReply, hence the check below.
    ReadyRead();
    QNetworkReply* reply = mReply;
    if (!reply)
        return;
    // There is no valid status when no HTTP response arrived at all.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError error = reply->error();
    // IsStatusError is true for no error as well as for Qt's status-class errors. For example, a
    // 404 arrives as ContentNotFoundError, which lies inside the content range, so the receiver
    // gets 404 and the page.
    if (!status.isValid() || !IsStatusError(error)) {
        Fail(CodeFor(error));
        return;
    }
    // The body is taken out before Drop clears it, and the receiver is called last, once the
    // transport is idle.
    const QByteArray body = std::exchange(mBody, QByteArray());
    Drop();
    mReceiver->ReplyReceived(status.toInt(), body);
}

void NetworkFormPostTransport::TimedOut()
{
    // The timer fires only after a whole interval without progress; a lapse counts as unreachable.
    if (mReply)
        Fail(kUnreachableError);
}

void NetworkFormPostTransport::Drop()
{
    mTimer->stop();
    mBody.clear();
    // The reply is disconnected before the abort, because an abort emits finished, which would
    // otherwise re-enter Finished. deleteLater is used because Drop can run from within the
    // reply's own signals.
    if (QNetworkReply* reply = std::exchange(mReply, nullptr)) {
        reply->disconnect(this);
        reply->disconnect(mTimer);
        if (reply->isRunning())
            reply->abort();
        reply->deleteLater();
    }
}

void NetworkFormPostTransport::Fail(int code)
{
    // Dropping first makes IsBusy false while the receiver handles the failure.
    Drop();
    mReceiver->RequestFailed(code);
}
