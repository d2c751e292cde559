#pragma once
// What the group and subgroup pickers offer for a group list, so that the
// window and the answer-file check agree on which names can be chosen.
#include <QString>
#include <QStringList>

#include "answers/AnswerFileCheck.h"
#include "groups/LocalGroups.h"

namespace PickerGroups {
// The subgroup picker's first row: no subgroup.
inline const QString kNoSubgroup = QStringLiteral("(None)");

// Whether the group picker has a row for `group` (letter case and surrounding
// blanks ignored).
bool HasGroup(const LocalGroups& list, const QString& group);
// The subgroup picker's rows for `group`: "(None)" and then the group's
// subgroups. "Other" stands for any group not listed and has no subgroups;
// a group not in the list has no subgroup rows either.
QStringList SubgroupRows(const LocalGroups& list, const QString& group);
// The choices of `list` for the answer-file check. The list must outlive them.
AnswerFileCheck::GroupChoices Choices(const LocalGroups& list);
}  // namespace PickerGroups
