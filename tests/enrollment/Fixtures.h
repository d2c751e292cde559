#pragma once
// Shared set-up for the enrollment tests: the answer record of a new answer
// file, and scoped installs of the running-application list and the clock.
#include <memory>

#include "answers/RuntimeDetails.h"
#include "common/Clock.h"
#include "host/RunningApplications.h"
#include "support/QtPrinters.h"

// The answer record as a new answer file starts it (set here rather than by
// the answer module, so these tests stand on their own).
inline RuntimeDetailsStruct NewAnswerDefaults() {
    RuntimeDetailsStruct d;
    d.bEnrollment = true;
    d.bEncryption = true;
    d.bDeleteTemporaryAnswerFile = true;
    d.bCXAffiliated = true;
    d.bCXPrimaryUser = true;
    d.sCXOwned = "Yes";
    d.bCXCorlanWork = true;
    d.sCXProhibited = "No";
    d.sCXRestricted = "No";
    d.bCreateBitlockerRecoveryPartition = true;
    return d;
}

inline RunningProcess App(const char* bundle) {
    return {0, QString::fromUtf8(bundle)};
}
inline RunningProcess NoBundle() {
    return {0, std::nullopt};
}

// Installs a fixed running-application list for the object's lifetime.
class ScopedRunningApps {
public:
    explicit ScopedRunningApps(QList<RunningProcess> list, qint64 self = 1) {
        auto apps = std::make_unique<FixedRunningApplications>(std::move(list), self);
        m_apps = apps.get();
        RunningApplications::install(std::move(apps));
    }
    ~ScopedRunningApps() { RunningApplications::install(nullptr); }
    FixedRunningApplications* operator->() { return m_apps; }

private:
    FixedRunningApplications* m_apps;
};

// A clock that counts how often it is read.
class CountingClock : public Clock {
public:
    explicit CountingClock(QDateTime at, int* reads) : m_at(std::move(at)), m_reads(reads) {}
    QDateTime now() const override {
        ++*m_reads;
        return m_at.addSecs(*m_reads - 1);
    }

private:
    QDateTime m_at;
    int* m_reads;
};

class ScopedClock {
public:
    explicit ScopedClock(std::unique_ptr<Clock> clock) { Clock::install(std::move(clock)); }
    ~ScopedClock() { Clock::install(nullptr); }
};
