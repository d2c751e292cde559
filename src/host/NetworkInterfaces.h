#pragma once
// The computer's network interfaces, in the order the system reports them.
// Tests install a fixed list.
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "common/Seam.h"

struct NetworkInterfaceInfo {
    QString name;
    bool isUp = false;
    bool isLoopback = false;
    QStringList ipv4Addresses;   // dotted-decimal
    QStringList otherAddresses;  // IPv6 and others
};

class NetworkInterfaces : public Seam<NetworkInterfaces> {
public:
    virtual ~NetworkInterfaces() = default;
    virtual QList<NetworkInterfaceInfo> list() const = 0;
    static std::unique_ptr<NetworkInterfaces> makeReal();
};

class FixedNetworkInterfaces : public NetworkInterfaces {
public:
    explicit FixedNetworkInterfaces(QList<NetworkInterfaceInfo> list) : m_list(std::move(list)) {}
    QList<NetworkInterfaceInfo> list() const override { return m_list; }

private:
    QList<NetworkInterfaceInfo> m_list;
};

// True when an interface other than loop-back is up and has an address.
bool HasNetworkConnection();
