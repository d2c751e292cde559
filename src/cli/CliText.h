#pragma once
// How the command-line program words what it prints: its own prefix, and the
// file helpers' error texts turned into plain words about the path as the
// user gave it.
#include <QString>

namespace CliText {
// "cryva-answers: ", the start of every message on standard error.
extern const QString kProgram;

// `error` from the file helpers without their internal operation prefix, the
// absolute path replaced by `given` and the sentence put as "GIVEN: what".
QString PlainFileError(const QString& error, const QString& absolutePath, const QString& given);

// `"text"`.
QString Quoted(const QString& text);
}  // namespace CliText
