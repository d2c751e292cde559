// Any bytes as an answer file: reading must not crash, and the record must
// render again as answer-file text.
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

#include "answers/modRuntimeDetails.h"
#include "common/modFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    const FileItem file(dir.filePath("answers.txt"));
    QString error;
    modFiles::WriteFile(file, QString::fromUtf8(reinterpret_cast<const char*>(data), size), error);
    modRuntimeDetails::ResetRuntimeDetailsToDefaults();
    modRuntimeDetails::AssignRuntimeDetails(file);
    const QString text = modRuntimeDetails::BuildAnswerOutput();
    if (text.count(u'\n') != 40) __builtin_trap();
    return 0;
}
