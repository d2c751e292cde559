#pragma once
// Network ranges of the group file ("[IP Addresses]" section) and the guess of
// the computer's group from its own addresses.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "groups/GroupScan.h"

namespace IpAddresses {
// The group and subgroup of the first network range of the group file's
// bytes that holds one of `addresses` (addresses in their own order first,
// then ranges in file order), in one pass over the ranges and without
// keeping them. A range whose bounds are not four-field dotted quads holds
// no address. `stop` is asked every few thousand ranges; when it says stop,
// the result is false with both empty. False with both empty when no range
// holds an address.
bool GuessGroup(const QByteArray& bytes, const QStringList& addresses, QString& group,
                QString& subgroup, const GroupScan::Stop& stop = {});
}  // namespace IpAddresses
