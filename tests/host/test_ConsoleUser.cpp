/*
 * Checks how the host layer reads logged-in users and running applications. GetLoggedInUser runs
 * the users command only when the walk of running processes finds the Dock. It then joins the
 * names with ", " after dropping a shell start-up error line. GetAllLoggedInUsersMac returns the
 * same names as a list, and GetRunningMacApps appends the bundle names met on the walk. Further
 * tests cover how a bundle name is taken from a path, the real process list on Linux, and bringing
 * the application forward. Running apps and command output come from scoped fakes in each case.
 */
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

#include "host/SystemFunctions.h"
#include "host/modInfo.h"
#include "support/FakeCommandRunner.h"
#include "support/QtPrinters.h"
#include "support/RunningApps.h"

namespace {
const char* kShellInitError =
    "shell-init: error retrieving current directory: getcwd: cannot access parent directories: "
    "No such file or directory\n";

// usersRun says whether the users command is expected to be called at all.
struct ConsoleUserCase {
    const char* name;
    QList<RunningProcess> apps;
    QString usersOutput;
    QString expected;
    bool usersRun;
};
}  // namespace

TEST(ConsoleUser, NamesComeFromUsersOnlyWhileTheDockRuns) {
    const QList<RunningProcess> withDock{App("Finder.app"), App("Dock.app"), App("Safari.app")};
    // The Dock check walks the processes in order and stops at the first without a bundle. In the
    // last case the Dock therefore comes too late and users is never run. The Dock's name is
    // matched trimmed and in any letter case.
    const QList<ConsoleUserCase> cases{
        {"no Dock: remote logins do not count",
         {App("Finder.app"), App("sshd")},
         "alice\n",
         "",
         false},
        {"nothing running", {}, "alice\n", "", false},
        {"one name", withDock, "alice\n", "alice", true},
        {"two names", withDock, "alice bob\n", "alice, bob", true},
        {"a user logged in twice", withDock, "alice alice bob\n", "alice, alice, bob", true},
        {"shell start-up error before the names", withDock,
         QString::fromUtf8(kShellInitError) + "alice bob\n", "alice, bob", true},
        {"Dock entry in other case with blanks", {App(" dock.APP ")}, "carol", "carol", true},
        {"Dock runs but users prints nothing", withDock, "\n", "", true},
        {"walk stops at a process without a bundle before the Dock",
         {App("Finder.app"), NoBundle(), App("Dock.app")},
         "alice\n",
         "",
         false},
    };
    for (const ConsoleUserCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedRunningApps apps(c.apps);
        ScopedFakeRunner runner;
        runner->setOutput("users", c.usersOutput);
        EXPECT_EQ(SystemFunctions::GetLoggedInUser(), c.expected);
        // The call list also proves users is skipped when no Dock is seen.
        EXPECT_EQ(runner->calls, c.usersRun ? QStringList{"users"} : QStringList{});
    }
}

TEST(ConsoleUser, UsersListKeepsOrderAndDuplicates) {
    ScopedFakeRunner runner;
    // Order and repeated names are kept, and the error line before them is dropped.
    runner->setOutput("users", QString::fromUtf8(kShellInitError) + "bob alice bob\n");
    EXPECT_EQ(SystemFunctions::GetAllLoggedInUsersMac(), (QStringList{"bob", "alice", "bob"}));
    // Output of only blanks gives an empty list, not one empty name.
    runner->setOutput("users", "  \n");
    EXPECT_EQ(SystemFunctions::GetAllLoggedInUsersMac(), QStringList{});
}

TEST(RunningMacApps, WalkCountsVisitedProcessesAndStopsAtTheFirstWithoutABundle) {
    struct Case {
        const char* name;
        QList<RunningProcess> processes;
        int count;
        QStringList appended;
    };
    const QList<Case> cases{
        {"no processes", {}, 0, {}},
        {"all with bundles", {App("Finder.app"), App("Dock.app")}, 2, {"Finder.app", "Dock.app"}},
        {"stop in the middle", {App("Finder.app"), NoBundle(), App("Dock.app")}, 2, {"Finder.app"}},
        {"stop at the last",
         {App("Finder.app"), App("Dock.app"), NoBundle()},
         3,
         {"Finder.app", "Dock.app"}},
        {"first without a bundle", {NoBundle(), App("Dock.app")}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedRunningApps apps(c.processes);
        // The list starts with an entry, so the check shows that the walk appends instead of
        // replacing.
        QStringList list{"kept"};
        EXPECT_EQ(modInfo::GetRunningMacApps(list), c.count);
        EXPECT_EQ(list, QStringList{"kept"} + c.appended);
    }
}

TEST(RunningApplications, BundleNameIsTheInnermostAppFolderOfThePath) {
    // The innermost ".app" folder wins for nested bundles. A path with no ".app" folder, or one
    // named only ".app", gives an empty name.
    const QList<std::pair<QString, QString>> cases{
        {"/System/Library/CoreServices/Dock.app/Contents/MacOS/Dock", "Dock.app"},
        {"/Applications/Big Tool.app/Contents/MacOS/Big Tool", "Big Tool.app"},
        {"/Applications/Outer.app/Contents/Helpers/Inner.app/Contents/MacOS/Inner", "Inner.app"},
        {"/usr/sbin/syslogd", ""},
        {"/opt/tools/.app/run", ""},
    };
    for (const auto& [path, bundle] : cases)
        EXPECT_EQ(BundleNameFromPath(path), bundle) << path.toStdString();
}

#if defined(__linux__)
TEST(RunningApplications, SystemListHoldsThisProgramUnderItsName) {
    const QList<RunningProcess> processes = RunningApplications::current().processes();
    const qint64 self = SystemFunctions::GetCurrentProcess();
    // On this platform the current process id is the application's own pid.
    EXPECT_EQ(self, QCoreApplication::applicationPid());
    // The kernel keeps the first 15 bytes of a program's name.
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName().left(15);
    const auto it = std::find_if(processes.cbegin(), processes.cend(),
                                 [&](const RunningProcess& p) { return p.pid == self; });
    ASSERT_NE(it, processes.cend());
    EXPECT_EQ(it->bundleName, name);
    // The real list comes back ordered by pid.
    EXPECT_TRUE(std::is_sorted(
        processes.cbegin(), processes.cend(),
        [](const RunningProcess& a, const RunningProcess& b) { return a.pid < b.pid; }));
}
#endif

TEST(BringWindowToTop, BringsThisApplicationForward) {
    {
        // The scoped list is given 4242 as its process. With 7 passed in, the request still names
        // 4242, so the argument does not choose the process brought forward.
        ScopedRunningApps apps({}, 4242);
        SystemFunctions::BringWindowToTop(7);
        EXPECT_EQ(apps->broughtToFront, QList<qint64>{4242});
    }
    // The real list hands the request to the window layer's hook.
    int activations = 0;
    // The hook is cleared right after the call so later tests do not run this lambda, which refers
    // to a local.
    RunningApplications::activateHook = [&] { ++activations; };
    SystemFunctions::BringWindowToTop(0);
    RunningApplications::activateHook = nullptr;
    EXPECT_EQ(activations, 1);
}
