#include "web/modWebComm.h"

#include <optional>

#include "common/Guarded.h"
#include "common/WaitLimits.h"
#include "common/modStrings.h"
#include "host/NetworkInterfaces.h"
#include "web/HostNames.h"
#include "web/HttpClient.h"
#include "web/WebSettings.h"

// Each request speaks the protocol of its address's own scheme ("http" when it
// has none). "The other kind" of an address is therefore the address with its
// scheme switched, and only a plain address is ever switched: to "https://".

namespace modWebComm {
namespace {
const QString kHttp = QStringLiteral("http://");
const QString kHttps = QStringLiteral("https://");

bool isSecure(const QString& url) {
    return url.startsWith(kHttps, Qt::CaseInsensitive);
}

bool sameText(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A location that BuildFullUrl returns unchanged.
bool isAbsolute(const QString& location) {
    return modStrings::Trim(location).startsWith(QStringLiteral("http"), Qt::CaseInsensitive);
}

// The address with its first "http://" turned into "https://".
QString upgraded(const QString& url) {
    QString out = url;
    const qsizetype at = out.indexOf(kHttp, 0, Qt::CaseInsensitive);
    if (at >= 0) out.replace(at, kHttp.size(), kHttps);
    return out;
}

std::optional<HttpHeaders> head(const QString& url) {
    return HttpClient::GetHeaders(url, WebSettings::current().timeoutSeconds);
}

void removeFirst(QString& text, const QString& part) {
    const qsizetype at = text.indexOf(part);
    if (at >= 0) text.remove(at, part.size());
}

// The name to look up for "host[:port]" or "[v6 address][:port]".
QString nameOf(const QString& host) {
    if (host.startsWith(u'[')) return host.mid(1, host.indexOf(u']') - 1);
    const qsizetype colon = host.indexOf(u':');
    return colon >= 0 ? host.left(colon) : host;
}

bool resolves(const QString& name) {
    return !name.isEmpty() && HostNames::current().resolves(name);
}

bool givenUp(const QString& name) {
    const WaitLimits* limits = WaitLimits::active();
    return limits && limits->gaveUp(name);
}

// The scheme a location names ("ftp" of "ftp://host/x"), or "" when it names
// none and so is a path relative to the current address.
QString schemeOf(const QString& location) {
    for (qsizetype i = 0; i < location.size(); ++i) {
        const QChar c = location[i];
        if (c == u':') return i > 0 ? location.left(i) : QString();
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        const bool digit = c >= u'0' && c <= u'9';
        if (!letter && (i == 0 || !(digit || c == u'+' || c == u'-' || c == u'.'))) return {};
    }
    return {};
}

// Steps shared by both fetches: resolution, probe, redirects, then the GET.
QByteArray fetchBytes(const QString& url, bool checkServer, qint64 maxBytes) {
    if (url.isEmpty()) return {};
    QString target = ResolveUrl(url);
    if (checkServer && IsServerAvailable(target) != 2) return {};
    int steps = 0;
    while (FollowHTTPRedirect(target))
        if (++steps > kMaxRedirectSteps) return {};  // a redirect cycle
    return HttpClient::GetBytes(target, WebSettings::current().timeoutSeconds, maxBytes);
}

QString fetch(const QString& url, bool checkServer, qint64 maxBytes) {
    return QString::fromUtf8(fetchBytes(url, checkServer, maxBytes));
}
}  // namespace

QString GetWebPage(const QString& url, const QString& requiredStart, bool checkServer,
                   qint64 maxBytes) {
    return Guarded::Call(QStringLiteral("modWebComm.GetWebPage"), [&] {
        const QString page = fetch(url, checkServer, maxBytes);
        return ValidateConfigFile(page, requiredStart) ? page : QString();
    });
}

QString GetWebPageUnfiltered(const QString& url, bool checkServer, qint64 maxBytes) {
    return Guarded::Call(QStringLiteral("modWebComm.GetWebPageUnfiltered"),
                         [&] { return fetch(url, checkServer, maxBytes); });
}

QByteArray GetWebBytesUnfiltered(const QString& url, bool checkServer, qint64 maxBytes) {
    return Guarded::Call(QStringLiteral("modWebComm.GetWebPageUnfiltered"),
                         [&] { return fetchBytes(url, checkServer, maxBytes); });
}

bool FollowHTTPRedirect(QString& url) {
    return Guarded::Call(
        QStringLiteral("modWebComm.FollowHTTPRedirect"),
        [&] {
            if (url.isEmpty()) return false;
            url = ResolveUrl(url);
            const std::optional<HttpHeaders> headers = head(url);
            if (!headers) return false;
            const std::optional<QString> next =
                NextRedirectTarget(url, headers->value(QStringLiteral("Location")));
            if (!next) return false;
            url = *next;
            return true;
        },
        false);
}

std::optional<QString> NextRedirectTarget(const QString& url, const QString& location) {
    return Guarded::Call(QStringLiteral("modWebComm.NextRedirectTarget"),
                         [&]() -> std::optional<QString> {
                             const QString loc = modStrings::Trim(location);
                             if (loc.isEmpty()) return std::nullopt;
                             // Only web addresses are followed: "file:", "ftp:" and the like would
                             // otherwise be joined to the current address as a path.
                             const QString scheme = schemeOf(loc);
                             if (!scheme.isEmpty() && !sameText(scheme, QStringLiteral("http")) &&
                                 !sameText(scheme, QStringLiteral("https")))
                                 return std::nullopt;
                             const QString full = BuildFullUrl(url, loc);
                             if (sameText(full, url)) return std::nullopt;
                             if (isSecure(url) && !isSecure(full))
                                 return std::nullopt;  // never downgraded
                             return full;
                         });
}

QString ResolveUrl(const QString& url) {
    return Guarded::Call(
        QStringLiteral("modWebComm.ResolveUrl"),
        [&] {
            if (!HasNetworkConnection()) return url;
            const bool secure = isSecure(url);
            QString answered = url;
            std::optional<HttpHeaders> headers = head(url);
            if (!headers && !secure && upgraded(url) != url) {
                answered = upgraded(url);
                headers = head(answered);
            }
            if (!headers) return url;

            const QString location = headers->value(QStringLiteral("Location"));
            if (location.isEmpty()) return answered;
            if (sameText(location, url)) return url;
            // A relative location is made absolute by FollowHTTPRedirect, against
            // the address that sent it.
            if (!isAbsolute(location)) return answered;
            // A secure address, also a plain one that has moved up, is never moved
            // to a plain one.
            if (isSecure(answered)) return isSecure(location) ? location : answered;
            if (!head(location)) {
                const QString up = upgraded(location);
                if (up != location && head(up)) return up;
            }
            return location;
        },
        url);
}

QString BuildFullUrl(const QString& currentUrl, const QString& location) {
    const QString loc = modStrings::Trim(location);
    return Guarded::Call(
        QStringLiteral("modWebComm.BuildFullUrl"),
        [&]() -> QString {
            const QString current = modStrings::Trim(currentUrl);
            if (isAbsolute(loc)) return loc;
            // The path starts at the first "/" after the host.
            const qsizetype scheme = current.indexOf(QStringLiteral("://"));
            const qsizetype pathStart = current.indexOf(u'/', scheme + 4);
            if (loc.startsWith(u'/'))
                return (pathStart >= 0 ? current.left(pathStart) : current) + loc;
            QString prefix = pathStart >= 0 ? current.left(current.lastIndexOf(u'/')) : current;
            if (prefix.endsWith(u'/')) prefix.chop(1);
            return prefix + u'/' + loc;
        },
        loc);
}

int IsServerAvailable(const QString& url) {
    return Guarded::Call(
        QStringLiteral("modWebComm.IsServerAvailable"),
        [&] {
            QString host = modStrings::Trim(url.toLower());
            removeFirst(host, kHttps);
            removeFirst(host, kHttp);
            const qsizetype slash = host.indexOf(u'/');
            if (slash >= 0) host.truncate(slash);
            host = modStrings::Trim(host);

            if (!HasNetworkConnection()) return 0;
            // The name looked up is the one the fetch goes to; only a leading
            // "www." may be dropped, as a second try.
            const QString name = nameOf(host);
            if (givenUp(name)) return 0;
            QString probed = host;
            if (!resolves(name)) {
                const QString www = QStringLiteral("www.");
                if (!name.startsWith(www) || !resolves(name.mid(www.size()))) return 1;
                probed = host.mid(www.size());
            }
            if (head(url) || head(kHttp + probed)) return 2;
            return 0;
        },
        0);
}

bool ValidateConfigFile(const QString& page, const QString& requiredStart) {
    return Guarded::Call(
        QStringLiteral("modWebComm.ValidateConfigFile"),
        [&] {
            // Only the beginning is looked at: a large page is neither copied
            // nor lower-cased to test its first line.
            QStringView rest(page);
            while (!rest.isEmpty() && (rest.front() == u' ' || rest.front() == u'\t' ||
                                       rest.front() == u'\r' || rest.front() == u'\n'))
                rest = rest.sliced(1);
            return rest.startsWith(requiredStart, Qt::CaseInsensitive);
        },
        false);
}
}  // namespace modWebComm
