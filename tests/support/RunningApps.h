#pragma once
// Running-application lists for tests: entries with and without a bundle, and
// a fixed list installed for the lifetime of a scope.
#include <memory>

#include "host/RunningApplications.h"
#include "support/ScopedDouble.h"

inline RunningProcess App(const char* bundle) {
    return {0, QString::fromUtf8(bundle)};
}
inline RunningProcess NoBundle() {
    return {0, std::nullopt};
}

class ScopedRunningApps : public ScopedDouble<RunningApplications, FixedRunningApplications> {
public:
    explicit ScopedRunningApps(QList<RunningProcess> list, qint64 self = 1)
        : ScopedDouble(std::make_unique<FixedRunningApplications>(std::move(list), self)) {}
};
