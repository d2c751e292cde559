#pragma once
// Host facts: running applications, IP addresses, OS version.
#include <QString>
#include <QStringList>

namespace modInfo {
// Appends the bundle name of each running application; returns the number of
// processes visited.
int GetRunningMacApps(QStringList& list);
// The interfaces' IPv4 addresses joined by ","; with `all` false only those
// that pass IsThisIpAddressOK.
QString GetAllIpAddresses(bool all);
// False for the private ranges and addresses beginning "0.".
bool IsThisIpAddressOK(const QString& address);
// The OS version text, trimmed; fills the three numbers (0 when absent).
QString GetOSXVersion_sw_vers(int& major, int& minor, int& bugFix);
}  // namespace modInfo
