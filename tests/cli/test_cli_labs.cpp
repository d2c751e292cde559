// Answer files for whole labs through the real program: a new file from a
// base, one file per row of a table, and comparing two files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "CliRun.h"
#include "support/QtPrinters.h"

namespace {
using CliRun::Fixture;
using CliRun::kFixtures;
using CliRun::Result;
using CliRun::RunProgram;

// QFile::permissions reports the User flags for the running user, who owns the file, so an
// owner-only file shows both the Owner and the User read and write flags.
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadUser | QFileDevice::WriteUser;

QString fixturePath(const QString& name) {
    return kFixtures + u'/' + name;
}

class Labs : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
    QString text(const QString& name) const {
        return QString::fromUtf8(TestFiles::ReadBytes(path(name)));
    }
    // Relative paths, such as an output folder "out", resolve inside the temporary folder.
    Result inDir(const QStringList& args) const { return RunProgram(args, dir.path()); }
};

// ---- new --from ----

TEST_F(Labs, NewFromBaseCarriesItsValuesAndAppliesThePairs) {
    // RunProgram defaults to the fixtures folder, so the template is found by its bare name, while
    // -o is an absolute path into the temporary folder.
    const Result r =
        RunProgram({"new", "--from", "lab-template.txt", "RARarID=pc07", "-o", path("pc07.txt")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, QByteArray());
    // The expected file is the template unchanged except for the one pair given on the command
    // line.
    QString expected = QString::fromUtf8(Fixture("lab-template.txt"));
    expected.replace("RARarID=\n", "RARarID=pc07\n");
    EXPECT_EQ(text("pc07.txt"), expected);
    EXPECT_EQ(QFile::permissions(path("pc07.txt")), kOwnerOnly);
    // The template lacks the RARar ID that silent mode requires: without it
    // nothing is written.
    const Result missing =
        RunProgram({"new", "--from", "lab-template.txt", "-o", path("none.txt")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.contains("required items missing: RARar ID"))
        << missing.err.toStdString();
    // A refused new must not leave even a partial output file behind.
    EXPECT_FALSE(QFile::exists(path("none.txt")));
}

TEST_F(Labs, NewFromBaseReportsWhatItDoesNotCarryOver) {
    const Result r = RunProgram({"new", "--from", "lab-mixed.txt", "-o", path("out.txt")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // Told as check tells it...
    for (const char* line :
         {"lab-mixed.txt:3: not kept: comment\n",
          "lab-mixed.txt:7: not kept: unknown key \"Colour=\"\n",
          "lab-mixed.txt:9: not kept: duplicated key \"password=\": line 10 wins\n"})
        EXPECT_TRUE(r.err.contains(line)) << line << r.err.toStdString();
    // ...and not carried: what was written is a file the editor keeps as it is.
    const QString written = text("out.txt");
    EXPECT_FALSE(written.contains("Colour")) << written.toStdString();
    EXPECT_TRUE(written.contains("\nSilent=False\n") || written.startsWith("Silent=False\n"));
    // When a key repeats, the later line's value is the one kept.
    EXPECT_TRUE(written.contains("\npassword=second\n"));
    EXPECT_TRUE(written.contains("\nSilentModeErrorNumber=\n"));
    EXPECT_TRUE(written.contains("\nCXOwned=No\n")) << "a value the box reads as No";
    // What new writes must itself pass check with status 0.
    EXPECT_EQ(RunProgram({"check", path("out.txt")}).status, 0);

    const Result refused = RunProgram({"new", "--from", "not-answers.txt", "-o", path("x.txt")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains("not-answers.txt: not an answer file"));
    const Result missing = RunProgram({"new", "--from", "no-such.txt", "-o", path("x.txt")});
    EXPECT_EQ(missing.status, 2);
    // A missing input is status 2 with this exact message, while content that is not an answer
    // file is status 1.
    EXPECT_EQ(missing.err, QByteArray("cryva-answers: no-such.txt: no such file\n"));
    EXPECT_FALSE(QFile::exists(path("x.txt")));
}

// ---- batch ----

// As a spreadsheet saves it: a byte-order mark, CR LF, quoted commas and
// quotes, a line break inside quotes (row 3, lines 3-4) and an empty row.
const QByteArray kSpreadsheetTable =
    "\xEF\xBB\xBF"
    "file,RARarID,username,password\r\n"
    "pc01.txt,ab1,\"Lab, Admin\",\"pa,ss\"\r\n"
    "pc02.txt,\"ab\r\n2\",admin,x\r\n"
    "pc03.txt,ab3,admin,\"say \"\"hi\"\"\"\r\n"
    ",,,\r\n";

TEST_F(Labs, BatchReadsASpreadsheetsTableAndWritesNothingWhenARowIsRefused) {
    TestFiles::WriteBytes(path("lab.csv"), kSpreadsheetTable);
    // The template is given as an absolute path because the working folder is the temporary one.
    const QStringList batch = {"batch", "lab.csv", "--from", fixturePath("lab-template.txt"),
                               "-o",    "out"};
    const Result r = inDir(batch);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(QString::fromUtf8(r.err),
              "lab.csv:3: pc02.txt: the value of RARarID= holds a line break: an answer file "
              "keeps each value on its key's line\n"
              "cryva-answers: 1 row refused: nothing written (--keep-going writes the others)\n");
    // Without --keep-going, one refused row means the output folder is never even created.
    EXPECT_FALSE(QDir(path("out")).exists());

    const Result going = inDir(batch + QStringList{"--keep-going"});
    EXPECT_EQ(going.status, 1);
    EXPECT_EQ(going.out, QByteArray("2 files written to out; 1 row refused\n"));
    EXPECT_EQ(QDir(path("out")).entryList(QDir::Files), QStringList({"pc01.txt", "pc03.txt"}));
    const QString pc01 = text("out/pc01.txt");
    // Quoted commas stay inside the value and the enclosing quotes are dropped.
    EXPECT_TRUE(pc01.contains("\nusername=Lab, Admin\npassword=pa,ss\n")) << pc01.toStdString();
    EXPECT_TRUE(pc01.contains("\nRARarID=ab1\nCXGroup=Library\n"));
    // A doubled quote inside a quoted field becomes one quote.
    EXPECT_TRUE(text("out/pc03.txt").contains("\npassword=say \"hi\"\n"));
    for (const char* name : {"out/pc01.txt", "out/pc03.txt"})
        EXPECT_EQ(QFile::permissions(path(name)), kOwnerOnly) << name;
    EXPECT_EQ(RunProgram({"check", path("out/pc01.txt"), path("out/pc03.txt")}).status, 0);

    // Run again: the files exist and are replaced only when told to.
    const Result again = inDir(batch + QStringList{"--keep-going"});
    // On the second run, pc01.txt already exists from the first run, so it is refused unless
    // --force is given.
    EXPECT_TRUE(again.err.contains("lab.csv:2: pc01.txt: already exists (--force replaces it)"))
        << again.err.toStdString();
    // Even with --force the status stays 1, because pc02's row is still refused.
    EXPECT_EQ(inDir(batch + QStringList{"--keep-going", "--force"}).status, 1);
}

TEST_F(Labs, BatchRefusesNamesThatLeaveTheFolderOrRepeat) {
    ASSERT_TRUE(QDir().mkpath(path("out")));
    ASSERT_TRUE(QDir().mkpath(path("elsewhere")));
    // One link points at a folder and one at a file, both inside the output folder, to check that
    // writing through either is refused.
    ASSERT_TRUE(QFile::link(path("elsewhere"), path("out/linked")));
    ASSERT_TRUE(QFile::link(path("elsewhere/target.txt"), path("out/link.txt")));
    TestFiles::WriteBytes(path("names.csv"),
                          "file,RARarID\n"
                          "../up.txt,a1\n"
                          "/tmp/absolute.txt,a2\n"
                          "sub/../../up2.txt,a3\n"
                          "linked/in.txt,a4\n"
                          "link.txt,a5\n"
                          "Same.txt,a6\n"
                          "same.txt,a7\n"
                          ",a8\n"
                          "sub/fine.txt,a9\n");
    const Result r = inDir({"batch", "names.csv", "--from", fixturePath("lab-template.txt"), "-o",
                            "out", "--keep-going"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(QString::fromUtf8(r.err),
              "names.csv:2: ../up.txt: \"..\" would leave the output folder\n"
              "names.csv:3: /tmp/absolute.txt: an absolute path: each file goes into the output "
              "folder\n"
              "names.csv:4: sub/../../up2.txt: \"..\" would leave the output folder\n"
              "names.csv:5: linked/in.txt: a symbolic link could lead out of the output folder\n"
              "names.csv:6: link.txt: a symbolic link could lead out of the output folder\n"
              "names.csv:8: same.txt: the same file as line 7\n"
              "names.csv:9: (no file name): no file name\n");
    EXPECT_EQ(r.out, QByteArray("2 files written to out; 7 rows refused\n"));
    EXPECT_TRUE(QFile::exists(path("out/Same.txt")));
    EXPECT_TRUE(QFile::exists(path("out/sub/fine.txt")));
    EXPECT_FALSE(QFile::exists(path("up.txt")));
    // Neither link target was written through.
    EXPECT_FALSE(QFile::exists(path("elsewhere/in.txt")));
    EXPECT_FALSE(QFile::exists(path("elsewhere/target.txt")));
}

TEST_F(Labs, BatchDryRunChecksWithTheGroupListAndWritesNothing) {
    // a.txt names a group and subgroup that the group file has. b.txt names an unknown group, and
    // c.txt names a subgroup that is not under Library.
    TestFiles::WriteBytes(path("groups.csv"),
                          "file,RARarID,CXGroup,CXSubgroup\n"
                          "a.txt,a1,Engineering,Computer Science\n"
                          "b.txt,b1,Nowhere,\n"
                          "c.txt,c1,Library,Physics\n");
    const QStringList batch = {"batch",    "groups.csv",
                               "--from",   fixturePath("lab-template.txt"),
                               "--groups", fixturePath("groups.txt"),
                               "-o",       "out",
                               "--dry-run"};
    // A dry run still checks each row and reports refusals, with the same status 1 as a real run.
    const Result r = inDir(batch);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(QString::fromUtf8(r.err),
              "groups.csv:3: b.txt: group \"Nowhere\" is not in the group file\n"
              "groups.csv:4: c.txt: subgroup \"Physics\" is not in the group file under "
              "\"Library\"\n"
              "cryva-answers: 2 rows refused: nothing written (--keep-going writes the others)\n");
    const Result going = inDir(batch + QStringList{"--keep-going"});
    EXPECT_EQ(going.status, 1);
    // With --keep-going, the dry run lists the file it would write, yet creates no output folder.
    EXPECT_EQ(going.out, QByteArray("would write out/a.txt\n"
                                    "1 file would be written; nothing written (--dry-run)\n"));
    EXPECT_FALSE(QDir(path("out")).exists());
}

TEST_F(Labs, BatchRefusesATableItCannotReadWholeWithStatusTwo) {
    struct Bad {
        const char* table;
        const char* message;
    };
    const Bad cases[] = {
        {"file,RARarID,Colour\na.txt,a1,blue\n",
         "t.csv:1: column \"Colour\" is not an answer key (nor \"file\")"},
        {"RARarID\na1\n", "t.csv:1: no column named \"file\""},
        {"file;RARarID\na.txt;a1\n", "separated by semicolons"},
        {"file,RARarID,rararid=\n", "t.csv:1: two columns for RARarID="},
        {"file,RARarID\na.txt,a\"1\"\n", "t.csv:2: not CSV as spreadsheets write it"},
        {"file,RARarID\r\n\r\na.txt,\"a1\n",
         "t.csv:3: not CSV as spreadsheets write it: a "
         "quoted field is not closed"},
        {"", "t.csv: the table is empty"},
    };
    for (const Bad& bad : cases) {
        TestFiles::WriteBytes(path("t.csv"), bad.table);
        const Result r = inDir({"batch", "t.csv", "-o", "out"});
        EXPECT_EQ(r.status, 2) << bad.message;
        EXPECT_TRUE(r.err.contains(bad.message)) << r.err.toStdString();
        // The run stops before creating the output folder.
        EXPECT_FALSE(QDir(path("out")).exists());
    }
}

// ---- diff ----

TEST_F(Labs, DiffListsTheSettingsThatDifferAndNeverAPassword) {
    QByteArray other = Fixture("lab-template.txt");
    other.replace("password=tplsecret\n", "password=othersecret\n");
    other.replace("CXGroup=Library\n", "CXGroup=Engineering\n");
    TestFiles::WriteBytes(path("other.txt"), other);
    TestFiles::WriteBytes(path("same.txt"), Fixture("lab-template.txt"));
    const QString tpl = fixturePath("lab-template.txt");

    // Identical files give status 0 and print nothing.
    const Result same = RunProgram({"diff", tpl, path("same.txt")});
    EXPECT_EQ(same.status, 0);
    EXPECT_EQ(same.out, QByteArray());

    const Result r = RunProgram({"diff", tpl, path("other.txt")});
    EXPECT_EQ(r.status, 1) << r.err.toStdString();
    // A changed password is reported only as "differs", while other keys show both values.
    EXPECT_EQ(QString::fromUtf8(r.out),
              "password= (Console Password): differs\n"
              "CXGroup= (Bigfix CXGroup): \"Library\" -> \"Engineering\"\n");
    const Result json = RunProgram({"diff", "--json", tpl, path("other.txt")});
    EXPECT_EQ(json.status, 1);
    EXPECT_FALSE(json.out.contains("tplsecret")) << "no password value, not even in JSON";
    EXPECT_FALSE(json.out.contains("othersecret"));
    const QJsonObject report = QJsonDocument::fromJson(json.out).object();
    EXPECT_FALSE(report.value("same").toBool());
    const QJsonArray differences = report.value("differences").toArray();
    ASSERT_EQ(differences.size(), 2);
    // The differences come in file order, so CXGroup is second, with its new value under "b".
    EXPECT_EQ(differences.at(1).toObject().value("b").toString(), QStringLiteral("Engineering"));
    // The password's old value is reported as JSON null rather than as text.
    EXPECT_TRUE(differences.at(0).toObject().value("a").isNull());
}

TEST_F(Labs, DiffWithTheDefaultsAndWithLinesNotKept) {
    const Result defaults = RunProgram({"diff", "--defaults", "saved-by-editor.txt"});
    EXPECT_EQ(defaults.status, 1);
    // Only RARarID= and CXGroup= differ from a new file's defaults.
    EXPECT_EQ(QString::fromUtf8(defaults.out),
              "RARarID= (RARar ID): \"\" -> \"ab123\"\n"
              "CXGroup= (Bigfix CXGroup): \"\" -> \"Library\"\n");
    // Lines of either file that a save would not keep are listed apart; a
    // duplicated password is named by its line, its value never shown.
    const Result notKept = RunProgram({"diff", "lab-mixed.txt", "lab-mixed.txt"});
    EXPECT_EQ(notKept.status, 0);
    EXPECT_TRUE(
        notKept.out.startsWith("\nLines a save would not keep (not compared):\n"
                               "lab-mixed.txt:3: not kept: comment\n"))
        << notKept.out.toStdString();
    // "first" is the value of the losing duplicate password line, and it must not appear.
    EXPECT_FALSE(notKept.out.contains("first"));
    EXPECT_EQ(RunProgram({"diff", "saved-by-editor.txt", "no-such.txt"}).status, 2);
    EXPECT_EQ(RunProgram({"diff", "saved-by-editor.txt", "not-answers.txt"}).status, 2);
    // A single file without --defaults is a usage error.
    EXPECT_EQ(RunProgram({"diff", "saved-by-editor.txt"}).status, 2);
}

// ---- shell completion ----

QStringList complete(const QStringList& words) {
    QProcess bash;
    const QString script = QStringLiteral(CRYVA_COMPLETION_SCRIPT);
    // "_" becomes $0 and the script path $1. After the shift, "$@" holds "cryva-answers" followed
    // by the words. For {"ba"}, COMP_WORDS is (cryva-answers ba) and COMP_CWORD is 1, the word
    // being completed.
    const QStringList args = {"-c",
                              "source \"$1\"; shift; COMP_WORDS=(\"$@\"); COMP_CWORD=$(($# - 1)); "
                              "_cryva_answers; printf '%s\\n' \"${COMPREPLY[@]}\"",
                              "_", script, "cryva-answers"};
    bash.start("bash", args + words);
    // A shell that has not finished within 10 seconds yields an empty list, which fails the
    // comparisons.
    if (!bash.waitForFinished(10000)) return {};
    return QString::fromUtf8(bash.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

TEST_F(Labs, CompletionOffersCommandsOptionsAndTheKeysNewTakes) {
    EXPECT_EQ(complete({"ba"}), QStringList({"batch"}));
    EXPECT_EQ(complete({"diff", "--d"}), QStringList({"--defaults"}));
    EXPECT_EQ(complete({"batch", "t.csv", "--k"}), QStringList({"--keep-going"}));
    // Every key offered after `new` is one that new takes, and every key
    // that new takes is offered.
    const QStringList offered = complete({"new", ""});
    ASSERT_FALSE(offered.isEmpty());
    QStringList taken;
    for (const QString& line : QString::fromUtf8(Fixture("saved-by-editor.txt")).split(u'\n')) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0) continue;
        // The key keeps its "=", so the line "Silent=False" gives "Silent=".
        const QString key = line.left(equals + 1);
        // --force lets every run reuse k.txt. A key whose error mentions "no control" is one that
        // new does not take.
        const Result r = RunProgram({"new", "--force", key, "-o", path("k.txt")});
        if (!r.err.contains("no control")) taken << key;
    }
    EXPECT_EQ(QSet<QString>(offered.begin(), offered.end()),
              QSet<QString>(taken.begin(), taken.end()));
}
}  // namespace
