/*
 * Decides, from a record's flags alone, which check-box settings clash and which fields are open,
 * starred, emptied or required. RefusedWhile and SwitchesOff hold the launch rules as fixed
 * tables; RefusedBy and Conflicts test them against a record. ModeState and IsRequired read the
 * same four modes through Modes. MissingItems combines IsRequired with entered, which asks the
 * record for texts and PickerChoices for the pickers' rows, and walks kCheckOrder so that
 * SaveMessageItem can name the last gap.
 */
#include "answers/RequirementRules.h"

namespace RequirementRules {
namespace {
// The order in which the window fills its boxes from a record.
constexpr Setting kSettings[] = {
    Setting::Silent,     Setting::InstallBigfix, Setting::PALIXRun,        Setting::BigfixRun,
    Setting::Encryption, Setting::Enrollment,    Setting::ForceEnrollment,
};

// The modes that decide which fields are open and required.
struct Modes {
    bool silent;
    bool encrypt;
    bool enroll;
    bool multiUser;
    // Copies only silent mode, encryption, enrollment and multi-user; no other flag plays a part
    // in field states or required items.
    explicit Modes(const RuntimeDetailsStruct& r)
        : silent(r.bSilent),
          encrypt(r.bEncryption),
          enroll(r.bEnrollment),
          multiUser(r.bCXMultiUser) {}
};

// Any non-empty text counts, blanks included, so "  " satisfies a required field.
bool hasValue(const QString& text) {
    return !text.isEmpty();
}

// One item of the save check, in check order.
struct RequiredItem {
    Field field;
    const char* label;
};
// These labels are what MissingItems returns; reordering the entries changes which item
// SaveMessageItem picks.
constexpr RequiredItem kCheckOrder[] = {
    {Field::ConsoleUserName, "Console User Name"},
    {Field::ConsolePassword, "Console Password"},
    {Field::PinOrPassword, "PIN or Password"},
    {Field::CXGroup, "Bigfix CXGroup"},
    {Field::CXSubgroup, "Bigfix CXSubGroup"},
    {Field::RARarID, "RARar ID"},
    {Field::SharedComputerType, "Type of Shared Computer"},
};

// Texts count as entered when non-empty; the group, subgroup and shared-computer type come from
// the pickers, because the record cannot tell their choice. A field outside the check order counts
// as entered.
bool entered(Field field, const RuntimeDetailsStruct& r, const PickerChoices& choices) {
    switch (field) {
        case Field::ConsoleUserName:
            return hasValue(r.sUserName);
        case Field::ConsolePassword:
            return hasValue(r.sPassword);
        case Field::PinOrPassword:
            return hasValue(r.sPinOrPassword);
        case Field::CXGroup:
            return choices.group;
        case Field::CXSubgroup:
            return choices.subgroup;
        case Field::RARarID:
            return hasValue(r.sRARarID);
        case Field::SharedComputerType:
            return choices.sharedComputerType;
        default:
            return true;
    }
}
}  // namespace

// Gives a pointer to the record's member, so IsOn and the rules read any setting's flag through
// this one mapping.
bool RuntimeDetailsStruct::*FlagOf(Setting setting) {
    switch (setting) {
        case Setting::Silent:
            return &RuntimeDetailsStruct::bSilent;
        case Setting::InstallBigfix:
            return &RuntimeDetailsStruct::bInstallBigfix;
        case Setting::PALIXRun:
            return &RuntimeDetailsStruct::bPALIXRun;
        case Setting::BigfixRun:
            return &RuntimeDetailsStruct::bBigfixRun;
        case Setting::Encryption:
            return &RuntimeDetailsStruct::bEncryption;
        case Setting::Enrollment:
            return &RuntimeDetailsStruct::bEnrollment;
        case Setting::ForceEnrollment:
            return &RuntimeDetailsStruct::bForceEnrollment;
    }
    // Reached only for a value outside the enum, which falls back to the silent flag.
    return &RuntimeDetailsStruct::bSilent;
}

bool IsOn(Setting setting, const RuntimeDetailsStruct& record) {
    return record.*FlagOf(setting);
}

QString SettingName(Setting setting) {
    switch (setting) {
        case Setting::Silent:
            return QStringLiteral("Run Silently (batch mode)");
        case Setting::InstallBigfix:
            return QStringLiteral("Install Bigfix");
        case Setting::PALIXRun:
            return QStringLiteral("Launched by PALIX");
        case Setting::BigfixRun:
            return QStringLiteral("Launched by Bigfix");
        case Setting::Encryption:
            return QStringLiteral("Configure Encryption");
        case Setting::Enrollment:
            return QStringLiteral("Run Enrollment");
        case Setting::ForceEnrollment:
            return QStringLiteral("Require Enrollment");
    }
    return {};
}

// Installing Bigfix makes no sense when the installer was launched by it or by
// PALIX; the two launch options keep each other out, and silent mode wins over
// both.
QList<Setting> RefusedWhile(Setting setting) {
    // The table is one-sided: PALIXRun is refused while Silent is on, but Silent lists nothing, so
    // Silent itself is never refused.
    switch (setting) {
        case Setting::InstallBigfix:
            return {Setting::BigfixRun, Setting::PALIXRun};
        case Setting::PALIXRun:
            return {Setting::Silent, Setting::BigfixRun};
        case Setting::BigfixRun:
            return {Setting::Silent, Setting::PALIXRun};
        default:
            return {};
    }
}

// A launch by PALIX also does without encryption and enrollment, though they
// may be switched on again afterwards.
QList<Setting> SwitchesOff(Setting setting) {
    // Silent clears both launch options; a launch by Bigfix also clears Silent and installing
    // Bigfix, while a launch by PALIX clears all six other settings.
    switch (setting) {
        case Setting::Silent:
            return {Setting::PALIXRun, Setting::BigfixRun};
        case Setting::PALIXRun:
            return {Setting::InstallBigfix, Setting::Silent,     Setting::BigfixRun,
                    Setting::Encryption,    Setting::Enrollment, Setting::ForceEnrollment};
        case Setting::BigfixRun:
            return {Setting::PALIXRun, Setting::Silent, Setting::InstallBigfix};
        default:
            return {};
    }
}

std::optional<Setting> RefusedBy(Setting setting, const RuntimeDetailsStruct& record) {
    // Nothing when `setting` is off, even if a refusing setting is on; otherwise the first refuser
    // in RefusedWhile's order.
    if (!IsOn(setting, record)) return std::nullopt;
    for (Setting other : RefusedWhile(setting))
        if (IsOn(other, record)) return other;
    return std::nullopt;
}

QList<Conflict> Conflicts(const RuntimeDetailsStruct& record) {
    QList<Conflict> found;
    for (Setting setting : kSettings) {
        if (!IsOn(setting, record)) continue;
        for (Setting other : RefusedWhile(setting)) {
            // Pairs are stored as {refuser, refused}. With PALIXRun and BigfixRun both on,
            // PALIXRun comes first in kSettings and stores {BigfixRun, PALIXRun}; at BigfixRun the
            // lookup of {BigfixRun, PALIXRun} matches, so the mutual pair appears once.
            if (!IsOn(other, record) || found.contains(Conflict{setting, other})) continue;
            found.append(Conflict{other, setting});
        }
    }
    return found;
}

FieldState ModeState(Field field, const RuntimeDetailsStruct& record) {
    const Modes m(record);
    const bool answers = m.silent && m.enroll;  // the enrollment answers are asked
    // Each result reads {enabled, starred, emptied}.
    switch (field) {
        case Field::ConsoleUserName:
        case Field::ConsolePassword:
            // Open and starred in silent mode, emptied outside it.
            return {m.silent, m.silent, !m.silent};
        case Field::PinOrPassword:
            // Opening needs both silent mode and encryption, but only losing encryption empties
            // it.
            return {m.silent && m.encrypt, m.silent && m.encrypt, !m.encrypt};
        case Field::PostEncryptionApp:
            return {m.encrypt, false, !m.encrypt};
        case Field::UserAnswers:
            return {answers, false, false};
        case Field::CXGroup:
        case Field::CXSubgroup:
            // The pickers keep their choice; the record drops it without
            // enrollment.
            return {answers, answers, false};
        case Field::RARarID:
            // Opens with the enrollment answers, yet is emptied only when enrollment is off, so
            // leaving silent mode keeps its text.
            return {answers, answers, !m.enroll};
        case Field::CXMultiUser:
            return {answers, false, !m.enroll};
        case Field::SharedComputerType:
            // With enrollment and multi-user on but silent mode off, the field is disabled yet
            // starred and keeps its value.
            return {answers && m.multiUser, m.enroll && m.multiUser, !(m.enroll && m.multiUser)};
    }
    // All false for a value outside the enum.
    return {};
}

FieldState SharedComputerTypeForMultiUser(bool multiUser) {
    return {multiUser, multiUser, !multiUser};
}

PickerChoices PickerChoices::FromRecord(const RuntimeDetailsStruct& record) {
    PickerChoices choices;
    choices.group = !record.sCXGroup.isEmpty();
    choices.subgroup = choices.group;
    choices.sharedComputerType = true;
    return choices;
}

bool IsRequired(Field field, const RuntimeDetailsStruct& record) {
    const Modes m(record);
    // Nothing is required outside silent mode.
    if (!m.silent) return false;
    // Within silent mode the console fields and PIN follow encryption, the group, subgroup and
    // RARar ID follow enrollment, and the shared-computer type needs multi-user as well.
    switch (field) {
        case Field::ConsoleUserName:
        case Field::ConsolePassword:
        case Field::PinOrPassword:
            return m.encrypt;
        case Field::CXGroup:
        case Field::CXSubgroup:
        case Field::RARarID:
            return m.enroll;
        case Field::SharedComputerType:
            return m.enroll && m.multiUser;
        default:
            return false;
    }
}

// With silent mode and enrollment on, group and subgroup chosen, an empty RARar ID and multi-user
// off, the result is the single item "RARar ID".
QList<MissingItem> MissingItems(const RuntimeDetailsStruct& record, const PickerChoices& choices) {
    QList<MissingItem> missing;
    for (const RequiredItem& item : kCheckOrder)
        if (IsRequired(item.field, record) && !entered(item.field, record, choices))
            missing.append({item.field, QString::fromLatin1(item.label)});
    return missing;
}

QString SaveMessageItem(const QList<MissingItem>& missing) {
    // With "Console User Name" and "RARar ID" both missing, the message names "RARar ID".
    return missing.isEmpty() ? QString() : missing.last().label;
}

}  // namespace RequirementRules
