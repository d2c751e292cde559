#pragma once
// Whole-file text reading and writing. Error texts begin with the operation in
// parentheses, e.g. "(modFiles.WriteFile) "; an empty error text after a call
// means success. Every failure text names the file and, where the system gave
// one, its reason. Only the windows show errors.
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

#include "common/FileItem.h"
#include "common/SizeBounds.h"

namespace modFiles {
// The file's whole text, trimmed; empty on failure with `error` set. Only a
// regular file of at most `maxBytes` bytes is read (the default bound is an
// answer file's). A file that is not UTF-8 is read as Latin-1 (see FileText);
// `legacyLines`, when given, receives the numbers of its lines that held such
// bytes.
QString ReadFile(const FileItem& file, QString& error, qint64 maxBytes = SizeBounds::kAnswerFile,
                 QList<int>* legacyLines = nullptr);
// The file's bytes as they are, with the same checks and error texts as
// ReadFile; nothing on failure with `error` set.
std::optional<QByteArray> ReadBytes(const FileItem& file, QString& error,
                                    qint64 maxBytes = SizeBounds::kAnswerFile);
// Replaces the file's content with `text`, unchanged. The new content is
// written beside the file and renamed over it, so a failed write leaves the
// old content byte for byte; on Linux it is written unnamed until the rename,
// and copies left by a killed earlier save of this user are removed. Only
// where the folder refuses the copy but the file may be written is the file
// written in place. A file that is not writeable or is locked, and anything
// but a regular file (a device, a FIFO), is not touched. A symbolic link is
// followed (the file it names is written, the link kept) only where the
// kernel's protected-links rule would: the link is the user's own or its
// folder's owner's, or its folder is not world-writable and sticky. An
// existing file keeps its permissions and owner; a new one is created
// readable and writable by its owner only.
bool WriteFile(const FileItem& file, const QString& text, QString& error);
}  // namespace modFiles
