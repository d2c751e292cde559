#pragma once
// A seam is a small interface in front of a platform facility (folders,
// commands, clock, ...). The application uses the real implementation; a test
// installs a double for the duration of a test.
#include <memory>
#include <utility>

template <class Interface>
class Seam {
public:
    // The installed implementation, or the real one when none is installed.
    static Interface& current() {
        auto& s = slot();
        if (!s) s = Interface::makeReal();
        return *s;
    }
    // Installs `impl` (nullptr restores the real implementation).
    static void install(std::unique_ptr<Interface> impl) { slot() = std::move(impl); }
    // Installs `impl` and hands back what was installed before (null for the
    // real implementation), so a test double can put it back when it ends.
    static std::unique_ptr<Interface> exchange(std::unique_ptr<Interface> impl) {
        return std::exchange(slot(), std::move(impl));
    }

private:
    static std::unique_ptr<Interface>& slot() {
        static std::unique_ptr<Interface> s;
        return s;
    }
};
