#pragma once
// Small file helpers for tests (raw bytes, no trimming).
#include <sys/resource.h>
#include <QByteArray>
#include <QString>

namespace TestFiles {
void WriteBytes(const QString& path, const QByteArray& bytes);
QByteArray ReadBytes(const QString& path);
// True when `chattr +i` worked on the file (needs root and a supporting file
// system); the caller must call Unlock before the folder is removed.
bool TryLock(const QString& path);
void Unlock(const QString& path);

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
