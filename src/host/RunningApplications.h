#pragma once
// The running applications, as the console-user lookup sees them, and bringing
// this application to the front. Tests install a fixed list.
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "common/Seam.h"

struct RunningProcess {
    qint64 pid = 0;
    // The application's bundle name ("Dock.app"); on systems without bundles
    // the program's name. None when it could not be found out.
    std::optional<QString> bundleName;
};

class RunningApplications : public Seam<RunningApplications> {
public:
    virtual ~RunningApplications() = default;
    // The running processes in the order the system reports them; empty when
    // the system gives no list.
    virtual QList<RunningProcess> processes() const = 0;
    // This application's own process.
    virtual qint64 currentProcess() const = 0;
    // Makes the given process the frontmost application.
    virtual void bringToFront(qint64 pid) = 0;

    static std::unique_ptr<RunningApplications> makeReal();

    // How the real implementation brings this application forward: the
    // window layer sets it (Qt activates the application's window); unset, it
    // does nothing.
    static inline std::function<void()> activateHook;
};

// A fixed list for tests; records the processes brought to the front.
class FixedRunningApplications : public RunningApplications {
public:
    explicit FixedRunningApplications(QList<RunningProcess> list, qint64 self = 1)
        : m_list(std::move(list)), m_self(self) {}
    QList<RunningProcess> processes() const override { return m_list; }
    qint64 currentProcess() const override { return m_self; }
    void bringToFront(qint64 pid) override { broughtToFront << pid; }

    QList<qint64> broughtToFront;

private:
    QList<RunningProcess> m_list;
    qint64 m_self;
};

// The name of the innermost application bundle ("Name.app") in an executable's
// path; "" when the path lies in no bundle.
QString BundleNameFromPath(const QString& executablePath);
