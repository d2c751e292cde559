// Reading a group file must grow linearly with its size: a university's file
// can list many thousands of groups. Each run loads the groups and the network
// ranges of a generated file and guesses the machine's group; the only
// matching range is the last one, so the guess walks every range.
#include <benchmark/benchmark.h>

#include "groups/IpAddresses.h"
#include "groups/LocalGroups.h"
#include "host/NetworkInterfaces.h"

namespace {
constexpr int kSubGroups = 5;

QString GroupFile(int groups) {
    QString text = QStringLiteral("@---REQUIRED-LINE---BigFix Installer File---@\n[CX Groups]\n");
    for (int g = 1; g <= groups; ++g) {
        text += QStringLiteral("<Group Department %1>\n").arg(g);
        for (int s = 1; s <= kSubGroups; ++s) text += QStringLiteral("<SubGroup Room %1>\n").arg(s);
    }
    text += QStringLiteral("\n[IP Addresses]\n");
    for (int r = 1; r < groups; ++r) {
        const int host = r % 256;
        text += QStringLiteral(
                    "<I 198.51.100.%1-198.51.100.%1> <Group Department %2> <SubGroup Room 1>\n")
                    .arg(host)
                    .arg(r);
    }
    text +=
        QStringLiteral("<I 203.0.113.0-203.0.113.255> <Group Department %1> <SubGroup Room 5>\n")
            .arg(groups);
    return text;
}

void BM_LoadGroupsRangesAndFindMyGroup(benchmark::State& state) {
    const int groups = static_cast<int>(state.range(0));
    const QString text = GroupFile(groups);
    // A private address (not used), one that lies in no range, then the match.
    NetworkInterfaces::install(std::make_unique<FixedNetworkInterfaces>(
        QList<NetworkInterfaceInfo>{{"en0", true, false, {"192.168.1.5"}, {}},
                                    {"en1", true, false, {"198.51.101.3"}, {}},
                                    {"en2", true, false, {"203.0.113.7"}, {}}}));

    const QString expected = QStringLiteral("Department %1").arg(groups);
    for (auto _ : state) {
        LocalGroups list;
        list.LoadAllGroups(text);
        IpAddresses::LoadAllIpAddresses(list, text);
        QString group, subgroup;
        IpAddresses::FindMyGroup(group, subgroup);
        if (list.Count != groups || IpAddresses::Count != groups || group != expected ||
            list.g_CxGroups[groups].SubGroup.size() != kSubGroups + 1) {
            state.SkipWithError("wrong result");
            break;
        }
        benchmark::DoNotOptimize(group);
    }
    state.SetComplexityN(groups);
    state.counters["bytes"] = static_cast<double>(text.size() * 2);
    NetworkInterfaces::install(nullptr);
}

BENCHMARK(BM_LoadGroupsRangesAndFindMyGroup)
    ->Arg(25'000)
    ->Arg(50'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
}  // namespace

BENCHMARK_MAIN();
