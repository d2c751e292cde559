/*
 * Checks how IpAddresses::GuessGroup picks a group and subgroup from the "[IP Addresses]" section
 * of a group file, given the machine's addresses. Each case installs a fixed set of network
 * interfaces for its duration. It then reads the local addresses through the real group-source
 * seams and compares the returned pair with the expected one. The cases pin down the search order:
 * machine addresses in their order, then ranges in file order. They also cover the loose spelling
 * the reader accepts and the entries it passes over or stops at.
 */
#include <gtest/gtest.h>

#include "groups/GroupSourceChoice.h"
#include "groups/IpAddresses.h"
#include "host/NetworkInterfaces.h"
#include "support/CaseName.h"
#include "support/ScopedDouble.h"

namespace {
// One up, non-loop-back interface per address, in the order given.
QList<NetworkInterfaceInfo> interfacesWith(const QStringList& addresses) {
    QList<NetworkInterfaceInfo> list;
    // The name uses the list's size before the append, so the interfaces are called en0, en1 and
    // so on.
    for (const QString& address : addresses)
        list << NetworkInterfaceInfo{
            "en" + QString::number(list.size()), true, false, {address}, {}};
    return list;
}

// Hands ScopedDouble a FixedNetworkInterfaces built from plain address strings, so a case sets the
// machine's addresses in one line.
class ScopedInterfaces : public ScopedDouble<NetworkInterfaces, FixedNetworkInterfaces> {
public:
    explicit ScopedInterfaces(const QStringList& addresses)
        : ScopedDouble(std::make_unique<FixedNetworkInterfaces>(interfacesWith(addresses))) {}
};

// Defaulted equality compares both fields, so one EXPECT_EQ checks group and subgroup together.
struct Found {
    QString group;
    QString subgroup;
    bool operator==(const Found&) const = default;
};

// gtest uses this to print a failing pair as {group / subgroup}.
void PrintTo(const Found& f, std::ostream* os) {
    *os << '{' << f.group.toStdString() << " / " << f.subgroup.toStdString() << '}';
}

// The guess the group sources make on a machine with these interfaces.
Found FindWith(const QString& ranges, const QStringList& addresses) {
    // Must be created before the seams read the addresses, so that the fixed interfaces are the
    // ones they see.
    ScopedInterfaces interfaces(addresses);
    // Both outputs start non-empty, so a case expecting empty strings proves GuessGroup clears
    // them on no match rather than leaving the old values.
    Found found{"stale", "stale"};
    // GuessGroup takes the file as bytes, so the range text goes in as UTF-8.
    IpAddresses::GuessGroup(ranges.toUtf8(), GroupSourceSeams::Real().localAddresses(), found.group,
                            found.subgroup);
    return found;
}

struct FindCase {
    // The description doubles as the failure message and, through CaseName, as the test's name.
    const char* what;
    QString ranges;
    QStringList addresses;
    Found expected;
};

// Printing only the description keeps gtest's parameter listing short.
void PrintTo(const FindCase& c, std::ostream* os) {
    *os << c.what;
}

class GuessGroupTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(GuessGroupTest, GivesTheGroupOfTheFirstMatchingRange) {
    EXPECT_EQ(FindWith(GetParam().ranges, GetParam().addresses), GetParam().expected)
        << GetParam().what;
}

// Two disjoint ranges, each with a subgroup, so which one wins depends only on the order of the
// machine's addresses.
const QString kTwoNetworks =
    "[IP Addresses]\n"
    "<I 198.51.100.0-198.51.100.255> <Group A> <SubGroup a1>\n"
    "<I 203.0.113.0-203.0.113.255> <Group B> <SubGroup b1>\n";

// A file written loosely, as an organisation's may be.
const QString kLoose =
    "@---REQUIRED-LINE---BigFix Installer File---@\r\n[CX Groups]\r\n<Group A>\r\n"
    "[IP Addresses]\r\n"
    "<I 192.0.2.0 - 192.0.2.63 > <Group Arts> <SubGroup Physics>\r\n"
    "<I 192.0.2.64-192.0.2.127>\r\n<Group Engineering>\r\n"
    "<I 198.51.100.0-198.51.100.255> no group here\r\n"
    "<I 198.51.100.0 198.51.100.255> <Group Non-Profit>\r\n"
    "<i 203.0.113.0-203.0.113.255> <GROUP  Library >\r\n";

const FindCase kFindCases[] = {
    {"the machine's addresses are tried in their order before the ranges'",
     kTwoNetworks,
     {"203.0.113.7", "198.51.100.9"},
     {"B", "b1"}},
    {"the other order gives the other group",
     kTwoNetworks,
     {"198.51.100.9", "203.0.113.7"},
     {"A", "a1"}},
    {"of two ranges holding the address the first in the file wins",
     "[IP Addresses]\n<I 192.0.2.0-192.0.2.127> <Group First>\n"
     "<I 192.0.2.0-192.0.2.255> <Group Second> <SubGroup s>\n",
     {"192.0.2.9"},
     {"First", ""}},
    {"ranges before the matching one that lack a group or '-' are skipped",
     "[IP Addresses]\n<I 192.0.2.0-192.0.2.255> <SubGroup orphan>\n"
     "<I 192.0.2.0 192.0.2.255> <Group NoDash>\n<I 192.0.2.0-192.0.2.255> <Group Good>\n",
     {"192.0.2.9"},
     {"Good", ""}},
    {"bounds may be written without blanks or with trailing ones",
     "[IP Addresses]\n<I192.0.2.0-192.0.2.255><Group Tight><SubGroup t>\n",
     {"192.0.2.255"},
     {"Tight", "t"}},
    {"bounds compared field by field, not as one number",
     "[IP Addresses]\n<I 198.51.200.0-198.52.10.255> <Group Wide>\n",
     {"198.51.250.1", "198.52.5.1"},
     {"", ""}},
    {"a low field above the high one holds nothing",
     "[IP Addresses]\n<I 192.0.2.200-192.0.2.100> <Group Reversed>\n",
     {"192.0.2.150"},
     {"", ""}},
    {"addresses without exactly four fields never match",
     "[IP Addresses]\n<I 0.0.0.0-255.255.255.255> <Group Everything>\n",
     {"2001:db8::1", "203.0.113", "203.0.113.1.5", "203.0.113.1."},
     {"", ""}},
    {"a range whose bounds are not dotted quads never matches",
     "[IP Addresses]\n<I 203.0.113-203.0.113.255> <Group Short>\n"
     "<I 203.0.113.0-203.0.113> <Group ShortHigh>\n<I 203.0.113.0-203.0.113.255> <Group Ok>\n",
     {"203.0.113.4"},
     {"Ok", ""}},
    {"a field that does not begin with a number counts 0",
     "[IP Addresses]\n<I 203.0.113.x-203.0.113.0> <Group Zero>\n",
     {"203.0.113.0"},
     {"Zero", ""}},
    {"private addresses are not used",
     "[IP Addresses]\n<I 10.0.0.0-10.255.255.255> <Group Private>\n"
     "<I 192.168.0.0-192.168.255.255> <Group Home>\n",
     {"10.1.2.3", "192.168.1.10"},
     {"", ""}},
    {"no ranges section", "[CX Groups]\n<Group A>\n", {"203.0.113.7"}, {"", ""}},
    {"blanks around the bounds and the name, CR LF lines",
     kLoose,
     {"192.0.2.63"},
     {"Arts", "Physics"}},
    {"an entry may span lines", kLoose, {"192.0.2.100"}, {"Engineering", ""}},
    {"an entry without a group or without '-' between the bounds holds nothing",
     kLoose,
     {"198.51.100.9"},
     {"", ""}},
    {"tags in any letter case", kLoose, {"203.0.113.5"}, {"Library", ""}},
    {"the section ends at the next one",
     "[IP Addresses]\n<I 192.0.2.0-192.0.2.255> <Group A>\n"
     "<I 198.51.100.0-198.51.100.255> <Group B>\n[CX Groups]\n<Group C>\n",
     {"198.51.100.9"},
     {"B", ""}},
    {"text that is not a range entry ends the ranges",
     "[IP Addresses]\nnote <I 192.0.2.0-192.0.2.255> <Group A>\n",
     {"192.0.2.9"},
     {"", ""}},
    {"no addresses", kTwoNetworks, {}, {"", ""}},
};

// Each instance is named from its description, so a failure report points straight at the case.
INSTANTIATE_TEST_SUITE_P(Cases, GuessGroupTest, ::testing::ValuesIn(kFindCases),
                         [](const auto& info) { return CaseName(info.param.what); });

}  // namespace
