#pragma once
// Fetches small text files over HTTP and HTTPS. Every request waits at most
// WebSettings::current().timeoutSeconds; every failure ends in an empty or
// neutral result. A secure address is never moved to a plain one.
#include <QByteArray>
#include <QString>
#include <optional>

#include "common/SizeBounds.h"

namespace modWebComm {
// The page at `url` when it begins (after leading blanks, any letter case)
// with `requiredStart`; "" otherwise or when the server cannot be reached.
// A reply larger than `maxBytes` is a failed request.
QString GetWebPage(const QString& url, const QString& requiredStart, bool checkServer,
                   qint64 maxBytes = SizeBounds::kGroupFile);
// The page at `url` as served; "" when the server cannot be reached or the
// reply is larger than `maxBytes`.
QString GetWebPageUnfiltered(const QString& url, bool checkServer,
                             qint64 maxBytes = SizeBounds::kGroupFile);
// The same reply as it came, not decoded.
QByteArray GetWebBytesUnfiltered(const QString& url, bool checkServer,
                                 qint64 maxBytes = SizeBounds::kGroupFile);

// Takes one redirect step: true when `url` was replaced by the target of the
// server's "Location". `url` first becomes ResolveUrl(url).
bool FollowHTTPRedirect(QString& url);
// Where a redirect from `url` with the header value `location` leads: nothing
// when there is no location, when it names a scheme other than http or https,
// when it leads back to `url` (letter case ignored) or from https to http.
std::optional<QString> NextRedirectTarget(const QString& url, const QString& location);
// The address that answers for `url`: the target of one absolute "Location",
// or the "https://" form of a plain address that answers only over TLS.
QString ResolveUrl(const QString& url);
// `location` made absolute against `currentUrl`.
QString BuildFullUrl(const QString& currentUrl, const QString& location);
// 2 when the server answered, 1 when connected but the host name does not
// resolve, 0 when there is no network connection or no answer.
int IsServerAvailable(const QString& url);
// True when the trimmed page begins with `requiredStart` (letter case ignored).
bool ValidateConfigFile(const QString& page, const QString& requiredStart);

// Redirect steps one fetch takes before it gives up with an empty result.
inline constexpr int kMaxRedirectSteps = 10;
}  // namespace modWebComm
