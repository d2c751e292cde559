/*
 * Each thread holds its own pointer to the WaitLimits of its innermost open Scope. Every piece of
 * state an instance keeps is read and written under its mutex, so cancel() may come from another
 * thread. The step counter only grows, so a cancel naming an earlier step finds it over and does
 * nothing.
 */
#include "common/WaitLimits.h"

#include <algorithm>

namespace {
thread_local WaitLimits* t_active = nullptr;
}

WaitLimits::WaitLimits(Now now) : m_now(std::move(now)) {}

WaitLimits::TimePoint WaitLimits::now() const {
    return m_now();
}

void WaitLimits::setDeadline(TimePoint deadline) {
    const std::lock_guard lock(m_mutex);
    m_deadline = deadline;
}

// Clearing the cancel flag here keeps a cancel of the previous step from ending the new one.
int WaitLimits::beginStep(TimePoint stepDeadline) {
    const std::lock_guard lock(m_mutex);
    m_stepDeadline = stepDeadline;
    m_cancelled = false;
    return ++m_step;
}

int WaitLimits::beginStep() {
    return beginStep(TimePoint::max());
}

int WaitLimits::currentStep() const {
    const std::lock_guard lock(m_mutex);
    return m_step;
}

void WaitLimits::cancel(int step) {
    const std::lock_guard lock(m_mutex);
    if (step == m_step) m_cancelled = true;
}

bool WaitLimits::cancelled() const {
    const std::lock_guard lock(m_mutex);
    return m_cancelled;
}

WaitLimits::Duration WaitLimits::allowance(Duration own) const {
    // The clock is read before taking the lock. Example: own 5000 ms with the nearer deadline 1.2
    // ms away gives a ceiling of 2 ms, so the wait gets 2 ms.
    const TimePoint now = m_now();
    const std::lock_guard lock(m_mutex);
    if (m_cancelled) return Duration::zero();
    const TimePoint end = std::min(m_deadline, m_stepDeadline);
    if (end == TimePoint::max()) return own;
    if (now >= end) return Duration::zero();
    // Rounded up, so that a wait with time left never gets zero.
    const auto left = std::chrono::ceil<Duration>(end - now);
    return std::min(own, left);
}

void WaitLimits::giveUp(const QString& host) {
    const std::lock_guard lock(m_mutex);
    m_givenUp.insert(host.toLower());
}

bool WaitLimits::gaveUp(const QString& host) const {
    const std::lock_guard lock(m_mutex);
    return m_givenUp.contains(host.toLower());
}

WaitLimits* WaitLimits::active() {
    return t_active;
}

// The previous pointer is saved so that nested scopes restore the outer limits; they must end in
// reverse order on the same thread.
WaitLimits::Scope::Scope(WaitLimits& limits) : m_previous(t_active) {
    t_active = &limits;
}

WaitLimits::Scope::~Scope() {
    t_active = m_previous;
}
