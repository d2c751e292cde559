/*
 * Tests the host helpers that filter IPv4 addresses, gather the addresses of every network
 * interface and read the macOS version from sw_vers. Each test walks a table of cases. The
 * interface test puts a fixed interface list into the NetworkInterfaces seam for each case and
 * removes it at the end. The version test gives each case its own fake command runner, so the
 * canned sw_vers output is the only input.
 */
#include <gtest/gtest.h>

#include "host/NetworkInterfaces.h"
#include "host/modInfo.h"
#include "support/FakeCommandRunner.h"

namespace {
TEST(IsThisIpAddressOK, RefusesPrivateRangesAndZeroNetworkOnly) {
    const struct {
        const char* address;
        bool ok;
    } cases[] = {
        {"172.15.0.1", true},      {"172.32.0.1", true},  {"172.16.0.1", false},
        {"172.31.255.255", false}, {"172.20.1.1", false}, {"192.169.1.1", true},
        {"192.168.1.1", false},    {"10.1.2.3", false},   {"110.1.2.3", true},
        {"100.64.0.1", true},      {"0.1.2.3", false},    {"127.0.0.1", true},
        {"169.254.3.4", true},     {"203.0.113.5", true}, {"1.172.16.1", true},
    };
    for (const auto& c : cases) EXPECT_EQ(modInfo::IsThisIpAddressOK(c.address), c.ok) << c.address;
}

// Every test interface is named "if" and carries the same two flags, true and false; only the
// address lists differ between cases.
NetworkInterfaceInfo Iface(const QStringList& ipv4, const QStringList& other = {}) {
    return {"if", true, false, ipv4, other};
}

TEST(GetAllIpAddresses, KeepsInterfaceOrderListsEachAddressOnceAndFilters) {
    const struct {
        const char* what;
        QList<NetworkInterfaceInfo> interfaces;
        QString all;
        QString usable;
    } cases[] = {
        {"two interfaces with the same address",
         {Iface({"203.0.113.5"}), Iface({"203.0.113.5"})},
         "203.0.113.5",
         "203.0.113.5"},
        {"only private addresses",
         {Iface({"10.0.0.1"}), Iface({"192.168.1.2"})},
         "10.0.0.1,192.168.1.2",
         ""},
        {"usable first, private last",
         {Iface({"203.0.113.5"}), Iface({"192.168.1.2"})},
         "203.0.113.5,192.168.1.2",
         "203.0.113.5"},
        {"private first, loop-back last",
         {Iface({"172.16.0.9"}), Iface({"127.0.0.1"})},
         "172.16.0.9,127.0.0.1",
         "127.0.0.1"},
        {"interfaces without IPv4 address and several on one",
         {Iface({}, {"fe80::1"}), Iface({"198.51.100.1", "10.9.9.9", "198.51.100.1"}), Iface({""}),
          Iface({"203.0.113.9"})},
         "198.51.100.1,10.9.9.9,203.0.113.9",
         "198.51.100.1,203.0.113.9"},
        {"no interfaces", {}, "", ""},
    };
    for (const auto& c : cases) {
        NetworkInterfaces::install(std::make_unique<FixedNetworkInterfaces>(c.interfaces));
        EXPECT_EQ(modInfo::GetAllIpAddresses(true), c.all) << c.what;
        EXPECT_EQ(modInfo::GetAllIpAddresses(false), c.usable) << c.what;
    }
    // Installing nullptr removes the fixed list, so later tests do not see this test's interfaces.
    NetworkInterfaces::install(nullptr);
}

TEST(GetOSXVersion_sw_vers, ReadsUpToThreeLeadingNumbers) {
    const struct {
        QString output;
        QString version;
        int major, minor, bugFix;
    } cases[] = {
        {"10.6.8\n", "10.6.8", 10, 6, 8},
        {"10.10", "10.10", 10, 10, 0},
        {"", "", 0, 0, 0},
        {"  \n", "", 0, 0, 0},
        {"11", "11", 11, 0, 0},
        {"14.4.1.2\n", "14.4.1.2", 14, 4, 1},
        {"10.5b.x", "10.5b.x", 10, 5, 0},
        {"shell-init: error retrieving current directory: getcwd\n10.7.5\n", "10.7.5", 10, 7, 5},
    };
    // Each case gets a fresh runner, so its calls list holds only this case's command. Missing
    // parts come back as 0, a fourth number is ignored, and "10.5b.x" gives 10, 5, 0. In the last
    // case the noise line before the version is dropped.
    for (const auto& c : cases) {
        ScopedFakeRunner runner;
        runner->setOutput("/usr/bin/sw_vers", c.output, {"-productVersion"});
        // Starting at -1 shows the function writes all three numbers, even for empty output.
        int major = -1, minor = -1, bugFix = -1;
        EXPECT_EQ(modInfo::GetOSXVersion_sw_vers(major, minor, bugFix), c.version)
            << c.output.toStdString();
        EXPECT_EQ(major, c.major) << c.output.toStdString();
        EXPECT_EQ(minor, c.minor) << c.output.toStdString();
        EXPECT_EQ(bugFix, c.bugFix) << c.output.toStdString();
        // Exactly one command is run per case: sw_vers with -productVersion.
        EXPECT_EQ(runner->calls, QStringList{"/usr/bin/sw_vers -productVersion"});
    }
}
}  // namespace
