/*
 * Turns a LocalGroups list into what the group and subgroup pickers offer. Names are compared
 * through NameKey (trimmed, upper-cased); HasGroup and SubgroupRows look groups up by position.
 * ChoicesForRecord and Choices apply those rules to a record read from a file and to the
 * answer-file check.
 */
#include "groups/PickerGroups.h"

#include "common/modStrings.h"

namespace PickerGroups {
QString NameKey(const QString& name) {
    return modStrings::Trim(name).toUpper();
}

bool SameName(const QString& a, const QString& b) {
    return NameKey(a) == NameKey(b);
}

bool HasGroup(const LocalGroups& list, const QString& group) {
    return list.g_iFindGroup(group) != 0;
}

QStringList SubgroupRows(const LocalGroups& list, const QString& group) {
    const QString name = modStrings::Trim(group);
    if (SameName(name, kOtherGroup)) return {};
    const int position = list.g_iFindGroup(name);
    // Valid positions are 1..Count, and size() is Count + 1, so this rejects only positions
    // outside the rows.
    if (position == 0 || position >= list.g_CxGroups.size()) return {};
    // mid(1) drops the empty placeholder at position 0, and "(None)" takes its place: subgroups A
    // and B give {"(None)", "A", "B"}.
    return QStringList{kNoSubgroup} + list.g_CxGroups[position].SubGroup.mid(1);
}

RequirementRules::PickerChoices ChoicesForRecord(const LocalGroups& list,
                                                 const RuntimeDetailsStruct& record) {
    RequirementRules::PickerChoices choices = RequirementRules::PickerChoices::FromRecord(record);
    choices.group = HasGroup(list, record.sCXGroup);
    const bool other = SameName(record.sCXGroup, kOtherGroup);
    // A listed group starts on "(None)"; "Other" starts on no row and keeps
    // only a row named in the file.
    choices.subgroup = choices.group && (!other || SameName(record.sCXSubgroup, kNoSubgroup));
    return choices;
}

AnswerFileCheck::GroupChoices Choices(const LocalGroups& list) {
    AnswerFileCheck::GroupChoices choices;
    // The lambdas hold `list` by reference, which is why the list must outlive the choices.
    choices.hasGroup = [&list](const QString& group) { return HasGroup(list, group); };
    choices.hasSubgroup = [&list](const QString& group, const QString& subgroup) {
        const QString wanted = NameKey(subgroup);
        // The "(None)" row is there for every listed group.
        if (wanted == NameKey(kNoSubgroup)) return HasGroup(list, group);
        for (const QString& row : SubgroupRows(list, group))
            if (NameKey(row) == wanted) return true;
        return false;
    };
    return choices;
}
}  // namespace PickerGroups
