/*
 * Implements the file-system reference: most operations are thin wrappers over Qt file classes
 * that give false or a null item for a null path, while readAll, isWriteable and isLocked go down
 * to POSIX calls. readAll checks the path with stat before opening, so only a regular file within
 * the size bound is opened; it then re-checks the opened descriptor and reads with a cap. Each
 * readAll call is counted in a process-wide table guarded by a mutex, which readsSoFar reports.
 */
#include "common/FileItem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cerrno>
#include <cstring>
#include <mutex>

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
    // At worst every character is escaped, which doubles the length.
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
    // absolutePath resolves a relative path against the current directory, so the parent of a bare
    // name is that directory, not a null item.
    return FileItem(info.absolutePath());
}

bool FileItem::createFolder() const {
    // mkpath also creates missing intermediate folders, and it succeeds when the folder already
    // exists.
    return !isNull() && QDir().mkpath(m_path);
}

bool FileItem::remove() const {
    if (isNull()) return false;
    // rmdir fails on a folder that still holds entries, so nothing is removed recursively.
    if (isFolder()) return QDir().rmdir(m_path);
    return QFile::remove(m_path);
}

bool FileItem::copyTo(const FileItem& destination) const {
    if (isNull() || destination.isNull()) return false;
    // QFile::copy does not overwrite, so it fails when the destination already exists.
    return QFile::copy(m_path, destination.m_path);
}

namespace {
QString sizeText(qint64 bytes) {
    // Uses the largest unit that divides the count exactly: 2097152 gives "2 MB", 3072 gives "3
    // KB", 1536 gives "1536 bytes".
    if (bytes >= (qint64(1) << 20) && bytes % (qint64(1) << 20) == 0)
        return QString::number(bytes >> 20) + " MB";
    if (bytes >= 1024 && bytes % 1024 == 0) return QString::number(bytes >> 10) + " KB";
    return QString::number(bytes) + " bytes";
}

// Reads `fd` to its end, but no more than `limit` + 1 bytes; false with
// errno on failure.
bool readUpTo(int fd, qint64 limit, QByteArray& out) {
    char buffer[65536];
    // The loop ends as soon as the buffer holds more than `limit` bytes, so a file that grew past
    // the bound is left for the caller's size check to catch.
    while (out.size() <= limit) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // EINTR means a signal interrupted the call before any data came, so the read is simply
        // tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        // A read of 0 bytes is the end of the file.
        if (n == 0) break;
        out.append(buffer, n);
    }
    return true;
}
}  // namespace

namespace {
// g_reads maps a path to its number of readAll calls; it is reached from any thread, so every
// access holds this mutex.
std::mutex g_readsMutex;
QHash<QString, quint64> g_reads;

void countRead(const QString& path) {
    const std::lock_guard<std::mutex> lock(g_readsMutex);
    ++g_reads[path];
}
}  // namespace

quint64 FileItem::readsSoFar(const QString& path) {
    const std::lock_guard<std::mutex> lock(g_readsMutex);
    return g_reads.value(path);
}

std::optional<QByteArray> FileItem::readAll(qint64 maxBytes, QString* reason) const {
    // The call is counted before any check, so refused, null and failed reads count as well.
    countRead(m_path);
    QString ignored;
    // `why` is either the caller's string or a local one, so fail() writes to one place in both
    // cases; it is cleared so that a success leaves `reason` empty.
    QString& why = reason ? *reason : ignored;
    why.clear();
    // fail() stores the text and returns nullopt, which converts to the empty optional result.
    const auto fail = [&why](const QString& text) {
        why = text;
        return std::nullopt;
    };
    // systemError reads errno when it is called, so it must run right after the failing call,
    // before another call can change errno.
    const auto systemError = [] { return QString::fromLocal8Bit(std::strerror(errno)); };
    const QString notRegular = QStringLiteral("it is not a regular file");
    const QString tooLarge =
        "it is larger than " + sizeText(maxBytes) + ", the most a file of its kind may hold";
    // A null item is reported with the system's "no such file" text.
    if (isNull()) return fail(QString::fromLocal8Bit(std::strerror(ENOENT)));
    const QByteArray path = QFile::encodeName(m_path);
    // Nothing but a regular file is opened: opening a FIFO would wait for a
    // writer, and a device may never end.
    struct stat st {};
    if (::stat(path.constData(), &st) != 0) return fail(systemError());
    if (!S_ISREG(st.st_mode)) return fail(notRegular);
    // A file of exactly maxBytes is still accepted; only a larger one is refused here, before it
    // is opened.
    if (st.st_size > maxBytes) return fail(tooLarge);
    // O_NONBLOCK keeps open from waiting if the path became a FIFO after the stat; O_NOCTTY stops
    // a terminal from becoming the controlling one; O_CLOEXEC keeps the descriptor out of started
    // programs.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return fail(systemError());
    QByteArray bytes;
    // fstat checks the very file that was opened, since the path may have been replaced after the
    // stat above.
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);  // not swapped meanwhile
    // Room for the whole file at once, so that a large one is not copied as
    // it grows.
    if (regular && st.st_size <= maxBytes) bytes.reserve(st.st_size + 1);
    const bool read = regular && readUpTo(fd, maxBytes, bytes);
    // The error text is taken before close, which could change errno.
    const QString readError = read || !regular ? QString() : systemError();
    ::close(fd);
    if (!regular) return fail(notRegular);
    if (!read) return fail(readError);
    if (bytes.size() > maxBytes) return fail(tooLarge);  // it grew while it was read
    return bytes;
}

namespace {
// Whether the permission bits of `st` let the current user write. The
// administrator may write whatever carries any write bit, as the system lets
// it, but a file without one counts as read-only for everybody.
bool modeGrantsWrite(const struct stat& st) {
    // The effective user and group decide, as they do for the system's own checks.
    const uid_t uid = geteuid();
    // For the administrator, any one write bit is enough.
    if (uid == 0) return st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH);
    // The owner's bit alone decides for the owner: with mode 0077 the owner may not write,
    // although group and others may.
    if (uid == st.st_uid) return st.st_mode & S_IWUSR;
    if (getegid() == st.st_gid) return st.st_mode & S_IWGRP;
    // getgroups fills in the supplementary groups; on failure it returns -1, the loop is skipped,
    // and the others bit decides.
    gid_t groups[256];
    const int n = getgroups(256, groups);
    for (int i = 0; i < n; ++i)
        if (groups[i] == st.st_gid) return st.st_mode & S_IWGRP;
    return st.st_mode & S_IWOTH;
}
}  // namespace

bool FileItem::isWriteable() const {
    if (isNull()) return false;
    // For an entry that does not exist yet, the parent folder's bits are checked instead.
    const QByteArray path = QFile::encodeName(exists() ? m_path : parent().m_path);
    struct stat st {};
    if (::stat(path.constData(), &st) != 0) return false;
    return modeGrantsWrite(st);
}

bool FileItem::isLocked() const {
    // An entry that does not exist is never locked.
    if (!exists()) return false;
    const QByteArray path = QFile::encodeName(m_path);
#if defined(__APPLE__)
    struct stat st {};
    if (::stat(path.constData(), &st) != 0) return false;
    // Both the user and the system immutable flags count.
    return st.st_flags & (UF_IMMUTABLE | SF_IMMUTABLE);
#elif defined(__linux__)
    // On Linux the attribute flags are read with an ioctl on an open descriptor; O_NONBLOCK keeps
    // the open from waiting on a FIFO, and a file that cannot be opened counts as not locked.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    const bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    ::close(fd);
    return ok && (flags & FS_IMMUTABLE_FL);
#else
    // On other systems no immutable flag is read, so nothing counts as locked.
    return false;
#endif
}
