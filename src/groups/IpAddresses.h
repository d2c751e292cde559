#pragma once
// Network ranges of the group file ("[IP Addresses]" section) and the guess of
// the computer's group from its own addresses.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include "groups/GroupScan.h"

class LocalGroups;

// One network range. The bounds are kept as written: a range whose bounds are
// not four-field dotted quads never holds an address.
struct IpAddress {
    QString Group;
    QString High;  // may carry trailing blanks
    QString Low;
    QString SubGroup;  // empty when the entry names none
};

namespace IpAddresses {
inline qint32 Count = 0;
inline QVector<IpAddress> IpRanges;  // positions 1..Count in file order; position 0 holds no range

// Replaces the ranges with those of the text's "[IP Addresses]" section.
// `groups` supplies the entry readers.
void LoadAllIpAddresses(const LocalGroups& groups, const QString& text);
// The group and subgroup of the first range holding one of the machine's usable
// addresses (addresses in their own order first, then ranges in file order),
// or both empty.
void FindMyGroup(QString& group, QString& subgroup);

// The ranges of the text's "[IP Addresses]" section in file order, without the
// shared list above.
QVector<IpAddress> ReadIpRanges(const QString& text);
// The group and subgroup of the first of `ranges` that holds one of
// `addresses` (addresses in their own order first, then ranges in order);
// false with both empty when none does.
bool FindGroupIn(const QVector<IpAddress>& ranges, const QStringList& addresses, QString& group,
                 QString& subgroup);
// The same straight from the group file's bytes, in one pass over its
// ranges and without keeping them. `stop` is asked every few thousand
// ranges; when it says stop, the result is false with both empty.
bool GuessGroup(const QByteArray& bytes, const QStringList& addresses, QString& group,
                QString& subgroup, const GroupScan::Stop& stop = {});
}  // namespace IpAddresses
