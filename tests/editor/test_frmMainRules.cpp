#include <algorithm>
#include <tuple>
#include <vector>

#include "MainWindowFixture.h"

namespace {
using Rules = MainWindowFixture;

// Silent, Run Enrollment, Configure Encryption.
class RequirementStates : public MainWindowFixture,
                          public ::testing::WithParamInterface<std::tuple<bool, bool, bool>> {};

std::string stateName(const ::testing::TestParamInfo<std::tuple<bool, bool, bool>>& info) {
    const auto [silent, enroll, encrypt] = info.param;
    return QString("%1_%2_%3")
        .arg(silent ? "Silent" : "NotSilent", enroll ? "Enroll" : "NoEnroll",
             encrypt ? "Encrypt" : "NoEncrypt")
        .toStdString();
}
}  // namespace

TEST_P(RequirementStates, FieldsAndStarsFollowTheThreeModes) {
    const auto [silent, enroll, encrypt] = GetParam();
    // Every field holds a value first, entered while silent mode opened them all.
    click(w->chkSilent);
    type(w->txtUserName, "admin");
    type(w->txtpassword, "secret");
    type(w->txtPINorPassword, "1234");
    type(w->txtPostEncryptionApp, "/Applications/Done.app");
    type(w->txtRARarID, "rr42");
    setBox(w->chkEnroll, enroll);
    setBox(w->chkEncryption, encrypt);
    setBox(w->chkSilent, silent);

    EXPECT_EQ(w->txtUserName->isEnabled(), silent);
    EXPECT_EQ(w->txtpassword->isEnabled(), silent);
    EXPECT_EQ(w->lblStarusername->isVisible(), silent);
    EXPECT_EQ(w->lblStarpassword->isVisible(), silent);
    EXPECT_EQ(w->txtUserName->text(), silent ? "admin" : "");
    EXPECT_EQ(w->txtpassword->text(), silent ? "secret" : "");

    EXPECT_EQ(w->txtPINorPassword->isEnabled(), silent && encrypt);
    EXPECT_EQ(w->lblStarPINorPassword->isVisible(), silent && encrypt);
    EXPECT_EQ(w->txtPINorPassword->text(), encrypt ? "1234" : "");
    EXPECT_EQ(w->txtPostEncryptionApp->isEnabled(), encrypt);
    EXPECT_EQ(w->txtPostEncryptionApp->text(), encrypt ? "/Applications/Done.app" : "");

    EXPECT_EQ(w->grpUserAnswers->isEnabled(), silent && enroll);
    for (QLabel* star : {w->lblStarRArarID, w->lblStarCXGroup, w->lblStarCXSubgroup})
        EXPECT_EQ(star->isVisible(), silent && enroll) << star->objectName().toStdString();
    EXPECT_EQ(w->txtRARarID->text(), enroll ? "rr42" : "");
}

INSTANTIATE_TEST_SUITE_P(AllCombinations, RequirementStates,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool(),
                                            ::testing::Bool()),
                         stateName);

TEST_F(Rules, LaunchOptionsExcludeEachOther) {
    struct Case {
        const char* name;
        std::vector<const char*> clicks;
        QStringList checkedAfter;
    };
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
        frmMain window(app);
        showAndStart(window);
        for (const char* name : c.clicks) click(window.findChild<QCheckBox*>(name));
        QStringList checked;
        for (const char* name : watched)
            if (window.findChild<QCheckBox*>(name)->isChecked()) checked << name;
        std::sort(checked.begin(), checked.end());
        QStringList expected = c.checkedAfter;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(checked, expected);
    }
}

TEST_F(Rules, PalixEmptiesAndClosesTheEncryptionFields) {
    type(w->txtPostEncryptionApp, "/Applications/Done.app");
    click(w->chkPALIXRun);
    EXPECT_EQ(w->txtPostEncryptionApp->text(), "");
    EXPECT_FALSE(w->txtPostEncryptionApp->isEnabled());
    EXPECT_EQ(w->txtPINorPassword->text(), "");
    EXPECT_FALSE(w->txtPINorPassword->isEnabled());
    EXPECT_FALSE(w->lblStarPINorPassword->isVisible());
}

TEST_F(Rules, SharedComputerPickerFollowsTheMultiUserBox) {
    click(w->chkSilent);
    type(w->txtRARarID, "rr42");
    click(w->chkCXMultiUser);
    EXPECT_TRUE(w->popSharedComputerType->isEnabled());
    EXPECT_TRUE(w->lblStarSharedComputerType->isVisible());
    w->popSharedComputerType->setCurrentIndex(2);

    click(w->chkCXMultiUser);
    EXPECT_EQ(w->popSharedComputerType->currentIndex(), 0);
    EXPECT_FALSE(w->popSharedComputerType->isEnabled());
    EXPECT_FALSE(w->lblStarSharedComputerType->isVisible());

    // Switching enrollment off takes the user answers with it.
    click(w->chkCXMultiUser);
    w->popSharedComputerType->setCurrentIndex(1);
    click(w->chkEnroll);
    EXPECT_FALSE(w->chkCXMultiUser->isChecked());
    EXPECT_EQ(w->popSharedComputerType->currentIndex(), 0);
    EXPECT_FALSE(w->lblStarSharedComputerType->isVisible());
    EXPECT_EQ(w->txtRARarID->text(), "");

    // Back in enrollment the picker opens only with the multi-user box.
    click(w->chkEnroll);
    EXPECT_TRUE(w->grpUserAnswers->isEnabled());
    EXPECT_FALSE(w->popSharedComputerType->isEnabled());
    click(w->chkCXMultiUser);
    EXPECT_TRUE(w->popSharedComputerType->isEnabled());
}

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
        w = std::make_unique<frmMain>(app);
        showAndStart(*w);
        addGroups({{"Physics", {"Lab 1"}}});
        click(w->chkSilent);
        setBox(w->chkEnroll, c.enroll);
        setBox(w->chkEncryption, c.encrypt);
        setBox(w->chkCXMultiUser, c.multi);
        type(w->txtUserName, c.user);
        type(w->txtpassword, c.password);
        type(w->txtPINorPassword, c.pin);
        type(w->txtRARarID, c.rarar);
        if (c.groups == kGroupChosen) w->cboGroup->setCurrentIndex(0);
        if (c.groups == kOnlySubgroupRow) {
            // A subgroup row chosen without a group (as a file's names are
            // held before the list arrives).
            w->cboSubGroup->addItem("(None)");
            w->cboSubGroup->setCurrentIndex(0);
        }
        w->popSharedComputerType->setCurrentIndex(c.sharedType);
        setBox(w->chkSilent, c.silent);

        QString missing = "untouched";
        EXPECT_EQ(w->RequiredDataEntered(missing), c.complete);
        EXPECT_EQ(missing, c.complete ? "untouched" : c.missing);
    }
}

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
        click(w->chkVLR);
        EXPECT_EQ(w->chkVLR->isChecked(), yes);
        ASSERT_EQ(dialogs->of("question").size(), 1);
        EXPECT_EQ(dialogs->shown.front().title, "Are you Sure?");
        EXPECT_EQ(dialogs->shown.front().message, message);
    }
    // Unchecking asks nothing.
    dialogs->answers.enqueue(true);
    click(w->chkVLR);
    click(w->chkVLR);
    EXPECT_FALSE(w->chkVLR->isChecked());
    EXPECT_EQ(dialogs->of("question").size(), 2);
}

TEST_F(Rules, EveryMissingItemLeadsToItsControl) {
    click(w->chkSilent);
    click(w->chkCXMultiUser);
    QStringList controls;
    for (const RequirementRules::MissingItem& item : w->MissingItems())
        controls << w->FieldControl(item.field)->objectName();
    EXPECT_EQ(controls, (QStringList{"txtUserName", "txtpassword", "txtPINorPassword", "cboGroup",
                                     "cboSubGroup", "txtRARarID", "popSharedComputerType"}));
}
