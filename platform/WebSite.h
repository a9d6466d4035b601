#pragma once

#include <QString>

namespace WebSite {

// The page at `path` ("/contact/") of the product's web site, whose base is a
// build setting.
QString Url(const QString& path);

} // namespace WebSite
