/*
 * makeReal hands out a private clock whose now() reads the current local date and time.
 */
#include "common/Clock.h"

namespace {
class SystemClock : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};
}  // namespace

std::unique_ptr<Clock> Clock::makeReal() {
    return std::make_unique<SystemClock>();
}
