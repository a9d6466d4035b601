/*
 * Posts HTML-form data through a transport loaded at run time from a shared library, found at a
 * settable path or by default beside the executable. The client form-encodes the fields, loads the
 * transport the first time one is needed and keeps it. It re-emits the transport's reply or
 * failure as its own signals. If the library cannot be loaded, it reports one Error with
 * kNetworkInitError on the next turn of the event loop, never from inside Post.
 */
#include "platform/FormPostClient.h"

#include "platform/ErrorOutput.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QTimer>

namespace {

// The characters that the service expects escaped, besides CR and LF.
constexpr char kEscaped[] = "%&=,/\\][{}`~-_()*^$#!+;<>";

// CR, LF and each character in kEscaped need escaping. The check is a linear scan of that list.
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

// A single path shared by every client for the whole run; left empty, ModulePath uses the default.
QString& ModulePathSetting()
{
    static QString path;
    return path;
}

} // namespace

FormPostClient::FormPostClient(QObject* parent) : QObject(parent) {}

FormPostClient::~FormPostClient() = default;

QString FormPostClient::ModulePath()
{
    const QString& path = ModulePathSetting();
    if (!path.isEmpty())
        return path;
    // The default is the lib folder next to the executable's folder, with ".." resolved by
    // cleanPath.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() +
                           QStringLiteral("/../lib/deckhaven_network.so"));
}

void FormPostClient::SetModulePath(const QString& path)
{
    ModulePathSetting() = path;
}

QByteArray FormPostClient::FormEncode(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    QByteArray encoded;
    // Three bytes per input byte covers the worst case, where every byte becomes "%XX".
    encoded.reserve(utf8.size() * 3);
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char c : utf8) {
        // Example: "a b&c" becomes "a+b%26c": the space turns into '+' and '&' (0x26) into "%26".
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
    // Example: the fields ("n", "x y") and ("k", "1") give "n=x+y&k=1", with an '&' only between
    // pairs.
    for (const auto& [name, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        body += FormEncode(name) + '=' + FormEncode(value);
    }
    return body;
}

void FormPostClient::Post(const QUrl& url, const QList<Field>& fields)
{
    // Clearing the flag here also makes any missing-module report still queued from an earlier
    // call emit nothing.
    mModuleMissing = false;
    if (FormPostTransport* transport = Transport())
        transport->Post(url, FormBody(fields), mTimeoutMs, mMaxReplySize);
    else
        ReportMissingModule();
}

void FormPostClient::Cancel()
{
    mModuleMissing = false;
    if (mTransport)
        mTransport->Cancel();
}

FormPostTransport* FormPostClient::Transport()
{
    // Loading is tried on each call until it succeeds, since mTransport stays null after a
    // failure.
    if (!mTransport) {
        // The library stays loaded for the rest of the run, whatever becomes
        // of this object.
        QLibrary module(ModulePath());
        const auto create = reinterpret_cast<FormPostTransport::CreateFunction>(
            module.resolve(FormPostTransport::kCreateFunction));
        if (!create) {
            ErrorOutput::Write(QStringLiteral("no network module: ") + module.errorString());
            return nullptr;
        }
        // The transport is owned by mTransport and made with this client passed to it.
        mTransport.reset(create(this));
    }
    return mTransport.get();
}

void FormPostClient::ReportMissingModule()
{
    // Repeated failures before the queued report runs add no second report.
    if (mModuleMissing)
        return;
    mModuleMissing = true;
    // The signal comes on a later event-loop turn, after Post has returned. The exchange clears
    // the flag, and a Post or Cancel made in between cancels the report.
    QTimer::singleShot(0, this, [this] {
        if (std::exchange(mModuleMissing, false))
            emit Error(kNetworkInitError);
    });
}

// The transport's reply is passed on unchanged as PageReceived.
void FormPostClient::ReplyReceived(int status, const QByteArray& body)
{
    emit PageReceived(status, body);
}

// A transport failure is passed on as Error with its code.
void FormPostClient::RequestFailed(int code)
{
    emit Error(code);
}
