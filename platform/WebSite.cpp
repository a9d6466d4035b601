/*
 * Joins the site's base address, trailing slashes trimmed, to a page path.
 */
#include "platform/WebSite.h"

namespace WebSite {

QString Url(const QString& path)
{
    QString base = QStringLiteral(DECKHAVEN_SITE_BASE_URL);
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + path;
}

} // namespace WebSite
