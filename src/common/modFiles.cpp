#include "common/modFiles.h"

#include <QDir>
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

// ---------------------------------------------------------------- writing

// How the writer opens the folders of a path: only to reach what is in them.
#if defined(O_PATH)
constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
#elif defined(O_SEARCH)
constexpr int kFolderFlags = O_SEARCH | O_DIRECTORY | O_CLOEXEC;
#else
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

// Whether the kernel's protected-links rule lets the current user follow the
// link described by `link`, which lies in `folder`: a link in a folder that
// everybody may write and whose sticky bit is set is followed only when it
// belongs to the follower or to the folder's owner.
bool mayFollow(const struct stat& link, const struct stat& folder) {
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return !shared || link.st_uid == geteuid() || link.st_uid == folder.st_uid;
}

// Where a save writes: the folder that holds the file, held open so that no
// folder of the path can be swapped for a link once it has been checked, and
// the file's name in it.
struct Target {
    Descriptor folder;
    QByteArray folderPath;  // the folder's path with every link resolved
    QByteArray name;
    bool exists = false;
    struct stat st {};  // the file's, when it exists

    QByteArray path() const {
        return folderPath == "/" ? folderPath + name : folderPath + '/' + name;
    }
};

QList<QByteArray> componentsOf(const QByteArray& path) {
    QList<QByteArray> parts;
    for (const QByteArray& part : path.split('/'))
        if (!part.isEmpty() && part != ".") parts << part;
    return parts;
}

// Walks `path` one folder at a time, each opened without following a link, so
// that every link met, as a folder or as the file, is followed only where the
// protected-links rule allows it. The kernel applies that rule (where it
// does at all) only to the last name of a path; a planted link to a folder
// would otherwise lead the save anywhere. On a refusal or failure returns
// false with `error` set.
bool resolveTarget(const QString& shown, const QByteArray& path, Target& target, QString& error) {
    const auto fail = [&](int e) {
        error = kWrite + "Unable to write to the file: " + shown + " (" + reason(e) + ")";
        return false;
    };
    const bool absolute = path.startsWith('/');
    target.folder.reset(::open(absolute ? "/" : ".", kFolderFlags));
    if (target.folder.get() < 0) return fail(errno);
    QByteArray folderPath = absolute ? QByteArray("/") : QFile::encodeName(QDir::currentPath());
    QList<QByteArray> rest = componentsOf(path);
    if (rest.isEmpty()) return fail(EISDIR);
    int links = 0;
    while (!rest.isEmpty()) {
        const QByteArray name = rest.takeFirst();
        const bool last = rest.isEmpty();
        struct stat st {};
        if (::fstatat(target.folder.get(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT) return fail(errno);
            if (!last) {
                // As for any folder the user may not write in.
                error = kWrite + "Unable to write to the file: " + shown +
                        " file is not Writeable or is locked.";
                return false;
            }
            target.folderPath = folderPath;
            target.name = name;
            target.exists = false;
            return true;
        }
        if (S_ISLNK(st.st_mode)) {
            struct stat folderStat {};
            if (::fstat(target.folder.get(), &folderStat) != 0 || !mayFollow(st, folderStat)) {
                const QString shownFolder = QFile::decodeName(folderPath);
                error = last && links == 0
                            ? kWrite + "The file: " + shown +
                                  " is a symbolic link in the shared folder " + shownFolder +
                                  " that belongs to another user; it is not followed."
                            : kWrite + "The file: " + shown + " lies behind the symbolic link " +
                                  QFile::decodeName(name) + " in the shared folder " + shownFolder +
                                  ", which belongs to another user; it is not followed.";
                return false;
            }
            if (++links > kMaxLinks) return fail(ELOOP);
            QByteArray link(PATH_MAX, '\0');
            const ssize_t n =
                ::readlinkat(target.folder.get(), name.constData(), link.data(), link.size());
            if (n < 0) return fail(errno);
            link.truncate(n);
            if (link.startsWith('/')) {
                target.folder.reset(::open("/", kFolderFlags));
                if (target.folder.get() < 0) return fail(errno);
                folderPath = "/";
            }
            rest = componentsOf(link) + rest;
            continue;
        }
        if (last) {
            target.folderPath = folderPath;
            target.name = name;
            target.exists = true;
            target.st = st;
            return true;
        }
        if (!S_ISDIR(st.st_mode)) return fail(ENOTDIR);
        const int next = ::openat(target.folder.get(), name.constData(), kFolderFlags | O_NOFOLLOW);
        if (next < 0) return fail(errno);
        target.folder.reset(next);
        if (name == "..") {
            const qsizetype slash = folderPath.lastIndexOf('/');
            folderPath = slash <= 0 ? QByteArray("/") : folderPath.left(slash);
        } else {
            folderPath = folderPath == "/" ? folderPath + name : folderPath + '/' + name;
        }
    }
    return fail(EISDIR);
}

bool isOwnLeftover(const QByteArray& name, const QByteArray& prefix) {
    if (name.size() != prefix.size() + kTempRandom || !name.startsWith(prefix)) return false;
    for (qsizetype i = prefix.size(); i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

// A descriptor of the folder that can be read and synced (a folder opened
// only to reach its entries can be neither); -1 when the folder refuses.
int readableFolder(const Target& target) {
    return ::openat(target.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// Removes the temporary copies of the target that an earlier save of this
// user left behind when it was killed between naming its copy and renaming it.
void removeLeftovers(const Target& target) {
    const QByteArray prefix = '.' + target.name + kTempInfix;
    const int fd = readableFolder(target);
    if (fd < 0) return;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (!isOwnLeftover(name, prefix)) continue;
        struct stat st {};
        if (::fstatat(target.folder.get(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode) && st.st_uid == geteuid())
            ::unlinkat(target.folder.get(), name.constData(), 0);
    }
    ::closedir(dir);
}

QByteArray tempName(const Target& target) {
    QByteArray name = '.' + target.name + kTempInfix;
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
    QString shown;  // the path as the caller named it
    Target target;  // the regular file written (links resolved)
    QByteArray bytes;
};

// The new copy's permissions and owner: those of the file it replaces, or
// readable and writable by its owner only for a new file (it holds a password).
void setModeAndOwner(int fd, const Save& save) {
    const Target& t = save.target;
    ::fchmod(fd, t.exists ? (t.st.st_mode & 07777) : 0600);
    // Only the administrator can give the copy another owner; for anybody
    // else this changes nothing.
    if (t.exists && ::fchown(fd, t.st.st_uid, t.st.st_gid) != 0) {
        // The content is still written; only its owner stays the writer's.
    }
}

QString writeFailure(const Save& save, int error) {
    return kWrite + "Unable to write the text to the file: " + save.shown + " (" + reason(error) +
           ")";
}

// Moves the written copy `temp` over the target; on failure removes it. The
// folder is synced after the rename, so that a crash right after the save
// keeps the new name and not the old file.
bool publish(const QByteArray& temp, const Save& save, QString& error) {
    const int folder = save.target.folder.get();
    if (::renameat(folder, temp.constData(), folder, save.target.name.constData()) == 0) {
        const Descriptor synced(readableFolder(save.target));
        if (synced.get() >= 0) ::fsync(synced.get());
        return true;
    }
    error = writeFailure(save, errno);
    ::unlinkat(folder, temp.constData(), 0);
    return false;
}

#if defined(O_TMPFILE)
// Writes the copy into an unnamed file of the target's folder, which no kill
// can leave behind, and gives it a name only to rename it at once. Returns
// false with `error` empty when the system offers no unnamed files here, and
// sets `refused` when the folder may not be written.
bool saveUnnamed(const Save& save, QString& error, int& refused) {
    Descriptor fd(::openat(save.target.folder.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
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
        if (::linkat(AT_FDCWD, self.constData(), save.target.folder.get(), temp.constData(),
                     AT_SYMLINK_FOLLOW) == 0)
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
        fd.reset(::openat(save.target.folder.get(), temp.constData(),
                          O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0600));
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
        ::unlinkat(save.target.folder.get(), temp.constData(), 0);
        return false;
    }
    return publish(temp, save, error);
}

// Writes the existing target in place: for a file the user may write in a
// folder that refuses the temporary copy. The flush is still checked; a
// failure here may leave the file cut, which is why this is the last resort.
bool saveInPlace(const Save& save, QString& error) {
    const Target& t = save.target;
    Descriptor fd(::openat(t.folder.get(), t.name.constData(),
                           O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0) {
        error = kWrite + "Unable to open a text output stream to the file: " + save.shown + " (" +
                reason(errno) + ")";
        return false;
    }
    if (!S_ISREG(st.st_mode) || st.st_ino != t.st.st_ino || st.st_dev != t.st.st_dev) {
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
    if (!refused || !job.target.exists) {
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
        if (!resolveTarget(job.shown, QFile::encodeName(job.shown), job.target, error))
            return false;
        // A device, a FIFO or a socket is never replaced by a regular file.
        if (job.target.exists && !S_ISREG(job.target.st.st_mode) &&
            !S_ISDIR(job.target.st.st_mode)) {
            error = kWrite + "The file: " + job.shown + " is not a regular file.";
            return false;
        }
        const FileItem real(QFile::decodeName(job.target.path()));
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
