#include "host/RunningApplications.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <algorithm>

#if defined(__APPLE__)
#include <libproc.h>

#include <vector>
#endif

namespace {
#if defined(__APPLE__)
// Every process whose executable lies inside an application bundle. Daemons
// and tools outside a bundle are not applications and are left out, as are
// processes that ended or cannot be inspected while the list is made.
QList<RunningProcess> listProcesses() {
    QList<RunningProcess> out;
    const int needed = proc_listpids(PROC_ALL_PIDS, 0, nullptr, 0);
    if (needed <= 0) return out;
    // Room for processes started between the two calls.
    std::vector<pid_t> pids(static_cast<size_t>(needed) / sizeof(pid_t) + 64);
    const int got =
        proc_listpids(PROC_ALL_PIDS, 0, pids.data(), static_cast<int>(pids.size() * sizeof(pid_t)));
    if (got <= 0) return out;
    pids.resize(static_cast<size_t>(got) / sizeof(pid_t));
    char path[PROC_PIDPATHINFO_MAXSIZE];
    for (pid_t pid : pids) {
        if (pid <= 0) continue;
        const int length = proc_pidpath(pid, path, sizeof path);
        if (length <= 0) continue;
        const QString bundle = BundleNameFromPath(QString::fromUtf8(path, length));
        if (!bundle.isEmpty()) out << RunningProcess{pid, bundle};
    }
    return out;
}
#elif defined(__linux__)
// Every process with its program name, by ascending process id. A process
// that ends while the list is made is left out.
QList<RunningProcess> listProcesses() {
    QList<qint64> pids;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool ok = false;
        const qint64 pid = entry.toLongLong(&ok);
        if (ok) pids << pid;
    }
    std::sort(pids.begin(), pids.end());
    QList<RunningProcess> out;
    for (qint64 pid : pids) {
        QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
        if (!comm.open(QIODevice::ReadOnly)) continue;
        QString name = QString::fromUtf8(comm.readAll());
        if (name.endsWith(u'\n')) name.chop(1);
        out << RunningProcess{pid, name};
    }
    return out;
}
#else
QList<RunningProcess> listProcesses() {
    return {};
}
#endif

class SystemRunningApplications : public RunningApplications {
public:
    QList<RunningProcess> processes() const override { return listProcesses(); }
    qint64 currentProcess() const override { return QCoreApplication::applicationPid(); }
    void bringToFront(qint64 pid) override {
        if (pid == currentProcess() && activateHook) activateHook();
    }
};
}  // namespace

std::unique_ptr<RunningApplications> RunningApplications::makeReal() {
    return std::make_unique<SystemRunningApplications>();
}

QString BundleNameFromPath(const QString& executablePath) {
    const QStringList parts = executablePath.split(u'/', Qt::SkipEmptyParts);
    for (auto it = parts.crbegin(); it != parts.crend(); ++it)
        if (it->size() > 4 && it->endsWith(QStringLiteral(".app"), Qt::CaseInsensitive)) return *it;
    return {};
}
