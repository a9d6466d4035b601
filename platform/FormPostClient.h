#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include "platform/FormPostTransport.h"

#include <memory>
#include <utility>

// An asynchronous HTTP client that posts one form at a time and hands over the
// whole reply body with its status, or a network error code.
//
// The form body is written with the service's own encoding (see FormEncode),
// redirects are not followed (a 3xx arrives as a page like any other status),
// a request that moves no byte for the time-out ends as a connection failure,
// and a reply body larger than the cap ends the request as a network failure.
// After Cancel, or once the client is destroyed, nothing more is reported.
//
// The HTTP side is the network module (see FormPostTransport), loaded at the
// first request; without it every request fails with kNetworkInitError.
class FormPostClient : public QObject, private FormPostTransport::Receiver
{
    Q_OBJECT

public:
    using Field = std::pair<QString, QString>;

    // Network error codes, as the callers tell them apart.
    static constexpr int kNetworkInitError = FormPostTransport::kNetworkInitError;
    static constexpr int kConnectionLostError = FormPostTransport::kConnectionLostError;
    static constexpr int kUnreachableError = FormPostTransport::kUnreachableError;
    static constexpr int kGeneralNetworkError = FormPostTransport::kGeneralNetworkError;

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
    bool IsBusy() const { return mModuleMissing || (mTransport && mTransport->IsBusy()); }

    // The network module's file: by default "deckhaven_network.so" in the
    // bundle's lib/ folder, beside bin/. For tests and benchmarks, whose
    // programs live elsewhere.
    static QString ModulePath();
    static void SetModulePath(const QString& path);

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
    void ReplyReceived(int status, const QByteArray& body) override;
    void RequestFailed(int code) override;
    // The transport, the module loaded on the way; nullptr without a module.
    FormPostTransport* Transport();
    // Tells of a missing module one event-loop turn later, as a request that
    // failed at once would be told.
    void ReportMissingModule();

    std::unique_ptr<FormPostTransport> mTransport;
    // A failure for want of the module is on its way.
    bool mModuleMissing = false;
    int mTimeoutMs = kDefaultTimeoutMs;
    qint64 mMaxReplySize = kDefaultMaxReplySize;
};
