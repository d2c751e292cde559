#include "groups/PickerGroups.h"

#include "common/modStrings.h"

namespace PickerGroups {
namespace {
QString nameKey(const QString& name) {
    return modStrings::Trim(name).toUpper();
}
}  // namespace

bool HasGroup(const LocalGroups& list, const QString& group) {
    return list.g_iFindGroup(group) != 0;
}

QStringList SubgroupRows(const LocalGroups& list, const QString& group) {
    QStringList rows{kNoSubgroup};
    const QString name = modStrings::Trim(group);
    if (name.compare(QStringLiteral("Other"), Qt::CaseInsensitive) == 0) return rows;
    const int position = list.g_iFindGroup(name);
    if (position == 0 || position >= list.g_CxGroups.size()) return rows;
    rows += list.g_CxGroups[position].SubGroup.mid(1);
    return rows;
}

AnswerFileCheck::GroupChoices Choices(const LocalGroups& list) {
    AnswerFileCheck::GroupChoices choices;
    choices.hasGroup = [&list](const QString& group) { return HasGroup(list, group); };
    choices.hasSubgroup = [&list](const QString& group, const QString& subgroup) {
        const QString wanted = nameKey(subgroup);
        for (const QString& row : SubgroupRows(list, group))
            if (nameKey(row) == wanted) return true;
        return false;
    };
    return choices;
}
}  // namespace PickerGroups
