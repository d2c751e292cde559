#pragma once
// Limits on the waits of one thread: the commands it runs and the web requests
// it makes. Work that must stay bounded (the editor's start-up, run in a
// worker) opens a WaitLimits::Scope on its thread; the command runner and the
// web client then ask WaitLimits::active() how long the next wait may take,
// end a wait in flight once its step is cancelled, and leave alone a host that
// has let one request time out. Without a scope nothing changes: each wait has
// only its own time-out.
#include <QSet>
#include <QString>
#include <chrono>
#include <functional>
#include <mutex>

class WaitLimits {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    using Duration = std::chrono::milliseconds;
    using Now = std::function<TimePoint()>;

    // `now` is the clock the deadlines are read against (tests pass a fake one).
    explicit WaitLimits(Now now = [] { return std::chrono::steady_clock::now(); });
    WaitLimits(const WaitLimits&) = delete;
    WaitLimits& operator=(const WaitLimits&) = delete;

    TimePoint now() const;
    // No wait outlasts this moment, and none starts after it.
    void setDeadline(TimePoint deadline);
    // Opens the next step (one thing waited for, such as one fetch), bounded
    // by `stepDeadline` as well as by the overall deadline. Returns its number.
    int beginStep(TimePoint stepDeadline);
    int beginStep();
    int currentStep() const;
    // Ends the waits of `step` as their time-outs would; nothing when that step
    // is already over. Safe from any thread.
    void cancel(int step);
    bool cancelled() const;
    // How long a wait whose own time-out is `own` may take now; zero when it
    // must not start (deadline passed or step cancelled).
    Duration allowance(Duration own) const;
    // True once the current step is cancelled or past one of its deadlines.
    bool expired() const { return allowance(Duration(1)) == Duration::zero(); }

    // Hosts that let a request time out (or whose wait was cancelled) get no
    // further request. Names compare without letter case.
    void giveUp(const QString& host);
    bool gaveUp(const QString& host) const;

    // The limits of the calling thread, or null when none are open.
    static WaitLimits* active();

    // Makes `limits` the calling thread's limits for the scope's lifetime.
    class Scope {
    public:
        explicit Scope(WaitLimits& limits);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        WaitLimits* m_previous;
    };

private:
    Now m_now;
    mutable std::mutex m_mutex;
    TimePoint m_deadline = TimePoint::max();
    TimePoint m_stepDeadline = TimePoint::max();
    int m_step = 0;
    bool m_cancelled = false;
    QSet<QString> m_givenUp;
};
