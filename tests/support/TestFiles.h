#pragma once
// Small file helpers for tests (raw bytes, no trimming).
#include <sys/resource.h>
#include <QByteArray>
#include <QString>
#include <functional>

namespace TestFiles {
void WriteBytes(const QString& path, const QByteArray& bytes);
QByteArray ReadBytes(const QString& path);
// True when `chattr +i` worked on the file (needs root and a supporting file
// system); the caller must call Unlock before the folder is removed.
bool TryLock(const QString& path);
void Unlock(const QString& path);

// The user id that RunInChild switches to when the tests run as root.
inline constexpr unsigned kOtherUser = 65534;  // "nobody"

// Runs `body` in a child process and returns its exit code, or 128 + the
// signal that ended it. With `asOtherUser` and when the tests run as the
// administrator, the child first becomes kOtherUser (group too), so that
// folder permissions apply to it. The child never returns into the test.
int RunInChild(const std::function<int()>& body, bool asOtherUser = false);

// While it lives, no file of this process can grow past `bytes` (root
// included): a write beyond that fails instead of raising SIGXFSZ.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool ok() const { return m_ok; }

private:
    rlimit m_old{};
    void (*m_signal)(int) = nullptr;
    bool m_ok = false;
};
}  // namespace TestFiles
