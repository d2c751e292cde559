/*
 * Declares the clock interface behind a Seam, so callers ask for now(); FixedClock always returns
 * the moment it was built with, which keeps results repeatable.
 */
#pragma once
// The local clock. Tests install a fixed one.
#include <QDateTime>
#include <memory>

#include "common/Seam.h"

class Clock : public Seam<Clock> {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    static std::unique_ptr<Clock> makeReal();
};

class FixedClock : public Clock {
public:
    explicit FixedClock(QDateTime at) : m_at(std::move(at)) {}
    QDateTime now() const override { return m_at; }

private:
    QDateTime m_at;
};
