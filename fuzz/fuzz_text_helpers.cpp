// Any text through the helpers that clean and split command output and paths.
#include <cstddef>
#include <cstdint>

#include "common/modStrings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), size);
    modStrings::LoadStringContentsIntoArray(text);
    modStrings::FixShellInitErrors(text);
    modStrings::StripQuotes(text);
    modStrings::stnGetFolderName(text);
    modStrings::stnGetBinaryValue(text);
    for (int width : {1, 5, 20, 100})
        if (modStrings::CutToBytes(text, width).toUtf8().size() > width) __builtin_trap();
    return 0;
}
