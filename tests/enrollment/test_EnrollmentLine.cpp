/*
 * Checks the enrollment line built from answer records. Every key appears in a fixed order and
 * each pair is closed by '|'. Flags print as True or False and texts print exactly as stored.
 * LineFor follows the caller's path, TranslateRuntimeDetailsToEnrollmentData and then
 * BuildDataFileLine, while other tests hand BuildDataFileLine a record directly. In every
 * translated line shown, the Set On, Logged-In-User and computer ID fields are empty.
 */
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "enrollment/clsEnrollmentData.h"

namespace {
// A new clsEnrollmentData is made for each call, so each line is built by its own object.
QString LineFor(const RuntimeDetailsStruct& details) {
    const clsEnrollmentData enrollment;
    return enrollment.BuildDataFileLine(
        enrollment.TranslateRuntimeDetailsToEnrollmentData(details));
}
}  // namespace

TEST(EnrollmentLine, EmptyRecordGivesEveryKeyWithEmptyTextsAndFalseFlags) {
    const QString expected =
        "CX SEE Set On=|CX SEE Logged-In-User=|RARarID=|CX Group=|CX Subgroup=|"
        "CX Affiliated=False|CX Primary User=False|CX Multi-User=False|CX Owned=|"
        "CX Corlan Work=False|CX Prohibited=|CX Restricted=|Bigfix Computer ID=|"
        "Running in VM=False|Shared No Primary User=False|Shared Responsible Employee=|"
        "Shared Computer Type=|VLRE=False|";
    // A value-initialised record has empty texts and false flags, so this line shows the format
    // with no answers in it.
    EXPECT_EQ(clsEnrollmentData().BuildDataFileLine({}), expected);
    // The zero-filled answer record of a fresh start translates to the same line.
    EXPECT_EQ(LineFor(RuntimeDetailsStruct{}), expected);
}

TEST(EnrollmentLine, NewAnswerFileGivesItsDefaults) {
    EXPECT_EQ(LineFor(NewAnswerDefaults()),
              "CX SEE Set On=|CX SEE Logged-In-User=|RARarID=|CX Group=|CX Subgroup=|"
              "CX Affiliated=True|CX Primary User=True|CX Multi-User=False|CX Owned=Yes|"
              "CX Corlan Work=True|CX Prohibited=No|CX Restricted=No|Bigfix Computer ID=|"
              "Running in VM=False|Shared No Primary User=False|Shared Responsible Employee=|"
              "Shared Computer Type=|VLRE=False|");
}

TEST(EnrollmentLine, EachAnswerLandsUnderItsOwnKey) {
    // Distinct texts and alternating flags, so that two swapped fields show.
    RuntimeDetailsStruct d;
    d.sRARarID = "rar-1";
    d.sCXGroup = "Group A";
    d.sCXSubgroup = "Sub B";
    d.bCXAffiliated = true;
    d.bCXPrimaryUser = false;
    d.bCXMultiUser = true;
    d.sCXOwned = "No";
    d.bCXCorlanWork = false;
    d.sCXProhibited = "Yes";
    d.sCXRestricted = "Maybe";
    d.bRunninginVM = true;
    d.bSharedNoPrimaryUser = false;
    d.sSharedResponsibleEmployee = "Pat";
    d.sSharedComputerType = "Kiosk";
    d.bVLRE = true;
    // Answers that have no place in the line.
    d.sUserName = "admin";
    d.sPassword = "secret";
    d.bSilent = true;

    // Each text reaches its own key unchanged, and each flag prints as True or False under its own
    // key.
    EXPECT_EQ(LineFor(d),
              "CX SEE Set On=|CX SEE Logged-In-User=|RARarID=rar-1|CX Group=Group A|"
              "CX Subgroup=Sub B|CX Affiliated=True|CX Primary User=False|CX Multi-User=True|"
              "CX Owned=No|CX Corlan Work=False|CX Prohibited=Yes|CX Restricted=Maybe|"
              "Bigfix Computer ID=|Running in VM=True|Shared No Primary User=False|"
              "Shared Responsible Employee=Pat|Shared Computer Type=Kiosk|VLRE=True|");

    // Every flag is flipped, so two flags read from each other's fields would show here even if
    // their first values happened to match.
    d.bCXAffiliated = false;
    d.bCXPrimaryUser = true;
    d.bCXMultiUser = false;
    d.bCXCorlanWork = true;
    d.bRunninginVM = false;
    d.bSharedNoPrimaryUser = true;
    d.bVLRE = false;
    EXPECT_EQ(LineFor(d),
              "CX SEE Set On=|CX SEE Logged-In-User=|RARarID=rar-1|CX Group=Group A|"
              "CX Subgroup=Sub B|CX Affiliated=False|CX Primary User=True|CX Multi-User=False|"
              "CX Owned=No|CX Corlan Work=True|CX Prohibited=Yes|CX Restricted=Maybe|"
              "Bigfix Computer ID=|Running in VM=False|Shared No Primary User=True|"
              "Shared Responsible Employee=Pat|Shared Computer Type=Kiosk|VLRE=False|");
}

// Nothing is quoted, escaped or trimmed: '|', '=', outer spaces and double quotes inside a value
// all go into the line as they are.
TEST(EnrollmentLine, ValuesAreWrittenExactlyAsStored) {
    RuntimeDetailsStruct d;
    d.sRARarID = "a|b";
    d.sCXGroup = "x=y";
    d.sCXSubgroup = "  padded  ";
    d.sSharedResponsibleEmployee = " = | ";
    d.sSharedComputerType = "\"Lab Computer\"";
    EXPECT_EQ(
        LineFor(d),
        "CX SEE Set On=|CX SEE Logged-In-User=|RARarID=a|b|CX Group=x=y|"
        "CX Subgroup=  padded  |CX Affiliated=False|CX Primary User=False|"
        "CX Multi-User=False|CX Owned=|CX Corlan Work=False|CX Prohibited=|CX Restricted=|"
        "Bigfix Computer ID=|Running in VM=False|Shared No Primary User=False|"
        "Shared Responsible Employee= = | |Shared Computer Type=\"Lab Computer\"|VLRE=False|");
}

TEST(EnrollmentLine, StampedFieldsKeepTheirWidth) {
    EnrollmentDataStruct record;
    // Longer values are cut to their field's width: 60 characters of Set On keep 50, 300
    // characters of Logged-In-User keep 256, and the next key follows right after.
    record.CX_SEE_LoggedInUser = QString(300, u'u');
    record.CX_SEE_Set_On = QString(60, u's');
    const QString line = clsEnrollmentData().BuildDataFileLine(record);
    EXPECT_TRUE(line.startsWith("CX SEE Set On=" + QString(50, u's') +
                                "|CX SEE Logged-In-User=" + QString(256, u'u') + "|RARarID=|"));
}
