/*
 * Links the sync to the rest of the program. It provides the service URL and the request timeout,
 * each with a test override kept in a file-scope global, and the game list and web names from
 * GameTypes. It also provides the preference key for the highest server id, the global store, and
 * a strict decimal parser for reply text.
 */
#include "finder/SyncService.h"

#include "engine/GameTypes.h"
#include "platform/FormPostClient.h"
#include "store/PrefKeys.h"
#include "store/PrefsDatabaseClass.h"

namespace {

QString gBaseUrlForTesting;
int gTimeoutForTesting = 0;

} // namespace

namespace SyncService {

QUrl ServiceUrl(const QString& path)
{
    QString base =
        gBaseUrlForTesting.isEmpty() ? QStringLiteral(DECKHAVEN_SYNC_BASE_URL) : gBaseUrlForTesting;
    // All trailing slashes are removed, so a base ending in "/" joined to
    // "/sync/addgamenumbers.php" leaves a single slash between them.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return QUrl(base + path);
}

void SetBaseUrlForTesting(const QString& baseUrl)
{
    gBaseUrlForTesting = baseUrl;
}

int RequestTimeoutMs()
{
    return gTimeoutForTesting > 0 ? gTimeoutForTesting : FormPostClient::kDefaultTimeoutMs;
}

void SetRequestTimeoutForTesting(int milliseconds)
{
    gTimeoutForTesting = milliseconds;
}

QStringList GameNames()
{
    return GameTypes::Names();
}

QString GameWebName(const QString& gameName)
{
    const GameTypeInfo* game = GameTypes::Find(gameName);
    return game ? QString(game->webName) : QString();
}

QString HighestServerIdKey(const QString& gameName)
{
    return PrefKeys::HighestServerIDPrefix + gameName;
}

PrefsDatabaseClass* Store()
{
    return gPrefsDatabase;
}

std::optional<qint64> ParsePlainDecimal(QStringView text)
{
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    int significant = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        const int digit = c.unicode() - '0';
        // Leading zeros add nothing and count toward no limit: "007" gives 7, and "000" gives 0.
        if (value == 0 && digit == 0)
            continue;
        // 18 digits always fit in 64 bits.
        if (++significant > 18)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

} // namespace SyncService
