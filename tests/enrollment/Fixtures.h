#pragma once
// Shared set-up for the enrollment tests: the answer record of a new answer
// file, running-application lists and a clock that counts its reads.
#include <memory>

#include "common/Clock.h"
#include "support/AnswerRecords.h"
#include "support/QtPrinters.h"
#include "support/RunningApps.h"
#include "support/ScopedDouble.h"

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

using ScopedClock = ScopedDouble<Clock>;
