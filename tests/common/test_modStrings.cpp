#include <gtest/gtest.h>

#include "common/modStrings.h"

using namespace modStrings;

TEST(LoadStringContentsIntoArray, SplitsAtTheLineEndTheTextUses) {
    EXPECT_EQ(LoadStringContentsIntoArray("a\r\nb\r\n\r\nc\r\n"), (QStringList{"a", "b", "", "c"}));
    EXPECT_EQ(LoadStringContentsIntoArray("whole text"), QStringList{"whole text"});
    EXPECT_EQ(LoadStringContentsIntoArray("x\ny\r\nz"), (QStringList{"x\ny", "z"}));
}
