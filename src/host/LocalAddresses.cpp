// Placeholder bodies; the address lookup replaces them.
#include "host/modInfo.h"

namespace modInfo {
QString GetAllIpAddresses(bool) { return {}; }
bool IsThisIpAddressOK(const QString&) { return true; }
}  // namespace modInfo
