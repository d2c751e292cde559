#include "common/FileText.h"

#include <QStringDecoder>

namespace FileText {
namespace {
bool isUtf8(const QByteArray& bytes) {
    // Stateless: a sequence cut short at the end of the file is an error too,
    // not a beginning kept for more input.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString ignored = decoder(bytes);
    return !decoder.hasError();
}

QList<int> linesAboveAscii(const QByteArray& bytes) {
    QList<int> lines;
    int line = 1;
    bool marked = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes.at(i));
        if (byte == '\r' || byte == '\n') {
            if (byte == '\r' && i + 1 < bytes.size() && bytes.at(i + 1) == '\n') ++i;
            ++line;
            marked = false;
        } else if (byte > 0x7F && !marked) {
            lines << line;
            marked = true;
        }
    }
    return lines;
}
}  // namespace

Decoded Decode(const QByteArray& bytes) {
    if (isUtf8(bytes)) return {QString::fromUtf8(bytes), {}};
    // Latin-1 rather than Mac Roman: it maps every byte to the character of
    // the same number, so no byte is lost or merged with another and the
    // original bytes can always be had back from the text; the accented
    // letters of names (0xC0-0xFF) come out as the letters that Windows and
    // web forms wrote there; and Qt decodes it without a table of our own,
    // where Mac Roman would need one.
    return {QString::fromLatin1(bytes), linesAboveAscii(bytes)};
}

QString LegacyNotice(const QString& path, const QList<int>& legacyLines) {
    if (legacyLines.isEmpty()) return {};
    QStringList numbers;
    for (const int line : legacyLines) numbers << QString::number(line);
    return QStringLiteral("The file ") + path +
           QStringLiteral(" is not UTF-8 text. It was read as Latin-1 (ISO 8859-1); ") +
           (legacyLines.size() == 1 ? QStringLiteral("line ") : QStringLiteral("lines ")) +
           numbers.join(QStringLiteral(", ")) +
           QStringLiteral(
               " held such characters, so check their values. The file will be "
               "saved as UTF-8.");
}
}  // namespace FileText
