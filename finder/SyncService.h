#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

class PrefsDatabaseClass;

// What the winnable-deal sync takes from outside its own classes: where the
// service lives, how long a request may stay silent, which games to sync and
// under which names, and the store it writes into.
namespace SyncService {

// Codes that a failed request reports, besides the network codes of
// FormPostClient: a reply that is not a valid answer (a status outside 2xx,
// a body that does not read as the answer expected), and a batch not stored.
constexpr int kInvalidReplyError = 105;
// A fetched batch that the store could not write; the store has shown why.
constexpr int kStoreError = 106;

// The highest server id a batch may carry, so that the next start id still
// fits in a 32-bit integer.
constexpr qint64 kHighestServerId = 2'147'483'646;

// The service's page at `path` ("/sync/getgamenumbers.php"), below the base
// URL fixed at build time.
QUrl ServiceUrl(const QString& path);
// Points the sync at another service; an empty text restores the built-in one.
// Only the tests call this.
void SetBaseUrlForTesting(const QString& baseUrl);

// How long a request may move no byte before it fails (30 s).
int RequestTimeoutMs();
// Only the tests call this; 0 or less restores the default.
void SetRequestTimeoutForTesting(int milliseconds);

// The games to sync, in list order.
QStringList GameNames();
// The name under which the service knows one of the six games ("Free Cell" is
// "Free_Cell"); empty for any other name.
QString GameWebName(const QString& gameName);

// The preference that holds the highest server id fetched for a game.
QString HighestServerIdKey(const QString& gameName);

// The store the requests read and write; nullptr when there is none.
PrefsDatabaseClass* Store();

// A text that is a plain decimal number: ASCII digits only, at least one and
// no sign, with white space allowed around it. Nothing when the text is not
// one or its value does not fit in 64 bits.
std::optional<qint64> ParsePlainDecimal(QStringView text);

// Releases an object that may be running one of its own calls further up the
// stack: it goes once control is back in the event loop.
template <typename T> void ReleaseLater(QPointer<T>& object)
{
    if (T* released = object.data()) {
        object = nullptr;
        released->deleteLater();
    }
}

} // namespace SyncService
