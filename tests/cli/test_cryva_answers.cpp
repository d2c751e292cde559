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
// Path of the program under test, taken from a macro given at build time.
const QString kProgram = QStringLiteral(CRYVA_ANSWERS_PROGRAM);
// The fixture folder is also the default working directory, so the plain file names in the
// arguments and in the expected messages resolve inside it.
const QString kFixtures = QStringLiteral(CRYVA_CLI_FIXTURES);

// Status -1 marks a run that did not end normally; stdout and stderr are kept apart so each can be
// checked on its own.
struct Result {
    QByteArray out;
    QByteArray err;
    int status = -1;
};

// Starts the program with the given arguments in the given folder and waits up to 60 seconds. If
// it does not finish in time, cannot start, or ends by a crash, the result keeps empty output and
// status -1, which matches none of the statuses 0, 1 and 2 the tests expect. Both channels are
// read only after the process has ended.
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

// Reads a fixture by its path relative to the fixture folder, for example
// "expected/check-empty.out".
QByteArray fixture(const QString& name) {
    return TestFiles::ReadBytes(kFixtures + u'/' + name);
}

// One command line and what it must produce. In these cases status 0 means success or a clean
// check, 1 means problems found or a refused answer file, and 2 means bad usage or a file that
// cannot be read.
struct Case {
    const char* name;
    QStringList args;
    // With null, stdout must be empty.
    const char* expectedOut;  // a fixture file, or null for no output
    int status;
    // When set, this is only a substring of stderr, so a case can pin a whole message or just its
    // key words.
    const char* errContains;  // null: nothing on standard error
};

// Lets GoogleTest name a failing parameter by its case name instead of dumping the whole struct
// with its QStringList.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Each row becomes one test named by its name field, so names must be unique and use only letters,
// digits and underscores. In "show_file_saved_by_the_editor" the expected output is the input file
// itself, so show reprints an editor-saved file byte for byte. In
// "check_several_files_one_missing" the status is 2, yet the report for the readable files is
// still expected on stdout.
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
    {"check_conflicts_and_missing_items",
     {"check", "--groups", "groups.txt", "silent-incomplete.txt"},
     "expected/check-silent-incomplete.out",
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
    {"check_missing_file",
     {"check", "no-such.txt"},
     nullptr,
     2,
     "cryva-answers: no-such.txt: no such file\n"},
    {"check_several_files_one_missing",
     {"check", "saved-by-editor.txt", "no-such.txt", "lab-crlf.txt"},
     "expected/check-several.out",
     2,
     "no-such.txt: no such file"},
    {"check_unreadable_group_file",
     {"check", "--groups", "no-such.txt", "saved-by-editor.txt"},
     nullptr,
     2,
     "no-such.txt: no such file"},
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
    {"show_missing_file", {"show", "no-such.txt"}, nullptr, 2, "no-such.txt: no such file"},
    {"show_two_files", {"show", "lab-mixed.txt", "lab-crlf.txt"}, nullptr, 2, "needs one file"},
    {"show_with_check_option",
     {"show", "--json", "lab-mixed.txt"},
     nullptr,
     2,
     "does not take --json"},
    {"show_with_the_output_option",
     {"show", "-o", "x.txt", "lab-mixed.txt"},
     nullptr,
     2,
     "show does not take -o\nUsage: cryva-answers show FILE\n"},
    {"qt_help_options_not_offered", {"--help-all"}, nullptr, 2, "Unknown option 'help-all'"},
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

// Parameterised fixture; each instance receives one Case from kCases.
class CryvaAnswers : public ::testing::TestWithParam<Case> {};

// Checks the status first and attaches stderr to that failure, so the reason for a wrong status
// shows in the test log.
TEST_P(CryvaAnswers, PrintsAndExitsAsExpected) {
    const Case& c = GetParam();
    const Result r = run(c.args);
    EXPECT_EQ(r.status, c.status) << r.err.toStdString();
    // A case without an expected file compares against an empty array, so any stdout at all fails
    // it.
    const QByteArray expected =
        c.expectedOut ? fixture(QString::fromUtf8(c.expectedOut)) : QByteArray();
    EXPECT_EQ(QString::fromUtf8(r.out), QString::fromUtf8(expected));
    // A null errContains demands an empty stderr, so unexpected warnings also fail a case.
    if (c.errContains)
        EXPECT_TRUE(r.err.contains(c.errContains)) << r.err.toStdString();
    else
        EXPECT_EQ(QString::fromUtf8(r.err), QString());
}

// The lambda gives each instance a readable name, such as Fixtures/CryvaAnswers.check_empty_file.
INSTANTIATE_TEST_SUITE_P(Fixtures, CryvaAnswers, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Top-level help must exit 0 and mention every command plus an "Exit status" section; the version
// line must start with the program name and a space.
TEST(CryvaAnswersInfo, HelpAndVersionExitZero) {
    const Result help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* command : {"check", "show", "new", "enrollment-line", "Exit status"})
        EXPECT_TRUE(help.out.contains(command)) << command;
    const Result version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.startsWith("cryva-answers ")) << version.out.toStdString();
}

// Each command's --help, including batch and diff, which have no table cases, must exit 0 and open
// with its own usage line. The top-level help must list each command indented by two spaces and
// must not offer Qt's help-all option.
TEST(CryvaAnswersInfo, EachCommandHasItsOwnHelpUnderTheProgramsName) {
    const Result help = run({"--help"});
    EXPECT_TRUE(help.out.startsWith("Usage: cryva-answers COMMAND")) << help.out.toStdString();
    EXPECT_FALSE(help.out.contains("help-all"));
    for (const char* command : {"check", "show", "new", "batch", "diff", "enrollment-line"}) {
        const Result r = run({command, "--help"});
        EXPECT_EQ(r.status, 0) << command;
        EXPECT_TRUE(r.out.startsWith("Usage: cryva-answers " + QByteArray(command) + ' '))
            << r.out.toStdString();
        // Uses the top-level help fetched once before the loop.
        EXPECT_TRUE(help.out.contains("  cryva-answers " + QByteArray(command) + ' ')) << command;
    }
}

// Builds two variants of an editor-saved file in a temporary folder and checks them together. The
// working directory is that folder, so the report names the files as given.
TEST(CryvaAnswersCheck, ReportsALatin1FileAndAMissingKeyWithTheValueUsed) {
    QTemporaryDir dir;
    QByteArray latin1 = fixture("saved-by-editor.txt");
    // The lone byte 0xE9 followed by a newline is not valid UTF-8, which makes the program fall
    // back to reading the file as Latin-1.
    latin1.replace("RARarID=ab123\n", "RARarID=caf\xE9\n");
    TestFiles::WriteBytes(dir.filePath("latin1.txt"), latin1);
    // "ForceEncryption=" holds the text "Encryption=", but the key itself is
    // missing: the editor opens the file and uses a new file's True.
    QByteArray noKey = fixture("saved-by-editor.txt");
    // The pattern includes the newline before the key, so only a line that starts with
    // "Encryption=" is removed and the lines around it stay separate.
    noKey.replace("\nEncryption=True\n", "\n");
    TestFiles::WriteBytes(dir.filePath("no-key.txt"), noKey);
    const Result r = run({"check", "latin1.txt", "no-key.txt"}, dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(QString::fromUtf8(r.out),
              "latin1.txt: not UTF-8 text: read as Latin-1 (ISO 8859-1); line 27 held such "
              "characters, so check their values (a save writes UTF-8)\n"
              "no-key.txt: missing key \"Encryption=\": the editor uses \"True\" (a new answer "
              "file's)\n");
    // show fills the missing key with the value a new file would have.
    EXPECT_TRUE(run({"show", "no-key.txt"}, dir.path()).out.contains("\nEncryption=True\n"));
    // In JSON form, the first problem of the first file must have the kind "missing-key".
    const Result json = run({"check", "--json", "no-key.txt"}, dir.path());
    const QJsonObject problem =
        QJsonDocument::fromJson(json.out).object()["files"][0]["problems"][0].toObject();
    EXPECT_EQ(problem.value("kind").toString(), QStringLiteral("missing-key"));
}

// A missing file among the arguments still gives status 2. The JSON keeps one entry for each file
// in argument order, and the missing one carries an error and no problems.
TEST(CryvaAnswersCheck, JsonListsEveryProblemWithItsLineAndKind) {
    const Result r =
        run({"check", "--json", "--groups", "groups.txt", "lab-mixed.txt", "no-such.txt"});
    EXPECT_EQ(r.status, 2);
    const QJsonArray files = QJsonDocument::fromJson(r.out).object().value("files").toArray();
    ASSERT_EQ(files.size(), 2);
    const QJsonObject lab = files.at(0).toObject();
    EXPECT_EQ(lab.value("file").toString(), QStringLiteral("lab-mixed.txt"));
    // Each problem is flattened to "line kind text" so the checks below test for membership
    // without depending on the order of problems.
    QStringList seen;
    for (const QJsonValue& p : lab.value("problems").toArray()) {
        const QJsonObject problem = p.toObject();
        seen << QString::number(problem.value("line").toInt()) + u' ' +
                    problem.value("kind").toString() + u' ' + problem.value("text").toString();
    }
    EXPECT_TRUE(seen.contains("3 comment # lab 12, second floor")) << seen.join('\n').toStdString();
    EXPECT_TRUE(seen.contains("4 value-not-understood Silent=Ture"));
    EXPECT_TRUE(seen.contains("7 unknown-key Colour=blue"));
    // Password values are masked as ****.
    EXPECT_TRUE(seen.contains("9 duplicated-key password=****"));
    EXPECT_TRUE(seen.contains("12 group-not-listed CXGroup=Nowhere"));
    // Searches the whole JSON output, not just the problem texts.
    EXPECT_FALSE(r.out.contains("first")) << "a password value is never shown";
    const QJsonObject missing = files.at(1).toObject();
    EXPECT_EQ(missing.value("error").toString(), QStringLiteral("no-such.txt: no such file"));
    EXPECT_TRUE(missing.value("problems").toArray().isEmpty());
}

// Each test gets a fresh temporary folder, which is removed afterwards, and writes its answer file
// inside it.
class CryvaAnswersNew : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString target() const { return dir.filePath("lab.txt"); }
};

// The written file must match the fixture byte for byte and must be readable and writable only by
// its owner. The check at the end runs in the fixture folder, to find groups.txt, on the absolute
// target path.
TEST_F(CryvaAnswersNew, WritesWhatNewAndSaveAsWouldOwnerOnly) {
    const Result r = run({"new", "Silent=True", "Encryption=False", "RARarID=ab123",
                          "CXGroup=Library", "-o", target()});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, QByteArray());
    EXPECT_EQ(QString::fromUtf8(TestFiles::ReadBytes(target())),
              QString::fromUtf8(fixture("expected/new-silent-lab.txt")));
    // The file is created by the test's own user, so the user flags coincide with the owner flags.
    EXPECT_EQ(QFile::permissions(target()), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadUser | QFileDevice::WriteUser);
    // The program checks what it made with its own rules: nothing to report.
    EXPECT_EQ(run({"check", "--groups", "groups.txt", target()}).status, 0);
}

// Setting PALIXrun=True alone must also write Encryption, Enrollment and Silent as False.
TEST_F(CryvaAnswersNew, SettingsActAsTheWindowsBoxes) {
    // Checking "Launched by PALIX" turns off what a launch by PALIX does without.
    const Result r = run({"new", "PALIXrun=True", "InstallBigfix=False", "-o", target()});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    const QByteArray text = TestFiles::ReadBytes(target());
    for (const char* line :
         {"PALIXrun=True\n", "Encryption=False\n", "Enrollment=False\n", "Silent=False\n"})
        EXPECT_TRUE(text.contains(line)) << line;
    // A shared computer needs its type, one of the picker's.
    const QStringList lab = {"new",         "Silent=True",     "Encryption=False",
                             "RARarID=ab1", "CXGroup=Library", "CXMultiUser=True"};
    // Adding a valid shared-computer type to a shared silent lab setup must be accepted; only the
    // status is checked.
    EXPECT_EQ(
        run(lab + QStringList{"SharedComputerType=Lab Computer", "-o", dir.filePath("shared.txt")})
            .status,
        0);
}

// Every refusal must fail with its status and message and leave no file. The same target is
// reused, so the exists check also shows that no earlier attempt wrote it.
TEST_F(CryvaAnswersNew, RefusesWhatItCannotTakeAndWritesNothing) {
    // Status 2 is for arguments that do not parse as a known key and value; status 1 is for
    // well-formed pairs the editor would not allow.
    struct Refusal {
        QStringList pairs;
        int status;
        const char* message;
    };
    const QStringList silentLab = {"Silent=True", "Encryption=False", "RARarID=ab1",
                                   "CXGroup=Library"};
    const Refusal refusals[] = {
        {{"Silent=Ture"}, 2, "\"Ture\" is not Yes/No or True/False"},
        {{"Colour=blue"}, 2, "not an answer key and value: Colour=blue"},
        {{"Silent"}, 2, "not an answer key and value: Silent"},
        {{"CXOwned=" + QString(25, u'x')}, 1, "longer than 20 bytes"},
        {{"BigfixInstalled=True"}, 1, "the editor has no control for BigfixInstalled="},
        {{"RARarID=ab123"},
         1,
         "cannot set RARarID=ab123: the editor offers it only with \"Run Silently (batch mode)\" "
         "and \"Run Enrollment\""},
        {{"Silent=True", "PALIXrun=True"},
         1,
         "\"Launched by PALIX\" cannot be on together with \"Run Silently (batch mode)\" "
         "(Silent=True)"},
        {{"PALIXrun=True", "Silent=True"},
         1,
         "\"Run Silently (batch mode)\" turns off \"Launched by PALIX\" (PALIXrun=True)"},
        {{"BigfixRun=True", "InstallBigfix=True"},
         1,
         "\"Install Bigfix\" cannot be on together with \"Launched by Bigfix\""},
        {{"Silent=True"},
         1,
         "required items missing: Console User Name, Console Password, PIN or Password, "
         "Bigfix CXGroup, Bigfix CXSubGroup, RARar ID"},
        {silentLab + QStringList{"CXMultiUser=True"}, 1,
         "required items missing: Type of Shared Computer"},
        {silentLab + QStringList{"CXMultiUser=True", "SharedComputerType=Desk"}, 1,
         "Kiosk, Lab Computer or Other"},
    };
    // Order of pairs matters: Silent then PALIXrun and PALIXrun then Silent expect different
    // messages.
    for (const Refusal& refusal : refusals) {
        const Result r = run(QStringList{"new"} + refusal.pairs + QStringList{"-o", target()});
        EXPECT_EQ(r.status, refusal.status) << refusal.message;
        EXPECT_TRUE(r.err.contains(refusal.message)) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(target())) << refusal.message;
    }
}

// A relative target in a folder that does not exist must be reported by that relative path, never
// the absolute one, and without "modFiles" in the message.
TEST_F(CryvaAnswersNew, UnwritableTargetIsReportedByThePathAsGiven) {
    const Result r = run({"new", "-o", "no-folder/lab.txt"}, dir.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.startsWith("cryva-answers: no-folder/lab.txt: cannot write the file"))
        << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(dir.path().toUtf8())) << "the path as the user gave it";
    EXPECT_FALSE(r.err.contains("modFiles"));
    // With "." as the target, the whole of stderr must be exactly the "is a folder" line.
    const Result folder = run({"new", "-o", "."}, dir.path());
    EXPECT_EQ(folder.err, QByteArray("cryva-answers: .: is a folder\n"));
}

// Existing file with mode 0644 (owner rw, group r, other r). Without --force it is refused with
// status 1 and left unchanged. With --force it is replaced and, because the new file holds a
// password, narrowed to 0600, with a note on stderr.
TEST_F(CryvaAnswersNew, AnExistingFileIsReplacedOnlyWithForceAndMadeOwnerOnly) {
    const QStringList lab = {"new",
                             "Silent=True",
                             "Encryption=False",
                             "RARarID=ab1",
                             "CXGroup=Library",
                             "username=admin",
                             "password=s3cret"};
    TestFiles::WriteBytes(target(), "old\n");
    ASSERT_TRUE(QFile::setPermissions(target(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ReadGroup |
                                                    QFileDevice::ReadOther));
    const Result refused = run(lab + QStringList{"-o", target()});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.endsWith("lab.txt: already exists (--force replaces it)\n"))
        << refused.err.toStdString();
    // The refused run must not have touched the old content.
    EXPECT_EQ(TestFiles::ReadBytes(target()), QByteArray("old\n"));

    const Result forced = run(lab + QStringList{"--force", "-o", target()});
    EXPECT_EQ(forced.status, 0) << forced.err.toStdString();
    EXPECT_TRUE(
        forced.err.endsWith("lab.txt: mode narrowed from 0644 to 0600 (it holds a "
                            "password)\n"))
        << forced.err.toStdString();
    EXPECT_EQ(QFile::permissions(target()), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadUser | QFileDevice::WriteUser);
    EXPECT_TRUE(TestFiles::ReadBytes(target()).contains("\npassword=s3cret\n"));

    // Without a password the file keeps the mode its owner gave it.
    ASSERT_TRUE(QFile::setPermissions(target(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ReadGroup |
                                                    QFileDevice::ReadOther));
    // Replacing with no pairs writes no password, so no note is printed and others keep read
    // access.
    const Result plain = run({"new", "--force", "-o", target()});
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(plain.err, QByteArray());
    EXPECT_TRUE(QFile::permissions(target()).testFlag(QFileDevice::ReadOther));
}
}  // namespace
