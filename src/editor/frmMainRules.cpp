// Requirement rules applied to the controls: the check boxes' change handlers
// ask the rules (answers/RequirementRules) which launch options to switch off
// and which fields to enable, empty and star; RequiredDataEntered refuses a
// save while a required field is empty. The rules themselves work on the
// answer record that the controls stand for.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <exception>
#include <utility>

#include "answers/SharedComputerTypes.h"
#include "app/Dialogs.h"
#include "common/Guarded.h"
#include "editor/frmMain.h"

using RequirementRules::Field;
using RequirementRules::FieldState;
using RequirementRules::ModeState;
using RequirementRules::Setting;

// The three mode boxes re-run the whole requirement pass, because each of them changes which
// fields are open, emptied and starred.
void frmMain::chkSilent_Action() {
    SetupRequirements();
}
void frmMain::chkEnroll_Action() {
    SetupRequirements();
}
void frmMain::chkEncryption_Action() {
    SetupRequirements();
}
// Left empty: flipping this box changes no control by itself.
void frmMain::chkForceEnrollment_Action() {}

void frmMain::chkInstallBigfix_Action() {
    ApplySettingRules(Setting::InstallBigfix);
}

void frmMain::chkPALIXRun_Action() {
    ApplySettingRules(Setting::PALIXRun);
}

void frmMain::chkBigfixRun_Action() {
    ApplySettingRules(Setting::BigfixRun);
}

// Only a box that has just been checked is judged. If the rules refuse it against the record built
// from the window, it is unchecked again. Otherwise, each setting it switches off is unchecked.
void frmMain::ApplySettingRules(Setting changed) {
    QCheckBox* box = SettingBox(changed);
    // Unchecking never conflicts with anything, so the handlers run by the unchecks below stop
    // here.
    if (!box->isChecked()) return;
    if (RequirementRules::RefusedBy(changed, RecordFromWindow())) {
        box->setChecked(false);
        return;
    }
    // Each box unchecked here runs its own handler in turn.
    for (Setting other : RequirementRules::SwitchesOff(changed))
        SettingBox(other)->setChecked(false);
}

// The shared-computer type follows the multi-user box. The rules say whether it goes back to the
// None row, whether it can be picked, and whether it is starred.
void frmMain::chkCXMultiUser_Action() {
    const FieldState type =
        RequirementRules::SharedComputerTypeForMultiUser(chkCXMultiUser->isChecked());
    if (type.emptied) popSharedComputerType->setCurrentIndex(SharedComputerTypes::kNoneRow);
    popSharedComputerType->setEnabled(type.enabled);
    lblStarSharedComputerType->setVisible(type.starred);
}

void frmMain::chkVLR_Action() {
    // The warning is asked only when the box is checked, and only while m_askVlreQuestion is set.
    // A No answer unchecks the box, which runs this handler again; that run returns at once.
    if (!chkVLR->isChecked() || !m_askVlreQuestion) return;
    const QString message = QStringLiteral(
        "VLRE is a special case for clients that have received special "
        "authorization from ISO.\n\n"
        "Are you SURE that you want to designate this as a VLRE computer?");
    if (!Dialogs::current().AskYesNo(this, QStringLiteral("Are you Sure?"), message))
        chkVLR->setChecked(false);
}

namespace {
// A null star suits fields that have no marker. The field is emptied before its enabled state is
// set.
void applyToText(QLineEdit* field, QLabel* star, const FieldState& state) {
    if (state.emptied) field->clear();
    if (star) star->setVisible(state.starred);
    field->setEnabled(state.enabled);
}
}  // namespace

// The order of steps matters. Silent is applied first, so the launch options it switches off are
// already unchecked when the record is read.
void frmMain::SetupRequirements() {
    // Silent mode wins over both launch options.
    ApplySettingRules(Setting::Silent);
    // This single record serves both console fields. The encryption and enrollment steps take only
    // its silent flag and read their own records.
    const RuntimeDetailsStruct record = RecordFromWindow();
    applyToText(txtUserName, lblStarusername, ModeState(Field::ConsoleUserName, record));
    applyToText(txtpassword, lblStarpassword, ModeState(Field::ConsolePassword, record));
    SetupEncryptionRequirements(record.bSilent);
    SetupEnrollmentRequirements(record.bSilent);
}

void frmMain::SetupEncryptionRequirements(bool silent) {
    RuntimeDetailsStruct record = RecordFromWindow();
    record.bSilent = silent;
    // Closed first and opened again as the rules say, as the window always has.
    lblStarPINorPassword->hide();
    txtPINorPassword->setEnabled(false);
    applyToText(txtPINorPassword, lblStarPINorPassword, ModeState(Field::PinOrPassword, record));
    applyToText(txtPostEncryptionApp, nullptr, ModeState(Field::PostEncryptionApp, record));
}

void frmMain::SetupEnrollmentRequirements(bool silent) {
    RuntimeDetailsStruct record = RecordFromWindow();
    record.bSilent = silent;
    // Both are disabled first and then set from the rules. The picker inside the box gets its own
    // state, so an enabled box can still hold a closed picker.
    grpUserAnswers->setEnabled(false);
    popSharedComputerType->setEnabled(false);
    grpUserAnswers->setEnabled(ModeState(Field::UserAnswers, record).enabled);
    popSharedComputerType->setEnabled(ModeState(Field::SharedComputerType, record).enabled);
    // The RARar ID field is only cleared here; it opens and closes with the box that holds it.
    if (ModeState(Field::RARarID, record).emptied) txtRARarID->clear();
    // Its handler resets and closes the shared-computer type.
    if (ModeState(Field::CXMultiUser, record).emptied) chkCXMultiUser->setChecked(false);
    const std::pair<QLabel*, Field> stars[] = {{lblStarRArarID, Field::RARarID},
                                               {lblStarCXGroup, Field::CXGroup},
                                               {lblStarCXSubgroup, Field::CXSubgroup}};
    for (const auto& [star, field] : stars) star->setVisible(ModeState(field, record).starred);
}

// Tells the save check which pickers hold a choice, since the record built from the window does
// not carry the picker rows.
RequirementRules::PickerChoices frmMain::PickerChoicesFromWindow() const {
    RequirementRules::PickerChoices choices;
    // QComboBox reports -1 when no row is selected. For example, before the groups are filled in,
    // both group and subgroup count as not chosen.
    choices.group = cboGroup->currentIndex() >= 0;
    choices.subgroup = cboSubGroup->currentIndex() >= 0;
    // A picker without a row chosen does not count as "None".
    choices.sharedComputerType =
        popSharedComputerType->currentIndex() != SharedComputerTypes::kNoneRow;
    return choices;
}

// Built from the live controls at the moment of the call, so the list matches what is on screen.
QList<RequirementRules::MissingItem> frmMain::MissingItems() const {
    return RequirementRules::MissingItems(RecordFromWindow(), PickerChoicesFromWindow());
}

// When nothing is missing, missingItem is left untouched. Otherwise it receives the rules' message
// for the missing items and the save is refused.
bool frmMain::RequiredDataEntered(QString& missingItem) {
    return Guarded::Call(
        QStringLiteral("frmMain.RequiredDataEntered"),
        [&] {
            const QList<RequirementRules::MissingItem> missing = MissingItems();
            if (missing.isEmpty()) return true;
            missingItem = RequirementRules::SaveMessageItem(missing);
            return false;
        },
        true);
}

// Lets the rules, which work in settings, reach the check box that shows each setting. The
// handlers above use it to check and uncheck boxes.
QCheckBox* frmMain::SettingBox(Setting setting) const {
    switch (setting) {
        case Setting::Silent:
            return chkSilent;
        case Setting::InstallBigfix:
            return chkInstallBigfix;
        case Setting::PALIXRun:
            return chkPALIXRun;
        case Setting::BigfixRun:
            return chkBigfixRun;
        case Setting::Encryption:
            return chkEncryption;
        case Setting::Enrollment:
            return chkEnroll;
        case Setting::ForceEnrollment:
            return chkForceEnrollment;
    }
    return nullptr;
}

// The same mapping for fields. A field may be a whole box (UserAnswers), a picker or a check box,
// so the result is a plain widget.
QWidget* frmMain::FieldControl(Field field) const {
    switch (field) {
        case Field::ConsoleUserName:
            return txtUserName;
        case Field::ConsolePassword:
            return txtpassword;
        case Field::PinOrPassword:
            return txtPINorPassword;
        case Field::PostEncryptionApp:
            return txtPostEncryptionApp;
        case Field::UserAnswers:
            return grpUserAnswers;
        case Field::CXGroup:
            return cboGroup;
        case Field::CXSubgroup:
            return cboSubGroup;
        case Field::RARarID:
            return txtRARarID;
        case Field::CXMultiUser:
            return chkCXMultiUser;
        case Field::SharedComputerType:
            return popSharedComputerType;
    }
    return nullptr;
}
