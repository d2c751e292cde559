#pragma once
// Test settings for the web module, undone when the scope ends.
#include <memory>

#include "host/NetworkInterfaces.h"
#include "support/ScopedDouble.h"
#include "web/WebSettings.h"

// Pretends the machine is on a network (an interface other than loop-back is
// up with an address) or that only loop-back is up.
class ScopedNetwork : public ScopedDouble<NetworkInterfaces, FixedNetworkInterfaces> {
public:
    explicit ScopedNetwork(bool connected)
        : ScopedDouble(std::make_unique<FixedNetworkInterfaces>(
              QList<NetworkInterfaceInfo>{{"lo", true, true, {"127.0.0.1"}, {"::1"}},
                                          {"en0", connected, false, {"192.0.2.10"}, {}}})) {}
};

class ScopedWebSettings {
public:
    explicit ScopedWebSettings(const WebSettings& settings) { WebSettings::install(settings); }
    ~ScopedWebSettings() { WebSettings::install({}); }
    ScopedWebSettings(const ScopedWebSettings&) = delete;
    ScopedWebSettings& operator=(const ScopedWebSettings&) = delete;
};
