/*
 * Builds the real host-name resolver. Without active wait limits it resolves with Qt's blocking
 * look-up. With limits it starts an asynchronous look-up and waits in a local event loop. A timer
 * checks every 50 ms until the answer comes, the allowance runs out or the limits expire. A
 * look-up that runs out is aborted and its name given up.
 */
#include "web/HostNames.h"

#include <QEventLoop>
#include <QHostInfo>
#include <QTimer>
#include <chrono>

#include "common/WaitLimits.h"
#include "web/WebSettings.h"

namespace {
// A look-up counts as answered only when it reports no error and at least one address.
bool answered(const QHostInfo& info) {
    return info.error() == QHostInfo::NoError && !info.addresses().isEmpty();
}

// The look-up runs on Qt's resolver threads while this thread waits in a small
// event loop that watches the limits.
bool resolvesWithin(const QString& name, WaitLimits& limits) {
    const WaitLimits::Duration allowed =
        limits.allowance(std::chrono::seconds(WebSettings::current().timeoutSeconds));
    // A zero allowance means no time is left, so no look-up is started at all.
    if (allowed == WaitLimits::Duration::zero()) return false;
    const WaitLimits::TimePoint end = limits.now() + allowed;
    QEventLoop loop;
    bool done = false;
    bool ok = false;
    const int id = QHostInfo::lookupHost(name, &loop, [&](const QHostInfo& info) {
        done = true;
        ok = answered(info);
        loop.quit();
    });
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &loop, [&] {
        if (limits.expired() || limits.now() >= end) loop.quit();
    });
    watch.start(50);
    // The done check keeps an answer that arrived before the loop starts from leaving exec waiting
    // for the limits.
    if (!done) loop.exec();
    if (done) return ok;
    // Reached only when the watch ended the loop: the pending look-up is aborted and the name
    // recorded in the limits as given up.
    QHostInfo::abortHostLookup(id);
    limits.giveUp(name);
    return false;
}

class SystemHostNames : public HostNames {
public:
    bool resolves(const QString& name) override {
        if (name.isEmpty()) return false;
        if (WaitLimits* limits = WaitLimits::active()) return resolvesWithin(name, *limits);
        return answered(QHostInfo::fromName(name));
    }
};
}  // namespace

std::unique_ptr<HostNames> HostNames::makeReal() {
    return std::make_unique<SystemHostNames>();
}
