// Any text as a group file: the group list, the network ranges and the group
// guess must not crash or read out of bounds.
#include <cstddef>
#include <cstdint>

#include "groups/IpAddresses.h"
#include "groups/LocalGroups.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The bytes as they came, as the group sources read a copy (UTF-8, or
    // Latin-1 when not valid UTF-8).
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    LocalGroups groups;
    groups.ReadGroupFile(bytes);
    for (int i = 1; i <= groups.Count; ++i)
        if (groups.g_iFindGroup(groups.g_CxGroups[i].Name) != i) __builtin_trap();
    QString group, subgroup;
    IpAddresses::GuessGroup(bytes, {"198.51.100.7", "203.0.113.9"}, group, subgroup);
    return 0;
}
