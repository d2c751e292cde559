/*
 * Table-driven checks of version comparison and of the shortened text shown for a published
 * version.
 */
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
        // Failures name their case, for example "1.10 > 1.9".
        SCOPED_TRACE((c.a + " > " + c.b).toStdString());
        EXPECT_EQ(Versions::VersionIsGreater(c.a, c.b), c.greater);
    }
}

TEST(ShownVersion, DropsControlAndFormatCharactersAndCutsLongTexts) {
    // A text longer than kShownVersionLength keeps its first kShownVersionLength - 1 characters
    // plus an ellipsis, so it is exactly kShownVersionLength characters long.
    const QString cut = QString(Versions::kShownVersionLength - 1, u'9') + QChar(0x2026);
    const struct {
        QString published;
        QString shown;
    } cases[] = {
        {"3.1.4 beta", "3.1.4 beta"},
        {QString::fromUtf8("3.2\x1b]0;TITLE\x07\x1b[2J"), "3.2]0;TITLE[2J"},
        {QString::fromUtf8("3.2 \u202egnp.exe"),
         QString::fromUtf8("3.2 gnp.exe")},  // bidi override
        {QString(Versions::kShownVersionLength, u'9'),
         QString(Versions::kShownVersionLength, u'9')},
        {QString(60 * 1024, u'9'), cut},
    };
    for (const auto& c : cases) EXPECT_EQ(Versions::ShownVersion(c.published), c.shown);
}
