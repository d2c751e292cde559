// Any text as a group file: the group list, the network ranges and the group
// guess must not crash or read out of bounds.
#include <cstddef>
#include <cstdint>

#include "groups/IpAddresses.h"
#include "groups/LocalGroups.h"
#include "host/NetworkInterfaces.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool installed = [] {
        NetworkInterfaces::install(
            std::make_unique<FixedNetworkInterfaces>(QList<NetworkInterfaceInfo>{
                {"en0", true, false, {"198.51.100.7", "203.0.113.9"}, {}}}));
        return true;
    }();
    (void)installed;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), size);
    LocalGroups groups;
    groups.LoadAllGroups(text);
    for (int i = 1; i <= groups.Count; ++i)
        if (groups.g_iFindGroup(groups.g_CxGroups[i].Name) != i) __builtin_trap();
    IpAddresses::LoadAllIpAddresses(groups, text);
    QString group, subgroup;
    IpAddresses::FindMyGroup(group, subgroup);
    return 0;
}
