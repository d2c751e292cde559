#pragma once
// The types of a shared computer: the rows of the window's type picker and
// the values the record and the answer file hold for them. The picker's
// first row, "None", chooses no type; a record never holds it.
#include <QString>
#include <QStringList>

namespace SharedComputerTypes {
// The picker's rows, in order.
enum Row { kNoneRow = 0, kKioskRow = 1, kLabComputerRow = 2, kOtherRow = 3 };

inline const QString kNone = QStringLiteral("None");
inline const QString kKiosk = QStringLiteral("Kiosk");
inline const QString kLabComputer = QStringLiteral("Lab Computer");
inline const QString kOther = QStringLiteral("Other");

// The picker's rows: "None", then the types.
QStringList Rows();
// The types a record may hold, in the picker's order.
QStringList Types();
// Whether `type` is one of Types(), letter case and surrounding blanks ignored.
bool IsKnown(const QString& type);
// The row that shows a type read from a file: a type the picker does not
// know shows as "Other".
Row RowOf(const QString& type);
// The type a row stands for. A shared computer always has a type, so the
// first row (or no row) stands for "Other".
QString TypeOf(int row);
}  // namespace SharedComputerTypes
