#include <gtest/gtest.h>

#include "web/Versions.h"

TEST(VersionIsGreater, ComparesFieldsAsNumbers) {
    const struct {
        QString a, b;
        bool greater;
    } cases[] = {
        {"1.2.4", "1.2.3", true},    {"1.10", "1.9", true},     {"1.2.3.1", "1.2.3", true},
        {"1.2.3.0", "1.2.3", false}, {"1.2", "1.2.1", false},   {"1, 3", "1.2", true},
        {"1.3 beta", "1.2.9", true}, {"2a.0", "1.9", true},     {"", "1.0", false},
        {"1.2.3", "1.2.3", false},   {"1.2.3", "1.2.4", false}, {" 3.1.1 ", "3.1.0", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.a + " > " + c.b).toStdString());
        EXPECT_EQ(Versions::VersionIsGreater(c.a, c.b), c.greater);
    }
}
