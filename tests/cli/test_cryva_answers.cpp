// Runs the real cryva-answers program on the fixture files beside this test
// and compares what it prints and its exit status.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "support/CaseName.h"
#include "support/QtPrinters.h"
#include "support/TestFiles.h"

namespace {
const QString kProgram = QStringLiteral(CRYVA_ANSWERS_PROGRAM);
const QString kFixtures = QStringLiteral(CRYVA_CLI_FIXTURES);

struct Result {
    QByteArray out;
    QByteArray err;
    int status = -1;
};

Result run(const QStringList& args, const QString& folder = kFixtures) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(kProgram, args);
    Result result;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    result.status = process.exitCode();
    return result;
}

QByteArray fixture(const QString& name) {
    return TestFiles::ReadBytes(kFixtures + u'/' + name);
}

struct Case {
    const char* name;
    QStringList args;
    const char* expectedOut;  // a fixture file, or null for no output
    int status;
    const char* errContains;  // null: nothing on standard error
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

const Case kCases[] = {
    // check
    {"check_file_saved_by_the_editor", {"check", "saved-by-editor.txt"}, nullptr, 0, nullptr},
    {"check_lab_file_with_groups",
     {"check", "--groups", "groups.txt", "lab-mixed.txt"},
     "expected/check-lab-mixed-groups.out",
     1,
     nullptr},
    {"check_lab_file_without_groups",
     {"check", "lab-mixed.txt"},
     "expected/check-lab-mixed.out",
     1,
     nullptr},
    {"check_crlf_file",
     {"check", "--groups", "groups.txt", "lab-crlf.txt"},
     "expected/check-lab-crlf.out",
     1,
     nullptr},
    {"check_not_an_answer_file",
     {"check", "not-answers.txt"},
     "expected/check-not-answers.out",
     1,
     nullptr},
    {"check_empty_file", {"check", "empty.txt"}, "expected/check-empty.out", 1, nullptr},
    {"check_missing_file", {"check", "no-such.txt"}, nullptr, 2, "no-such.txt does not exist"},
    {"check_several_files_one_missing",
     {"check", "saved-by-editor.txt", "no-such.txt", "lab-crlf.txt"},
     "expected/check-several.out",
     2,
     "no-such.txt does not exist"},
    {"check_unreadable_group_file",
     {"check", "--groups", "no-such.txt", "saved-by-editor.txt"},
     nullptr,
     2,
     "no-such.txt does not exist"},
    {"check_group_file_without_groups",
     {"check", "--groups", "saved-by-editor.txt", "saved-by-editor.txt"},
     nullptr,
     2,
     "no groups found"},
    {"check_without_files", {"check"}, nullptr, 2, "needs at least one file"},
    // show
    {"show_file_saved_by_the_editor",
     {"show", "saved-by-editor.txt"},
     "saved-by-editor.txt",
     0,
     nullptr},
    {"show_lab_file", {"show", "lab-mixed.txt"}, "expected/show-lab-mixed.out", 0, nullptr},
    {"show_not_an_answer_file", {"show", "not-answers.txt"}, nullptr, 1, "not an answer file"},
    {"show_missing_file", {"show", "no-such.txt"}, nullptr, 2, "does not exist"},
    {"show_two_files", {"show", "lab-mixed.txt", "lab-crlf.txt"}, nullptr, 2, "needs one file"},
    {"show_with_check_option",
     {"show", "--json", "lab-mixed.txt"},
     nullptr,
     2,
     "does not take --json"},
    // enrollment-line
    {"enrollment_line_at_a_time",
     {"enrollment-line", "--at", "2026-03-07T09:05:03", "saved-by-editor.txt"},
     "expected/enrollment-line.out",
     0,
     nullptr},
    {"enrollment_line_bad_time",
     {"enrollment-line", "--at", "yesterday", "saved-by-editor.txt"},
     nullptr,
     2,
     "not a date and time"},
    {"enrollment_line_not_an_answer_file",
     {"enrollment-line", "not-answers.txt"},
     nullptr,
     1,
     "not an answer file"},
    // usage
    {"no_command", {}, nullptr, 2, "no command given"},
    {"unknown_command", {"frobnicate", "x.txt"}, nullptr, 2, "unknown command: frobnicate"},
    {"unknown_option", {"check", "--loud", "x.txt"}, nullptr, 2, "Unknown option 'loud'"},
    {"new_without_output", {"new", "RARarID=ab123"}, nullptr, 2, "new needs -o FILE"},
};

class CryvaAnswers : public ::testing::TestWithParam<Case> {};

TEST_P(CryvaAnswers, PrintsAndExitsAsExpected) {
    const Case& c = GetParam();
    const Result r = run(c.args);
    EXPECT_EQ(r.status, c.status) << r.err.toStdString();
    const QByteArray expected =
        c.expectedOut ? fixture(QString::fromUtf8(c.expectedOut)) : QByteArray();
    EXPECT_EQ(QString::fromUtf8(r.out), QString::fromUtf8(expected));
    if (c.errContains)
        EXPECT_TRUE(r.err.contains(c.errContains)) << r.err.toStdString();
    else
        EXPECT_EQ(QString::fromUtf8(r.err), QString());
}

INSTANTIATE_TEST_SUITE_P(Fixtures, CryvaAnswers, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CryvaAnswersInfo, HelpAndVersionExitZero) {
    const Result help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* command : {"check", "show", "new", "enrollment-line", "Exit status"})
        EXPECT_TRUE(help.out.contains(command)) << command;
    const Result version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.startsWith("cryva-answers ")) << version.out.toStdString();
}

TEST(CryvaAnswersCheck, JsonListsEveryProblemWithItsLineAndKind) {
    const Result r =
        run({"check", "--json", "--groups", "groups.txt", "lab-mixed.txt", "no-such.txt"});
    EXPECT_EQ(r.status, 2);
    const QJsonArray files = QJsonDocument::fromJson(r.out).object().value("files").toArray();
    ASSERT_EQ(files.size(), 2);
    const QJsonObject lab = files.at(0).toObject();
    EXPECT_EQ(lab.value("file").toString(), QStringLiteral("lab-mixed.txt"));
    QStringList seen;
    for (const QJsonValue& p : lab.value("problems").toArray()) {
        const QJsonObject problem = p.toObject();
        seen << QString::number(problem.value("line").toInt()) + u' ' +
                    problem.value("kind").toString() + u' ' + problem.value("text").toString();
    }
    EXPECT_TRUE(seen.contains("3 comment # lab 12, second floor")) << seen.join('\n').toStdString();
    EXPECT_TRUE(seen.contains("4 value-not-understood Silent=Ture"));
    EXPECT_TRUE(seen.contains("7 unknown-key Colour=blue"));
    EXPECT_TRUE(seen.contains("9 duplicated-key password=****"));
    EXPECT_TRUE(seen.contains("12 group-not-listed CXGroup=Nowhere"));
    EXPECT_FALSE(r.out.contains("first")) << "a password value is never shown";
    const QJsonObject missing = files.at(1).toObject();
    EXPECT_TRUE(missing.value("error").toString().contains("does not exist"));
    EXPECT_TRUE(missing.value("problems").toArray().isEmpty());
}

class CryvaAnswersNew : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString target() const { return dir.filePath("lab.txt"); }
};

TEST_F(CryvaAnswersNew, WritesWhatNewAndSaveAsWouldOwnerOnly) {
    const Result r = run({"new", "RARarID=ab123", "CXGroup=Library", "-o", target()});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, QByteArray());
    EXPECT_EQ(QString::fromUtf8(TestFiles::ReadBytes(target())),
              QString::fromUtf8(fixture("saved-by-editor.txt")));
    EXPECT_EQ(QFile::permissions(target()), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadUser | QFileDevice::WriteUser);
    // The program checks what it made with its own rules: nothing to report.
    EXPECT_EQ(run({"check", target()}).status, 0);
}

TEST_F(CryvaAnswersNew, RefusesWhatItCannotTakeAndWritesNothing) {
    struct Refusal {
        QStringList pairs;
        int status;
        const char* message;
    };
    const Refusal refusals[] = {
        {{"Silent=Ture"}, 2, "\"Ture\" is not Yes/No or True/False"},
        {{"Colour=blue"}, 2, "not an answer key and value: Colour=blue"},
        {{"Silent"}, 2, "not an answer key and value: Silent"},
        {{"CXOwned=" + QString(25, u'x')}, 1, "longer than 20 bytes"},
    };
    for (const Refusal& refusal : refusals) {
        const Result r = run(QStringList{"new"} + refusal.pairs + QStringList{"-o", target()});
        EXPECT_EQ(r.status, refusal.status) << refusal.message;
        EXPECT_TRUE(r.err.contains(refusal.message)) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(target())) << refusal.message;
    }
}

TEST_F(CryvaAnswersNew, UnwritableTargetIsReported) {
    const Result r = run({"new", "-o", dir.filePath("no-folder/lab.txt")});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.contains("no-folder/lab.txt")) << r.err.toStdString();
}
}  // namespace
