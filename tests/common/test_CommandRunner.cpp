#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <thread>

#include "common/CommandRunner.h"
#include "common/SizeBounds.h"
#include "common/WaitLimits.h"
#include "support/FakeCommandRunner.h"

TEST(ProcessRunner, ReturnsStandardOutputAndErrorOfTheProgram) {
    ProcessRunner runner;
    EXPECT_EQ(runner.run("sh", {"-c", "echo out; echo err >&2"}), "out\nerr\n");
}

TEST(ProcessRunner, PassesArgumentsUnchangedWithoutAShell) {
    ProcessRunner runner;
    // Blanks, quotes and substitutions reach the program as they are.
    EXPECT_EQ(runner.run("printf", {"%s|", "a b", "$(echo x)", "'q'; ls"}),
              "a b|$(echo x)|'q'; ls|");
}

TEST(ProcessRunner, MissingProgramPrintsNothing) {
    ProcessRunner runner;
    EXPECT_EQ(runner.run("/no/such/program", {"x"}), "");
}

TEST(ProcessRunner, CommandStoppedByTheTimeOutPrintsNothing) {
    ProcessRunner runner(200);
    EXPECT_EQ(runner.run("sh", {"-c", "echo early; exec sleep 30"}), "");
}

// A command's output is bounded: one that prints more counts as having printed
// nothing, and one that prints without end is stopped at the bound, not at
// the time-out.
TEST(ProcessRunner, OutputBeyondItsBoundCountsAsNothing) {
    ProcessRunner runner(20'000);
    const QString atBound = QString::number(SizeBounds::kCommandOutput);
    const QString overBound = QString::number(SizeBounds::kCommandOutput + 1);
    EXPECT_EQ(runner.run("head", {"-c", atBound, "/dev/zero"}).size(), SizeBounds::kCommandOutput);
    EXPECT_EQ(runner.run("head", {"-c", overBound, "/dev/zero"}), "");
    EXPECT_EQ(runner.run("yes", {}), "");
}

TEST(modShell, ExecuteUsesTheInstalledRunner) {
    ScopedFakeRunner fake;
    fake->setOutput("users", "alice bob\n");
    EXPECT_EQ(modShell::Execute("users"), "alice bob\n");
    EXPECT_EQ(fake->calls, QStringList{"users"});
}

// Within a thread's wait limits a command ends with its step: a cancel stops
// it as its time-out would, and past the deadline nothing is started.
TEST(ProcessRunnerWithinWaitLimits, CancelStopsTheCommandAndExpiredLimitsStartNone) {
    WaitLimits limits;
    const WaitLimits::Scope scope(limits);
    const int step = limits.beginStep();
    std::thread canceller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        limits.cancel(step);
    });
    // Without the cancel this would wait for the runner's own 60 s time-out.
    ProcessRunner runner(60'000);
    EXPECT_EQ(runner.run("sh", {"-c", "echo early; exec sleep 60"}), "");
    canceller.join();

    QTemporaryDir dir;
    const QString marker = dir.filePath("ran");
    limits.beginStep(limits.now() - std::chrono::seconds(1));
    EXPECT_EQ(runner.run("touch", {marker}), "");
    EXPECT_FALSE(QFileInfo::exists(marker));
    limits.beginStep();
    runner.run("touch", {marker});
    EXPECT_TRUE(QFileInfo::exists(marker));
}

TEST(WaitLimits, AllowanceIsTheOwnTimeOutCutToTheNearerDeadline) {
    using std::chrono::milliseconds;
    using std::chrono::seconds;
    WaitLimits::TimePoint now{};
    WaitLimits limits([&] { return now; });
    EXPECT_EQ(limits.allowance(seconds(10)), seconds(10));
    limits.setDeadline(now + seconds(25));
    EXPECT_EQ(limits.allowance(seconds(10)), seconds(10));
    const int step = limits.beginStep(now + seconds(4));
    EXPECT_EQ(limits.allowance(seconds(10)), seconds(4));
    now += milliseconds(3500);
    EXPECT_EQ(limits.allowance(seconds(10)), milliseconds(500));
    now += seconds(1);
    EXPECT_TRUE(limits.expired());
    // A new step has its own deadline, still within the overall one.
    limits.beginStep(now + seconds(60));
    EXPECT_EQ(limits.allowance(seconds(30)), milliseconds(25'000 - 4500));
    // A cancel of a step that is over changes nothing; of the current one, ends it.
    limits.cancel(step);
    EXPECT_FALSE(limits.cancelled());
    limits.cancel(limits.currentStep());
    EXPECT_EQ(limits.allowance(seconds(10)), milliseconds(0));
    now += seconds(30);
    limits.beginStep();
    EXPECT_TRUE(limits.expired());

    limits.giveUp("Example.ORG");
    EXPECT_TRUE(limits.gaveUp("example.org"));
    EXPECT_FALSE(limits.gaveUp("example.com"));
}
