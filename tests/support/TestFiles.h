#pragma once
// Small file helpers for tests (raw bytes, no trimming).
#include <QByteArray>
#include <QString>

namespace TestFiles {
void WriteBytes(const QString& path, const QByteArray& bytes);
QByteArray ReadBytes(const QString& path);
// True when `chattr +i` worked on the file (needs root and a supporting file
// system); the caller must call Unlock before the folder is removed.
bool TryLock(const QString& path);
void Unlock(const QString& path);
}  // namespace TestFiles
