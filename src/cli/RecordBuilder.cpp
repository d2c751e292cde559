/*
 * Turns a start record and a list of KEY=VALUE pairs into the record of a new answer file, or
 * refuses it with a status and a message wherever the editor's window would not let those values
 * be entered or saved. Build reads each pair as an answer-file line and turns yes/no text into the
 * box's wording. It passes setting keys through a NewSettings, which remembers which pair turned
 * each setting on so that later clicks can be refused or reported as conflicts. After all pairs
 * are read, each given value is checked against the final settings, then against the group list
 * when there is one, and then against the required items a save checks.
 */
#include "cli/RecordBuilder.h"

#include <QMap>
#include <optional>
#include <utility>

#include "answers/AnswerFileCheck.h"
#include "answers/Directives.h"
#include "answers/RequirementRules.h"
#include "answers/SharedComputerTypes.h"
#include "answers/modRuntimeDetails.h"
#include "cli/CliText.h"
#include "common/modStrings.h"
#include "groups/LocalGroups.h"
#include "groups/PickerGroups.h"

namespace RecordBuilder {
namespace {
using CliText::Quoted;
using RequirementRules::Field;
using RequirementRules::Setting;

// Keys the window has no control for: a new answer file always has their
// start values.
bool hasControl(const QString& key) {
    static const QStringList none = {
        "SilentModeErrorNumber=",    "SilentModeErrorString=", "EnrollmentComplete=",
        "UserAbortedEnrollment=",    "EncryptionComplete=",    "UserAbortedEncryption=",
        "BigfixInstalled=",          "RunninginVM=",           "SharedNoPrimaryUser=",
        "SharedResponsibleEmployee="};
    // A key in this list is refused by Build with status 1; any other key FindAnswerKey knows may
    // be set.
    return !none.contains(key);
}

// The yes/no answers kept as text are written as the window's boxes give them.
void normaliseAsTheWindow(const QString& key, RuntimeDetailsStruct& r) {
    // MeansYes followed by YesNoText turns any text into the box's own Yes or No wording. Only the
    // three keys below are changed; any other key leaves r as it was.
    const auto asTheBox = [](const QString& text) {
        return Directives::YesNoText(Directives::MeansYes(text));
    };
    if (key == u"CXOwned=") r.sCXOwned = asTheBox(r.sCXOwned);
    if (key == u"CXProhibited=") r.sCXProhibited = asTheBox(r.sCXProhibited);
    if (key == u"CXRestricted=") r.sCXRestricted = asTheBox(r.sCXRestricted);
}

void setSetting(Setting setting, RuntimeDetailsStruct& r, bool on) {
    switch (setting) {
        case Setting::Silent:
            r.bSilent = on;
            break;
        case Setting::InstallBigfix:
            r.bInstallBigfix = on;
            break;
        case Setting::PALIXRun:
            r.bPALIXRun = on;
            break;
        case Setting::BigfixRun:
            r.bBigfixRun = on;
            break;
        case Setting::Encryption:
            r.bEncryption = on;
            break;
        case Setting::Enrollment:
            r.bEnrollment = on;
            break;
        case Setting::ForceEnrollment:
            r.bForceEnrollment = on;
            break;
    }
}

QString settingText(Setting setting) {
    // Every message names a setting in quotes, e.g. a name S becomes "S".
    return u'"' + RequirementRules::SettingName(setting) + u'"';
}

// The settings of `new` checked one pair after the other, as clicks on the
// window's boxes: a box that another keeps off is refused, and one that turns
// off a box given on an earlier pair is a conflict.
class NewSettings {
public:
    // The origin is named for a setting that is on without any pair having turned it on.
    explicit NewSettings(QString origin) : m_origin(std::move(origin)) {}
    bool apply(const QString& key, const QString& pair, const RuntimeDetailsStruct& before,
               RuntimeDetailsStruct& r, QString& conflict) {
        const std::optional<Setting> setting = settingOf(key);
        // Keys that are not settings pass without a check.
        if (!setting) return true;
        // A setting that is now off forgets the pair that gave it, so a later pair turning it off
        // again is no conflict.
        if (!RequirementRules::IsOn(*setting, r)) {
            m_given.remove(*setting);
            return true;
        }
        // A setting already on before this pair changes nothing and is not recorded, so messages
        // still name whoever turned it on first.
        if (RequirementRules::IsOn(*setting, before)) return true;
        // RefusedBy names a setting that keeps this one off, so the pair is refused just as a
        // greyed-out box would be.
        if (const std::optional<Setting> by = RequirementRules::RefusedBy(*setting, r)) {
            conflict = settingText(*setting) + QStringLiteral(" cannot be on together with ") +
                       settingText(*by) + givenBy(*by);
            return false;
        }
        // Each setting this one switches off is cleared, as the window would clear it, unless a
        // pair turned it on. For example, with pairs A=Yes then B=Yes, where B switches off A, the
        // message ends in the A pair's text in brackets. Had A only been on in the start, it is
        // cleared without a word.
        for (const Setting other : RequirementRules::SwitchesOff(*setting)) {
            if (!RequirementRules::IsOn(other, r)) continue;
            if (m_given.contains(other)) {
                conflict = settingText(*setting) + QStringLiteral(" turns off ") +
                           settingText(other) + givenBy(other);
                return false;
            }
            setSetting(other, r, false);
        }
        m_given.insert(*setting, pair);
        return true;
    }

private:
    static std::optional<Setting> settingOf(const QString& key) {
        for (const Setting s :
             {Setting::Silent, Setting::InstallBigfix, Setting::PALIXRun, Setting::BigfixRun,
              Setting::Encryption, Setting::Enrollment, Setting::ForceEnrollment})
            if (AnswerFileCheck::SettingKey(s) == key) return s;
        return std::nullopt;
    }
    QString givenBy(Setting setting) const {
        // Names the pair that turned the setting on, or else the origin, e.g. " (on in a new
        // answer file)".
        const auto it = m_given.constFind(setting);
        return QStringLiteral(" (") + (it == m_given.constEnd() ? m_origin : *it) + u')';
    }
    QString m_origin;
    QMap<Setting, QString> m_given;
};

// Whether the window lets the pair's value be entered with the final
// settings; `why` names what it needs otherwise. A value equal to a new
// start's needs nothing.
bool offeredByTheWindow(int key, const QString& pair, const RuntimeDetailsStruct& start,
                        const RuntimeDetailsStruct& r, QString& why) {
    // The pair is read on its own onto the start record. If that leaves the start unchanged, the
    // value is the one a new start already has and no setting is needed.
    RuntimeDetailsStruct alone = start;
    modRuntimeDetails::ReadAnswerLines({pair}, alone);
    normaliseAsTheWindow(modRuntimeDetails::AnswerKey(key), alone);
    if (alone == start) return true;
    const QString keyText = modRuntimeDetails::AnswerKey(key);
    // All six of these keys map to one field, UserAnswers.
    static const QStringList answers = {"CXAffiliated=", "CXPrimaryUser=", "CXOwned=",
                                        "CXCorlanWork=", "CXProhibited=",  "CXRestricted="};
    std::optional<Field> field;
    for (const Field f : {Field::ConsoleUserName, Field::ConsolePassword, Field::PinOrPassword,
                          Field::PostEncryptionApp, Field::CXGroup, Field::CXSubgroup,
                          Field::RARarID, Field::CXMultiUser, Field::SharedComputerType})
        if (AnswerFileCheck::FieldKey(f) == keyText) field = f;
    if (answers.contains(keyText)) field = Field::UserAnswers;
    // Keys that are no field, such as the settings themselves, need nothing more.
    if (!field) return true;
    const QString silent = settingText(Setting::Silent);
    const QString enroll = settingText(Setting::Enrollment);
    // A shared computer type that is set but unknown is refused whatever the settings are. For
    // example, known types A, B and C give "A, B or C".
    if (*field == Field::SharedComputerType && !r.sSharedComputerType.isEmpty()) {
        if (!SharedComputerTypes::IsKnown(r.sSharedComputerType)) {
            const QStringList types = SharedComputerTypes::Types();
            why = QStringLiteral("the type of shared computer is ") +
                  types.first(types.size() - 1).join(QStringLiteral(", ")) +
                  QStringLiteral(" or ") + types.last();
            return false;
        }
    }
    // ModeState says whether the field's control is enabled with the final settings. Only then is
    // the value accepted; otherwise the switch below names the settings the field needs.
    if (RequirementRules::ModeState(*field, r).enabled) return true;
    switch (*field) {
        case Field::ConsoleUserName:
        case Field::ConsolePassword:
            why = QStringLiteral("the editor offers it only with ") + silent;
            break;
        case Field::PinOrPassword:
            why = QStringLiteral("the editor offers it only with ") + silent +
                  QStringLiteral(" and ") + settingText(Setting::Encryption);
            break;
        case Field::PostEncryptionApp:
            why = QStringLiteral("the editor offers it only with ") +
                  settingText(Setting::Encryption);
            break;
        case Field::SharedComputerType:
            why = QStringLiteral("the editor offers it only with ") + silent +
                  QStringLiteral(", ") + enroll +
                  QStringLiteral(" and \"Computer used by more than one user\"");
            break;
        // This case covers the group, subgroup, RARarID, multi-user and user-answer fields.
        default:
            why = QStringLiteral("the editor offers it only with ") + silent +
                  QStringLiteral(" and ") + enroll;
            break;
    }
    return false;
}

// The group and subgroup as the pickers of `groups` can show them; "" when
// they can.
QString notInGroupList(const LocalGroups& groups, const RuntimeDetailsStruct& r) {
    // Both names are trimmed before they are looked up.
    const QString group = modStrings::Trim(r.sCXGroup);
    const QString subgroup = modStrings::Trim(r.sCXSubgroup);
    // An empty group passes; a named one must be in the picker's list.
    if (!group.isEmpty() && !PickerGroups::HasGroup(groups, group))
        return QStringLiteral("group ") + Quoted(group) +
               QStringLiteral(" is not in the group file");
    if (subgroup.isEmpty()) return {};
    if (group.isEmpty())
        return QStringLiteral("subgroup ") + Quoted(subgroup) +
               QStringLiteral(" has no group to belong to");
    for (const QString& row : PickerGroups::SubgroupRows(groups, group))
        if (row.compare(subgroup, Qt::CaseInsensitive) == 0) return {};
    return QStringLiteral("subgroup ") + Quoted(subgroup) +
           QStringLiteral(" is not in the group file under ") + Quoted(group);
}

// A refused Built carries a default record, not the partly built one.
Built refused(int status, const QString& problem) {
    Built built;
    built.status = status;
    built.problem = problem;
    return built;
}
}  // namespace

Start Defaults() {
    // A new start does not come from a file, so its pickers begin without a choice.
    return {modRuntimeDetails::DefaultRuntimeDetails(), QStringLiteral("on in a new answer file"),
            false};
}

Start FromBase(const RuntimeDetailsStruct& record, const QString& baseName) {
    Start start{record, QStringLiteral("on in ") + baseName, true};
    // The check notes the dropped one of two settings that exclude each other.
    for (const RequirementRules::Conflict& c : RequirementRules::Conflicts(start.record))
        start.record.*RequirementRules::FlagOf(c.second) = false;
    // The yes/no answers kept as text are shown in boxes and saved as they say.
    for (const char* key : {"CXOwned=", "CXProhibited=", "CXRestricted="})
        normaliseAsTheWindow(QString::fromLatin1(key), start.record);
    return start;
}

bool HoldsSecret(const RuntimeDetailsStruct& record) {
    // A non-empty console password or PIN counts as a secret.
    return !record.sPassword.isEmpty() || !record.sPinOrPassword.isEmpty();
}

Built Build(const Start& start, const QStringList& pairs, const LocalGroups* groups) {
    // Build works on a copy, so start.record stays as given; offeredByTheWindow compares against
    // it later.
    RuntimeDetailsStruct record = start.record;
    NewSettings settings(start.origin);
    QList<std::pair<int, QString>> given;  // key and pair, in order
    for (const QString& pair : pairs) {
        const qsizetype equals = pair.indexOf(u'=');
        // A pair with no '=' or an unknown key gets key -1 and status 2. The key is looked up with
        // its '=' kept: "RARarID=ab123" looks up "RARarID=".
        const int key = equals < 0 ? -1 : modRuntimeDetails::FindAnswerKey(pair.left(equals + 1));
        if (key < 0) return refused(2, QStringLiteral("not an answer key and value: ") + pair);
        const QString keyText = modRuntimeDetails::AnswerKey(key);
        // ToSingleLine changes the text only when it holds a line break, so any difference refuses
        // the pair.
        if (modStrings::ToSingleLine(pair) != pair)
            return refused(1, QStringLiteral("the value of ") + keyText +
                                  QStringLiteral(" holds a line break: an answer file keeps each "
                                                 "value on its key's line"));
        if (!hasControl(keyText))
            return refused(1, QStringLiteral("cannot set ") + pair +
                                  QStringLiteral(": the editor has no control for ") + keyText);
        // The pair is read as the same line in an answer file would be.
        const RuntimeDetailsStruct before = record;
        // Reading one line gives one reading, and its outcome decides whether the value was taken.
        const modRuntimeDetails::LineReading reading =
            modRuntimeDetails::ReadAnswerLines({pair}, record).constFirst();
        // A value that is not understood, or that leaves the field unchanged, is status 2. A value
        // cut to the key's width is status 1.
        switch (reading.outcome) {
            case modRuntimeDetails::LineReading::Outcome::NotUnderstood:
            case modRuntimeDetails::LineReading::Outcome::LeftUnchanged:
                return refused(2, keyText + QStringLiteral(": ") + Quoted(reading.value) +
                                      QStringLiteral(" is not Yes/No or True/False"));
            case modRuntimeDetails::LineReading::Outcome::Cut:
                return refused(1, keyText + QStringLiteral(": the value is longer than ") +
                                      QString::number(modRuntimeDetails::AnswerKeyWidth(key)) +
                                      QStringLiteral(" bytes"));
            default:
                break;
        }
        // The text is brought to the box's wording before the settings are applied, just as the
        // window would show it.
        normaliseAsTheWindow(keyText, record);
        QString conflict;
        // before is the record as it stood before this pair, so apply can tell whether this pair
        // is the one turning the setting on.
        if (!settings.apply(keyText, pair, before, record, conflict))
            return refused(1,
                           QStringLiteral("cannot set ") + pair + QStringLiteral(": ") + conflict);
        given.append({key, pair});
    }
    // The given values are checked only after all pairs, so a value given before the setting that
    // enables it still passes. For example, a PIN followed later by Encryption=Yes.
    for (const auto& [key, pair] : given) {
        QString why;
        if (!offeredByTheWindow(key, pair, start.record, record, why))
            return refused(1, QStringLiteral("cannot set ") + pair + QStringLiteral(": ") + why);
    }
    if (groups) {
        const QString notListed = notInGroupList(*groups, record);
        if (!notListed.isEmpty()) return refused(1, notListed);
    }
    // A new answer file's pickers start without a group and on "None"; a
    // file's show what it names.
    RequirementRules::PickerChoices picks =
        groups ? PickerGroups::ChoicesForRecord(*groups, record)
               : RequirementRules::PickerChoices::FromRecord(record);
    // For a new start, the shared-type picker counts as chosen only when the record names a type;
    // an empty type gives false.
    if (!start.fromFile) picks.sharedComputerType = !record.sSharedComputerType.isEmpty();
    const QList<RequirementRules::MissingItem> missing =
        RequirementRules::MissingItems(record, picks);
    if (!missing.isEmpty()) {
        // Every missing item's label is listed in one message, separated by commas.
        QStringList labels;
        for (const RequirementRules::MissingItem& item : missing) labels << item.label;
        return refused(1,
                       QStringLiteral("the editor would not save this: required items missing: ") +
                           labels.join(QStringLiteral(", ")));
    }
    Built built;
    built.record = record;
    return built;
}
}  // namespace RecordBuilder
