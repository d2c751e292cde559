// Any bytes as the web server's version file, and as two versions to compare:
// reading and comparing must not crash, and the comparison must be a strict
// order on what it compares.
#include <cstddef>
#include <cstdint>

#include "web/Versions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), size);
    const QString published = Versions::PublishedVersion(text);
    // Two candidates: the text up to its first line end and what follows.
    const qsizetype cut = text.indexOf(u'\n');
    const QString a = cut < 0 ? text : text.left(cut);
    const QString b = cut < 0 ? published : text.mid(cut + 1);
    if (Versions::VersionIsGreater(a, a)) __builtin_trap();
    if (Versions::VersionIsGreater(a, b) && Versions::VersionIsGreater(b, a)) __builtin_trap();
    Versions::VersionIsGreater(published, QStringLiteral("1.0.0"));
    return 0;
}
