#pragma once
// What the group and subgroup pickers offer for a group list, so that the
// window and the answer-file check agree on which names can be chosen.
#include <QString>
#include <QStringList>

#include "answers/AnswerFileCheck.h"
#include "answers/RequirementRules.h"
#include "answers/RuntimeDetails.h"
#include "groups/LocalGroups.h"

namespace PickerGroups {
// The subgroup picker's first row: no subgroup.
inline const QString kNoSubgroup = QStringLiteral("(None)");
// The group that stands for any group the list does not name.
inline const QString kOtherGroup = QStringLiteral("Other");

// Whether two group or subgroup names are the same: letter case and
// surrounding blanks do not count.
bool SameName(const QString& a, const QString& b);
// The form names are compared in, for comparing one name with many:
// SameName(a, b) is NameKey(a) == NameKey(b).
QString NameKey(const QString& name);

// Whether the group picker has a row for `group` (letter case and surrounding
// blanks ignored).
bool HasGroup(const LocalGroups& list, const QString& group);
// The subgroup picker's rows for `group`, chosen from when the group is:
// "(None)" and then the group's subgroups. "Other" stands for any group not
// listed and offers no choice, nor does a group not in the list: no rows (the
// picker then shows "(None)" without choosing it).
QStringList SubgroupRows(const LocalGroups& list, const QString& group);
// The choices of `list` for the answer-file check. The list must outlive them.
AnswerFileCheck::GroupChoices Choices(const LocalGroups& list);
// The rows the pickers end on when a record read from a file is shown with
// `list`: a group row only for a listed group; then "(None)" or the named
// subgroup (for "Other", only a named "(None)"); a shared-computer type always.
RequirementRules::PickerChoices ChoicesForRecord(const LocalGroups& list,
                                                 const RuntimeDetailsStruct& record);
}  // namespace PickerGroups
