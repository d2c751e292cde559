/*
 * Test helpers that write and read whole files, toggle the immutable attribute with the chattr
 * command, run a function in a forked child, and cap file size for one object's lifetime.
 * FileSizeLimit saves the old limit and SIGXFSZ handler when built and restores both when
 * destroyed.
 */
#include "support/TestFiles.h"

#include <QFile>
#include <QProcess>
#include <cerrno>
#include <csignal>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace TestFiles {
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile out(path);
    // A file that cannot be opened is left alone and the caller is not told.
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate)) out.write(bytes);
}

QByteArray ReadBytes(const QString& path) {
    QFile in(path);
    // A missing or unreadable file gives an empty array, just as an empty file does.
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

bool TryLock(const QString& path) {
    QProcess chattr;
    chattr.start(QStringLiteral("chattr"), {QStringLiteral("+i"), path});
    // Success needs all three: the process ends within 5 s, is not ended by a signal, and exits
    // with 0.
    return chattr.waitForFinished(5000) && chattr.exitStatus() == QProcess::NormalExit &&
           chattr.exitCode() == 0;
}

void Unlock(const QString& path) {
    QProcess chattr;
    chattr.start(QStringLiteral("chattr"), {QStringLiteral("-i"), path});
    chattr.waitForFinished(5000);
}

int RunInChild(const std::function<int()>& body, bool asOtherUser) {
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        if (asOtherUser && ::geteuid() == 0) {
            const gid_t group = kOtherUser;
            // Groups are set before setuid, because once the user id leaves root the group calls
            // would fail; any failure ends the child with 120.
            if (::setgroups(1, &group) != 0 || ::setgid(kOtherUser) != 0 ||
                ::setuid(kOtherUser) != 0)
                ::_exit(120);
        }
        ::_exit(body());
    }
    int status = 0;
    // Waiting is retried when a signal interrupts it; any other failure gives -1.
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    // For example, a child ended by signal 9 gives 137.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
    // process.
    m_signal = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &m_old);
    rlimit limit = m_old;
    limit.rlim_cur = bytes;
    m_ok = setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_signal);
}
}  // namespace TestFiles
