/*
 * Provides the real NetworkInterfaces over QNetworkInterface and answers whether the machine has a
 * usable connection. HasNetworkConnection asks whichever implementation is installed through
 * NetworkInterfaces::current(), so a fixed test list answers it in the same way as the system.
 */
#include "host/NetworkInterfaces.h"

#include <QNetworkInterface>

namespace {
class SystemNetworkInterfaces : public NetworkInterfaces {
public:
    QList<NetworkInterfaceInfo> list() const override {
        QList<NetworkInterfaceInfo> out;
        for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces()) {
            NetworkInterfaceInfo info;
            info.name = iface.name();
            info.isUp = iface.flags().testFlag(QNetworkInterface::IsUp);
            info.isLoopback = iface.flags().testFlag(QNetworkInterface::IsLoopBack);
            for (const QNetworkAddressEntry& entry : iface.addressEntries()) {
                const QHostAddress ip = entry.ip();
                // IPv4 entries go to ipv4Addresses as text; IPv6 and any other protocol go to
                // otherAddresses, so no address is dropped.
                if (ip.protocol() == QAbstractSocket::IPv4Protocol)
                    info.ipv4Addresses << ip.toString();
                else
                    info.otherAddresses << ip.toString();
            }
            // An interface with no address is still listed, with both address lists empty.
            out << info;
        }
        return out;
    }
};
}  // namespace

std::unique_ptr<NetworkInterfaces> NetworkInterfaces::makeReal() {
    return std::make_unique<SystemNetworkInterfaces>();
}

bool HasNetworkConnection() {
    for (const NetworkInterfaceInfo& iface : NetworkInterfaces::current().list())
        if (iface.isUp && !iface.isLoopback &&
            !(iface.ipv4Addresses.isEmpty() && iface.otherAddresses.isEmpty()))
            return true;
    return false;
}
