// Placeholder body; the running-application list replaces it.
#include "host/modInfo.h"

namespace modInfo {
int GetRunningMacApps(QStringList&) { return 0; }
}  // namespace modInfo
