/*
 * Maps shared-computer types between the picker's rows and the values a record holds, comparing
 * types by trimmed text with letter case ignored.
 */
#include "answers/SharedComputerTypes.h"

#include "common/modStrings.h"

namespace SharedComputerTypes {
namespace {
bool same(const QString& type, const QString& known) {
    return modStrings::Trim(type).compare(known, Qt::CaseInsensitive) == 0;
}
}  // namespace

QStringList Rows() {
    return QStringList{kNone} + Types();
}

QStringList Types() {
    return {kKiosk, kLabComputer, kOther};
}

bool IsKnown(const QString& type) {
    for (const QString& known : Types())
        if (same(type, known)) return true;
    return false;
}

Row RowOf(const QString& type) {
    if (same(type, kKiosk)) return kKioskRow;
    if (same(type, kLabComputer)) return kLabComputerRow;
    // Any other text, including "None" or an empty string, lands on the Other row, never on
    // kNoneRow.
    return kOtherRow;
}

QString TypeOf(int row) {
    switch (row) {
        case kKioskRow:
            return kKiosk;
        case kLabComputerRow:
            return kLabComputer;
        // Row 0 (None), -1 and any out-of-range row all give Other.
        default:
            return kOther;
    }
}
}  // namespace SharedComputerTypes
