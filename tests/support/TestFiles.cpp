#include "support/TestFiles.h"

#include <QFile>
#include <QProcess>

namespace TestFiles {
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile out(path);
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate)) out.write(bytes);
}

QByteArray ReadBytes(const QString& path) {
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

bool TryLock(const QString& path) {
    QProcess chattr;
    chattr.start(QStringLiteral("chattr"), {QStringLiteral("+i"), path});
    return chattr.waitForFinished(5000) && chattr.exitStatus() == QProcess::NormalExit &&
           chattr.exitCode() == 0;
}

void Unlock(const QString& path) {
    QProcess chattr;
    chattr.start(QStringLiteral("chattr"), {QStringLiteral("-i"), path});
    chattr.waitForFinished(5000);
}
}  // namespace TestFiles
