/*
 * Exercises the answer-file reader, writer, reset and secret stripping, all of which work on the
 * global RuntimeDetails record. The AnswersTest fixture blanks that global around each test,
 * writes raw bytes into a temporary directory and reads them onto the record with
 * AssignRuntimeDetails; BuildAnswerOutput turns the record back into text. everythingSet gives a
 * record with every field changed, which serves both for round trips and for checking that the
 * reader leaves alone the fields of keys a file lacks. Because the record is global, every test
 * starts from a blank Record and does not depend on another test's leftovers.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>

#include "answers/modRuntimeDetails.h"
#include "common/modLogging.h"
#include "support/AnswerRecords.h"
#include "support/TestFiles.h"

using namespace modRuntimeDetails;
using Record = RuntimeDetailsStruct;

namespace {
class AnswersTest : public ::testing::Test {
protected:
    // Removed with its contents when the fixture is destroyed.
    QTemporaryDir dir;
    // The global record is blanked on both sides so no test sees another's values.
    void SetUp() override { RuntimeDetails = Record{}; }
    void TearDown() override { RuntimeDetails = Record{}; }
    // Writes `bytes` as an answer file and reads it onto the record.
    void assign(const QByteArray& bytes) {
        // The same name is used on every call, so a loop can overwrite it case after case.
        const QString path = dir.filePath("answers.txt");
        TestFiles::WriteBytes(path, bytes);
        // The read lands on whatever the global record already holds, which is what the "before"
        // cases rely on.
        AssignRuntimeDetails(FileItem(path));
    }
};

// The answer text after a reset, line by line.
const char* const kDefaultAnswers =
    "Silent=False\n"
    "SilentModeErrorNumber=\n"
    "SilentModeErrorString=\n"
    "InstallBigfix=False\n"
    "PALIXrun=False\n"
    "BigfixRun=False\n"
    "DeleteTemporaryAnswerFile=True\n"
    "username=\n"
    "password=\n"
    "BigfixInstalled=False\n"
    "VLRE=False\n"
    "\n"
    "Enrollment=True\n"
    "ForceEnrollment=False\n"
    "EnrollmentComplete=False\n"
    "UserAbortedEnrollment=False\n"
    "\n"
    "Encryption=True\n"
    "ForceEncryption=False\n"
    "EncryptionComplete=False\n"
    "UserAbortedEncryption=False\n"
    "SupressEncryptionReboot=False\n"
    "CreateBitlockerRecoveryPartition=True\n"
    "PINorPassword=\n"
    "PostEncryptionApp=\n"
    "\n"
    "RARarID=\n"
    "CXGroup=\n"
    "CXSubgroup=\n"
    "CXAffiliated=True\n"
    "CXPrimaryUser=True\n"
    "CXMultiUser=False\n"
    "CXOwned=Yes\n"
    "CXCorlanWork=True\n"
    "CXProhibited=No\n"
    "CXRestricted=No\n"
    "SharedNoPrimaryUser=False\n"
    "SharedResponsibleEmployee=\n"
    "SharedComputerType=\n"
    "RunninginVM=False\n";

// Every field set away from both its zero and its default value.
Record everythingSet() {
    // Starts from a blank record and changes every field. Each text has a feature of its own to
    // survive a round trip: leading blanks, an '=' and a space, a path with a space, and a
    // non-ASCII character.
    Record r;
    r.bSilent = true;
    r.sSilentModeErrorNumber = "12";
    r.sSilentModeErrorString = "failed";
    r.bEnrollment = false;
    r.bForceEnrollment = true;
    r.bEnrollmentComplete = true;
    r.bUserAbortedEnrollment = true;
    r.bEncryption = false;
    r.bForceEncryption = true;
    r.bEncryptionComplete = true;
    r.bUserAbortedEncryption = true;
    r.bInstallBigfix = true;
    r.bBigfixInstalled = true;
    r.sUserName = "  admin";
    r.sPassword = "pa=ss word";
    r.sPostEncryptionApp = "/Applications/Some App.app";
    r.bPALIXRun = true;
    r.bDeleteTemporaryAnswerFile = false;
    r.sRARarID = "R-123";
    r.sCXGroup = "Group One";
    r.sCXSubgroup = "Sub é";
    SetUserAnswersAwayFromDefaults(r);
    r.bRunninginVM = true;
    r.bSharedNoPrimaryUser = true;
    r.sSharedResponsibleEmployee = "Jo Smith";
    r.sSharedComputerType = "Lab Computer";
    r.bBigfixRun = true;
    r.bSupressEncryptionReboot = true;
    r.sPinOrPassword = "4321";
    r.bCreateBitlockerRecoveryPartition = false;
    r.bVLRE = true;
    return r;
}
}  // namespace

// Each case reads one file onto a record built by before; change turns that record into the
// expected result, and an empty function means nothing should change. For instance, "Silent =True"
// changes nothing, since a blank before '=' keeps the key from matching, while "Silent=on" reads
// as false.
TEST_F(AnswersTest, ReaderMatchesKeysAndStoresValuesByKind) {
    const struct {
        const char* file;
        std::function<void(Record&)> before;  // the record the file is read onto
        std::function<void(Record&)> change;  // what reading it must change
    } cases[] = {
        {"silent=yes", {}, [](Record& r) { r.bSilent = true; }},
        {"Silent=", [](Record& r) { r.bSilent = true; }, [](Record& r) { r.bSilent = false; }},
        {"  Silent=True  ", {}, [](Record& r) { r.bSilent = true; }},
        {"Silent =True", {}, {}},
        {"Silent= 1 ", {}, [](Record& r) { r.bSilent = true; }},
        {"Silent=on", [](Record& r) { r.bSilent = true; }, [](Record& r) { r.bSilent = false; }},
        {"username=  alice", {}, [](Record& r) { r.sUserName = "  alice"; }},
        {"PINorPassword=  1234  \t", {}, [](Record& r) { r.sPinOrPassword = "1234"; }},
        {"password=a=b", {}, [](Record& r) { r.sPassword = "a=b"; }},
        {"CXGROUP=first\r\ncxgroup=second", {}, [](Record& r) { r.sCXGroup = "second"; }},
        {"UserAbortedEnrollment=Yes", {}, {}},
        {"UserAbortedEnrollment= true ", {}, [](Record& r) { r.bUserAbortedEnrollment = true; }},
        {"UserAbortedEnrollment=False", [](Record& r) { r.bUserAbortedEnrollment = true; }, {}},
        {"UserAbortedEncryption=Yes", {}, [](Record& r) { r.bUserAbortedEncryption = true; }},
        {"# comment\n\nUnknown=1\nEnrollmentX=True\nForceEnrollment=TRUE\n",
         {},
         [](Record& r) { r.bForceEnrollment = true; }},
        {"RARarID=r1\rCXSubgroup=s\rVLRE=yes",
         {},
         [](Record& r) {
             r.sRARarID = "r1";
             r.sCXSubgroup = "s";
             r.bVLRE = true;
         }},
    };
    // Each case starts from a fresh record and sets the global to it before reading.
    for (const auto& c : cases) {
        Record start;
        // An empty std::function converts to false, so cases with no setup skip the call.
        if (c.before) c.before(start);
        Record expected = start;
        if (c.change) c.change(expected);
        RuntimeDetails = start;
        assign(c.file);
        // The whole record is compared, so any field the reader touched beyond the expected change
        // fails the case.
        EXPECT_TRUE(RuntimeDetails == expected) << c.file;
    }
}

TEST_F(AnswersTest, ReaderKeepsFieldsOfKeysTheFileLacks) {
    // The file names only two keys, so every other field must keep its everythingSet value.
    RuntimeDetails = everythingSet();
    assign("CXGroup=Other\nSilent=False\n");
    Record expected = everythingSet();
    expected.sCXGroup = "Other";
    expected.bSilent = false;
    EXPECT_TRUE(RuntimeDetails == expected);

    // A file that does not exist and a null FileItem both leave the record as it was.
    AssignRuntimeDetails(FileItem(dir.filePath("missing.txt")));
    AssignRuntimeDetails(FileItem());
    EXPECT_TRUE(RuntimeDetails == expected);
}

// Each width is a byte count after UTF-8 encoding, not a character count.
TEST_F(AnswersTest, ReaderCutsEveryTextFieldToItsWidthInBytes) {
    const struct {
        const char* key;
        int width;
        std::function<QString()> stored;
    } fields[] = {
        {"SilentModeErrorNumber=", 5, [] { return RuntimeDetails.sSilentModeErrorNumber.text(); }},
        {"SilentModeErrorString=", 256,
         [] { return RuntimeDetails.sSilentModeErrorString.text(); }},
        {"username=", 256, [] { return RuntimeDetails.sUserName.text(); }},
        {"password=", 256, [] { return RuntimeDetails.sPassword.text(); }},
        {"PostEncryptionApp=", 1024, [] { return RuntimeDetails.sPostEncryptionApp.text(); }},
        {"RARarID=", 100, [] { return RuntimeDetails.sRARarID.text(); }},
        {"CXGroup=", 100, [] { return RuntimeDetails.sCXGroup.text(); }},
        {"CXSubgroup=", 100, [] { return RuntimeDetails.sCXSubgroup.text(); }},
        {"CXOwned=", 20, [] { return RuntimeDetails.sCXOwned.text(); }},
        {"CXProhibited=", 20, [] { return RuntimeDetails.sCXProhibited.text(); }},
        {"CXRestricted=", 20, [] { return RuntimeDetails.sCXRestricted.text(); }},
        {"SharedResponsibleEmployee=", 100,
         [] { return RuntimeDetails.sSharedResponsibleEmployee.text(); }},
        {"SharedComputerType=", 100, [] { return RuntimeDetails.sSharedComputerType.text(); }},
        {"PINorPassword=", 256, [] { return RuntimeDetails.sPinOrPassword.text(); }},
    };
    for (const auto& f : fields) {
        // A value exactly as wide as the field is kept whole.
        const QByteArray exact(f.width, 'x');
        assign(f.key + exact);
        EXPECT_EQ(f.stored(), QString(exact)) << f.key << " keeps a value of its full width";

        // Two bytes past the width are dropped.
        assign(f.key + exact + "yz");
        EXPECT_EQ(f.stored(), QString(exact)) << f.key << " cuts a longer value";

        // Two-byte characters: an odd width must not end inside one.
        const QString wide = QString(f.width, QChar(0xE9));  // "é" repeated
        // Each 0xE9 takes two bytes in UTF-8, so width w holds w / 2 whole characters. With width
        // 5, the 10 bytes are cut to 4 and give 2 characters; the fifth byte would have split the
        // third.
        assign(f.key + wide.toUtf8());
        EXPECT_EQ(f.stored(), QString(f.width / 2, QChar(0xE9))) << f.key;
    }
}

TEST_F(AnswersTest, WriterGivesTheFortyLinesOfANewAnswerFile) {
    // Reset gives the values a new answer file starts with, as written out by BuildAnswerOutput.
    ResetRuntimeDetailsToDefaults();
    const QString output = BuildAnswerOutput();
    EXPECT_EQ(output, kDefaultAnswers);
    // 37 key lines plus 3 blank lines between the groups, each ending in a newline.
    EXPECT_EQ(output.count('\n'), 40);
}

// Resetting from two very different records must give equal results, so no field may keep its
// earlier value.
TEST_F(AnswersTest, ResetReplacesEveryField) {
    RuntimeDetails = everythingSet();
    ResetRuntimeDetailsToDefaults();
    const Record afterReset = RuntimeDetails;
    RuntimeDetails = Record{};
    ResetRuntimeDetailsToDefaults();
    EXPECT_TRUE(RuntimeDetails == afterReset);
}

TEST_F(AnswersTest, WrittenAnswersReadBackToTheSameRecordAndText) {
    RuntimeDetails = everythingSet();
    const QString written = BuildAnswerOutput();
    // The leading blanks of the user name and the '=' inside the password are written as they
    // stand.
    EXPECT_TRUE(written.contains("\nusername=  admin\npassword=pa=ss word\n"));

    RuntimeDetails = Record{};
    assign(written.toUtf8());
    Record expected = everythingSet();
    expected.sSilentModeErrorNumber = "";  // never written
    expected.sSilentModeErrorString = "";
    EXPECT_TRUE(RuntimeDetails == expected);
    // Writing the record read back reproduces the first text exactly.
    EXPECT_EQ(BuildAnswerOutput(), written);
}

TEST_F(AnswersTest, ATemplateKeepsEverythingButThePasswordAndThePin) {
    const Record full = everythingSet();
    // Both secrets must start non-empty, or clearing them would go unnoticed.
    ASSERT_FALSE(full.sPassword.isEmpty());
    ASSERT_FALSE(full.sPinOrPassword.isEmpty());
    Record expected = full;
    expected.sPassword = "";
    expected.sPinOrPassword = "";
    // Every other field of the copy equals the original; only the two secrets become empty.
    EXPECT_TRUE(WithoutSecrets(full) == expected);
}

TEST_F(AnswersTest, WriterTraceMasksThePasswordAndThePin) {
    const QString log = dir.filePath("trace.log");
    // The trace goes to the temporary file, and the path is cleared straight after so it does not
    // carry into other tests.
    modLogging::sLogFile = log;
    RuntimeDetails = everythingSet();
    RuntimeDetails.sPassword = "s3cret-value";
    RuntimeDetails.sPinOrPassword = "987654";
    BuildAnswerOutput();
    modLogging::sLogFile.clear();

    const QString trace = QString::fromUtf8(TestFiles::ReadBytes(log));
    EXPECT_TRUE(
        trace.contains("BuildAnswerOutput Output string = Silent=True, "
                       "SilentModeErrorNumber=, SilentModeErrorString=, "));
    EXPECT_TRUE(trace.contains(", username=  admin, password=****, BigfixInstalled=True, "));
    EXPECT_TRUE(trace.contains(", PINorPassword=****, PostEncryptionApp="));
    EXPECT_TRUE(trace.contains("VLRE=True, , Enrollment=False"));
    EXPECT_TRUE(trace.contains("RunninginVM=True, \n"));
    // Neither secret may appear anywhere in the trace, even in part.
    EXPECT_FALSE(trace.contains("s3cret"));
    EXPECT_FALSE(trace.contains("987654"));
}

TEST_F(AnswersTest, WriterKeepsEveryValueOnItsKeysLine) {
    // Whatever reached the record, no value may start a line of its own: the
    // installer would read it as a further answer.
    const QString breaks[] = {
        "\n", "\r", "\r\n", QString(QChar(0x2028)), QString(QChar(0x2029)), QString(QChar(u'\0'))};
    // Each kind of break is tried on its own, starting from reset values.
    for (const QString& lineBreak : breaks) {
        SCOPED_TRACE(lineBreak.toUtf8().toHex().toStdString());
        ResetRuntimeDetailsToDefaults();
        // Without replacement, the embedded "Silent=False" would land on a line of its own after
        // the user name.
        RuntimeDetails.sUserName = "bob" + lineBreak + "Silent=False";
        RuntimeDetails.sSharedResponsibleEmployee = "ann" + lineBreak + "x";
        const QString output = BuildAnswerOutput();
        // The line count stays at the template's 40, so no value added a line.
        EXPECT_EQ(output.count('\n'), 40);
        EXPECT_FALSE(output.contains('\r'));
        EXPECT_FALSE(output.contains(QChar(0x2028)));
        EXPECT_FALSE(output.contains(QChar(0x2029)));
        EXPECT_FALSE(output.contains(QChar(u'\0')));
        // Each break character becomes one blank, so "\r\n" becomes two blanks.
        const QString blanks(lineBreak.size(), u' ');
        EXPECT_TRUE(output.contains("\nusername=bob" + blanks + "Silent=False\n"));
        EXPECT_TRUE(output.contains("\nSharedResponsibleEmployee=ann" + blanks + "x\n"));
        // After a reset the first line is Silent=False, and the user name must not have moved
        // ahead of it.
        EXPECT_TRUE(output.startsWith("Silent=False\n"));
        EXPECT_EQ(output.count("Silent="), 2);  // its own line and inside the user name
    }
}

TEST_F(AnswersTest, ReaderTakesALegacyEightBitFileByteForByte) {
    // Written by an older editor in Latin-1: not UTF-8, so every byte is one
    // character and nothing becomes U+FFFD.
    assign("Silent=True\r\nusername=M\xFCller\r\npassword=p\xE4ss\xA7\r\nRARarID=id\r\n");
    // Each byte becomes the character with the same code.
    EXPECT_EQ(RuntimeDetails.sUserName.text(), QStringLiteral(u"M\u00fcller"));
    EXPECT_EQ(RuntimeDetails.sPassword.text(), QStringLiteral(u"p\u00e4ss\u00a7"));
    EXPECT_TRUE(RuntimeDetails.bSilent);
    // The record is written back as UTF-8, so that character now takes two bytes.
    EXPECT_TRUE(BuildAnswerOutput().toUtf8().contains("\nusername=M\xC3\xBCller\n"));

    // Valid UTF-8, with or without its byte order mark, reads as before.
    for (const QByteArray& head : {QByteArray(), QByteArray("\xEF\xBB\xBF")}) {
        RuntimeDetails = Record{};
        assign(head + "username=M\xC3\xBCller\npassword=\xE2\x82\xAC\n");
        EXPECT_EQ(RuntimeDetails.sUserName.text(), QStringLiteral(u"M\u00fcller"));
        EXPECT_EQ(RuntimeDetails.sPassword.text(), QStringLiteral(u"\u20ac"));
    }
}
