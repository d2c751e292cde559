// Placeholder body; the version lookup replaces it.
#include "host/modInfo.h"

namespace modInfo {
QString GetOSXVersion_sw_vers(int& major, int& minor, int& bugFix) {
    major = minor = bugFix = 0;
    return {};
}
}  // namespace modInfo
