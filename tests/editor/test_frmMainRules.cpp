/*
 * Tests how the main window's check boxes, fields, stars and save check depend on each other.
 * RequirementStates runs one body over all eight combinations of silent, enrollment and
 * encryption, and every other test uses the Rules fixture. The tests usually fill fields while
 * silent mode has opened them, then change modes and check what is enabled, shown or emptied. The
 * save-check and missing-item tests read RequiredDataEntered, MissingItems and FieldControl
 * directly.
 */
#include <algorithm>
#include <tuple>
#include <vector>

#include "MainWindowFixture.h"
#include "support/Controls.h"

namespace {
using Rules = MainWindowFixture;

// Silent, Run Enrollment, Configure Encryption.
class RequirementStates : public MainWindowFixture,
                          public ::testing::WithParamInterface<std::tuple<bool, bool, bool>> {};

// Names each instance from its three flags, so (true, false, true) becomes
// "Silent_NoEnroll_Encrypt"; the result uses only letters and underscores.
std::string stateName(const ::testing::TestParamInfo<std::tuple<bool, bool, bool>>& info) {
    const auto [silent, enroll, encrypt] = info.param;
    return QString("%1_%2_%3")
        .arg(silent ? "Silent" : "NotSilent", enroll ? "Enroll" : "NoEnroll",
             encrypt ? "Encrypt" : "NoEncrypt")
        .toStdString();
}
}  // namespace

// Types into every field first, while silent mode has them all enabled, so that each assertion can
// tell an emptied field from one that was never filled.
TEST_P(RequirementStates, FieldsAndStarsFollowTheThreeModes) {
    const auto [silent, enroll, encrypt] = GetParam();
    // Every field holds a value first, entered while silent mode opened them all.
    click(named<QCheckBox>(*w, "chkSilent"));
    type(named<QLineEdit>(*w, "txtUserName"), "admin");
    type(named<QLineEdit>(*w, "txtpassword"), "secret");
    type(named<QLineEdit>(*w, "txtPINorPassword"), "1234");
    type(named<QLineEdit>(*w, "txtPostEncryptionApp"), "/Applications/Done.app");
    type(named<QLineEdit>(*w, "txtRARarID"), "rr42");
    setBox(named<QCheckBox>(*w, "chkEnroll"), enroll);
    setBox(named<QCheckBox>(*w, "chkEncryption"), encrypt);
    // chkSilent is set last, so the effect of leaving silent mode comes after the enrollment and
    // encryption changes.
    setBox(named<QCheckBox>(*w, "chkSilent"), silent);

    EXPECT_EQ(named<QLineEdit>(*w, "txtUserName")->isEnabled(), silent);
    EXPECT_EQ(named<QLineEdit>(*w, "txtpassword")->isEnabled(), silent);
    EXPECT_EQ(named<QLabel>(*w, "lblStarusername")->isVisible(), silent);
    EXPECT_EQ(named<QLabel>(*w, "lblStarpassword")->isVisible(), silent);
    // Leaving silent mode empties the console credentials; they keep their text only while silent.
    EXPECT_EQ(named<QLineEdit>(*w, "txtUserName")->text(), silent ? "admin" : "");
    EXPECT_EQ(named<QLineEdit>(*w, "txtpassword")->text(), silent ? "secret" : "");

    EXPECT_EQ(named<QLineEdit>(*w, "txtPINorPassword")->isEnabled(), silent && encrypt);
    EXPECT_EQ(named<QLabel>(*w, "lblStarPINorPassword")->isVisible(), silent && encrypt);
    // The PIN's text depends on encryption alone, even though the field is enabled only when
    // silent and encrypting.
    EXPECT_EQ(named<QLineEdit>(*w, "txtPINorPassword")->text(), encrypt ? "1234" : "");
    EXPECT_EQ(named<QLineEdit>(*w, "txtPostEncryptionApp")->isEnabled(), encrypt);
    EXPECT_EQ(named<QLineEdit>(*w, "txtPostEncryptionApp")->text(),
              encrypt ? "/Applications/Done.app" : "");

    EXPECT_EQ(named<QGroupBox>(*w, "grpUserAnswers")->isEnabled(), silent && enroll);
    for (QLabel* star : {named<QLabel>(*w, "lblStarRArarID"), named<QLabel>(*w, "lblStarCXGroup"),
                         named<QLabel>(*w, "lblStarCXSubgroup")})
        EXPECT_EQ(star->isVisible(), silent && enroll) << star->objectName().toStdString();
    // The RARar ID is emptied when enrollment is off, whether or not the window is silent.
    EXPECT_EQ(named<QLineEdit>(*w, "txtRARarID")->text(), enroll ? "rr42" : "");
}

// Three Bool generators combined give eight instances.
INSTANTIATE_TEST_SUITE_P(AllCombinations, RequirementStates,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool(),
                                            ::testing::Bool()),
                         stateName);

// Each case clicks boxes in order on a fresh window, then compares which of the watched boxes end
// up checked.
TEST_F(Rules, LaunchOptionsExcludeEachOther) {
    struct Case {
        const char* name;
        std::vector<const char*> clicks;
        QStringList checkedAfter;
    };
    // chkEncryption and chkEnroll start checked. So "silent refuses PALIX" ends with chkSilent
    // plus these two, while "PALIX switches off installing, encryption and enrollment" ends with
    // chkPALIXRun alone.
    const QStringList defaults = {"chkEncryption", "chkEnroll"};
    const Case cases[] = {
        {"PALIX switches off installing, encryption and enrollment",
         {"chkInstallBigfix", "chkForceEnrollment", "chkPALIXRun"},
         {"chkPALIXRun"}},
        {"silent refuses PALIX", {"chkSilent", "chkPALIXRun"}, QStringList{"chkSilent"} + defaults},
        {"silent refuses the Bigfix launch",
         {"chkSilent", "chkBigfixRun"},
         QStringList{"chkSilent"} + defaults},
        {"silent replaces the Bigfix launch",
         {"chkBigfixRun", "chkSilent"},
         QStringList{"chkSilent"} + defaults},
        {"silent replaces PALIX", {"chkPALIXRun", "chkSilent"}, {"chkSilent"}},
        {"the Bigfix launch refuses PALIX",
         {"chkBigfixRun", "chkPALIXRun"},
         QStringList{"chkBigfixRun"} + defaults},
        {"PALIX refuses the Bigfix launch", {"chkPALIXRun", "chkBigfixRun"}, {"chkPALIXRun"}},
        {"the Bigfix launch switches off installing Bigfix",
         {"chkInstallBigfix", "chkBigfixRun"},
         QStringList{"chkBigfixRun"} + defaults},
        {"installing Bigfix refused when launched by Bigfix",
         {"chkBigfixRun", "chkInstallBigfix"},
         QStringList{"chkBigfixRun"} + defaults},
        {"installing Bigfix refused when launched by PALIX",
         {"chkPALIXRun", "chkInstallBigfix"},
         {"chkPALIXRun"}},
        {"silent and installing Bigfix go together",
         {"chkSilent", "chkInstallBigfix"},
         QStringList{"chkSilent", "chkInstallBigfix"} + defaults},
    };
    const char* watched[] = {"chkSilent",         "chkInstallBigfix", "chkPALIXRun",
                             "chkBigfixRun",      "chkEncryption",    "chkEnroll",
                             "chkForceEnrollment"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A local window per case, built on the fixture's App, so one case's clicks cannot leak
        // into the next.
        frmMain window(app);
        showAndStart(window);
        for (const char* name : c.clicks) click(window.findChild<QCheckBox*>(name));
        QStringList checked;
        for (const char* name : watched)
            if (window.findChild<QCheckBox*>(name)->isChecked()) checked << name;
        // Both lists are sorted, so only which boxes are checked matters, not the order they were
        // listed in.
        std::sort(checked.begin(), checked.end());
        QStringList expected = c.checkedAfter;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(checked, expected);
    }
}

// Checking chkPALIXRun empties and disables both encryption fields and hides the PIN's star.
TEST_F(Rules, PalixEmptiesAndClosesTheEncryptionFields) {
    type(named<QLineEdit>(*w, "txtPostEncryptionApp"), "/Applications/Done.app");
    click(named<QCheckBox>(*w, "chkPALIXRun"));
    EXPECT_EQ(named<QLineEdit>(*w, "txtPostEncryptionApp")->text(), "");
    EXPECT_FALSE(named<QLineEdit>(*w, "txtPostEncryptionApp")->isEnabled());
    EXPECT_EQ(named<QLineEdit>(*w, "txtPINorPassword")->text(), "");
    EXPECT_FALSE(named<QLineEdit>(*w, "txtPINorPassword")->isEnabled());
    EXPECT_FALSE(named<QLabel>(*w, "lblStarPINorPassword")->isVisible());
}

TEST_F(Rules, SharedComputerPickerFollowsTheMultiUserBox) {
    click(named<QCheckBox>(*w, "chkSilent"));
    type(named<QLineEdit>(*w, "txtRARarID"), "rr42");
    click(named<QCheckBox>(*w, "chkCXMultiUser"));
    EXPECT_TRUE(named<QComboBox>(*w, "popSharedComputerType")->isEnabled());
    EXPECT_TRUE(named<QLabel>(*w, "lblStarSharedComputerType")->isVisible());
    // Picks row 2 so that the reset to row 0 below can be seen.
    named<QComboBox>(*w, "popSharedComputerType")->setCurrentIndex(2);

    click(named<QCheckBox>(*w, "chkCXMultiUser"));
    EXPECT_EQ(named<QComboBox>(*w, "popSharedComputerType")->currentIndex(), 0);
    EXPECT_FALSE(named<QComboBox>(*w, "popSharedComputerType")->isEnabled());
    EXPECT_FALSE(named<QLabel>(*w, "lblStarSharedComputerType")->isVisible());

    // Switching enrollment off takes the user answers with it.
    click(named<QCheckBox>(*w, "chkCXMultiUser"));
    named<QComboBox>(*w, "popSharedComputerType")->setCurrentIndex(1);
    // Unchecking chkEnroll clears the multi-user box, resets the picker, hides its star and
    // empties the RARar ID.
    click(named<QCheckBox>(*w, "chkEnroll"));
    EXPECT_FALSE(named<QCheckBox>(*w, "chkCXMultiUser")->isChecked());
    EXPECT_EQ(named<QComboBox>(*w, "popSharedComputerType")->currentIndex(), 0);
    EXPECT_FALSE(named<QLabel>(*w, "lblStarSharedComputerType")->isVisible());
    EXPECT_EQ(named<QLineEdit>(*w, "txtRARarID")->text(), "");

    // Back in enrollment the picker opens only with the multi-user box.
    click(named<QCheckBox>(*w, "chkEnroll"));
    EXPECT_TRUE(named<QGroupBox>(*w, "grpUserAnswers")->isEnabled());
    EXPECT_FALSE(named<QComboBox>(*w, "popSharedComputerType")->isEnabled());
    click(named<QCheckBox>(*w, "chkCXMultiUser"));
    EXPECT_TRUE(named<QComboBox>(*w, "popSharedComputerType")->isEnabled());
}

// RequiredDataEntered returns whether the entry is complete and, when it is not, writes the name
// of the last missing item it finds. For example, with everything empty and one user, the expected
// name is "RARar ID". When the entry is complete it leaves the sentinel "untouched" as it was.
TEST_F(Rules, SaveCheckNamesTheLastMissingItem) {
    enum Groups { kNoGroup, kGroupChosen, kOnlySubgroupRow };
    struct Case {
        const char* name;
        bool silent, enroll, encrypt, multi;
        QString user, password, pin, rarar;
        Groups groups;
        int sharedType;
        bool complete;
        QString missing;
    };
    const Case cases[] = {
        {"outside silent mode nothing is required", false, true, true, false, "", "", "", "",
         kNoGroup, 0, true, ""},
        {"everything empty, one user", true, true, true, false, "", "", "", "", kNoGroup, 0, false,
         "RARar ID"},
        {"everything empty, shared computer", true, true, true, true, "", "", "", "", kNoGroup, 0,
         false, "Type of Shared Computer"},
        {"only the PIN missing", true, false, true, false, "admin", "pw", "", "", kNoGroup, 0,
         false, "PIN or Password"},
        {"only the user name missing", true, false, true, false, "", "pw", "1234", "", kNoGroup, 0,
         false, "Console User Name"},
        {"only the password missing", true, false, true, false, "admin", "", "1234", "", kNoGroup,
         0, false, "Console Password"},
        {"credentials and PIN missing", true, false, true, false, "", "", "", "", kNoGroup, 0,
         false, "PIN or Password"},
        {"no group: the subgroup is missing too", true, true, false, false, "", "", "", "rr42",
         kNoGroup, 0, false, "Bigfix CXSubGroup"},
        {"only the group missing", true, true, false, false, "", "", "", "rr42", kOnlySubgroupRow,
         0, false, "Bigfix CXGroup"},
        {"blanks count as an entry", true, true, true, true, " ", "  ", " ", " ", kGroupChosen, 3,
         true, ""},
        {"all entered, shared kiosk", true, true, true, true, "admin", "pw", "1234", "rr42",
         kGroupChosen, 1, true, ""},
        {"encryption off needs no credentials", true, true, false, false, "", "", "", "rr42",
         kGroupChosen, 0, true, ""},
        {"enrollment off needs no user answers", true, false, true, true, "admin", "pw", "1234", "",
         kNoGroup, 0, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh window per case, with one group holding one subgroup offered through addGroups.
        w = std::make_unique<frmMain>(app);
        showAndStart(*w);
        addGroups({{"Physics", {"Lab 1"}}});
        click(named<QCheckBox>(*w, "chkSilent"));
        setBox(named<QCheckBox>(*w, "chkEnroll"), c.enroll);
        setBox(named<QCheckBox>(*w, "chkEncryption"), c.encrypt);
        setBox(named<QCheckBox>(*w, "chkCXMultiUser"), c.multi);
        type(named<QLineEdit>(*w, "txtUserName"), c.user);
        type(named<QLineEdit>(*w, "txtpassword"), c.password);
        type(named<QLineEdit>(*w, "txtPINorPassword"), c.pin);
        type(named<QLineEdit>(*w, "txtRARarID"), c.rarar);
        // kGroupChosen selects the single group.
        if (c.groups == kGroupChosen) named<QComboBox>(*w, "cboGroup")->setCurrentIndex(0);
        // kOnlySubgroupRow leaves no group chosen, so only "Bigfix CXGroup" is reported missing,
        // not the subgroup.
        if (c.groups == kOnlySubgroupRow) {
            // A subgroup row chosen without a group (as a file's names are
            // held before the list arrives).
            named<QComboBox>(*w, "cboSubGroup")->addItem("(None)");
            named<QComboBox>(*w, "cboSubGroup")->setCurrentIndex(0);
        }
        // Row 0 of the picker is "None". The case "everything empty, shared computer" therefore
        // reports the shared type, and the case with blanks picks row 3.
        named<QComboBox>(*w, "popSharedComputerType")->setCurrentIndex(c.sharedType);
        // Silent is set last, so every field was typed into while silent mode had it enabled.
        setBox(named<QCheckBox>(*w, "chkSilent"), c.silent);

        QString missing = "untouched";
        EXPECT_EQ(w->RequiredDataEntered(missing), c.complete);
        EXPECT_EQ(missing, c.complete ? "untouched" : c.missing);
    }
}

// The fake dialog service records every dialog shown and answers each question from a queue.
// Checking chkVLR must ask exactly one question, with this title and message, and the answer
// decides the check.
TEST_F(Rules, VlreQuestionGuardsTheUsersClick) {
    const QString message =
        "VLRE is a special case for clients that have received special authorization from "
        "ISO.\n\nAre you SURE that you want to designate this as a VLRE computer?";
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        w = std::make_unique<frmMain>(app);
        showAndStart(*w);
        dialogs->shown.clear();
        dialogs->answers.enqueue(yes);
        click(named<QCheckBox>(*w, "chkVLR"));
        EXPECT_EQ(named<QCheckBox>(*w, "chkVLR")->isChecked(), yes);
        ASSERT_EQ(dialogs->of("question").size(), 1);
        EXPECT_EQ(dialogs->shown.front().title, "Are you Sure?");
        EXPECT_EQ(dialogs->shown.front().message, message);
    }
    // Unchecking asks nothing.
    dialogs->answers.enqueue(true);
    click(named<QCheckBox>(*w, "chkVLR"));
    click(named<QCheckBox>(*w, "chkVLR"));
    EXPECT_FALSE(named<QCheckBox>(*w, "chkVLR")->isChecked());
    EXPECT_EQ(dialogs->of("question").size(), 2);
}

// With silent mode and the multi-user box on and nothing entered, MissingItems must list seven
// items in this order. FieldControl must map each item to the control named here.
TEST_F(Rules, EveryMissingItemLeadsToItsControl) {
    click(named<QCheckBox>(*w, "chkSilent"));
    click(named<QCheckBox>(*w, "chkCXMultiUser"));
    QStringList controls;
    for (const RequirementRules::MissingItem& item : w->MissingItems())
        controls << w->FieldControl(item.field)->objectName();
    EXPECT_EQ(controls, (QStringList{"txtUserName", "txtpassword", "txtPINorPassword", "cboGroup",
                                     "cboSubGroup", "txtRARarID", "popSharedComputerType"}));
}
