// The directive catalogue against the written file, the reader and the
// requirement rules it takes its relations from.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include "answers/Directives.h"
#include "answers/modRuntimeDetails.h"
#include "support/QtPrinters.h"

namespace {
using Directives::At;
using Directives::Count;

// The 40 lines of a written answer file, as the format gives them ("" an
// empty line).
const char* const kWrittenLines[] = {
    "Silent=",
    "SilentModeErrorNumber=",
    "SilentModeErrorString=",
    "InstallBigfix=",
    "PALIXrun=",
    "BigfixRun=",
    "DeleteTemporaryAnswerFile=",
    "username=",
    "password=",
    "BigfixInstalled=",
    "VLRE=",
    "",
    "Enrollment=",
    "ForceEnrollment=",
    "EnrollmentComplete=",
    "UserAbortedEnrollment=",
    "",
    "Encryption=",
    "ForceEncryption=",
    "EncryptionComplete=",
    "UserAbortedEncryption=",
    "SupressEncryptionReboot=",
    "CreateBitlockerRecoveryPartition=",
    "PINorPassword=",
    "PostEncryptionApp=",
    "",
    "RARarID=",
    "CXGroup=",
    "CXSubgroup=",
    "CXAffiliated=",
    "CXPrimaryUser=",
    "CXMultiUser=",
    "CXOwned=",
    "CXCorlanWork=",
    "CXProhibited=",
    "CXRestricted=",
    "SharedNoPrimaryUser=",
    "SharedResponsibleEmployee=",
    "SharedComputerType=",
    "RunninginVM=",
};

// WriterLines gives one entry per written line: a directive index, or -1 for an empty line. The 40
// lines hold 3 blanks, so the catalogue must count exactly 37 directives, each written once.
TEST(DirectiveCatalogue, HoldsTheWritersFortyLinesEachKeyOnce) {
    const QList<int> lines = Directives::WriterLines();
    ASSERT_EQ(lines.size(), qsizetype(std::size(kWrittenLines)));
    QList<int> seen;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(kWrittenLines[i]);
        const QString expected = QString::fromLatin1(kWrittenLines[i]);
        if (expected.isEmpty()) {
            EXPECT_EQ(lines.at(i), -1);
            continue;
        }
        ASSERT_GE(lines.at(i), 0);
        EXPECT_EQ(At(lines.at(i)).Key(), expected);
        EXPECT_FALSE(seen.contains(lines.at(i))) << "written twice";
        seen << lines.at(i);
    }
    EXPECT_EQ(seen.size(), Count()) << "every directive is written";

    // The writer writes exactly these lines, a new file's values after them.
    const QStringList written =
        modRuntimeDetails::AnswerTextLines(modRuntimeDetails::DefaultRuntimeDetails());
    ASSERT_EQ(written.size(), lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines.at(i) < 0) {
            EXPECT_EQ(written.at(i), QString());
            continue;
        }
        EXPECT_EQ(written.at(i), At(lines.at(i)).Key() + At(lines.at(i)).NewFileValue());
    }
}

// Catalogue indices are the reader's key indices. Lookup ignores case, since the upper-cased key
// finds i. No two keys are the same ignoring case.
TEST(DirectiveCatalogue, IsTheReadersKeyTableWithNoKeyMissingTwiceOrInsideAnother) {
    ASSERT_EQ(Count(), modRuntimeDetails::AnswerKeyCount());
    QSet<QString> keys;
    for (int i = 0; i < Count(); ++i) {
        const QString key = At(i).Key();
        SCOPED_TRACE(key.toStdString());
        EXPECT_EQ(modRuntimeDetails::AnswerKey(i), key);
        EXPECT_EQ(modRuntimeDetails::FindAnswerKey(key.toUpper()), i);
        EXPECT_EQ(Directives::Find(At(i).Name()), i);
        EXPECT_FALSE(keys.contains(key.toLower()));
        keys << key.toLower();
        for (int j = 0; j < Count(); ++j) {
            if (j != i) {
                // A key is recognised where it begins a line, so a key that began another key
                // would also claim that key's lines.
                EXPECT_FALSE(At(j).Key().startsWith(key, Qt::CaseInsensitive));
            }
        }
        // A line the reader takes gives the catalogue's own value back.
        RuntimeDetailsStruct record;
        // Reading one line of key and new-file value into an empty record must give the same
        // written form as the catalogue's new-file record, for every directive.
        modRuntimeDetails::ReadAnswerLines({key + At(i).NewFileValue()}, record);
        EXPECT_EQ(At(i).written(record), At(i).written(Directives::NewFileRecord()));
    }
}

TEST(DirectiveCatalogue, EveryEntryIsComplete) {
    // Counts a sentence end wherever ".", "!" or "?" is followed by a blank or the end. "v1.2"
    // does not count, because a digit follows the point.
    const QRegularExpression sentenceEnd(QStringLiteral("[.!?](\\s|$)"));
    QSet<QString> controls;
    for (int i = 0; i < Count(); ++i) {
        const Directives::Directive& d = At(i);
        SCOPED_TRACE(d.key);
        EXPECT_TRUE(d.Key().endsWith(u'=') && d.Key().count(u'=') == 1);
        EXPECT_FALSE(d.Caption().isEmpty());
        const qsizetype sentences = d.Help().count(sentenceEnd);
        EXPECT_GE(sentences, 1);
        EXPECT_LE(sentences, 3) << d.help;
        EXPECT_TRUE(d.Help().endsWith(u'.'));
        // A TrueFalse entry has width 0, and every other kind has a width that matches the
        // reader's.
        EXPECT_EQ(d.kind == Directives::Kind::TrueFalse, d.width == 0);
        EXPECT_EQ(d.width, modRuntimeDetails::AnswerKeyWidth(i));
        EXPECT_EQ(d.IsSecret(), modRuntimeDetails::IsSecretKey(i));
        // Only entries set by the administrator have a control. Each control name is unique and
        // leads back to its entry.
        EXPECT_EQ(d.HasControl(), d.setBy == Directives::SetBy::Administrator);
        if (d.HasControl()) {
            EXPECT_FALSE(controls.contains(QString::fromLatin1(d.control)));
            controls << QString::fromLatin1(d.control);
            EXPECT_EQ(Directives::FindControl(QString::fromLatin1(d.control)), i);
        }
        if (d.kind == Directives::Kind::TrueFalse) {
            EXPECT_TRUE(d.NewFileValue() == u"True" || d.NewFileValue() == u"False");
        }
        if (d.kind == Directives::Kind::YesNo) {
            EXPECT_TRUE(d.NewFileValue() == u"Yes" || d.NewFileValue() == u"No");
        }
        EXPECT_FALSE(Directives::KindName(d).isEmpty());
    }
    // Exactly the console password and the PIN are secrets.
    EXPECT_TRUE(At(Directives::Find("password=")).IsSecret());
    EXPECT_TRUE(At(Directives::Find("PINorPassword=")).IsSecret());
}

// Each relation is a list of captions, compared in order. A setting's needs can go beyond what it
// is required with: the post-encryption application needs encryption but is never required, and
// CXOwned needs silent mode and enrolment but is not required with them.
TEST(DirectiveCatalogue, TakesWhatASettingExcludesAndNeedsFromTheRules) {
    struct Case {
        const char* key;
        QStringList excludes, turnsOff, needs, requiredWith;
    };
    const QString silent = "Run Silently (batch mode)", enroll = "Run Enrollment",
                  encrypt = "Configure Encryption", multi = "Computer used by more than one user";
    const Case cases[] = {
        {"Silent=", {"Launched by PALIX", "Launched by Bigfix"}, {}, {}, {}},
        {"PALIXrun=",
         {silent, "Install Bigfix", "Launched by Bigfix"},
         {encrypt, enroll, "Require Enrollment"},
         {},
         {}},
        {"InstallBigfix=", {"Launched by PALIX", "Launched by Bigfix"}, {}, {}, {}},
        {"ForceEnrollment=", {}, {}, {}, {}},
        {"username=", {}, {}, {silent}, {silent, encrypt}},
        {"PINorPassword=", {}, {}, {silent, encrypt}, {silent, encrypt}},
        {"PostEncryptionApp=", {}, {}, {encrypt}, {}},
        {"RARarID=", {}, {}, {silent, enroll}, {silent, enroll}},
        {"SharedComputerType=", {}, {}, {silent, enroll, multi}, {silent, enroll, multi}},
        {"CXOwned=", {}, {}, {silent, enroll}, {}},
        {"VLRE=", {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const int i = Directives::Find(c.key);
        EXPECT_EQ(Directives::Excludes(i), c.excludes);
        EXPECT_EQ(Directives::TurnsOff(i), c.turnsOff);
        EXPECT_EQ(Directives::Needs(i), c.needs);
        EXPECT_EQ(Directives::RequiredWith(i), c.requiredWith);
    }
}

// Changed returns catalogue indices in catalogue order. So "Encryption=" is listed before
// "DeleteTemporaryAnswerFile=" even though the written file has them the other way round.
TEST(DirectiveCatalogue, TellsWhichValuesDifferFromANewFile) {
    struct Case {
        const char* name;
        void (*change)(RuntimeDetailsStruct&);
        QStringList changed;
    };
    const Case cases[] = {
        {"a new file", [](RuntimeDetailsStruct&) {}, {}},
        {"silent with a user",
         [](RuntimeDetailsStruct& r) {
             r.bSilent = true;
             r.sUserName = "admin";
         },
         {"Silent=", "username="}},
        {"the file kept, no encryption",
         [](RuntimeDetailsStruct& r) {
             r.bDeleteTemporaryAnswerFile = false;
             r.bEncryption = false;
         },
         {"Encryption=", "DeleteTemporaryAnswerFile="}},
        {"a yes/no answer written otherwise",
         [](RuntimeDetailsStruct& r) { r.sCXOwned = "yes"; },
         {"CXOwned="}},
        // Written empty whatever it holds, so never a change.
        {"an error number", [](RuntimeDetailsStruct& r) { r.sSilentModeErrorNumber = "12"; }, {}},
        {"a value the installer reports",
         [](RuntimeDetailsStruct& r) { r.bEncryptionComplete = true; },
         {"EncryptionComplete="}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RuntimeDetailsStruct record = modRuntimeDetails::DefaultRuntimeDetails();
        c.change(record);
        QStringList changed;
        for (const int i : Directives::Changed(record)) changed << At(i).Key();
        EXPECT_EQ(changed, c.changed);
    }
}
}  // namespace

namespace {
// The two written forms, and how the reader takes either of them.
TEST(YesNoForms, WrittenFormsAndWhatTheReaderTakesAsYesOrNo) {
    EXPECT_EQ(Directives::TrueFalseText(true), "True");
    EXPECT_EQ(Directives::TrueFalseText(false), "False");
    EXPECT_EQ(Directives::YesNoText(true), "Yes");
    EXPECT_EQ(Directives::YesNoText(false), "No");
    // MeansYes and MeansNo trim first and ignore case. " yes " and "TRUE\t" mean yes, and "1" and
    // "0" are taken too. An empty or blank value means no. "maybe", "2" and "Y" mean neither, so a
    // caller can tell an unreadable value from a no.
    const struct {
        const char* value;
        bool yes;
        bool no;
    } cases[] = {
        {"True", true, false},   {" yes ", true, false}, {"1", true, false},
        {"TRUE\t", true, false}, {"false", false, true}, {"No", false, true},
        {" 0", false, true},     {"", false, true},      {"  ", false, true},
        {"maybe", false, false}, {"2", false, false},    {"Y", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Directives::MeansYes(c.value), c.yes) << c.value;
        EXPECT_EQ(Directives::MeansNo(c.value), c.no) << c.value;
    }
}
}  // namespace
