/*
 * Checks that PickerGroups::SameName and the equality of NameKey values agree on each pair. Letter
 * case and surrounding blanks are ignored, while blanks inside a name are not.
 */
#include <gtest/gtest.h>

#include "groups/PickerGroups.h"

namespace {
TEST(PickerGroupsNames, MatchWhateverTheirLetterCaseAndSurroundingBlanks) {
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"Physics", "physics", true}, {"  Lab 1\t", "LAB 1", true},
        {"(None)", " (none) ", true}, {"Lab 1", "Lab  1", false},  // blanks inside a name count
        {"Lab 1", "Lab 2", false},    {"", "  ", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PickerGroups::SameName(c.a, c.b), c.same) << c.a << " / " << c.b;
        // The keys must compare equal exactly when SameName holds.
        EXPECT_EQ(PickerGroups::NameKey(c.a) == PickerGroups::NameKey(c.b), c.same) << c.a;
    }
}
}  // namespace
