#pragma once
// The waiting part of the editor's start-up, run off the GUI thread so that
// the window draws and answers all along: the group tool and the group file
// (through the group-source choice), then the version file.
//
// Why a worker and not a non-blocking client on the event loop: the core units
// (the group-source choice, the web fetches, the command runner) are plain
// synchronous code with their own tests; a worker calls them as they are and
// hands the results back as queued signals, where an event-driven client would
// have to rewrite the fetch rules (resolution, probe, redirects) as callbacks.
//
// Bounds: every wait is announced before it starts and can be skipped, which
// ends it as its time-out would; each request keeps its own time-out, the
// group file and the version file each get a deadline, the whole start-up one
// more, and a host that lets one request time out gets no further request
// (WaitLimits). Should the worker still be busy at the whole deadline, the GUI
// side completes start-up without it.
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <memory>

#include "common/WaitLimits.h"
#include "groups/GroupSourceChoice.h"

class QThread;

// What start-up is waiting for.
enum class StartupWait { GroupTool, GroupFile, VersionFile };

struct StartupSettings {
    // Where the web copy of the group file and the version file are fetched
    // from; the group-file address names the host in the status line, the
    // fetch itself is the seams' own.
    QString groupFileUrl;
    QString versionFileUrl;
    // The installer a newer version offers.
    QString installerUrl;
    // The group tool, the web copy, the delivered copy and the addresses.
    GroupSourceSeams seams;
    // Deadlines: both tries of the group file together, the version file, and
    // the whole start-up (group tool runs included).
    std::chrono::milliseconds groupFileDeadline{12'000};
    std::chrono::milliseconds versionFileDeadline{8'000};
    std::chrono::milliseconds wholeDeadline{24'000};
    // The GUI side's own bound, a little after the whole deadline.
    std::chrono::milliseconds hardBound{25'000};
    // The clock the deadlines are read against (tests pass a fake one); the
    // steady clock when empty.
    WaitLimits::Now clock;
    // Only the machine's current group is looked up (File > New): no group
    // list, no version file.
    bool currentGroupOnly = false;

    // The editor's addresses and sources, as built.
    static StartupSettings Real();
};

// The groups as chosen, with why the web copy was not used when it was not.
struct StartupGroups {
    GroupSourceResult choice;
    bool webCopySkipped = false;  // the user skipped the wait for it
    bool boundReached = false;    // the whole deadline ended start-up
};

// Runs the waits in the worker's thread and reports through queued signals.
class StartupWorker : public QObject {
    Q_OBJECT
public:
    StartupWorker(StartupSettings settings, std::shared_ptr<WaitLimits> limits);
    // The whole sequence; runs on the worker's thread.
    void run();

signals:
    void waitStarted(int step, StartupWait what, const QString& host);
    void groupsChosen(const StartupGroups& groups);
    void versionFetched(const QString& text);
    void done();

private:
    StartupGroups chooseGroups();
    QString fetchVersionFile();

    StartupSettings m_settings;
    std::shared_ptr<WaitLimits> m_limits;
};

class Startup : public QObject {
    Q_OBJECT
public:
    explicit Startup(StartupSettings settings, QObject* parent = nullptr);
    // Cancels what still runs and waits briefly for the worker to end.
    ~Startup() override;

    // Starts the worker; call once.
    void start();
    // Ends the current wait as its time-out would.
    void skip();
    bool running() const { return m_started && !m_finished; }
    bool finished() const { return m_finished; }
    const StartupSettings& settings() const { return m_settings; }

    // The host of an address, for the status line.
    static QString hostOf(const QString& url);

signals:
    // A wait begins; `host` is empty for the group tool.
    void waitStarted(StartupWait what, const QString& host);
    // The group list and the group to preselect are chosen.
    void groupsChosen(const StartupGroups& groups);
    // The version file as served; "" when there was no answer or its wait was
    // skipped (no update is offered then).
    void versionFetched(const QString& text);
    // Nothing is waited for any more.
    void completed();

private:
    void onWait(int step, StartupWait what, const QString& host);
    void onGroups(const StartupGroups& groups);
    void onVersion(const QString& text);
    void onWorkerDone();
    void reachBound();
    void finish();

    StartupSettings m_settings;
    std::shared_ptr<WaitLimits> m_limits;
    QThread* m_thread = nullptr;
    StartupWorker* m_worker = nullptr;
    QTimer m_bound;
    int m_currentStep = 0;
    bool m_started = false;
    bool m_groupsDone = false;
    bool m_versionDone = false;
    bool m_workerDone = false;
    bool m_finished = false;
};

Q_DECLARE_METATYPE(StartupGroups)
Q_DECLARE_METATYPE(StartupWait)
