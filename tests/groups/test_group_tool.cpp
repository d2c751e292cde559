/*
 * Runs the group helper as a separate program, with GetGroups and a settings file, and checks what
 * it prints and its exit code. A found group gives three quoted lines: a heading, the group and
 * the subgroup. The cases cover the Linux agent's settings file, the Mac property list, settings
 * that should print nothing with exit 1, and wrong arguments, which give exit 2 and a message on
 * the error stream.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "support/CaseName.h"
#include "support/TestFiles.h"

namespace {
struct ToolRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Waits up to 30 seconds. On a timeout it returns the default run, with exit code -1 and no
// output, so the expectations fail instead of the test hanging.
ToolRun RunTool(const QString& name, const QStringList& arguments) {
    QProcess tool;
    tool.start(QStringLiteral(CRYVA_HELPERS_DIR "/") + name, arguments);
    if (!tool.waitForFinished(30'000)) return {};
    return {tool.exitCode(), tool.readAllStandardOutput(), tool.readAllStandardError()};
}

QString Fixture(const char* name) {
    return QStringLiteral(GROUP_FIXTURES_DIR "/") + name;
}

TEST(GroupTool, PrintsGroupAndSubgroupFromTheLinuxAgentSettingsUnderBothNames) {
    // The helper is installed under two names, and both must give the same output.
    for (const QString name : {"cx_groups", "CXGroups.com"}) {
        const ToolRun run = RunTool(name, {"GetGroups", Fixture("besclient.config")});
        EXPECT_EQ(run.exitCode, 0) << name.toStdString();
        EXPECT_EQ(run.out, "\"BigFix group and subgroup\"\n\"Arts and Sciences\"\n\"Physics\"\n")
            << name.toStdString();
    }
}

TEST(GroupTool, ReadsTheMacAgentPreferences) {
    const ToolRun run = RunTool("cx_groups", {"GetGroups", Fixture("com.bigfix.BESAgent.plist")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out,
              "\"BigFix group and subgroup\"\n\"Medical Center\"\n\"Research & Trials\"\n");
}

struct SettingsCase {
    const char* what;
    QByteArray settings;
    QByteArray out;
};

void PrintTo(const SettingsCase& c, std::ostream* os) {
    *os << c.what;
}

class GroupToolSettings : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(GroupToolSettings, PrintsThreeLinesOrNothing) {
    QTemporaryDir dir;
    const QString path = dir.filePath("settings");
    TestFiles::WriteBytes(path, GetParam().settings);
    const ToolRun run = RunTool("cx_groups", {"GetGroups", path});
    EXPECT_EQ(run.out, GetParam().out) << GetParam().what;
    // Exit 0 is expected exactly when something is printed, and exit 1 when nothing is.
    EXPECT_EQ(run.exitCode, GetParam().out.isEmpty() ? 1 : 0) << GetParam().what;
}

const QByteArray kHeading = "\"BigFix group and subgroup\"\n";

// Section names match in any letter case ("cx_group"), but a longer name such as CX_Group_Old does
// not match. A value of only blanks counts as empty. The encoded line break in "Two%0ALines" is
// printed as a blank, so the output stays at three lines.
const SettingsCase kSettingsCases[] = {
    {"group without subgroup gives an empty third line",
     "[Software\\BigFix\\EnterpriseClient\\Settings\\Client\\CX_Group]\r\nvalue = Library\r\n",
     kHeading + "\"Library\"\n\"\"\n"},
    {"no group setting prints nothing",
     "[Software\\BigFix\\EnterpriseClient\\Settings\\Client\\CX_Subgroup]\nvalue = Physics\n", ""},
    {"an empty group prints nothing",
     "[Software\\BigFix\\EnterpriseClient\\Settings\\Client\\CX_Group]\nvalue =  \n", ""},
    {"a value line outside the client settings is not the group",
     "[Software\\BigFix\\EnterpriseClient\\GlobalOptions]\nvalue = Physics\n"
     "[Software\\BigFix\\EnterpriseClient\\Settings\\Client\\CX_Group_Old]\nvalue = Old\n",
     ""},
    {"a line break in a value stays on its line",
     "[Software\\BigFix\\EnterpriseClient\\Settings\\Client\\cx_group]\nvalue = Two%0ALines\n",
     kHeading + "\"Two Lines\"\n\"\"\n"},
    {"a property list without client settings prints nothing",
     "<?xml version=\"1.0\"?><plist "
     "version=\"1.0\"><dict><key>Settings</key><dict/></dict></plist>",
     ""},
    {"an empty file prints nothing", "", ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, GroupToolSettings, ::testing::ValuesIn(kSettingsCases),
                         [](const auto& info) { return CaseName(info.param.what); });

TEST(GroupTool, PrintsNothingWithoutSettingsOrWithWrongArguments) {
    const ToolRun missing = RunTool("cx_groups", {"GetGroups", Fixture("no-such-file")});
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.exitCode, 1);
    // Neither no arguments nor an unknown command is the GetGroups call, so both give exit 2.
    for (const QStringList& arguments : {QStringList{}, QStringList{"Groups"}}) {
        const ToolRun wrong = RunTool("cx_groups", arguments);
        EXPECT_EQ(wrong.out, "");
        EXPECT_EQ(wrong.exitCode, 2);
        EXPECT_FALSE(wrong.err.isEmpty());
    }
}
}  // namespace
