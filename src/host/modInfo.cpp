// Host facts: running applications, IP addresses, OS version.
#include "host/modInfo.h"
#include "common/Guarded.h"

#include <exception>

#include "common/CommandRunner.h"
#include "common/modLogging.h"
#include "common/modStrings.h"
#include "host/NetworkInterfaces.h"
#include "host/RunningApplications.h"

namespace {
// The number a piece begins with; 0 when it does not begin with a digit.
int leadingNumber(const QString& piece) {
    int value = 0;
    for (QChar c : piece) {
        if (c < u'0' || c > u'9') break;
        if (value > 100'000'000) break;  // no version number is this long
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}
}  // namespace

namespace modInfo {
int GetRunningMacApps(QStringList& list) {
    const QList<RunningProcess> processes = RunningApplications::current().processes();
    // A first process without a bundle ends the walk before anything is counted.
    if (processes.isEmpty() || !processes.first().bundleName) return 0;
    int count = 0;
    for (const RunningProcess& process : processes) {
        ++count;
        if (!process.bundleName) break;
        list << *process.bundleName;
    }
    return count;
}

QString GetAllIpAddresses(bool all) {
    QStringList addresses;
    Guarded::Call(QStringLiteral("GetAllIpAddresses"), [&] {
        // Interfaces in the order the system reports them; each address once,
        // where it first occurs.
        for (const NetworkInterfaceInfo& iface : NetworkInterfaces::current().list()) {
            for (const QString& address : iface.ipv4Addresses) {
                if (address.isEmpty() || addresses.contains(address)) continue;
                if (all || IsThisIpAddressOK(address)) addresses << address;
            }
        }
    });
    return addresses.join(u',');
}

bool IsThisIpAddressOK(const QString& address) {
    return Guarded::Call(
        QStringLiteral("modInfo.IsThisIpAddressOK"),
        [&] {
            if (address.startsWith(QLatin1String("10.")) ||
                address.startsWith(QLatin1String("0.")) ||
                address.startsWith(QLatin1String("192.168.")))
                return false;
            for (int second = 16; second <= 31; ++second)
                if (address.startsWith(QStringLiteral("172.%1.").arg(second))) return false;
            return true;
        },
        true);
}

QString GetOSXVersion_sw_vers(int& major, int& minor, int& bugFix) {
    major = minor = bugFix = 0;
    return Guarded::Call(QStringLiteral("GetOSXVersion_sw_vers"), [&]() -> QString {
        const QString output = modShell::Execute(QStringLiteral("/usr/bin/sw_vers"),
                                                 {QStringLiteral("-productVersion")});
        const QString version =
            modStrings::Trim(modStrings::FixShellInitErrors(modStrings::Trim(output)));
        if (version.isEmpty()) return {};
        const QStringList pieces = version.split(u'.');
        int* numbers[] = {&major, &minor, &bugFix};
        for (int i = 0; i < 3 && i < pieces.size(); ++i) *numbers[i] = leadingNumber(pieces[i]);
        return version;
    });
}
}  // namespace modInfo
