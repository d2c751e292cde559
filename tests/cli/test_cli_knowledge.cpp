// What the program tells about the keys and a file's effect through the real
// program: explain, keys, the secret warnings of check and --strict, and the
// manual page's list of keys made from the same catalogue.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "CliRun.h"
#include "answers/Directives.h"
#include "support/QtPrinters.h"

namespace {
using CliRun::Result;
using CliRun::RunProgram;

// A silent lab file that keeps its console password after the run, in an
// owner-only file and folder: the only warning is about keeping it.
class Knowledge : public ::testing::Test {
protected:
    // The fixture is changed line by line. Each replace needs its exact source line in
    // saved-by-editor.txt, or the setting stays as it was.
    void SetUp() override {
        QByteArray text = CliRun::Fixture("saved-by-editor.txt");
        text.replace("Silent=False", "Silent=True");
        text.replace("username=\n", "username=labadmin\n");
        text.replace("password=\n", "password=tplsecret\n");
        text.replace("PINorPassword=\n", "PINorPassword=4711\n");
        text.replace("DeleteTemporaryAnswerFile=True", "DeleteTemporaryAnswerFile=False");
        text.replace("SupressEncryptionReboot=False", "SupressEncryptionReboot=True");
        TestFiles::WriteBytes(dir.filePath("lab.txt"), text);
        // With owner-only permissions, keeping the secrets is the only warning; the later test
        // adds the other two.
        QFile::setPermissions(dir.filePath("lab.txt"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    // Runs with the temporary folder as the working folder, so "lab.txt" resolves to the file
    // written in SetUp.
    Result run(const QStringList& args) { return RunProgram(args, dir.path()); }
    QTemporaryDir dir;
};

TEST_F(Knowledge, ExplainTellsEachEffectAndWarnsWithoutShowingSecrets) {
    const Result r = run({"explain", "lab.txt"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    const QString out = QString::fromUtf8(r.out);
    for (const char* line :
         {"Runs without asking questions (silent mode).\n", "Console User Name: labadmin.\n",
          "Console Password: ****.\n",
          "Configures disk encryption with a PIN or password, does not reboot afterwards.\n",
          "Keeps this answer file after the run.\n",
          "Warning: The file keeps the console password and the PIN or password in plain text "
          "after the run: \"Delete answers.txt when complete\" is off.\n"})
        EXPECT_TRUE(out.contains(QString::fromUtf8(line))) << line << "\n" << out.toStdString();
    // The password and PIN values appear nowhere; the output masks them, as the "****" line shows.
    EXPECT_FALSE(out.contains("tplsecret") || out.contains("4711"));

    const QJsonObject json =
        QJsonDocument::fromJson(run({"explain", "--json", "lab.txt"}).out).object();
    EXPECT_EQ(json.value("effects").toArray().first().toString(),
              "Runs without asking questions (silent mode).");
    // Only the keep-after-run warning appears in JSON as well, matching the plain output.
    EXPECT_EQ(json.value("warnings").toArray().size(), 1);

    // A missing file argument and a file that does not exist are usage errors, with status 2.
    EXPECT_EQ(run({"explain"}).status, 2);
    EXPECT_EQ(run({"explain", "no-such.txt"}).status, 2);
}

TEST_F(Knowledge, WarningsAreToldByCheckAndCountOnlyWhenStrict) {
    const Result plain = run({"check", "lab.txt"});
    // Warnings are printed but give status 0; --strict turns the same output into status 1.
    EXPECT_EQ(plain.status, 0) << "warnings leave the status alone";
    EXPECT_EQ(QString::fromUtf8(plain.out),
              "lab.txt: warning: the file keeps the console password and the PIN or password in "
              "plain text after the run: \"Delete answers.txt when complete\" is off\n");
    const Result strict = run({"check", "--strict", "lab.txt"});
    EXPECT_EQ(strict.status, 1);
    EXPECT_EQ(strict.out, plain.out);

    // Readable by others and in a folder anyone may write: two more warnings.
    QFile::setPermissions(dir.filePath("lab.txt"), QFileDevice::ReadOwner |
                                                       QFileDevice::WriteOwner |
                                                       QFileDevice::ReadOther);
    // 0x7777 sets every read, write and execute flag, so anyone may write to the folder.
    QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7777));
    // The kinds are listed in the order the program reports them, each as "severity kind".
    const QJsonArray problems = QJsonDocument::fromJson(run({"check", "--json", "lab.txt"}).out)
                                    .object()["files"][0]["problems"]
                                    .toArray();
    QStringList kinds;
    for (const QJsonValue& p : problems)
        kinds << p["severity"].toString() + ' ' + p["kind"].toString();
    EXPECT_EQ(kinds,
              QStringList({"warning secret-kept-after-run", "warning secret-readable-by-others",
                           "warning folder-writable-by-others"}));
    // Permissions are restored to owner-only so that the temporary folder can be removed cleanly.
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // A clean file says nothing, strict or not.
    EXPECT_EQ(run({"check", "--strict", "new.txt"}).status, 2);
    TestFiles::WriteBytes(dir.filePath("new.txt"), CliRun::Fixture("saved-by-editor.txt"));
    const Result clean = run({"check", "--strict", "new.txt"});
    EXPECT_EQ(clean.status, 0);
    EXPECT_EQ(clean.out, QByteArray());
}

TEST(KeysCommand, ListsEveryKeyOfTheCatalogueWithItsKindValueAndHelp) {
    const Result r = RunProgram({"keys"});
    EXPECT_EQ(r.status, 0);
    const QStringList lines = QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts);
    // The program prints one non-empty line per catalogue entry, so the counts must match.
    ASSERT_EQ(lines.size(), Directives::Count());
    EXPECT_EQ(lines.first(), "Silent=  True/False; new file: False  Run Silently (batch mode): " +
                                 Directives::At(0).Help());
    EXPECT_TRUE(
        lines.contains("CXOwned=  Yes/No; new file: Yes  Computer was purchased by "
                       "Corlan: " +
                       Directives::At(Directives::Find("CXOwned=")).Help()));

    const QJsonArray keys =
        QJsonDocument::fromJson(RunProgram({"keys", "--json"}).out).object()["keys"].toArray();
    ASSERT_EQ(keys.size(), Directives::Count());
    // Find returns the catalogue index, which is also the key's position in the JSON array.
    const QJsonObject palix = keys.at(Directives::Find("PALIXrun=")).toObject();
    EXPECT_EQ(palix["kind"].toString(), "True/False");
    EXPECT_EQ(palix["setBy"].toString(), "administrator");
    EXPECT_EQ(palix["excludes"].toArray().size(), 3);
    EXPECT_EQ(keys.at(Directives::Find("password=")).toObject()["secret"].toBool(), true);
    // keys takes no file argument, so an extra one is a usage error.
    EXPECT_EQ(RunProgram({"keys", "extra.txt"}).status, 2);
}

TEST(KeysCommand, TheManualPageListsTheSameKeys) {
    QFile page(QStringLiteral(CRYVA_ANSWERS_MAN_PAGE));
    // A build without the manual page skips this test rather than failing it.
    if (!page.exists()) GTEST_SKIP() << "no manual page in this build";
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(page.readAll());
    // The build must have replaced the placeholder with the list of keys.
    EXPECT_FALSE(text.contains("@CRYVA_KEYS@"));
    for (int i = 0; i < Directives::Count(); ++i)
        EXPECT_TRUE(text.contains(".B " + Directives::At(i).Key() + '\n')) << Directives::At(i).key;
}
}  // namespace
