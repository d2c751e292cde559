// Placeholder bodies; the host inspection replaces them.
#include "host/modInfo.h"

namespace modInfo {
int GetRunningMacApps(QStringList&) { return 0; }
QString GetAllIpAddresses(bool) { return {}; }
bool IsThisIpAddressOK(const QString&) { return true; }
QString GetOSXVersion_sw_vers(int& major, int& minor, int& bugFix) {
    major = minor = bugFix = 0;
    return {};
}
}  // namespace modInfo
