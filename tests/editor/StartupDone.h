#pragma once
// Shows a main window and lets its start-up run to completion (the pickers
// filled, the update check done, the form released), as a user sees it before
// working. With the test doubles that the fixtures install, start-up waits
// for nothing and completes within a few turns of the event loop.
#include <gtest/gtest.h>
#include <QDeadlineTimer>
#include <QTest>
#include <functional>
#include <utility>

#include "app/Startup.h"
#include "editor/frmMain.h"

inline ::testing::AssertionResult startupCompletes(const frmMain& window, int maxMs = 20'000) {
    const QDeadlineTimer deadline(maxMs);
    while (!window.StartupComplete() && !deadline.hasExpired()) QTest::qWait(5);
    if (window.StartupComplete()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the window's start-up did not complete";
}

// Start-up as the fixtures run it: the machine's own sources as the test's
// doubles make them (the group tool through the command runner, the delivered
// copy from the resources folder, the network interfaces), but no web copy of
// the group file and no version file: the web fetch and the update check have
// tests of their own, and a test must not ask a name server. `askGroupTool`,
// when given, answers for the group tool.
inline StartupSettings SandboxStartup(std::function<GroupPick()> askGroupTool = nullptr) {
    StartupSettings settings = StartupSettings::Real();
    if (askGroupTool) settings.seams.askGroupTool = std::move(askGroupTool);
    settings.seams.fetchWebCopy = [] { return GroupFileCopy(); };
    settings.versionFileUrl.clear();
    return settings;
}

// Shows the window and waits until its start-up is complete.
inline void showAndStart(frmMain& window) {
    window.show();
    EXPECT_TRUE(startupCompletes(window));
}
