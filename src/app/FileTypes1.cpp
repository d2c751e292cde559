/*
 * Keeps the answer file type in a function-local static; Initialise only forces its construction.
 */
#include "app/FileTypes1.h"

namespace FileTypes1 {
const FileType& AnswerFile() {
    static const FileType type{QStringLiteral("Answer File"), QStringLiteral("txt"), QString(),
                               QString()};
    return type;
}
void Initialise() {
    (void)AnswerFile();
}
}  // namespace FileTypes1
