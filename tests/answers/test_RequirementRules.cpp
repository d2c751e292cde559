// The requirement rules on a bare answer record: every missing item in check
// order and the one the save message names, the settings that exclude each
// other, and the field states of the three modes.
#include <gtest/gtest.h>

#include "answers/RequirementRules.h"
#include "support/CaseName.h"
#include "support/QtPrinters.h"

namespace {
using namespace RequirementRules;
using F = Field;
using S = Setting;

// ---- Missing items ----

struct MissingCase {
    // Printed as the case name and turned into the instance name by CaseName.
    const char* what;
    // Silent mode gates everything: the first case, with every text empty, expects nothing missing
    // while bSilent is false.
    bool silent, enroll, encrypt, multi;
    // Any non-empty text counts as entered, even one made of blanks, as the last case shows.
    QString user, password, pin, rarar;
    // Passed to MissingItems beside the record, since the record holds no picker selection.
    PickerChoices choices;
    // Expected in check order, which is also the order of kAll.
    QList<Field> missing;
    // The label SaveMessageItem should return. It is empty when nothing is missing.
    QString named;
};

// Lets gtest print a failing parameter by its description instead of dumping the struct's bytes.
void PrintTo(const MissingCase& c, std::ostream* os) {
    *os << c.what;
}

// Only the four mode flags and four texts are copied; every other field keeps the value a new
// RuntimeDetailsStruct starts with.
RuntimeDetailsStruct recordOf(const MissingCase& c) {
    RuntimeDetailsStruct r;
    r.bSilent = c.silent;
    r.bEnrollment = c.enroll;
    r.bEncryption = c.encrypt;
    r.bCXMultiUser = c.multi;
    r.sUserName = c.user;
    r.sPassword = c.password;
    r.sPinOrPassword = c.pin;
    r.sRARarID = c.rarar;
    return r;
}

class Missing : public ::testing::TestWithParam<MissingCase> {};

// A case fails if any missing field is absent, extra or out of order, because the whole list is
// compared.
TEST_P(Missing, ListsEveryItemInCheckOrderAndNamesTheLastInTheSaveMessage) {
    const MissingCase& c = GetParam();
    // The picker choices go in beside the record, so the picker cases need no group or subgroup
    // text on the record.
    const QList<MissingItem> missing = MissingItems(recordOf(c), c.choices);
    QList<Field> fields;
    // Only the fields are compared here; the labels each item carries are checked by the test
    // below.
    for (const MissingItem& item : missing) fields << item.field;
    EXPECT_EQ(fields, c.missing);
    // SaveMessageItem gives the label of the last missing item. In "everything empty, one user"
    // six items are missing, ending with the RARar ID, so the message names "RARar ID"; with
    // nothing missing it gives an empty string.
    EXPECT_EQ(SaveMessageItem(missing), c.named);
}

// The three flags are the group, subgroup and shared-computer-type pickers, in that order.
// PickerChoices{false, true, true} leaves only CXGroup missing, and {true, true, false} leaves
// only SharedComputerType.
const PickerChoices kNothingChosen{false, false, false};
const PickerChoices kAllChosen{true, true, true};
// Every item in check order. mid(0, 6) drops the shared computer type when there is one user, and
// mid(0, 3) keeps the credentials and PIN that encryption alone requires.
const QList<Field> kAll = {F::ConsoleUserName, F::ConsolePassword, F::PinOrPassword,     F::CXGroup,
                           F::CXSubgroup,      F::RARarID,         F::SharedComputerType};

// Each case: silent, enrollment, encryption, more than one user; the user
// name, password, PIN and RARar ID; the picker choices; then every missing
// item and the one the save message names.
// clang-format off
const MissingCase kMissingCases[] = {
    {"outside silent mode nothing is required",
     false, true, true, true, "", "", "", "", kNothingChosen, {}, ""},
    {"everything empty, shared computer",
     true, true, true, true, "", "", "", "", kNothingChosen, kAll, "Type of Shared Computer"},
    {"everything empty, one user",
     true, true, true, false, "", "", "", "", kNothingChosen, kAll.mid(0, 6), "RARar ID"},
    {"encryption only: credentials and PIN",
     true, false, true, true, "", "", "", "", kNothingChosen, kAll.mid(0, 3), "PIN or Password"},
    {"only the user name",
     true, false, true, false, "", "pw", "1234", "", kNothingChosen, {F::ConsoleUserName},
     "Console User Name"},
    {"enrollment only: pickers and RARar ID",
     true, true, false, false, "", "", "", "", kNothingChosen,
     {F::CXGroup, F::CXSubgroup, F::RARarID}, "RARar ID"},
    {"a subgroup row without a group",
     true, true, false, false, "", "", "", "rr42", PickerChoices{false, true, true},
     {F::CXGroup}, "Bigfix CXGroup"},
    {"no shared-computer type chosen",
     true, true, false, true, "", "", "", "rr42", PickerChoices{true, true, false},
     {F::SharedComputerType}, "Type of Shared Computer"},
    {"blanks count as an entry",
     true, true, true, true, " ", "  ", " ", " ", kAllChosen, {}, ""},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, Missing, ::testing::ValuesIn(kMissingCases),
                         [](const auto& info) { return CaseName(info.param.what); });

TEST(MissingItems, CarryTheLabelsOfTheSaveMessage) {
    RuntimeDetailsStruct r;
    // With all four modes on and every text empty, all seven items are missing, so each label can
    // be checked in order.
    r.bSilent = r.bEnrollment = r.bEncryption = r.bCXMultiUser = true;
    QStringList labels;
    for (const MissingItem& item : MissingItems(r, kNothingChosen)) labels << item.label;
    EXPECT_EQ(labels, (QStringList{"Console User Name", "Console Password", "PIN or Password",
                                   "Bigfix CXGroup", "Bigfix CXSubGroup", "RARar ID",
                                   "Type of Shared Computer"}));
}

// FromRecord derives the picker choices from the record's group, subgroup and type texts, as the
// window does on loading.
TEST(MissingItems, ARecordFromAFileHasThePickerChoicesTheWindowWouldMake) {
    RuntimeDetailsStruct r;
    r.bSilent = r.bEnrollment = r.bCXMultiUser = true;
    // With the RARar ID filled, only the pickers can be missing. With no group, the group and
    // subgroup are both missing and the subgroup is named last; the type shows "Other", so it is
    // not missing.
    r.sRARarID = "rr42";
    // No group named: the window selects no row in either picker.
    EXPECT_EQ(SaveMessageItem(MissingItems(r, PickerChoices::FromRecord(r))), "Bigfix CXSubGroup");
    // A group without a subgroup is the "(None)" row; a shared computer with
    // no type named shows "Other".
    r.sCXGroup = "Library";
    // Once a group is named, the subgroup counts as chosen through its "(None)" row, and nothing
    // is left missing.
    EXPECT_TRUE(MissingItems(r, PickerChoices::FromRecord(r)).isEmpty());
}

// ---- Settings that exclude each other ----

void setOn(RuntimeDetailsStruct& r, Setting s, bool on) {
    // FlagOf returns a pointer to member for the setting's flag, so one helper can set any of
    // them.
    r.*FlagOf(s) = on;
}

RuntimeDetailsStruct withOn(const QList<Setting>& on) {
    RuntimeDetailsStruct r;
    for (Setting s : on) setOn(r, s, true);
    return r;
}

// Each conflicting pair appears once, in the order Conflicts finds them. With silent and both
// launch options on, three pairs come back in a fixed order, and the order inside each pair is
// fixed too.
TEST(Conflicts, NameEachPairThatCannotBeOnTogetherOnce) {
    struct Case {
        const char* what;
        QList<Setting> on;
        QList<Conflict> conflicts;
    } cases[] = {
        {"PALIX with Install Bigfix",
         {S::PALIXRun, S::InstallBigfix},
         {{S::PALIXRun, S::InstallBigfix}}},
        {"both launch options, listed once",
         {S::PALIXRun, S::BigfixRun},
         {{S::BigfixRun, S::PALIXRun}}},
        {"silent with both launch options",
         {S::Silent, S::PALIXRun, S::BigfixRun},
         {{S::Silent, S::PALIXRun}, {S::BigfixRun, S::PALIXRun}, {S::Silent, S::BigfixRun}}},
        {"Bigfix launch with installing it",
         {S::BigfixRun, S::InstallBigfix, S::Encryption},
         {{S::BigfixRun, S::InstallBigfix}}},
        {"PALIX with encryption and enrollment switched on again",
         {S::PALIXRun, S::Encryption, S::Enrollment, S::ForceEnrollment},
         {}},
        {"silent with installing Bigfix", {S::Silent, S::InstallBigfix, S::Enrollment}, {}},
    };
    // The whole list is compared, so an extra, missing or reordered pair fails the case named by
    // what.
    for (const Case& c : cases) EXPECT_EQ(Conflicts(withOn(c.on)), c.conflicts) << c.what;
    // SettingName gives the text shown for a setting.
    EXPECT_EQ(SettingName(S::PALIXRun), "Launched by PALIX");
    EXPECT_EQ(SettingName(S::InstallBigfix), "Install Bigfix");
}

TEST(Conflicts, RefusedByNamesTheSettingThatKeepsItOff) {
    struct Case {
        const char* what;
        Setting changed;
        QList<Setting> on;  // besides `changed`
        // The setting expected to refuse the change, or nullopt when the change is allowed.
        std::optional<Setting> by;
    } cases[] = {
        {"silent refuses PALIX", S::PALIXRun, {S::Silent, S::BigfixRun}, S::Silent},
        {"the Bigfix launch refuses PALIX", S::PALIXRun, {S::BigfixRun}, S::BigfixRun},
        {"PALIX refuses installing Bigfix", S::InstallBigfix, {S::PALIXRun}, S::PALIXRun},
        {"silent leaves installing Bigfix alone", S::InstallBigfix, {S::Silent}, std::nullopt},
        {"silent is never refused", S::Silent, {S::PALIXRun, S::BigfixRun}, std::nullopt},
    };
    for (const Case& c : cases) {
        RuntimeDetailsStruct r = withOn(c.on);
        // The setting is switched on before asking, because RefusedBy judges the record as it
        // would be.
        setOn(r, c.changed, true);
        EXPECT_EQ(RefusedBy(c.changed, r), c.by) << c.what;
        // Switching a setting off is never refused, whatever else is on.
        setOn(r, c.changed, false);
        EXPECT_EQ(RefusedBy(c.changed, r), std::nullopt) << c.what << " (off)";
    }
}

// The window fills its boxes in this order and runs each box's rule as it
// goes; whatever the record held, what comes out has no conflict left.
TEST(Conflicts, NoneSurviveTheRulesAppliedInTheWindowsOrder) {
    // The order in which the window applies each box's rule. A later box can be refused by one
    // accepted earlier.
    const QList<Setting> order = {S::Silent,     S::InstallBigfix, S::PALIXRun,       S::BigfixRun,
                                  S::Encryption, S::Enrollment,    S::ForceEnrollment};
    // All 2^7 = 128 combinations, where bit i asks for order[i]. For example, bits = 5 asks for
    // the first and third settings.
    for (int bits = 0; bits < (1 << order.size()); ++bits) {
        RuntimeDetailsStruct wanted;
        for (int i = 0; i < order.size(); ++i) setOn(wanted, order[i], bits & (1 << i));
        RuntimeDetailsStruct shown;
        for (Setting s : order) {
            // Settings that were not asked for are never applied, so they cannot be refused or
            // switch anything off.
            if (!IsOn(s, wanted)) continue;
            setOn(shown, s, true);
            // A refused setting is turned back off, as the window unticks its box.
            if (RefusedBy(s, shown)) {
                setOn(shown, s, false);
                continue;
            }
            // An accepted setting turns off whatever SwitchesOff lists for it, before later boxes
            // are considered.
            for (Setting off : SwitchesOff(s)) setOn(shown, off, false);
        }
        // The failing combination is reported by its bit pattern.
        EXPECT_TRUE(Conflicts(shown).isEmpty()) << "settings " << bits;
    }
}

// ---- Field states ----

TEST(FieldStates, WhatIsRequiredIsOpenAndStarredAndNeverEmptied) {
    const QList<Field> fields = {F::ConsoleUserName,   F::ConsolePassword, F::PinOrPassword,
                                 F::PostEncryptionApp, F::UserAnswers,     F::CXGroup,
                                 F::CXSubgroup,        F::RARarID,         F::CXMultiUser,
                                 F::SharedComputerType};
    // Sixteen combinations of the four mode flags: bit 1 is silent, 2 enrollment, 4 encryption and
    // 8 more than one user.
    for (int bits = 0; bits < 16; ++bits) {
        RuntimeDetailsStruct r;
        r.bSilent = bits & 1;
        r.bEnrollment = bits & 2;
        r.bEncryption = bits & 4;
        r.bCXMultiUser = bits & 8;
        for (Field f : fields) {
            // FieldState holds enabled, starred and emptied, in that brace order.
            const FieldState s = ModeState(f, r);
            // Every failure inside this scope carries the mode bits and the field's number.
            SCOPED_TRACE(::testing::Message() << "modes " << bits << ", field " << int(f));
            // A required field must be open, marked with a star, and keep its value.
            if (IsRequired(f, r)) {
                EXPECT_TRUE(s.enabled);
                EXPECT_TRUE(s.starred);
                EXPECT_FALSE(s.emptied);
            }
            // Outside silent mode nothing can be entered but the app to run.
            if (!r.bSilent && f != F::PostEncryptionApp) {
                EXPECT_FALSE(s.enabled);
            }
        }
    }
}

// Each case sets the four flags on a blank record and checks one field's three state members.
TEST(FieldStates, FollowSilentModeEncryptionAndEnrollment) {
    struct Case {
        const char* what;
        bool silent, enroll, encrypt, multi;
        Field field;
        FieldState state;
    } cases[] = {
        {"credentials open and starred when silent",
         true,
         false,
         false,
         false,
         F::ConsoleUserName,
         {true, true, false}},
        {"credentials emptied outside silent mode",
         false,
         true,
         true,
         false,
         F::ConsolePassword,
         {false, false, true}},
        {"PIN emptied without encryption, even when silent",
         true,
         false,
         false,
         false,
         F::PinOrPassword,
         {false, false, true}},
        {"PIN kept but closed outside silent mode",
         false,
         false,
         true,
         false,
         F::PinOrPassword,
         {false, false, false}},
        {"app to run open with encryption alone",
         false,
         false,
         true,
         false,
         F::PostEncryptionApp,
         {true, false, false}},
        {"user answers open for silent enrollment",
         true,
         true,
         false,
         false,
         F::UserAnswers,
         {true, false, false}},
        {"RARar ID emptied without enrollment",
         true,
         false,
         true,
         false,
         F::RARarID,
         {false, false, true}},
        {"the group keeps its choice without enrollment",
         true,
         false,
         false,
         false,
         F::CXGroup,
         {false, false, false}},
        {"multi-user answer unchecked without enrollment",
         true,
         false,
         false,
         true,
         F::CXMultiUser,
         {false, false, true}},
        {"shared type open for a silent shared computer",
         true,
         true,
         false,
         true,
         F::SharedComputerType,
         {true, true, false}},
        {"shared type starred but closed outside silent mode",
         false,
         true,
         false,
         true,
         F::SharedComputerType,
         {false, true, false}},
    };
    for (const Case& c : cases) {
        RuntimeDetailsStruct r;
        r.bSilent = c.silent;
        r.bEnrollment = c.enroll;
        r.bEncryption = c.encrypt;
        r.bCXMultiUser = c.multi;
        // ModeState depends on the field and the record's mode flags.
        const FieldState s = ModeState(c.field, r);
        // The members are compared one at a time, so a failure says which one differs.
        EXPECT_EQ(s.enabled, c.state.enabled) << c.what;
        EXPECT_EQ(s.starred, c.state.starred) << c.what;
        EXPECT_EQ(s.emptied, c.state.emptied) << c.what;
    }
    // The shared-type state driven by the multi-user answer alone: when ticked, the field is open
    // and starred; when unticked, it is closed and its value emptied.
    EXPECT_EQ(SharedComputerTypeForMultiUser(true), (FieldState{true, true, false}));
    EXPECT_EQ(SharedComputerTypeForMultiUser(false), (FieldState{false, false, true}));
}
}  // namespace
