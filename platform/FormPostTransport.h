#pragma once

#include <QByteArray>
#include <QUrl>

// The part of FormPostClient that speaks HTTP, through Qt's network stack. It
// lives in a module of its own (platform/network), which FormPostClient loads
// at its first request: linked into the program, Qt's network library and
// the libraries it brings (Kerberos, proxy configuration) would be loaded and
// relocated at every start, about 1.2 MB of memory, for a feature most runs
// never use.
//
// A plain interface: the program and the module share no symbol but the
// module's entry point, kCreateFunction.
class FormPostTransport
{
public:
    // Network error codes, as the callers tell them apart.
    static constexpr int kNetworkInitError = 100;    // the network could not be set up
    static constexpr int kConnectionLostError = 102; // the connection broke off
    static constexpr int kUnreachableError = 103;    // no connection, or no answer in time
    static constexpr int kGeneralNetworkError = 104; // any other failure

    // Told how a request ended, from the event loop, never from inside Post or
    // Cancel.
    class Receiver
    {
    public:
        // The complete body of a reply, whatever its status.
        virtual void ReplyReceived(int status, const QByteArray& body) = 0;
        // The request failed; `code` is one of the codes above.
        virtual void RequestFailed(int code) = 0;

    protected:
        ~Receiver() = default;
    };

    virtual ~FormPostTransport() = default;

    // Posts the form `body` to `url`, dropping a request still under way. A
    // request that moves no byte for `timeoutMs` fails as unreachable, and one
    // whose reply body grows past `maxReplySize` as a general failure.
    virtual void Post(const QUrl& url, const QByteArray& body, int timeoutMs,
                      qint64 maxReplySize) = 0;
    // Drops the request under way, if any: nothing more is told of it.
    virtual void Cancel() = 0;
    virtual bool IsBusy() const = 0;

    // The module's entry point, of type CreateFunction: a new transport that
    // tells `receiver`, which outlives it.
    static constexpr char kCreateFunction[] = "deckhaven_create_form_post_transport";
    using CreateFunction = FormPostTransport* (*)(Receiver* receiver);
};
