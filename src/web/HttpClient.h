#pragma once
// A small synchronous HTTP and HTTPS client over libcurl's easy interface.
// Every call makes one request on a handle of its own and releases it before
// returning. Redirects are never followed here: the caller decides about each
// "Location". Certificates and host names are always verified.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

// The header lines of one answer.
class HttpHeaders {
public:
    void add(const QByteArray& name, const QByteArray& value) { m_lines.append({name, value}); }
    // One raw header line as received: "Name: value" is added, a status line
    // ("HTTP/...") starts a new answer and drops the lines before it, anything
    // else is ignored.
    void addLine(const QByteArray& raw);
    void clear() { m_lines.clear(); }
    // The first value of the named header (letter case ignored); "" when absent.
    QString value(const QString& name) const;

private:
    QList<QPair<QByteArray, QByteArray>> m_lines;
};

namespace HttpClient {
// GET: the body of the server's answer whatever its status; "" on failure or
// time-out, and when the body would exceed `maxBytes` (the transfer is then
// aborted). Every reply's header lines together are bounded by
// SizeBounds::kReplyHeaders the same way.
QString GetPage(const QString& url, int timeoutSeconds, qint64 maxBytes);
// The same body as it came, not decoded.
QByteArray GetBytes(const QString& url, int timeoutSeconds, qint64 maxBytes);
// HEAD: the headers of the server's own answer to `url` (a redirect answer
// included, not followed); nothing on failure or time-out.
std::optional<HttpHeaders> GetHeaders(const QString& url, int timeoutSeconds);
}  // namespace HttpClient
