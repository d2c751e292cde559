#pragma once
// Where the group file and the computer's current group come from.
#include <QByteArray>
#include <QString>

namespace modGrpGlobals {
// The first line the web copy of the group file must begin with.
inline constexpr const char* kRequiredLine = "@---REQUIRED-LINE---BigFix Installer File---@";

// The page at the group-file address as served, marker line or not, as the
// bytes came; empty when the server gives no answer.
QByteArray GetWebGroupFileBytes();
// The group file delivered inside the application ("cx_groups.txt"), as its
// bytes; empty when it is missing or cannot be read.
QByteArray GetPrivateGroupFileBytes();
// Asks the group tool; overwrites both only when it reports a group.
void GetCurrentGroups(QString& group, QString& subgroup);
}  // namespace modGrpGlobals
