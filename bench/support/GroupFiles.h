#pragma once
// Generated group files for the benchmarks.
#include <QByteArray>

namespace GroupFiles {
inline constexpr int kSubGroups = 5;

// A group file of `groups` groups with five subgroups each, then a network
// range for each group (about 13 MB for 100,000 groups).
inline QByteArray GroupFile(int groups) {
    QByteArray text = "@---REQUIRED-LINE---BigFix Installer File---@\n[CX Groups]\n";
    for (int g = 1; g <= groups; ++g) {
        text += "<Group D" + QByteArray::number(g) + ">\n";
        for (int s = 1; s <= kSubGroups; ++s) text += "<SubGroup R" + QByteArray::number(s) + ">\n";
    }
    text += "\n[IP Addresses]\n";
    for (int r = 1; r < groups; ++r) {
        const QByteArray net =
            "10." + QByteArray::number(r / 256 % 256) + '.' + QByteArray::number(r % 256) + '.';
        text += "<I " + net + "0-" + net + "255> <Group D" + QByteArray::number(r) + ">\n";
    }
    text +=
        "<I 203.0.113.0-203.0.113.255> <Group D" + QByteArray::number(groups) + "> <SubGroup R5>\n";
    return text;
}
}  // namespace GroupFiles
