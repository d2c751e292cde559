#include <gtest/gtest.h>

#include "common/CommandRunner.h"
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

TEST(modShell, ExecuteUsesTheInstalledRunner) {
    ScopedFakeRunner fake;
    fake->setOutput("users", "alice bob\n");
    EXPECT_EQ(modShell::Execute("users"), "alice bob\n");
    EXPECT_EQ(fake->calls, QStringList{"users"});
}
