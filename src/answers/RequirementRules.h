#pragma once
// The rules that keep an answer record consistent: which launch settings
// exclude which, which fields silent mode, encryption and enrollment open,
// star, require or empty, and which required items a record lacks. They work
// on the record alone (plus what only the window's pickers know), so the main
// window, a checker and a list of problems all apply one set of rules.
#include <QList>
#include <QString>
#include <optional>

#include "answers/RuntimeDetails.h"

namespace RequirementRules {

// The check-box settings that the rules keep apart.
enum class Setting {
    Silent,           // "Run Silently (batch mode)", bSilent
    InstallBigfix,    // "Install Bigfix", bInstallBigfix
    PALIXRun,         // "Launched by PALIX", bPALIXRun
    BigfixRun,        // "Launched by Bigfix", bBigfixRun
    Encryption,       // "Configure Encryption", bEncryption
    Enrollment,       // "Run Enrollment", bEnrollment
    ForceEnrollment,  // "Require Enrollment", bForceEnrollment
};

// The fields whose state follows the settings, each named for the window's
// control that shows it.
enum class Field {
    ConsoleUserName,     // txtUserName, sUserName
    ConsolePassword,     // txtpassword, sPassword
    PinOrPassword,       // txtPINorPassword, sPinOrPassword
    PostEncryptionApp,   // txtPostEncryptionApp, sPostEncryptionApp
    UserAnswers,         // grpUserAnswers, the box of the enrollment answers
    CXGroup,             // cboGroup, sCXGroup
    CXSubgroup,          // cboSubGroup, sCXSubgroup
    RARarID,             // txtRARarID, sRARarID
    CXMultiUser,         // chkCXMultiUser, bCXMultiUser
    SharedComputerType,  // popSharedComputerType, sSharedComputerType
};

// ---- Settings that exclude each other ----

// The record's flag for the setting, e.g. &RuntimeDetailsStruct::bPALIXRun.
bool RuntimeDetailsStruct::*FlagOf(Setting setting);
bool IsOn(Setting setting, const RuntimeDetailsStruct& record);
// The check box's caption, e.g. "Launched by PALIX".
QString SettingName(Setting setting);
// The settings that keep `setting` off: while one of them is on, switching
// `setting` on is undone.
QList<Setting> RefusedWhile(Setting setting);
// The settings that `setting` switches off when it is on, in that order.
QList<Setting> SwitchesOff(Setting setting);
// The first setting of RefusedWhile that is on in the record, when `setting`
// is on too; nothing otherwise.
std::optional<Setting> RefusedBy(Setting setting, const RuntimeDetailsStruct& record);

// Two settings that are on together although they exclude each other: while
// `first` is on, `second` cannot be switched on (the two launch options each
// keep the other off).
struct Conflict {
    Setting first;
    Setting second;
    bool operator==(const Conflict&) const = default;
};
// Every such pair in the record, each once; none for a record the window made.
QList<Conflict> Conflicts(const RuntimeDetailsStruct& record);

// ---- Field states ----

struct FieldState {
    bool enabled = false;  // can be entered
    bool starred = false;  // carries the red star of a required field
    bool emptied = false;  // loses its value: texts emptied, boxes unchecked,
                           // the shared-computer type back at "None"
    bool operator==(const FieldState&) const = default;
};
// The field as silent mode, encryption and enrollment leave it after one of
// the three changes. The shared-computer type's star and value follow the
// multi-user answer (below); here it is emptied when enrollment unchecks that
// answer.
FieldState ModeState(Field field, const RuntimeDetailsStruct& record);
// The shared-computer type as a change of the multi-user answer leaves it:
// offered and starred while the computer has more than one user, otherwise
// back at "None" and disabled.
FieldState SharedComputerTypeForMultiUser(bool multiUser);

// ---- Required items ----

// What only the window's pickers know: whether a row is chosen. The record
// cannot tell a chosen "(None)" subgroup from no choice, and it never holds a
// shared-computer type of "None".
struct PickerChoices {
    bool group = false;
    bool subgroup = false;
    bool sharedComputerType = false;
    // The choices the window makes for a record read from a file: the group
    // when the record names one, its subgroup with it ("" is the "(None)"
    // row), and always a shared-computer type ("Other" when none is named).
    static PickerChoices FromRecord(const RuntimeDetailsStruct& record);
};

struct MissingItem {
    Field field;
    QString label;  // as the save message names it, e.g. "RARar ID"
    bool operator==(const MissingItem&) const = default;
};
// Whether the record needs a value for `field` before it is saved.
bool IsRequired(Field field, const RuntimeDetailsStruct& record);
// Every required item without a value, in check order; none outside silent
// mode. A text of blanks counts as a value.
QList<MissingItem> MissingItems(const RuntimeDetailsStruct& record, const PickerChoices& choices);
// The item that the save message names: the last missing one in check order;
// "" when nothing is missing.
QString SaveMessageItem(const QList<MissingItem>& missing);

}  // namespace RequirementRules
