#pragma once
// Fetches small text files over HTTP and HTTPS.
#include <QString>

namespace modWebComm {
// The page at `url` when it begins (after leading blanks, any letter case)
// with `requiredStart`; "" otherwise or when the server cannot be reached.
QString GetWebPage(const QString& url, const QString& requiredStart, bool checkServer);
// The page at `url` as served; "" when the server cannot be reached.
QString GetWebPageUnfiltered(const QString& url, bool checkServer);
}  // namespace modWebComm
