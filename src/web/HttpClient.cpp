#include "web/HttpClient.h"

#include <curl/curl.h>

#include <QUrl>
#include <exception>
#include <memory>

#include "common/Guarded.h"
#include "common/SizeBounds.h"
#include "common/WaitLimits.h"
#include "web/WebSettings.h"

void HttpHeaders::addLine(const QByteArray& raw) {
    const QByteArray line = raw.trimmed();
    if (line.startsWith("HTTP/")) {
        clear();  // a new answer begins; only the last one counts
        return;
    }
    const qsizetype colon = line.indexOf(':');
    if (colon > 0) add(line.left(colon).trimmed(), line.mid(colon + 1).trimmed());
}

QString HttpHeaders::value(const QString& name) const {
    for (const auto& [key, value] : m_lines)
        if (QString::fromLatin1(key).compare(name, Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(value);
    return {};
}

namespace {
struct CurlCleanup {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using CurlHandle = std::unique_ptr<CURL, CurlCleanup>;

// What one transfer has received so far, with its bounds. A reply beyond a
// bound aborts the transfer: returning less than was handed over makes
// libcurl end it with a write error.
struct Transfer {
    QByteArray body;
    HttpHeaders headers;
    qint64 maxBody = 0;
    qint64 headerBytes = 0;
};

size_t appendBody(char* data, size_t size, size_t count, void* target) {
    return Guarded::Call(
        QStringLiteral("HttpClient.appendBody"),
        [&]() -> size_t {
            auto* transfer = static_cast<Transfer*>(target);
            const qint64 n = static_cast<qint64>(size * count);
            if (transfer->body.size() + n > transfer->maxBody) return 0;
            transfer->body.append(data, n);
            return size * count;
        },
        size_t{0});  // 0 aborts the transfer
}

size_t collectHeader(char* data, size_t size, size_t count, void* target) {
    return Guarded::Call(
        QStringLiteral("HttpClient.collectHeader"),
        [&]() -> size_t {
            auto* transfer = static_cast<Transfer*>(target);
            transfer->headerBytes += static_cast<qint64>(size * count);
            if (transfer->headerBytes > SizeBounds::kReplyHeaders) return 0;
            transfer->headers.addLine(QByteArray(data, static_cast<qsizetype>(size * count)));
            return size * count;
        },
        size_t{0});  // 0 aborts the transfer
}

// The host name a request to `url` goes to ("" when there is none).
QString hostOf(const QString& url) {
    const QString absolute =
        url.contains(QStringLiteral("://")) ? url : QStringLiteral("http://") + url;
    return QUrl(absolute).host().toLower();
}

// Fits the request into the thread's wait limits: false when it must not be
// sent (its host given up, the deadline passed, the step cancelled);
// otherwise its time-out is cut to the time left.
bool applyWaitLimits(CURL* h, const QString& url, int timeoutSeconds) {
    WaitLimits* limits = WaitLimits::active();
    if (!limits) return true;
    if (limits->gaveUp(hostOf(url))) return false;
    const WaitLimits::Duration allowed =
        limits->allowance(std::chrono::seconds(timeoutSeconds > 0 ? timeoutSeconds : 1));
    if (allowed == WaitLimits::Duration::zero()) return false;
    const long timeoutMs = static_cast<long>(allowed.count());
    return curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, timeoutMs) == CURLE_OK &&
           curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs) == CURLE_OK;
}

struct MultiCleanup {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

// Runs the request in small slices so that a cancel of the step ends it within
// a slice, as its time-out would.
CURLcode performWithin(CURL* h, const WaitLimits& limits) {
    const std::unique_ptr<CURLM, MultiCleanup> multi(curl_multi_init());
    if (!multi || curl_multi_add_handle(multi.get(), h) != CURLM_OK) return CURLE_FAILED_INIT;
    CURLcode result = CURLE_OPERATION_TIMEDOUT;
    int running = 1;
    while (true) {
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        if (running == 0) {
            int left = 0;
            const CURLMsg* message = curl_multi_info_read(multi.get(), &left);
            result =
                message && message->msg == CURLMSG_DONE ? message->data.result : CURLE_FAILED_INIT;
            break;
        }
        if (limits.cancelled()) {
            result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        curl_multi_poll(multi.get(), nullptr, 0, 50, nullptr);
    }
    curl_multi_remove_handle(multi.get(), h);
    return result;
}

// Runs the request; within wait limits a host that lets it time out (or whose
// wait is cancelled) is given up for the rest of those limits.
CURLcode perform(CURL* h, const QString& url) {
    WaitLimits* limits = WaitLimits::active();
    if (!limits) return curl_easy_perform(h);
    const CURLcode code = performWithin(h, *limits);
    if (code == CURLE_OPERATION_TIMEDOUT || code == CURLE_ABORTED_BY_CALLBACK)
        limits->giveUp(hostOf(url));
    return code;
}

// A handle set up for one request to `url`, or null.
CurlHandle makeHandle(const QString& url, int timeoutSeconds) {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised || url.isEmpty()) return {};
    CurlHandle handle(curl_easy_init());
    if (!handle) return {};
    CURL* h = handle.get();
    const long timeout = timeoutSeconds > 0 ? timeoutSeconds : 1;
    bool ok = curl_easy_setopt(h, CURLOPT_URL, url.toUtf8().constData()) == CURLE_OK;
#if LIBCURL_VERSION_NUM >= 0x075500
    ok = ok && curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
#else
    ok = ok && curl_easy_setopt(h, CURLOPT_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS) == CURLE_OK;
#endif
    // An address without a scheme is a plain one.
    ok = ok && curl_easy_setopt(h, CURLOPT_DEFAULT_PROTOCOL, "http") == CURLE_OK;
    ok = ok && curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK;
    ok = ok && curl_easy_setopt(h, CURLOPT_TIMEOUT, timeout) == CURLE_OK;
    ok = ok && curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, timeout) == CURLE_OK;
    ok = ok && curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    // The editor reads no environment: no proxy comes from http_proxy and the like.
    ok = ok && curl_easy_setopt(h, CURLOPT_PROXY, "") == CURLE_OK;
    ok = ok && curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
    const QString& extraCa = WebSettings::current().extraCaFile;
    // The bundle named here replaces the default bundle; the system's
    // certificate folder stays in use.
    if (!extraCa.isEmpty())
        ok = ok &&
             curl_easy_setopt(h, CURLOPT_CAINFO, extraCa.toLocal8Bit().constData()) == CURLE_OK;
    ok = ok && applyWaitLimits(h, url, timeoutSeconds);
    if (!ok) return {};
    return handle;
}
}  // namespace

namespace HttpClient {
QString GetPage(const QString& url, int timeoutSeconds, qint64 maxBytes) {
    return QString::fromUtf8(GetBytes(url, timeoutSeconds, maxBytes));
}

QByteArray GetBytes(const QString& url, int timeoutSeconds, qint64 maxBytes) {
    return Guarded::Call(QStringLiteral("HttpClient.GetPage"), [&]() -> QByteArray {
        CurlHandle handle = makeHandle(url, timeoutSeconds);
        if (!handle) return {};
        Transfer transfer;
        transfer.maxBody = maxBytes;
        CURL* h = handle.get();
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, appendBody);
        curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
        curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, collectHeader);
        curl_easy_setopt(h, CURLOPT_HEADERDATA, &transfer);
        // A reply that announces a larger body is refused before it is read.
        curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
        if (perform(h, url) != CURLE_OK) return {};
        return transfer.body;
    });
}

std::optional<HttpHeaders> GetHeaders(const QString& url, int timeoutSeconds) {
    return Guarded::Call(QStringLiteral("HttpClient.GetHeaders"),
                         [&]() -> std::optional<HttpHeaders> {
                             CurlHandle handle = makeHandle(url, timeoutSeconds);
                             if (!handle) return std::nullopt;
                             Transfer transfer;
                             curl_easy_setopt(handle.get(), CURLOPT_NOBODY, 1L);
                             curl_easy_setopt(handle.get(), CURLOPT_HEADERFUNCTION, collectHeader);
                             curl_easy_setopt(handle.get(), CURLOPT_HEADERDATA, &transfer);
                             if (perform(handle.get(), url) != CURLE_OK) return std::nullopt;
                             return transfer.headers;
                         });
}
}  // namespace HttpClient
