#pragma once
// Text helpers. Positions are 1-based where a caller sees them; comparisons
// ignore letter case; trimming removes blanks, tabs and line breaks.
#include <QString>
#include <QStringList>

#include "common/FileItem.h"

namespace modStrings {
inline const QString kCrLf = QStringLiteral("\r\n");
inline const QString kLf = QStringLiteral("\n");
inline const QString kCr = QStringLiteral("\r");

// Removes the shell's start-up error lines ("shell-init: error") from output.
QString FixShellInitErrors(const QString& text);
// CR LF when the text contains one, else LF when it contains one, else CR.
QString GetFileEndOfLineString(const QString& text);
// ":" for a classic path, "/" for a POSIX path or URL, "\" otherwise.
QString GetSepChar(const QString& path);
// The file's lines (every line-end convention accepted); empty when missing.
QStringList LoadFileContentsIntoArray(const FileItem& file);
// The lines of a file's text as read (any line ends), as
// LoadFileContentsIntoArray gives them.
QStringList LoadTextIntoArray(QString text);
// The trimmed text split at the line end it uses.
QStringList LoadStringContentsIntoArray(const QString& text);
// True for "1", "TRUE" and "YES" in any letter case, with blanks around.
bool stnGetBinaryValue(const QString& text);
// The text before the last separator, or the text when it has none.
QString stnGetFolderName(const QString& path);
// The trimmed text without one leading and one trailing double quote.
QString StripQuotes(const QString& text);

// Blanks, tabs, CR and LF at both ends removed.
QString Trim(const QString& text);
// The text with every character that would end a line in an answer file or
// cut it short (CR, LF, the Unicode line and paragraph separators, NUL)
// replaced by a blank, so that a value always stays on its own line.
QString ToSingleLine(const QString& text);
// The longest beginning of `text` whose UTF-8 form has at most `maxBytes`
// bytes, never ending inside a character.
QString CutToBytes(const QString& text, int maxBytes);
}  // namespace modStrings
