/*
 * Implements the escaping helpers over UTF-16 code units: each QChar is tested on its own, so
 * characters outside the Basic Multilingual Plane pass through as their unchanged surrogate
 * halves. EscapeControls and EscapeControlsKeepLines return their input as it is when FirstControl
 * finds nothing; QuoteName escapes quotes and backslashes with a backslash, and controls and tabs
 * through escaped().
 */
#include "common/PlainText.h"

#include <QStringList>

namespace PlainText {
namespace {
QString escaped(char32_t c) {
    switch (c) {
        case U'\n':
            return QStringLiteral("\\n");
        case U'\r':
            return QStringLiteral("\\r");
        case U'\t':
            return QStringLiteral("\\t");
        default:
            break;
    }
    return QString::asprintf(c <= 0xFF ? "\\x%02X" : "\\u%04X", uint(c));
}

bool needsQuotes(const QString& name) {
    for (const QChar c : name)
        if (IsControl(c.unicode()) || c == u'\t' || c == u':' || c == u'"' || c == u'\\')
            return true;
    return false;
}
}  // namespace

bool IsControl(char32_t c) {
    return (c < 0x20 && c != U'\t') || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

char32_t FirstControl(const QString& text) {
    for (const QChar c : text)
        if (IsControl(c.unicode())) return c.unicode();
    return 0;
}

QString CodePointName(char32_t c) {
    return QString::asprintf("U+%04X", uint(c));
}

QString EscapeControls(const QString& text) {
    // A text without control characters is returned as it is, and no new string is built.
    if (!FirstControl(text)) return text;
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (IsControl(c.unicode()))
            out += escaped(c.unicode());
        else
            out += c;
    }
    return out;
}

QString EscapeControlsKeepLines(const QString& text) {
    if (!FirstControl(text)) return text;
    // Splitting on line feeds first keeps them out of EscapeControls, while a carriage return is
    // still escaped: "a\r\nb" gives "a\r" and "b" joined by a real line feed.
    QStringList lines = text.split(u'\n');
    for (QString& line : lines) line = EscapeControls(line);
    return lines.join(u'\n');
}

QString QuoteName(const QString& name) {
    if (!needsQuotes(name)) return name;
    QString out(u'"');
    for (const QChar c : name) {
        if (c == u'"' || c == u'\\')
            out += u'\\' + QString(c);
        else if (IsControl(c.unicode()) || c == u'\t')
            out += escaped(c.unicode());
        else
            out += c;
    }
    return out + u'"';
}
}  // namespace PlainText
