#pragma once
// Text that comes from files and file names, made safe to print where a
// person or a line-by-line reader sees it. A control character printed raw
// can split one record over two lines or make a terminal act (set its title,
// clear the screen); these helpers write such characters as escapes instead.
#include <QString>

namespace PlainText {
// Characters a terminal or a line reader may act on: C0 controls but the tab,
// DEL, C1 controls, and the Unicode line and paragraph separators.
bool IsControl(char32_t c);
// The first such character in `text`, or 0.
char32_t FirstControl(const QString& text);
// "U+001B": how a message names a character.
QString CodePointName(char32_t c);
// `text` with every such character written as an escape ("\x1B", "\u2028";
// "\n" and "\r" as such). Nothing else changes.
QString EscapeControls(const QString& text);
// The same for a text of lines: its line feeds stay line feeds.
QString EscapeControlsKeepLines(const QString& text);
// A file name as it stands in a record: as it is, or, when it holds a
// control character, a tab, a colon, a double quote or a backslash, in
// double quotes with C escapes, as git quotes names, so that no name can
// split a record or pass for a line number.
QString QuoteName(const QString& name);
}  // namespace PlainText
