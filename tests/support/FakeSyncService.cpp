/*
 * Serves the fake winnable-deal service over local TCP. Accept gives each connection a byte
 * buffer. Read cuts whole requests out of that buffer by the head's Content-Length, decodes the
 * form body and records the request. It then takes the reply from mScript, or from the deal model
 * when the script returns nothing, and hands it to Send. Send writes the response, or, depending
 * on the reply's action, stays silent, drops the connection or cuts the body short. A socket
 * leaves mBuffers when it closes or is dropped, and later steps check that it is still there.
 */
#include "FakeSyncService.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

namespace {

// Only the statuses listed here get their own phrase; any other code is sent with "Status".
QByteArray ReasonFor(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

// -1 marks a character that is not a hex digit, which makes FormDecode keep the "%" as it is.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

// The first matching header gives the value while every match is counted; two Content-Length lines
// return the first value and set *count to 2.
QByteArray FakeSyncRequest::Header(const QByteArray& name, int* count) const
{
    QByteArray value;
    int found = 0;
    for (const auto& [key, headerValue] : mHeaders) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            if (found++ == 0)
                value = headerValue;
        }
    }
    if (count)
        *count = found;
    return value;
}

QString FakeSyncRequest::Field(const QString& name) const
{
    // Returns the first field of that name; an absent name and an empty value both give an empty
    // string.
    for (const auto& [key, value] : mFields) {
        if (key == name)
            return value;
    }
    return QString();
}

QString FakeSyncRequest::Kind() const
{
    if (mPath == "/sync/addgamenumbers.php")
        return QStringLiteral("add");
    if (mPath == "/sync/getgamenumbercount.php")
        return QStringLiteral("count");
    if (mPath == "/sync/getgamenumbers.php")
        return QStringLiteral("fetch");
    return QString::fromLatin1(mPath);
}

// Port 0 lets the system choose a free port, which BaseUrl reads back.
FakeSyncService::FakeSyncService() : mServer(new QTcpServer(this))
{
    connect(mServer, &QTcpServer::newConnection, this, &FakeSyncService::Accept);
    mServer->listen(QHostAddress::LocalHost, 0);
}

FakeSyncService::~FakeSyncService()
{
    StopListening();
}

QString FakeSyncService::BaseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(mServer->serverPort());
}

void FakeSyncService::StopListening()
{
    mServer->close();
    // Keys are copied before the map is cleared; disconnect(this) detaches the handlers Accept
    // connected, so aborting a socket does not run them.
    const QList<QTcpSocket*> sockets = mBuffers.keys();
    mBuffers.clear();
    for (QTcpSocket* socket : sockets) {
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
}

void FakeSyncService::AddDeals(const QString& webName, const QList<int>& deals, qint64 firstId)
{
    QList<Deal>& list = mDeals[webName];
    // Ids continue from the list's last id, or start at 1 for an empty list; a firstId above 0
    // overrides both. Deals {7, 9} added to a list ending at id 4 get ids 5 and 6.
    qint64 id = firstId > 0 ? firstId : (list.isEmpty() ? 1 : list.last().mId + 1);
    for (const int number : deals)
        list.append({id++, number});
}

qint64 FakeSyncService::LastId(const QString& webName) const
{
    // A game with no deals reports 0.
    const QList<Deal> list = mDeals.value(webName);
    return list.isEmpty() ? 0 : list.last().mId;
}

QString FakeSyncService::FormDecode(const QByteArray& encoded)
{
    QByteArray plain = encoded;
    // '+' is replaced before the percent pass, so an encoded "%2B" still decodes to a plus.
    plain.replace('+', ' ');
    QByteArray decoded;
    decoded.reserve(plain.size());
    for (qsizetype i = 0; i < plain.size(); ++i) {
        // A "%" without two hex digits after it is kept as a plain character, so "%4G" stays
        // "%4G".
        if (plain[i] == '%' && i + 2 < plain.size()) {
            const int high = HexValue(plain[i + 1]);
            const int low = HexValue(plain[i + 2]);
            if (high >= 0 && low >= 0) {
                decoded += char(high * 16 + low);
                i += 2;
                continue;
            }
        }
        decoded += plain[i];
    }
    return QString::fromUtf8(decoded);
}

void FakeSyncService::Accept()
{
    // Drains every pending connection in one call.
    while (QTcpSocket* socket = mServer->nextPendingConnection()) {
        // Turns off send batching, so small replies go out at once.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        mBuffers.insert(socket, QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            mBuffers.remove(socket);
            socket->deleteLater();
        });
    }
}

void FakeSyncService::Read(QTcpSocket* socket)
{
    auto buffer = mBuffers.find(socket);
    if (buffer == mBuffers.end())
        return;
    *buffer += socket->readAll();
    // One connection may carry several requests, one after another.
    for (;;) {
        // Waits for the blank line that ends the head; a partial head stays buffered until more
        // bytes arrive.
        const qsizetype headEnd = buffer->indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        // Lines are split on "\n" alone, and trimming removes each trailing "\r".
        const QList<QByteArray> lines = buffer->left(headEnd).split('\n');
        FakeSyncRequest request;
        const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
        request.mMethod = requestLine.value(0);
        request.mPath = requestLine.value(1);
        request.mVersion = requestLine.value(2);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            // colon > 0 skips lines that have no name before their colon.
            if (colon > 0)
                request.mHeaders.append(
                    {lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed()});
        }
        // A missing or unreadable Content-Length reads as 0, so the request is taken to have no
        // body.
        const qsizetype length = request.Header("Content-Length").toLongLong();
        // A head ending at offset 100 with a length of 20 needs 124 buffered bytes; with fewer,
        // Read waits for the next readyRead.
        if (buffer->size() < headEnd + 4 + length)
            return;
        request.mBody = buffer->mid(headEnd + 4, length);
        // Removes exactly this request, so pipelined bytes after it remain for the next turn of
        // the loop.
        buffer->remove(0, headEnd + 4 + length);
        // Empty pairs, from "a=1&&b=2" or from an empty body, are skipped; a pair without "="
        // becomes a name with an empty value.
        for (const QByteArray& pair : request.mBody.split('&')) {
            if (pair.isEmpty())
                continue;
            const qsizetype equals = pair.indexOf('=');
            request.mFields.append({FormDecode(pair.left(equals)),
                                    equals < 0 ? QString() : FormDecode(pair.mid(equals + 1))});
        }

        mRequests.append(request);
        // A slot on RequestReceived may delete or drop the socket; the guard and the map check
        // stop the reply when that happens.
        const QPointer<QTcpSocket> guard(socket);
        emit RequestReceived();
        if (!guard || !mBuffers.contains(socket))
            return;
        std::optional<FakeSyncReply> reply;
        if (mScript)
            reply = mScript(request);
        if (!reply)
            reply = ModelReply(request);
        if (reply->mDelayMs > 0) {
            // The timer's context is the socket, so the reply is cancelled if the socket is
            // deleted first; it is also skipped if the socket has left mBuffers in the meantime.
            QTimer::singleShot(reply->mDelayMs, socket, [this, socket, answer = *reply] {
                if (mBuffers.contains(socket))
                    Send(socket, answer);
            });
        } else {
            Send(socket, *reply);
        }
        // Send can remove the socket from mBuffers, so the iterator is looked up again before the
        // next request is parsed.
        buffer = mBuffers.find(socket);
        if (buffer == mBuffers.end())
            return;
    }
}

FakeSyncReply FakeSyncService::ModelReply(const FakeSyncRequest& request)
{
    const QString kind = request.Kind();
    const QString game = request.Game();
    if (kind == QLatin1String("add")) {
        QList<int> numbers;
        // Numbers are comma-separated, and each upload is kept as its own list.
        for (const QString& item : request.Field(QStringLiteral("GameNumbers")).split(','))
            numbers.append(item.toInt());
        mUploads[game].append(numbers);
        return FakeSyncReply::Page(200, "OK");
    }
    if (kind != QLatin1String("count") && kind != QLatin1String("fetch"))
        return FakeSyncReply::Page(404, "<html><body>Not Found</body></html>");

    const qint64 startId = request.Field(QStringLiteral("StartID")).toLongLong();
    const QList<Deal>& deals = mDeals[game];
    // Deals are kept in ascending id order, so a binary search finds the first id not below
    // StartID; StartID 5 over ids 3..8 leaves 4 deals.
    const auto first = std::lower_bound(deals.begin(), deals.end(), startId,
                                        [](const Deal& deal, qint64 id) { return deal.mId < id; });
    const qsizetype left = deals.end() - first;
    if (kind == QLatin1String("count"))
        return FakeSyncReply::Page(200, QByteArray::number(left));
    if (left == 0)
        return FakeSyncReply::Page(200, "END");
    // With 2500 deals left and mBatchSize 1000, only the first 1000 are sent; the body reads like
    // "BATCH\n12\n40,41,42", where 12 is the last id sent.
    const auto last = first + std::min<qsizetype>(left, mBatchSize);
    QByteArray body = "BATCH\n" + QByteArray::number((last - 1)->mId) + '\n';
    body.reserve(body.size() + (last - first) * 11);
    for (auto deal = first; deal != last; ++deal) {
        if (deal != first)
            body += ',';
        body += QByteArray::number(deal->mNumber);
    }
    return FakeSyncReply::Page(200, body);
}

void FakeSyncService::Send(QTcpSocket* socket, const FakeSyncReply& reply)
{
    using Action = FakeSyncReply::Action;
    switch (reply.mAction) {
    // Leaves the request unanswered on an open connection.
    case Action::Silent:
        return;
    case Action::CloseAtOnce:
        // The socket is removed from the map and detached before the abort, so the disconnected
        // handler does not run.
        mBuffers.remove(socket);
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
        return;
    case Action::Answer:
    case Action::CloseMidReply:
        break;
    }

    // Filler replaces the body, so the length counts the filler bytes that are written.
    const qint64 length = reply.mFillerSize > 0 ? reply.mFillerSize : reply.mBody.size();
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.mStatus) + ' ' +
                      ReasonFor(reply.mStatus) + "\r\nContent-Type: text/html\r\n";
    // CloseMidReply announces 100 bytes more than it writes, so a 20-byte body is announced as 120
    // and the connection ends before the body is complete.
    const qint64 announced = reply.mAction == Action::CloseMidReply ? length + 100 : length;
    head += "Content-Length: " + QByteArray::number(announced) + "\r\n";
    for (const auto& [name, value] : reply.mHeaders)
        head += name + ": " + value + "\r\n";
    head += "\r\n";
    if (reply.mFillerSize > 0) {
        socket->write(head);
        const QByteArray chunk(64 * 1024, 'x');
        // Filler goes out in 64 KiB pieces with the last one cut to what remains; 150000 bytes are
        // sent as 65536, 65536 and 18928.
        for (qint64 sent = 0; sent < reply.mFillerSize; sent += chunk.size())
            socket->write(chunk.left(std::min<qint64>(chunk.size(), reply.mFillerSize - sent)));
    } else {
        socket->write(head + reply.mBody);
    }
    if (reply.mAction == Action::CloseMidReply) {
        mBuffers.remove(socket);
        socket->disconnect(this);
        // With the map entry and the service's handlers gone, the socket deletes itself once the
        // written bytes are flushed and it disconnects.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        socket->disconnectFromHost();
    }
}
