/*
 * Checks how SharedComputerTypes maps between picker rows and type names. Rows lists "None" and
 * then the types, RowOf and TypeOf convert in both directions, and IsKnown says whether a text
 * names one of the types.
 */
#include <gtest/gtest.h>

#include "answers/SharedComputerTypes.h"

namespace {
using namespace SharedComputerTypes;

TEST(SharedComputerTypes, RowsAreNoneThenTheTypesAndEachTypeComesBackFromItsRow) {
    EXPECT_EQ(Rows(), (QStringList{"None", "Kiosk", "Lab Computer", "Other"}));
    // Each type's row shows that type's own name and converts back to it.
    for (const QString& type : Types()) {
        EXPECT_EQ(Rows().at(RowOf(type)), type);
        EXPECT_EQ(TypeOf(RowOf(type)), type);
    }
    // A shared computer always has a type.
    EXPECT_EQ(TypeOf(kNoneRow), "Other");
    // Row -1, where nothing is selected, also gives "Other".
    EXPECT_EQ(TypeOf(-1), "Other");
}

// RowOf ignores blanks and case. "None" labels a row but is not a type, so, like an empty or
// unknown text, it lands on the "Other" row and is not known.
TEST(SharedComputerTypes, ATypeReadFromAFileIgnoresCaseAndBlanksAndUnknownOnesShowAsOther) {
    const struct {
        const char* type;
        Row row;
        bool known;
    } cases[] = {
        {"Kiosk", kKioskRow, true},
        {" kiosk ", kKioskRow, true},
        {"LAB COMPUTER", kLabComputerRow, true},
        {"other", kOtherRow, true},
        {"Lab", kOtherRow, false},
        {"None", kOtherRow, false},
        {"", kOtherRow, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RowOf(c.type), c.row) << c.type;
        EXPECT_EQ(IsKnown(c.type), c.known) << c.type;
    }
}
}  // namespace
