#pragma once
// Where the group file and the computer's current group come from.
#include <QString>

namespace modGrpGlobals {
// The first line the web copy of the group file must begin with.
inline constexpr const char* kRequiredLine = "@---REQUIRED-LINE---BigFix Installer File---@";

// The group file from the organisation's web server, or "" when unavailable or
// not beginning with the marker line.
QString GetWebGroupFileContents();
// The same from `url` (tests point it at a local server).
QString GetWebGroupFileContents(const QString& url);
// The page at the group-file address as served, marker line or not; "" when
// the server gives no answer.
QString GetWebGroupFilePage();
// The group file delivered inside the application ("cx_groups.txt").
QString GetPrivateGroupFileContents();
// Asks the group tool; overwrites both only when it reports a group.
void GetCurrentGroups(QString& group, QString& subgroup);
}  // namespace modGrpGlobals
