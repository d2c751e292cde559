#pragma once
// Turning the bytes of a text file into text. Text files are UTF-8 (a byte
// order mark is allowed). A file that is not valid UTF-8 was written by an
// older program in a single-byte encoding; it is read byte for byte as
// Latin-1, and the lines that held bytes above 0x7F are named so that the
// user can be told before the file is saved again as UTF-8.
#include <QByteArray>
#include <QList>
#include <QString>

namespace FileText {
struct Decoded {
    QString text;
    // Numbers (from 1, counting CR, LF and CR LF as line ends) of the lines
    // that were read as Latin-1; empty for a UTF-8 file.
    QList<int> legacyLines;
};

Decoded Decode(const QByteArray& bytes);
// The sentence that tells the user which lines were read as Latin-1 and that
// the file will be saved as UTF-8; "" when `legacyLines` is empty.
QString LegacyNotice(const QString& path, const QList<int>& legacyLines);
}  // namespace FileText
