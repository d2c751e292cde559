#pragma once
// Installs a test double in a seam for the lifetime of the object, then puts
// back whatever was installed before (the real implementation or an outer
// double), so scopes nest.
//
//     ScopedDouble<Clock, FixedClock> clock(std::make_unique<FixedClock>(at));
//     ScopedDouble<CommandRunner, FakeCommandRunner> runner;  // default-built
//     runner->setOutput(...);
#include <memory>
#include <type_traits>

template <class Interface, class Double = Interface>
class ScopedDouble {
public:
    ScopedDouble() requires std::is_default_constructible_v<Double>
        : ScopedDouble(std::make_unique<Double>()) {}
    explicit ScopedDouble(std::unique_ptr<Double> impl)
        : m_double(impl.get()), m_previous(Interface::exchange(std::move(impl))) {}
    ~ScopedDouble() { Interface::install(std::move(m_previous)); }
    ScopedDouble(const ScopedDouble&) = delete;
    ScopedDouble& operator=(const ScopedDouble&) = delete;

    Double& operator*() const { return *m_double; }
    Double* operator->() const { return m_double; }

private:
    Double* m_double;
    std::unique_ptr<Interface> m_previous;
};
