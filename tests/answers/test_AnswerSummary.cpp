// What a run will do, told from the record, and the warnings about the
// secrets an answer file keeps.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "answers/AnswerSummary.h"
#include "answers/Problems.h"
#include "answers/SecretWarnings.h"
#include "answers/modRuntimeDetails.h"
#include "support/QtPrinters.h"

namespace {
using Record = RuntimeDetailsStruct;

// The record a new file gets. Every case starts from it and changes only the fields its lambda
// names.
Record newFile() {
    return modRuntimeDetails::DefaultRuntimeDetails();
}

// The user-answer sentence for the default record, reused by the cases that leave those answers
// alone. The shared-computer type appears only when the computer is used by more than one user, as
// the silent case shows.
const QString kAnswersOfANewFile =
    "User answers: Corlan University Affiliated: yes; Primary User: yes; Computer used by "
    "more than one user: no; Computer was purchased by Corlan: yes; Computer used for Corlan "
    "work: yes; Computer accesses Prohibited Data: no; Computer accesses Restricted Data: no.";

// Explain gives one sentence per effect in a fixed order. The order is silent mode, launch,
// enrolment, user answers, encryption, partition, file kept or deleted, and the remaining reported
// settings last.
TEST(AnswerSummary, TellsEachEffectInItsOwnSentence) {
    struct Case {
        const char* name;
        void (*change)(Record&);
        QStringList effects;
    };
    const Case cases[] = {
        {"a new file",
         [](Record&) {},
         {"Asks its questions as it runs (not in silent mode).", "Enrols this computer.",
          kAnswersOfANewFile, "Configures disk encryption.",
          "On Windows, creates a recovery partition if needed.",
          "Deletes this answer file when the run is complete."}},
        {"silent lab computer: enrolled, encrypted without reboot, file kept",
         [](Record& r) {
             // The user name is shown and the password is masked as ****. The PIN value never
             // appears; the encryption sentence says only that a PIN or password is used. RARar
             // ID, group and subgroup join the enrol sentence. With the recovery partition off,
             // its sentence is dropped.
             r.bSilent = true;
             r.sUserName = "labadmin";
             r.sPassword = "secret";
             r.sRARarID = "ab123";
             r.sCXGroup = "Engineering";
             r.sCXSubgroup = "Computer Science";
             r.bCXMultiUser = true;
             r.sSharedComputerType = "Lab Computer";
             r.sPinOrPassword = "4711";
             r.bSupressEncryptionReboot = true;
             r.bCreateBitlockerRecoveryPartition = false;
             r.bDeleteTemporaryAnswerFile = false;
         },
         {"Runs without asking questions (silent mode).", "Console User Name: labadmin.",
          "Console Password: ****.",
          "Enrols this computer with RARar ID ab123 in group Engineering, subgroup Computer "
          "Science.",
          "User answers: Corlan University Affiliated: yes; Primary User: yes; Computer used by "
          "more than one user: yes; Type of Shared Computer: Lab Computer; Computer was "
          "purchased by Corlan: yes; Computer used for Corlan work: yes; Computer accesses "
          "Prohibited Data: no; Computer accesses Restricted Data: no.",
          "Configures disk encryption with a PIN or password, does not reboot afterwards.",
          "Keeps this answer file after the run."}},
        {"launched by PALIX, neither enrolment nor encryption, required anyway",
         [](Record& r) {
             // With enrolment and encryption both off, "Does not ..." sentences take their place.
             // Require Encryption without encryption is told as its own sentence. The VLRE
             // sentence comes after the file sentence.
             r.bPALIXRun = true;
             r.bEnrollment = false;
             r.bEncryption = false;
             r.bForceEncryption = true;
             r.bVLRE = true;
         },
         {"Asks its questions as it runs (not in silent mode).", "Is launched by PALIX.",
          "Does not enrol this computer.", "Does not configure disk encryption.",
          "Require Encryption is on, without encryption.",
          "Deletes this answer file when the run is complete.",
          "Designates this computer a VLRE computer."}},
        {"launched by BigFix, installer's own values told as they stand",
         [](Record& r) {
             // Values that the installer itself reports are told as they stand. ForceEnrollment
             // adds "Requires the enrollment." after the enrol sentence. The post-encryption
             // application is named by its path, and EncryptionComplete appears last as its raw
             // "True".
             r.bBigfixRun = true;
             r.bForceEnrollment = true;
             r.bEncryptionComplete = true;
             r.sPostEncryptionApp = "/Applications/Welcome.app";
             r.bCreateBitlockerRecoveryPartition = false;
         },
         {"Asks its questions as it runs (not in silent mode).", "Is launched by BigFix.",
          "Enrols this computer.", "Requires the enrollment.", kAnswersOfANewFile,
          "Configures disk encryption.", "Runs /Applications/Welcome.app when complete.",
          "Deletes this answer file when the run is complete.", "Encryption complete: True."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Record record = newFile();
        c.change(record);
        const AnswerSummary::Summary summary = AnswerSummary::Explain(record);
        EXPECT_EQ(summary.effects, c.effects);
        // Checked for every case, including those that never set the password or PIN: the summary
        // text must hold neither value.
        EXPECT_FALSE(AnswerSummary::Text(summary).contains("secret"));
        EXPECT_FALSE(AnswerSummary::Text(summary).contains("4711"));
    }
}

// Maps the warnings to their kind names and keeps their order, so the lists compare directly.
QStringList kinds(const QList<SecretWarnings::Warning>& warnings) {
    QStringList names;
    for (const SecretWarnings::Warning& w : warnings) names << SecretWarnings::KindName(w.kind);
    return names;
}

// A secret only draws a warning if it stays in a kept file; a password in a file deleted after the
// run draws none. A password equal to the user name always warns. No message may contain the PIN
// or the user name.
TEST(SecretWarnings, WarnOfSecretsKeptAfterTheRunOrGuessable) {
    struct Case {
        const char* name;
        void (*change)(Record&);
        QStringList kinds;
    };
    const Case cases[] = {
        {"a new file", [](Record&) {}, {}},
        {"a password, the file deleted after the run", [](Record& r) { r.sPassword = "pw"; }, {}},
        {"a PIN, the file kept",
         [](Record& r) {
             r.sPinOrPassword = "4711";
             r.bDeleteTemporaryAnswerFile = false;
         },
         {"secret-kept-after-run"}},
        {"the file kept without secrets",
         [](Record& r) { r.bDeleteTemporaryAnswerFile = false; },
         {}},
        {"the password is the user name",
         [](Record& r) {
             r.sUserName = "labadmin";
             r.sPassword = "labadmin";
         },
         {"password-is-user-name"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Record record = newFile();
        c.change(record);
        EXPECT_EQ(kinds(SecretWarnings::ForRecord(record)), c.kinds);
        for (const SecretWarnings::Warning& w : SecretWarnings::ForRecord(record))
            EXPECT_FALSE(w.message.contains("4711") || w.message.contains("labadmin"));
    }
}

TEST(SecretWarnings, WarnOfAFileOthersCanReadOrReplace) {
    // The file sits in a folder of its own, so each case can set that folder's mode without
    // touching the temporary folder around it.
    QTemporaryDir dir;
    const QString folder = dir.filePath("answers");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + "/answers.txt";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    Record withSecret = newFile();
    withSecret.sPassword = "pw";
    struct Case {
        const char* name;
        mode_t folderMode;
        mode_t fileMode;
        QStringList kinds;
    };
    const Case cases[] = {
        {"owner only", 0700, 0600, {}},
        {"readable by others", 0755, 0644, {"secret-readable-by-others"}},
        {"readable by the group", 0750, 0640, {"secret-readable-by-others"}},
        {"a folder anyone can write", 0777, 0600, {"folder-writable-by-others"}},
        {"a folder anyone can write, with the sticky bit", 01777, 0600, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), c.folderMode), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.fileMode), 0);
        EXPECT_EQ(kinds(SecretWarnings::ForFile(withSecret, path)), c.kinds);
        // A file without secrets gives nothing away.
        EXPECT_EQ(kinds(SecretWarnings::ForFile(newFile(), path)), QStringList());
    }
    ::chmod(QFile::encodeName(folder).constData(), 0700);
}

TEST(AnswerSummary, EndsWithTheWarnings) {
    Record record = newFile();
    record.sUserName = "u";
    record.sPassword = "u";
    // Both warnings arise: the password stays in a kept file, and it matches the user name.
    record.bDeleteTemporaryAnswerFile = false;
    const AnswerSummary::Summary summary = AnswerSummary::Explain(record);
    EXPECT_EQ(summary.warnings,
              QStringList({"Warning: The file keeps the console password in plain text after "
                           "the run: \"Delete answers.txt when complete\" is off.",
                           "Warning: The console password is the same as the console user "
                           "name."}));
    // The summary text ends with the last warning and a newline, so the warnings follow the
    // effects.
    EXPECT_TRUE(AnswerSummary::Text(summary).endsWith(summary.warnings.last() + '\n'));
}

TEST(Problems, FindsMissingItemsCutValuesConflictsAndWarnings) {
    Problems::Input input;
    input.record = newFile();
    input.record.bSilent = true;
    input.record.bEnrollment = false;
    input.record.bPALIXRun = true;  // excluded by silent mode
    input.record.sUserName = "admin";
    input.record.sPassword = "admin";
    input.record.sPinOrPassword = "4711";
    // typed maps a key index to the text as entered. 101 characters is one past RARar ID's
    // 100-byte width, so the value would be cut.
    input.typed = {{modRuntimeDetails::FindAnswerKey("RARarID="), QString(101, u'x')}};
    QStringList found;
    for (const Problems::Problem& p : Problems::Find(input))
        found << (p.isWarning() ? "warning " : "") + p.kind + ": " + p.message;
    // Problems come in the order conflict, then cut value, then the warning last. Only the
    // warning's isWarning() is true, which gives "2 problems, 1 warning" below.
    EXPECT_EQ(found,
              QStringList({"settings-conflict: \"Launched by PALIX\" cannot be on together with "
                           "\"Run Silently (batch mode)\"",
                           "value-cut: \"RARar ID\" is longer than 100 bytes and will be cut "
                           "when saved",
                           "warning password-is-user-name: the console password is the same as "
                           "the console user name"}));
    EXPECT_EQ(Problems::CountText(Problems::Find(input)), "2 problems, 1 warning");

    // Without a PIN, a silent run with encryption lacks a required item. That problem takes the
    // second place, between the conflict and the cut value.
    input.record.sPinOrPassword = QString();
    const QList<Problems::Problem> missing = Problems::Find(input);
    EXPECT_EQ(missing.at(1).kind, "missing-required-item");
    EXPECT_EQ(missing.at(1).key, modRuntimeDetails::FindAnswerKey("PINorPassword="));
    // An empty list gives an empty count text, not "0 problems".
    EXPECT_EQ(Problems::CountText({}), QString());
}
}  // namespace
