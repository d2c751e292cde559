/*
 * Checks the plain-text helpers against a table of inputs. EscapeControls rewrites control and
 * line-separator characters as backslash escapes but keeps tabs and printable text. QuoteName
 * leaves a name bare only when nothing in it needs escaping; otherwise it quotes the whole name
 * and escapes tabs, quotes and backslashes too.
 */
#include <gtest/gtest.h>

#include "common/PlainText.h"
#include "support/QtPrinters.h"

namespace {
TEST(PlainText, EscapesControlCharactersAndQuotesNamesThatNeedIt) {
    const struct {
        QString text;
        QString escaped;
        QString quotedName;
    } cases[] = {
        {"lab 12.txt", "lab 12.txt", "lab 12.txt"},
        {QString::fromUtf8("Caf\xc3\xa9\t1"), QString::fromUtf8("Caf\xc3\xa9\t1"),
         QString::fromUtf8("\"Caf\xc3\xa9\\t1\"")},
        {"a\nb:42:.txt", "a\\nb:42:.txt", "\"a\\nb:42:.txt\""},
        {"\x1b]0;T\x07\x1b[2J", "\\x1B]0;T\\x07\\x1B[2J", "\"\\x1B]0;T\\x07\\x1B[2J\""},
        {QString::fromUtf8("x\xc2\x85y\xe2\x80\xa8z\x7f"), "x\\x85y\\u2028z\\x7F",
         "\"x\\x85y\\u2028z\\x7F\""},
        {"say \"hi\"\\", "say \"hi\"\\", "\"say \\\"hi\\\"\\\\\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlainText::EscapeControls(c.text), c.escaped);
        EXPECT_EQ(PlainText::QuoteName(c.text), c.quotedName);
    }
    // The line-keeping variant escapes the same characters but leaves each newline as it is.
    EXPECT_EQ(PlainText::EscapeControlsKeepLines("a=\x1b\nb=2\n"), "a=\\x1B\nb=2\n");
    EXPECT_EQ(PlainText::CodePointName(PlainText::FirstControl("ok\x07")), "U+0007");
    // A tab is not counted as a control here, so FirstControl gives 0.
    EXPECT_EQ(PlainText::FirstControl("tab\tonly"), 0u);
}
}  // namespace
