#pragma once
// Whole-file text reading and writing. Error texts begin with the operation in
// parentheses, e.g. "(modFiles.WriteFile) "; an empty error text after a call
// means success. Only the windows show errors.
#include <QList>
#include <QString>

#include "common/FileItem.h"

namespace modFiles {
// The file's whole text, trimmed; empty on failure with `error` set. A file
// that is not UTF-8 is read as Latin-1 (see FileText); `legacyLines`, when
// given, receives the numbers of its lines that held such bytes.
QString ReadFile(const FileItem& file, QString& error, QList<int>* legacyLines = nullptr);
// Replaces the file's content with `text`, unchanged. The new content is
// written beside the file and renamed over it, so a failed write leaves the
// old content byte for byte. A file that is not writeable or is locked is not
// touched. An existing file keeps its permissions and owner; a new one is created
// readable and writable by its owner only.
bool WriteFile(const FileItem& file, const QString& text, QString& error);
}  // namespace modFiles
