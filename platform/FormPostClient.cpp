#include "platform/FormPostClient.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {

// The characters that the service expects escaped, besides CR and LF.
constexpr char kEscaped[] = "%&=,/\\][{}`~-_()*^$#!+;<>";

bool NeedsEscape(char c)
{
    if (c == '\r' || c == '\n')
        return true;
    for (const char* e = kEscaped; *e; ++e) {
        if (*e == c)
            return true;
    }
    return false;
}

// Which of the callers' codes a failure of Qt's network stack is.
int CodeFor(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
    case QNetworkReply::ProtocolUnknownError:
        return FormPostClient::kNetworkInitError;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::ProxyConnectionClosedError:
        return FormPostClient::kConnectionLostError;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
        return FormPostClient::kUnreachableError;
    default:
        return FormPostClient::kGeneralNetworkError;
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

FormPostClient::FormPostClient(QObject* parent)
    : QObject(parent), mManager(new QNetworkAccessManager(this)), mTimer(new QTimer(this))
{
    mTimer->setSingleShot(true);
    connect(mTimer, &QTimer::timeout, this, &FormPostClient::TimedOut);
}

FormPostClient::~FormPostClient()
{
    Drop();
}

QByteArray FormPostClient::FormEncode(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    QByteArray encoded;
    encoded.reserve(utf8.size() * 3);
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char c : utf8) {
        if (NeedsEscape(c)) {
            const auto byte = static_cast<unsigned char>(c);
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0xF];
        } else if (c == ' ') {
            encoded += '+';
        } else {
            encoded += c;
        }
    }
    return encoded;
}

QByteArray FormPostClient::FormBody(const QList<Field>& fields)
{
    QByteArray body;
    for (const auto& [name, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        body += FormEncode(name) + '=' + FormEncode(value);
    }
    return body;
}

void FormPostClient::Post(const QUrl& url, const QList<Field>& fields)
{
    Drop();
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setRawHeader("Accept", "*/*");
    request.setRawHeader("Accept-Language", "en");

    QNetworkReply* reply = mManager->post(request, FormBody(fields));
    mReply = reply;
    connect(reply, &QNetworkReply::readyRead, this, &FormPostClient::ReadyRead);
    connect(reply, &QNetworkReply::finished, this, &FormPostClient::Finished);
    // Any byte that moves either way restarts the time-out.
    connect(reply, &QNetworkReply::uploadProgress, mTimer, qOverload<>(&QTimer::start));
    connect(reply, &QNetworkReply::downloadProgress, mTimer, qOverload<>(&QTimer::start));
    mTimer->start(mTimeoutMs);
}

void FormPostClient::Cancel()
{
    Drop();
}

void FormPostClient::ReadyRead()
{
    if (!mReply)
        return;
    if (mBody.size() + mReply->bytesAvailable() > mMaxReplySize) {
        Fail(kGeneralNetworkError);
        return;
    }
    mBody += mReply->readAll();
    mTimer->start();
}

void FormPostClient::Finished()
{
    ReadyRead();
    QNetworkReply* reply = mReply;
    if (!reply)
        return;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError error = reply->error();
    if (!status.isValid() || !IsStatusError(error)) {
        Fail(CodeFor(error));
        return;
    }
    const QByteArray body = std::exchange(mBody, QByteArray());
    Drop();
    emit PageReceived(status.toInt(), body);
}

void FormPostClient::TimedOut()
{
    if (mReply)
        Fail(kUnreachableError);
}

void FormPostClient::Drop()
{
    mTimer->stop();
    mBody.clear();
    if (QNetworkReply* reply = std::exchange(mReply, nullptr)) {
        reply->disconnect(this);
        reply->disconnect(mTimer);
        if (reply->isRunning())
            reply->abort();
        reply->deleteLater();
    }
}

void FormPostClient::Fail(int code)
{
    Drop();
    emit Error(code);
}
