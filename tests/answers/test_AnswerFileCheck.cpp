/*
 * Checks what a reading of an answer file reports about lines a later save would lose. The fixture
 * writes each byte string to answers.txt in a fresh temporary folder. It then calls
 * AnswerFileCheck::Read, starting from the default record and an optional group list. Each note is
 * flattened to a "line kind" string, so a case compares as a plain list. The tests cover round
 * trips of the editor's own output, one note per lost line, group checks, masking of secret
 * values, the start record and which keys count as present.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "answers/AnswerFileCheck.h"
#include "answers/modRuntimeDetails.h"
#include "support/QtPrinters.h"
#include "support/TestFiles.h"

using AnswerFileCheck::LineNote;
using Kind = LineNote::Kind;

namespace {
class AnswerFileCheckTest : public ::testing::Test {
protected:
    // Each test gets its own temporary folder. read() rewrites the same answers.txt on every call,
    // so each case in a loop replaces the previous case's file.
    QTemporaryDir dir;
    AnswerFileCheck::Reading read(const QByteArray& bytes,
                                  const AnswerFileCheck::GroupChoices* groups = nullptr) {
        const QString path = dir.filePath("answers.txt");
        TestFiles::WriteBytes(path, bytes);
        // Reading starts from the default record, so any key the bytes leave out keeps its default
        // value. With groups left null, the checker gets no group list; the last check of
        // GroupsAreCheckedAsThePickersOfferThem shows that nothing is then said about groups.
        return AnswerFileCheck::Read(FileItem(path), modRuntimeDetails::DefaultRuntimeDetails(),
                                     groups);
    }
    // "line kind" for every note.
    QStringList notes(const QByteArray& bytes,
                      const AnswerFileCheck::GroupChoices* groups = nullptr) {
        QStringList out;
        // Each note becomes, for example, "3 comment": the line number, a space and the kind's
        // name. Notes keep the order Read gives them, and the expected lists below are written in
        // that line order, repeats included.
        for (const LineNote& n : read(bytes, groups).notes)
            out << QString::number(n.line) + u' ' + AnswerFileCheck::KindName(n.kind);
        return out;
    }
};

RuntimeDetailsStruct everyFieldSet() {
    RuntimeDetailsStruct r;
    r.bSilent = true;
    r.bEnrollment = r.bForceEnrollment = r.bEnrollmentComplete = r.bUserAbortedEnrollment = true;
    r.bEncryption = r.bForceEncryption = r.bEncryptionComplete = r.bUserAbortedEncryption = true;
    // Silent mode keeps both launch options and Install Bigfix off.
    r.bBigfixInstalled = r.bDeleteTemporaryAnswerFile = true;
    r.sUserName = "  admin";
    r.sPassword = "p=ss word";
    r.sPostEncryptionApp = "/Applications/Done.app";
    r.sRARarID = "ab123";
    r.sCXGroup = "Library";
    r.sCXSubgroup = "Stacks";
    r.bCXAffiliated = r.bCXMultiUser = r.bRunninginVM = r.bSharedNoPrimaryUser = true;
    r.sCXOwned = "No";
    r.sCXProhibited = "Yes";
    r.sCXRestricted = "Yes";
    r.sSharedResponsibleEmployee = "Jo Smith";
    r.sSharedComputerType = "Lab Computer";
    r.bSupressEncryptionReboot = r.bVLRE = true;
    r.sPinOrPassword = "1234";
    r.sSharedResponsibleEmployee = QString(100, u'e');  // exactly the width: kept
    return r;
}
}  // namespace

// What the editor writes, it reads back whole: nothing to say, whatever the
// values (widths filled, blanks, equals signs in values).
TEST_F(AnswerFileCheckTest, AFileTheEditorWroteSaysNothing) {
    // Reads back three records written by BuildAnswerText: the defaults, every field set, and a
    // value-initialized record whose flags are false and whose strings are empty. Each must read
    // back with no notes at all.
    for (const RuntimeDetailsStruct& record :
         {modRuntimeDetails::DefaultRuntimeDetails(), everyFieldSet(), RuntimeDetailsStruct{}}) {
        const AnswerFileCheck::Reading r =
            read(modRuntimeDetails::BuildAnswerText(record).toUtf8());
        // The text after << is printed only when the expectation fails. It lists the notes in the
        // same form the editor shows.
        EXPECT_TRUE(r.notes.isEmpty()) << AnswerFileCheck::NotKeptDetails(r.notes).toStdString();
        // One field serves as a sample that the values really arrived in the record, not only that
        // nothing was noted.
        EXPECT_EQ(r.record.sCXGroup, record.sCXGroup);
    }
}

TEST_F(AnswerFileCheckTest, EveryLineNotKeptIsNamedAtItsOwnLine) {
    struct Case {
        const char* file;
        QStringList expected;
    };
    const Case cases[] = {
        // Blank lines before the text still count.
        {"\n\n  \n# note\nSilent=True\n", {"4 comment"}},
        {"\r\n\r\n; note\r\nSilent=True\r\n", {"3 comment"}},
        {"\r\rFoo=1\rSilent=True\r", {"3 unknown-key"}},
        {"Silent =True\nSilent=False\n", {"1 unknown-key"}},
        {"just words\n", {"1 unknown-key"}},
        {"CXGroup=A\nCXGroup=B\nCXGroup=C\n", {"1 duplicated-key", "2 duplicated-key"}},
        {"Silent=Ture\nVLRE=maybe\nCXOwned=Ja\nCXRestricted=1\nSilent=0\n",
         {"1 duplicated-key", "2 value-not-understood", "3 value-not-understood"}},
        {"SilentModeErrorNumber=12\nSilentModeErrorString=\n", {"1 value-not-written"}},
        {"CXOwned=Yes, certainly, it was\n", {"1 value-cut"}},
        // PIN values are trimmed as they are read: the blanks are not a loss.
        {"PINorPassword=  1234  \n", {}},
        // Only "True" sets it: a later "False" changes nothing, "Yes" is passed over.
        {"UserAbortedEnrollment=True\nUserAbortedEnrollment=False\n", {"2 duplicated-key"}},
        {"UserAbortedEnrollment=Yes\n", {"1 value-not-understood"}},
        {"UserAbortedEnrollment=False\nUserAbortedEnrollment=no\n", {}},
        // Settings that exclude each other: noted at the line of the one refused.
        {"Silent=True\nPALIXrun=True\n", {"2 settings-conflict"}},
        {"BigfixRun=True\nInstallBigfix=True\nPALIXrun=True\n",
         {"2 settings-conflict", "2 settings-conflict", "3 settings-conflict"}},
    };
    // Streaming the file bytes after the comparison names the failing case among the loop's
    // iterations.
    for (const Case& c : cases) EXPECT_EQ(notes(c.file), c.expected) << c.file;
}

TEST_F(AnswerFileCheckTest, GroupsAreCheckedAsThePickersOfferThem) {
    AnswerFileCheck::GroupChoices groups;
    // Groups match when trimmed and upper-cased, so " library " is listed. Subgroups match
    // "Stacks" in any case, or "(None)" only as written.
    groups.hasGroup = [](const QString& g) { return g.trimmed().toUpper() == u"LIBRARY"; };
    groups.hasSubgroup = [](const QString&, const QString& s) {
        // This callback ignores the group it is given. Even so, the Nowhere case and the case with
        // no group line expect the subgroup line to be noted. So a subgroup under an unlisted or
        // absent group is noted without regard to this answer. Both keys empty gives no note.
        return s.trimmed().toUpper() == u"STACKS" || s == u"(None)";
    };
    struct Case {
        const char* file;
        QStringList expected;
    };
    const Case cases[] = {
        {"CXGroup= library \nCXSubgroup=STACKS\n", {}},
        {"CXGroup=Library\nCXSubgroup=(None)\n", {}},
        {"CXGroup=Library\nCXSubgroup=Attic\n", {"2 subgroup-not-listed"}},
        {"CXGroup=Nowhere\nCXSubgroup=Stacks\n", {"1 group-not-listed", "2 subgroup-not-listed"}},
        {"CXSubgroup=Stacks\n", {"1 subgroup-not-listed"}},
        {"CXGroup=\nCXSubgroup=\n", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(notes(c.file, &groups), c.expected) << c.file;
    // Without a group list nothing is said about groups.
    EXPECT_EQ(notes("CXGroup=Nowhere\n"), QStringList());
}

TEST_F(AnswerFileCheckTest, SecretValuesAreNeverShown) {
    const AnswerFileCheck::Reading r =
        read("password=first\npassword=second\nPINorPassword =9876\nPINorPassword=1\n");
    ASSERT_EQ(r.notes.size(), 2);
    EXPECT_EQ(r.notes[0].text, QStringLiteral("password=****"));
    EXPECT_EQ(r.notes[1].text, QStringLiteral("PINorPassword =****"));
    // The record holds the last password read, even though both password lines were secret.
    EXPECT_EQ(r.record.sPassword, QStringLiteral("second"));
}

// Read accepts any start record. Keys absent from the file, like RARarID here, keep the start
// value. "yes" sets bSilent, unlike UserAbortedEnrollment, which takes only "True".
TEST_F(AnswerFileCheckTest, ReadsOntoTheStartRecordAsTheReaderDoes) {
    RuntimeDetailsStruct start = modRuntimeDetails::DefaultRuntimeDetails();
    start.sRARarID = "kept";
    const QString path = dir.filePath("a.txt");
    TestFiles::WriteBytes(path, "Silent=yes\nCXGroup=Library\n");
    const AnswerFileCheck::Reading r = AnswerFileCheck::Read(FileItem(path), start);
    EXPECT_TRUE(r.record.bSilent);
    EXPECT_EQ(r.record.sRARarID, QStringLiteral("kept"));
    // keyLines maps a key index to the 1-based line on which the key was read, and gives 0 for a
    // key the file does not hold.
    EXPECT_EQ(r.keyLines.at(modRuntimeDetails::FindAnswerKey("CXGroup=")), 2);
    EXPECT_EQ(r.keyLines.at(modRuntimeDetails::FindAnswerKey("RARarID=")), 0);
}

// A key is there only where it begins a line: "Encryption=" inside
// "ForceEncryption=" is not, nor is a key the reader passed over.
TEST_F(AnswerFileCheckTest, KeysThatBeginNoLineAreMissing) {
    const AnswerFileCheck::Reading r =
        read("Silent=False\nForceEncryption=False\nUserAbortedEnrollment=No\n# Enrollment=\n");
    QStringList missing;
    for (const int key : r.missingKeys) missing << modRuntimeDetails::AnswerKey(key);
    EXPECT_TRUE(missing.contains("Encryption=")) << missing.join(' ').toStdString();
    EXPECT_TRUE(missing.contains("Enrollment="));
    EXPECT_FALSE(missing.contains("Silent="));
    EXPECT_FALSE(missing.contains("ForceEncryption="));
    EXPECT_FALSE(missing.contains("UserAbortedEnrollment=")) << "there, though its value is passed";
    // Only three keys begin a line: Silent, ForceEncryption and UserAbortedEnrollment. The "#
    // Enrollment=" line does not count, so every other key is missing.
    EXPECT_EQ(missing.size(), modRuntimeDetails::AnswerKeyCount() - 3);
    // A file written from a value-initialized record carries every key, so none is missing.
    EXPECT_TRUE(read(modRuntimeDetails::BuildAnswerText({}).toUtf8()).missingKeys.isEmpty());
}

TEST(AnswerFileCheckText, SummaryAndDetails) {
    EXPECT_EQ(AnswerFileCheck::NotKeptSummary(4),
              QStringLiteral("4 lines of this file will not be kept when it is saved"));
    const QList<LineNote> notes = {{3, "# a", Kind::Comment, "comment"},
                                   {7, "Silent=Ture", Kind::NotUnderstood, "not understood"}};
    EXPECT_EQ(AnswerFileCheck::LinesNoted(notes + notes), 2);
    // Each detail line reads "line N: text", an em dash and the reason, and ends with a newline,
    // the last one included.
    EXPECT_EQ(
        AnswerFileCheck::NotKeptDetails(notes),
        QStringLiteral("line 3: # a \u2014 comment\nline 7: Silent=Ture \u2014 not understood\n"));
}
