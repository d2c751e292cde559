/*
 * Collects the machine's IPv4 addresses from the installed NetworkInterfaces and joins them with
 * commas. On request it keeps only those IsThisIpAddressOK accepts, which turns away the 10., 0.,
 * 192.168. and 172.16 to 172.31 prefixes.
 */
#include <exception>

#include "common/modLogging.h"
#include "host/NetworkInterfaces.h"
#include "host/modInfo.h"

namespace modInfo {
QString GetAllIpAddresses(bool all) {
    QStringList addresses;
    try {
        // Interfaces in the order the system reports them; each address once,
        // where it first occurs.
        for (const NetworkInterfaceInfo& iface : NetworkInterfaces::current().list()) {
            for (const QString& address : iface.ipv4Addresses) {
                if (address.isEmpty() || addresses.contains(address)) continue;
                if (all || IsThisIpAddressOK(address)) addresses << address;
            }
        }
    } catch (const std::exception& e) {
        // The addresses gathered before the exception are still joined and returned.
        modLogging::LogMessage(0, 3,
                               QStringLiteral("Exception Error in GetAllIpAddresses: ") +
                                   QString::fromLocal8Bit(e.what()));
    }
    return addresses.join(u',');
}

bool IsThisIpAddressOK(const QString& address) {
    try {
        if (address.startsWith(QLatin1String("10.")) || address.startsWith(QLatin1String("0.")) ||
            address.startsWith(QLatin1String("192.168.")))
            return false;
        for (int second = 16; second <= 31; ++second)
            if (address.startsWith(QStringLiteral("172.%1.").arg(second))) return false;
        return true;
    } catch (const std::exception&) {
        // An exception counts the address as acceptable.
        return true;
    }
}
}  // namespace modInfo
