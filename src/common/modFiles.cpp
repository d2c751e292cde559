#include "common/modFiles.h"

#include <QFile>
#include <QRandomGenerator>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <exception>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/FileText.h"
#include "common/SizeBounds.h"
#include "common/modStrings.h"

namespace modFiles {
namespace {
const QString kRead = QStringLiteral("(modFiles.ReadFile) ");
const QString kWrite = QStringLiteral("(modFiles.WriteFile) ");
// Links followed one after another before a path counts as a loop (the
// kernel's own limit).
constexpr int kMaxLinks = 40;
// The temporary copy of "answers.txt" is ".answers.txt.cryva-XXXXXX" beside it.
const QByteArray kTempInfix = QByteArrayLiteral(".cryva-");
constexpr int kTempRandom = 6;

// The operating system's text for an error number.
QString reason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// A stable number for a failure that escaped as an exception.
int errorNumber(const std::exception& e) {
    return static_cast<int>(qHash(QByteArray(e.what())) % 100000);
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    void reset(int fd = -1) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) return QByteArrayLiteral(".");
    if (slash == 0) return QByteArrayLiteral("/");
    return path.left(slash);
}

QByteArray nameOf(const QByteArray& path) {
    return path.mid(path.lastIndexOf('/') + 1);
}

// ---------------------------------------------------------------- writing

// Whether the kernel's protected-links rule lets the current user follow the
// link described by `link`, which lies in `folder`: a link in a folder that
// everybody may write and whose sticky bit is set is followed only when it
// belongs to the follower or to the folder's owner.
bool mayFollow(const struct stat& link, const struct stat& folder) {
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return !shared || link.st_uid == geteuid() || link.st_uid == folder.st_uid;
}

// The path a write to `path` really changes: `path` itself, or the end of
// the chain of symbolic links that starts there. Fills `st` and `exists` for
// that path; on a refusal or failure returns nothing with `error` set.
std::optional<QByteArray> resolveTarget(const QString& shown, QByteArray path, struct stat& st,
                                        bool& exists, QString& error) {
    for (int step = 0; step <= kMaxLinks; ++step) {
        if (::lstat(path.constData(), &st) != 0) {
            if (errno != ENOENT) {
                error =
                    kWrite + "Unable to write to the file: " + shown + " (" + reason(errno) + ")";
                return std::nullopt;
            }
            exists = false;
            return path;
        }
        if (!S_ISLNK(st.st_mode)) {
            exists = true;
            return path;
        }
        const QByteArray folder = folderOf(path);
        struct stat folderStat {};
        if (::stat(folder.constData(), &folderStat) != 0 || !mayFollow(st, folderStat)) {
            error = kWrite + "The file: " + shown + " is a symbolic link in the shared folder " +
                    QFile::decodeName(folder) +
                    " that belongs to another user; it is not followed.";
            return std::nullopt;
        }
        QByteArray target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(path.constData(), target.data(), target.size());
        if (n < 0) {
            error = kWrite + "Unable to write to the file: " + shown + " (" + reason(errno) + ")";
            return std::nullopt;
        }
        target.truncate(n);
        path = target.startsWith('/') ? target : folder + '/' + target;
    }
    error = kWrite + "Unable to write to the file: " + shown + " (" + reason(ELOOP) + ")";
    return std::nullopt;
}

bool isOwnLeftover(const QByteArray& name, const QByteArray& prefix) {
    if (name.size() != prefix.size() + kTempRandom || !name.startsWith(prefix)) return false;
    for (qsizetype i = prefix.size(); i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

// Removes the temporary copies of `target` that an earlier save of this user
// left behind when it was killed between naming its copy and renaming it.
void removeLeftovers(const QByteArray& target) {
    const QByteArray folder = folderOf(target);
    const QByteArray prefix = '.' + nameOf(target) + kTempInfix;
    DIR* dir = ::opendir(folder.constData());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (!isOwnLeftover(name, prefix)) continue;
        const QByteArray path = folder + '/' + name;
        struct stat st {};
        if (::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid())
            ::unlink(path.constData());
    }
    ::closedir(dir);
}

QByteArray tempName(const QByteArray& target) {
    QByteArray name = folderOf(target) + "/." + nameOf(target) + kTempInfix;
    static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int i = 0; i < kTempRandom; ++i)
        name += kChars[QRandomGenerator::global()->bounded(int(sizeof kChars - 1))];
    return name;
}

// Writes all of `bytes` to `fd` and waits until they are on the disk; the
// error number on failure, 0 on success.
int writeAndSync(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return EIO;
        done += n;
    }
    return ::fsync(fd) == 0 ? 0 : errno;
}

// What a save needs to know about its target.
struct Save {
    QString shown;      // the path as the caller named it
    QByteArray target;  // the regular file written (links resolved)
    bool exists = false;
    struct stat st {};  // the target's, when it exists
    QByteArray bytes;
};

// The new copy's permissions and owner: those of the file it replaces, or
// readable and writable by its owner only for a new file (it holds a password).
void setModeAndOwner(int fd, const Save& save) {
    ::fchmod(fd, save.exists ? (save.st.st_mode & 07777) : 0600);
    // Only the administrator can give the copy another owner; for anybody
    // else this changes nothing.
    if (save.exists && ::fchown(fd, save.st.st_uid, save.st.st_gid) != 0) {
        // The content is still written; only its owner stays the writer's.
    }
}

QString writeFailure(const Save& save, int error) {
    return kWrite + "Unable to write the text to the file: " + save.shown + " (" + reason(error) +
           ")";
}

// Moves the written copy `temp` over the target; on failure removes it.
bool publish(const QByteArray& temp, const Save& save, QString& error) {
    if (::rename(temp.constData(), save.target.constData()) == 0) return true;
    error = writeFailure(save, errno);
    ::unlink(temp.constData());
    return false;
}

#if defined(O_TMPFILE)
// Writes the copy into an unnamed file of the target's folder, which no kill
// can leave behind, and gives it a name only to rename it at once. Returns
// false with `error` empty when the system offers no unnamed files here, and
// sets `refused` when the folder may not be written.
bool saveUnnamed(const Save& save, QString& error, int& refused) {
    const QByteArray folder = folderOf(save.target);
    Descriptor fd(::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    if (fd.get() < 0) {
        if (errno == EACCES || errno == EPERM || errno == EROFS) refused = errno;
        return false;
    }
    setModeAndOwner(fd.get(), save);
    if (const int e = writeAndSync(fd.get(), save.bytes)) {
        error = writeFailure(save, e);
        return false;
    }
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd.get());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray temp = tempName(save.target);
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, temp.constData(), AT_SYMLINK_FOLLOW) ==
            0)
            return publish(temp, save, error);
        if (errno != EEXIST) break;
    }
    return false;  // no /proc here: the named route writes the copy again
}
#endif

// Writes the copy into a new named file beside the target and renames it
// over the target. Sets `refused` when the folder may not be written.
bool saveNamed(const Save& save, QString& error, int& refused) {
    QByteArray temp;
    Descriptor fd;
    for (int attempt = 0; attempt < 100 && fd.get() < 0; ++attempt) {
        temp = tempName(save.target);
        fd.reset(::open(temp.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600));
        if (fd.get() < 0 && errno != EEXIST) break;
    }
    if (fd.get() < 0) {
        const int e = errno;
        if (e == EACCES || e == EPERM || e == EROFS) refused = e;
        error = kWrite + "Unable to open a text output stream to the file: " + save.shown + " (" +
                reason(e) + ")";
        return false;
    }
    setModeAndOwner(fd.get(), save);
    if (const int e = writeAndSync(fd.get(), save.bytes)) {
        error = writeFailure(save, e);
        ::unlink(temp.constData());
        return false;
    }
    return publish(temp, save, error);
}

// Writes the existing target in place: for a file the user may write in a
// folder that refuses the temporary copy. The flush is still checked; a
// failure here may leave the file cut, which is why this is the last resort.
bool saveInPlace(const Save& save, QString& error) {
    Descriptor fd(
        ::open(save.target.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0) {
        error = kWrite + "Unable to open a text output stream to the file: " + save.shown + " (" +
                reason(errno) + ")";
        return false;
    }
    if (!S_ISREG(st.st_mode) || st.st_ino != save.st.st_ino || st.st_dev != save.st.st_dev) {
        error = kWrite + "The file: " + save.shown + " is not a regular file.";
        return false;
    }
    int e = ::ftruncate(fd.get(), 0) == 0 ? 0 : errno;
    if (!e) e = writeAndSync(fd.get(), save.bytes);
    if (e) {
        error = writeFailure(save, e);
        return false;
    }
    return true;
}

bool save(const Save& job, QString& error) {
    removeLeftovers(job.target);
    int refused = 0;
#if defined(O_TMPFILE)
    if (saveUnnamed(job, error, refused)) return true;
    if (!error.isEmpty()) return false;
#endif
    if (!refused && saveNamed(job, error, refused)) return true;
    if (!refused || !job.exists) {
        if (error.isEmpty())
            error = kWrite + "Unable to open a text output stream to the file: " + job.shown +
                    " (" + reason(refused) + ")";
        return false;
    }
    error.clear();
    return saveInPlace(job, error);
}
}  // namespace

std::optional<QByteArray> ReadBytes(const FileItem& file, QString& error, qint64 maxBytes) {
    error.clear();
    try {
        if (file.isNull()) {
            error = kRead + "The path cannot be NULL";
            return std::nullopt;
        }
        if (!file.exists()) {
            error = kRead + "The file: " + file.nativePath() + " does not exist.";
            return std::nullopt;
        }
        QString why;
        std::optional<QByteArray> bytes = file.readAll(maxBytes, &why);
        if (!bytes)
            error = kRead + "Unable to open the file: " + file.nativePath() + " (" + why + ")";
        return bytes;
    } catch (const std::exception& e) {
        error = "Exception Error in modFiles.ReadFile.   File:  " + file.nativePath() +
                "  Error: " + QString::number(errorNumber(e));
        return std::nullopt;
    }
}

QString ReadFile(const FileItem& file, QString& error, qint64 maxBytes, QList<int>* legacyLines) {
    if (legacyLines) legacyLines->clear();
    const std::optional<QByteArray> bytes = ReadBytes(file, error, maxBytes);
    if (!bytes) return {};
    FileText::Decoded decoded = FileText::Decode(*bytes);
    if (legacyLines) *legacyLines = decoded.legacyLines;
    return modStrings::Trim(decoded.text);
}

bool WriteFile(const FileItem& file, const QString& text, QString& error) {
    error.clear();
    try {
        if (file.isNull()) {
            error = kWrite + "The file cannot be NULL";
            return false;
        }
        Save job;
        job.shown = file.nativePath();
        const std::optional<QByteArray> target =
            resolveTarget(job.shown, QFile::encodeName(job.shown), job.st, job.exists, error);
        if (!target) return false;
        job.target = *target;
        // A device, a FIFO or a socket is never replaced by a regular file.
        if (job.exists && !S_ISREG(job.st.st_mode) && !S_ISDIR(job.st.st_mode)) {
            error = kWrite + "The file: " + job.shown + " is not a regular file.";
            return false;
        }
        const FileItem real(QFile::decodeName(job.target));
        if (real.isFolder() || !real.isWriteable() || real.isLocked()) {
            error = kWrite + "Unable to write to the file: " + job.shown +
                    " file is not Writeable or is locked.";
            return false;
        }
        job.bytes = text.toUtf8();
        if (!save(job, error)) return false;
        if (!file.exists()) {
            error = kWrite + "Unable to create the file: " + job.shown +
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
