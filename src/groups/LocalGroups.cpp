// Placeholder bodies; the group-file parser replaces them.
#include "groups/LocalGroups.h"

LocalGroups::LocalGroups() : g_CxGroups(1) {}
void LocalGroups::LoadAllGroups(const QString&) {}
int LocalGroups::g_iFindGroup(const QString& name) const {
    const QString key = name.trimmed().toUpper();
    for (int i = 1; i <= Count; ++i)
        if (g_CxGroups[i].Name.trimmed().toUpper() == key) return i;
    return 0;
}
QString LocalGroups::GetSection(const QString&, const QString&) const { return {}; }
QString LocalGroups::GetGroup(QString&) const { return {}; }
QString LocalGroups::GetSubGroup(const QString&) const { return {}; }
bool LocalGroups::AddGroup(const QString& name) {
    if (g_iFindGroup(name) != 0) return false;
    ++Count;
    g_CxGroups.append(LocalGroup{name.trimmed(), QStringList{QString()}});
    return true;
}
QStringList LocalGroups::GetGroupArray(QString&) const { return {QString()}; }
