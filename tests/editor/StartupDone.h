#pragma once
// Shows a main window and lets its start-up run to completion (the pickers
// filled, the update check done, the form released), as a user sees it before
// working. With the test doubles that the fixtures install, start-up waits
// for nothing and completes within a few turns of the event loop.
#include <gtest/gtest.h>
#include <QDeadlineTimer>
#include <QTest>

#include "editor/frmMain.h"

inline ::testing::AssertionResult startupCompletes(const frmMain& window, int maxMs = 20'000) {
    const QDeadlineTimer deadline(maxMs);
    while (!window.StartupComplete() && !deadline.hasExpired()) QTest::qWait(5);
    if (window.StartupComplete()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the window's start-up did not complete";
}

// The window as the fixtures build it fetches no version file: the update
// check has tests of its own, and a test must not ask a name server.
inline void showAndStart(frmMain& window) {
    if (window.StartupConfig) {
        window.StartupConfig = [config = window.StartupConfig] {
            StartupSettings settings = config();
            settings.versionFileUrl.clear();
            return settings;
        };
    }
    window.show();
    EXPECT_TRUE(startupCompletes(window));
}
