#pragma once
// Test settings for the web module, undone when the scope ends.
#include <memory>

#include "host/NetworkInterfaces.h"
#include "web/WebSettings.h"

// Pretends the machine is on a network (an interface other than loop-back is
// up with an address) or that only loop-back is up.
class ScopedNetwork {
public:
    explicit ScopedNetwork(bool connected) {
        QList<NetworkInterfaceInfo> list{{"lo", true, true, {"127.0.0.1"}, {"::1"}}};
        list.append({"en0", connected, false, {"192.0.2.10"}, {}});
        NetworkInterfaces::install(std::make_unique<FixedNetworkInterfaces>(list));
    }
    ~ScopedNetwork() { NetworkInterfaces::install(nullptr); }
    ScopedNetwork(const ScopedNetwork&) = delete;
    ScopedNetwork& operator=(const ScopedNetwork&) = delete;
};

class ScopedWebSettings {
public:
    explicit ScopedWebSettings(const WebSettings& settings) { WebSettings::install(settings); }
    ~ScopedWebSettings() { WebSettings::install({}); }
    ScopedWebSettings(const ScopedWebSettings&) = delete;
    ScopedWebSettings& operator=(const ScopedWebSettings&) = delete;
};
