#pragma once
// Writing an answer file the command line made: with the editor's writer, an
// existing file only when told to replace it, and never left readable by
// others when it holds a password.
#include <QString>
#include <QTextStream>

#include "answers/RuntimeDetails.h"

namespace OutputFile {
struct Options {
    bool replace = false;          // --force: an existing file may be replaced
    bool ownerOnlyAlways = false;  // narrow a replaced file even without a secret
};

// Whether `path` may be written as the options say; `why` tells otherwise.
bool MayWrite(const QString& path, const Options& options, QString& why);

// Writes the record's answer text to `path` (as the user gave it). A replaced
// file that holds a password (or any replaced file, with ownerOnlyAlways) is
// made owner-only before the text reaches it, and `err` says so. False with
// `error` set (in plain words) when the file could not be written.
bool Write(const QString& path, const RuntimeDetailsStruct& record, const Options& options,
           QTextStream& err, QString& error);
}  // namespace OutputFile
