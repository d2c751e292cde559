#include "common/FileItem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__linux__)
#include <linux/fs.h>
#include <sys/ioctl.h>
#endif

FileItem::FileItem(const QString& nativePath) : m_path(nativePath) {}

QString FileItem::shellPath() const {
    static const QString special = QStringLiteral(" \t\n\\'\"`$&|;<>()[]{}*?!#~=%^,");
    QString out;
    out.reserve(m_path.size() * 2);
    for (QChar c : m_path) {
        if (special.contains(c)) out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

bool FileItem::exists() const {
    return !isNull() && QFileInfo::exists(m_path);
}

bool FileItem::isFolder() const {
    return !isNull() && QFileInfo(m_path).isDir();
}

FileItem FileItem::child(const QString& name) const {
    if (isNull()) return {};
    return FileItem(QDir(m_path).filePath(name));
}

FileItem FileItem::parent() const {
    if (isNull()) return {};
    QFileInfo info(m_path);
    return FileItem(info.absolutePath());
}

bool FileItem::createFolder() const {
    return !isNull() && QDir().mkpath(m_path);
}

bool FileItem::remove() const {
    if (isNull()) return false;
    if (isFolder()) return QDir().rmdir(m_path);
    return QFile::remove(m_path);
}

bool FileItem::copyTo(const FileItem& destination) const {
    if (isNull() || destination.isNull()) return false;
    return QFile::copy(m_path, destination.m_path);
}

namespace {
// Whether the permission bits of `st` let the current user write. The
// administrator may write whatever carries any write bit, as the system lets
// it, but a file without one counts as read-only for everybody.
bool modeGrantsWrite(const struct stat& st) {
    const uid_t uid = geteuid();
    if (uid == 0) return st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH);
    if (uid == st.st_uid) return st.st_mode & S_IWUSR;
    if (getegid() == st.st_gid) return st.st_mode & S_IWGRP;
    gid_t groups[256];
    const int n = getgroups(256, groups);
    for (int i = 0; i < n; ++i)
        if (groups[i] == st.st_gid) return st.st_mode & S_IWGRP;
    return st.st_mode & S_IWOTH;
}
}  // namespace

bool FileItem::isWriteable() const {
    if (isNull()) return false;
    const QByteArray path = QFile::encodeName(exists() ? m_path : parent().m_path);
    struct stat st {};
    if (::stat(path.constData(), &st) != 0) return false;
    return modeGrantsWrite(st);
}

bool FileItem::isLocked() const {
    if (!exists()) return false;
    const QByteArray path = QFile::encodeName(m_path);
#if defined(__APPLE__)
    struct stat st {};
    if (::stat(path.constData(), &st) != 0) return false;
    return st.st_flags & (UF_IMMUTABLE | SF_IMMUTABLE);
#elif defined(__linux__)
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    const bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    ::close(fd);
    return ok && (flags & FS_IMMUTABLE_FL);
#else
    return false;
#endif
}
