/*
 * Writes an answer file with the editor's text builder and decides beforehand whether a path may
 * be written at all. MayWrite looks only at the path and the options. Write first narrows the
 * permission bits of an existing file when the record holds a password, or for every replaced file
 * when the options ask for it. It reports that change on err as octal modes, and only then hands
 * the text to modFiles::WriteFile.
 */
#include "cli/OutputFile.h"

#include <QFileInfo>

#include "answers/modRuntimeDetails.h"
#include "cli/CliText.h"
#include "cli/RecordBuilder.h"
#include "common/FileItem.h"
#include "common/modFiles.h"

namespace OutputFile {
namespace {
// The mask keeps read and write for the owner, along with the User flags Qt reports beside them,
// so every execute, group and other bit is dropped.
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadUser | QFileDevice::WriteUser;

// Rebuilds a Unix mode number from Qt's flags, with a leading zero: ReadOwner, WriteOwner,
// ReadGroup and ReadOther give 0644. The User flags are not in the table, so they never show.
QString octal(QFileDevice::Permissions permissions) {
    int mode = 0;
    const std::pair<QFileDevice::Permission, int> bits[] = {
        {QFileDevice::ReadOwner, 0400}, {QFileDevice::WriteOwner, 0200},
        {QFileDevice::ExeOwner, 0100},  {QFileDevice::ReadGroup, 040},
        {QFileDevice::WriteGroup, 020}, {QFileDevice::ExeGroup, 010},
        {QFileDevice::ReadOther, 04},   {QFileDevice::WriteOther, 02},
        {QFileDevice::ExeOther, 01}};
    for (const auto& [bit, value] : bits)
        if (permissions.testFlag(bit)) mode |= value;
    return QStringLiteral("0") + QString::number(mode, 8);
}
}  // namespace

bool MayWrite(const QString& path, const Options& options, QString& why) {
    const QFileInfo info(path);
    // A dangling symlink makes exists() false but still counts as present here, so it needs
    // --force like any existing file.
    if (!info.exists() && !info.isSymLink()) return true;
    if (info.isDir()) {
        why = QStringLiteral("is a folder");
        return false;
    }
    if (!options.replace) {
        why = QStringLiteral("already exists (--force replaces it)");
        return false;
    }
    return true;
}

bool Write(const QString& path, const RuntimeDetailsStruct& record, const Options& options,
           QTextStream& err, QString& error) {
    const QFileInfo info(path);
    const FileItem file(info.absoluteFilePath());
    // Only a file that already exists is narrowed here.
    if (info.exists() && (options.ownerOnlyAlways || RecordBuilder::HoldsSecret(record))) {
        // Narrowed before the text is written: the replaced file keeps its
        // mode, and a password must never be readable by others, not even
        // for a moment.
        const QFileDevice::Permissions before = QFile::permissions(path);
        // For example, 0664 becomes 0600. A mode already inside the mask is left alone and nothing
        // is printed.
        const QFileDevice::Permissions after = before & kOwnerOnly;
        if (after != before) {
            if (!QFile::setPermissions(path, after)) {
                error = path + QStringLiteral(": cannot make the file readable by its owner only");
                return false;
            }
            err << CliText::kProgram << path << ": mode narrowed from " << octal(before) << " to "
                << octal(after) << (options.ownerOnlyAlways ? "" : " (it holds a password)")
                << Qt::endl;
        }
    }
    QString writeError;
    if (!modFiles::WriteFile(file, modRuntimeDetails::BuildAnswerText(record), writeError)) {
        // The plain message names both the native path and the path as the user typed it.
        error = CliText::PlainFileError(writeError, file.nativePath(), path);
        return false;
    }
    return true;
}
}  // namespace OutputFile
