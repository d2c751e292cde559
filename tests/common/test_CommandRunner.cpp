#include <gtest/gtest.h>

#include "common/CommandRunner.h"
#include "common/SizeBounds.h"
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
