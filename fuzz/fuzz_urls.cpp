// Any bytes as a reply's header lines and as a current address: the header
// parse, the redirect decision and the join of a location to an address must
// not crash, and a followed redirect never leaves https for http nor names a
// scheme other than http or https.
#include <cstddef>
#include <cstdint>

#include "web/HttpClient.h"
#include "web/modWebComm.h"

namespace {
bool startsWith(const QString& text, const char* prefix) {
    return text.startsWith(QLatin1StringView(prefix), Qt::CaseInsensitive);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // First line: the current address; the rest: header lines as received.
    const qsizetype cut = bytes.indexOf('\n');
    const QString current = QString::fromUtf8(cut < 0 ? bytes : bytes.left(cut)).trimmed();
    HttpHeaders headers;
    if (cut >= 0)
        for (const QByteArray& line : bytes.mid(cut + 1).split('\n')) headers.addLine(line);
    const QString location = headers.value(QStringLiteral("Location"));
    modWebComm::BuildFullUrl(current, location);
    modWebComm::BuildFullUrl(location, current);
    const std::optional<QString> next = modWebComm::NextRedirectTarget(current, location);
    if (next) {
        if (next->compare(current, Qt::CaseInsensitive) == 0) __builtin_trap();
        if (startsWith(current, "https://") && !startsWith(*next, "https://")) __builtin_trap();
        // Only web addresses are followed.
        if (startsWith(current, "http") && !startsWith(*next, "http")) __builtin_trap();
    }
    modWebComm::ValidateConfigFile(location, current);
    return 0;
}
