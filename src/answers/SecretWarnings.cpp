/*
 * Builds warnings about the secrets an answer record holds and about where its file sits on disk,
 * without ever putting a secret's value into a message. ForRecord looks only at the record's
 * fields, ForFile looks at the file's permission bits and its folder's mode bits, and All joins
 * the two lists with record warnings first. hasPassword and hasPin decide whether any secret is
 * present, and secretsHeld names which ones for the message text.
 */
#include "answers/SecretWarnings.h"

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>

namespace SecretWarnings {
namespace {
using Kind = Warning::Kind;

bool hasPassword(const RuntimeDetailsStruct& r) {
    return !r.sPassword.isEmpty();
}
bool hasPin(const RuntimeDetailsStruct& r) {
    return !r.sPinOrPassword.isEmpty();
}

// "the console password", "the PIN or password" or both.
QString secretsHeld(const RuntimeDetailsStruct& r) {
    // Callers reach this only when at least one secret is set: with both it names both, with only
    // the password it names the password, and otherwise it names the PIN or password.
    if (hasPassword(r) && hasPin(r))
        return QStringLiteral("the console password and the PIN or password");
    return hasPassword(r) ? QStringLiteral("the console password")
                          : QStringLiteral("the PIN or password");
}

// The folder's mode bits as the system reports them; false when it cannot
// be asked. Qt has no word for the sticky bit.
bool folderMode(const QString& folder, mode_t& mode) {
    struct stat info {};
    // The name is converted to the system's file-name encoding. A non-zero result means the folder
    // is missing or cannot be queried; the caller then skips the folder warning.
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0) return false;
    mode = info.st_mode;
    return true;
}
}  // namespace

QString KindName(Warning::Kind kind) {
    switch (kind) {
        case Kind::KeptAfterRun:
            return QStringLiteral("secret-kept-after-run");
        case Kind::ReadableByOthers:
            return QStringLiteral("secret-readable-by-others");
        case Kind::FolderOpenToOthers:
            return QStringLiteral("folder-writable-by-others");
        case Kind::PasswordIsUserName:
            return QStringLiteral("password-is-user-name");
    }
    return {};
}

QList<Warning> ForRecord(const RuntimeDetailsStruct& r) {
    QList<Warning> warnings;
    // Kept only when deletion after the run is off and at least one secret is set; the key names
    // the answer line that causes it.
    if (!r.bDeleteTemporaryAnswerFile && (hasPassword(r) || hasPin(r)))
        warnings.append({Kind::KeptAfterRun, QStringLiteral("DeleteTemporaryAnswerFile="),
                         QStringLiteral("the file keeps ") + secretsHeld(r) +
                             QStringLiteral(" in plain text after the run: \"Delete answers.txt "
                                            "when complete\" is off")});
    // The hasPassword guard stops an empty password from matching an empty user name.
    if (hasPassword(r) && r.sPassword.text() == r.sUserName.text())
        warnings.append({Kind::PasswordIsUserName, QStringLiteral("password="),
                         QStringLiteral("the console password is the same as the console user "
                                        "name")});
    return warnings;
}

QList<Warning> ForFile(const RuntimeDetailsStruct& r, const QString& path) {
    QList<Warning> warnings;
    // Only a file that holds a secret is worth the warnings.
    if (path.isEmpty() || (!hasPassword(r) && !hasPin(r))) return warnings;
    const QFileInfo file(path);
    // The file may not exist yet; then only its folder is checked. For example, mode 0644 has
    // group and other read bits and warns, while 0600 does not.
    if (file.exists() && (file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther)))
        warnings.append({Kind::ReadableByOthers,
                         {},
                         QStringLiteral("the file holds ") + secretsHeld(r) +
                             QStringLiteral(" and can be read by others than its owner")});
    mode_t mode = 0;
    // absolutePath gives the containing folder even for a missing file. For example, 0777 warns,
    // 1777 has the sticky bit and does not, and 0755 has no group or other write bits and does
    // not.
    if (folderMode(file.absolutePath(), mode) && (mode & (S_IWGRP | S_IWOTH)) && !(mode & S_ISVTX))
        warnings.append({Kind::FolderOpenToOthers,
                         {},
                         QStringLiteral("the file lies in a folder that others can write to "
                                        "(and without the sticky bit): they can replace or "
                                        "delete it")});
    return warnings;
}

QList<Warning> All(const RuntimeDetailsStruct& record, const QString& path) {
    return ForRecord(record) + ForFile(record, path);
}
}  // namespace SecretWarnings
