#pragma once
// A seam is a small interface in front of a platform facility (folders,
// commands, clock, ...). The application uses the real implementation; a test
// installs a double for the duration of a test.
//
// The first use may come from any thread (the start-up worker is often the
// first to ask for the host names or the command runner), so making the real
// implementation and swapping the installed one are serialised. Installing
// while another thread uses the seam is not supported: the reference that
// current() hands out stays valid only until the next install.
#include <memory>
#include <mutex>
#include <utility>

template <class Interface>
class Seam {
public:
    // The installed implementation, or the real one when none is installed.
    static Interface& current() {
        const std::lock_guard lock(mutex());
        auto& s = slot();
        if (!s) s = Interface::makeReal();
        return *s;
    }
    // Installs `impl` (nullptr restores the real implementation).
    static void install(std::unique_ptr<Interface> impl) {
        std::unique_ptr<Interface> old;
        const std::lock_guard lock(mutex());
        old = std::exchange(slot(), std::move(impl));
        // `old` is destroyed after the lock is released.
    }
    // Installs `impl` and hands back what was installed before (null for the
    // real implementation), so a test double can put it back when it ends.
    static std::unique_ptr<Interface> exchange(std::unique_ptr<Interface> impl) {
        const std::lock_guard lock(mutex());
        return std::exchange(slot(), std::move(impl));
    }

private:
    static std::unique_ptr<Interface>& slot() {
        static std::unique_ptr<Interface> s;
        return s;
    }
    static std::mutex& mutex() {
        static std::mutex m;
        return m;
    }
};
