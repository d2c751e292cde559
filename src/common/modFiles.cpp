#include "common/modFiles.h"

#include <QFile>
#include <QSaveFile>
#include <exception>

#include <sys/stat.h>
#include <unistd.h>

#include "common/FileText.h"
#include "common/modStrings.h"

namespace modFiles {
namespace {
const QString kRead = QStringLiteral("(modFiles.ReadFile) ");
const QString kWrite = QStringLiteral("(modFiles.WriteFile) ");

// The new content replaces the file, so it takes over the file's owner and
// group (only the administrator can write someone else's file; for anybody
// else this changes nothing).
void keepOwner(const QString& path, int handle) {
    struct stat st {};
    if (handle < 0 || ::stat(QFile::encodeName(path).constData(), &st) != 0) return;
    if (::fchown(handle, st.st_uid, st.st_gid) != 0) {
        // The content is still written; only its owner stays the writer's.
    }
}

// A stable number for a failure that escaped as an exception.
int errorNumber(const std::exception& e) {
    return static_cast<int>(qHash(QByteArray(e.what())) % 100000);
}
}  // namespace

QString ReadFile(const FileItem& file, QString& error, QList<int>* legacyLines) {
    error.clear();
    if (legacyLines) legacyLines->clear();
    try {
        if (file.isNull()) {
            error = kRead + "The path cannot be NULL";
            return {};
        }
        if (!file.exists()) {
            error = kRead + "The file: " + file.nativePath() + " does not exist.";
            return {};
        }
        QFile in(file.nativePath());
        if (file.isFolder() || !in.open(QIODevice::ReadOnly)) {
            error = kRead + "Unable to open the file: " + file.nativePath();
            return {};
        }
        FileText::Decoded decoded = FileText::Decode(in.readAll());
        if (legacyLines) *legacyLines = decoded.legacyLines;
        return modStrings::Trim(decoded.text);
    } catch (const std::exception& e) {
        error = "Exception Error in modFiles.ReadFile.   File:  " + file.nativePath() +
                "  Error: " + QString::number(errorNumber(e));
        return {};
    }
}

bool WriteFile(const FileItem& file, const QString& text, QString& error) {
    error.clear();
    try {
        if (file.isNull()) {
            error = kWrite + "The file cannot be NULL";
            return false;
        }
        const QString path = file.nativePath();
        if (file.isFolder() || !file.isWriteable() || file.isLocked()) {
            error = kWrite + "Unable to write to the file: " + path +
                    " file is not Writeable or is locked.";
            return false;
        }
        const bool isNew = !file.exists();
        QSaveFile out(path);
        if (!out.open(QIODevice::WriteOnly)) {
            error = kWrite + "Unable to open a text output stream to the file: " + path;
            return false;
        }
        // QSaveFile copies an existing file's permissions to the new content;
        // a new answer file holds a password, so only its owner may read it.
        if (isNew)
            out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        else
            keepOwner(path, out.handle());
        // Qt 6.4's commit() renames even after its own final flush failed,
        // which would put a cut file in place: flush first and check.
        const QByteArray bytes = text.toUtf8();
        if (out.write(bytes) != bytes.size() || !out.flush() || !out.commit()) {
            error = kWrite + "Unable to write the text to the file: " + path + " (" +
                    out.errorString() + ")";
            out.cancelWriting();
            return false;
        }
        if (!file.exists()) {
            error = kWrite + "Unable to create the file: " + path +
                    " the file does not exist after an attempt to create it.";
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        error = "Exception Error in modFiles.WriteFile.   File:  " + file.nativePath() +
                "  Error: " + QString::number(errorNumber(e));
        return false;
    }
}
}  // namespace modFiles
