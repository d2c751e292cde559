// Any bytes as an answer file: reading must not crash, and the record must
// render again as answer-file text.
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

#include "answers/modRuntimeDetails.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    const FileItem file(dir.filePath("answers.txt"));
    // The bytes as they are (not as text: a file need not be UTF-8), and
    // without the writer's flush to disk, which would set the pace.
    QFile out(file.nativePath());
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    out.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    out.close();
    modRuntimeDetails::ResetRuntimeDetailsToDefaults();
    modRuntimeDetails::AssignRuntimeDetails(file);
    const QString text = modRuntimeDetails::BuildAnswerOutput();
    if (text.count(u'\n') != 40) __builtin_trap();
    return 0;
}
