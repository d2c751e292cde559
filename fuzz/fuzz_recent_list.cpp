// Any bytes as the recent-file list: the reader and the conversion of each
// entry to a file must not crash, and the list keeps its shape.
#include <cstddef>
#include <cstdint>

#include "recent/MRUmodule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList entries = MRUmodule::ParseList(bytes);
    if (entries.size() > 11) __builtin_trap();
    for (const QString& entry : entries) {
        if (entry.isEmpty() || entry.contains(u'\n') || entry.contains(u'\r')) __builtin_trap();
        const QString posix = MRUmodule::ClassicPathToPosix(entry, QStringLiteral("Macintosh HD"));
        if (!posix.isEmpty() && !posix.startsWith(u'/')) __builtin_trap();
        MRUmodule::EntryToFileItem(entry);
    }
    return 0;
}
