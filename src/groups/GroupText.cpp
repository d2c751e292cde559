#include "groups/GroupText.h"

namespace GroupText {
namespace {
bool isLineBreak(char16_t c) {
    return c == u'\r' || c == u'\n';
}

bool sameLetter(char16_t x, char16_t y) {
    if (x == y) return true;
    if (x < 0x80 && y < 0x80) {
        const auto lower = [](char16_t c) -> char16_t {
            return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c;
        };
        return lower(x) == lower(y);
    }
    return QChar(x).toCaseFolded() == QChar(y).toCaseFolded();
}

// `needle` at `text[at]`, letter case ignored; with `lineBreaksAsBlanks` a line
// break in the text also matches a blank of the needle.
bool matchesAt(QStringView text, qsizetype at, QStringView needle, bool lineBreaksAsBlanks) {
    if (at + needle.size() > text.size()) return false;
    for (qsizetype i = 0; i < needle.size(); ++i) {
        const char16_t t = text[at + i].unicode();
        const char16_t n = needle[i].unicode();
        if (sameLetter(t, n)) continue;
        if (lineBreaksAsBlanks && n == u' ' && isLineBreak(t)) continue;
        return false;
    }
    return true;
}

qsizetype find(QStringView text, QStringView needle, qsizetype from, bool lineBreaksAsBlanks) {
    if (needle.isEmpty()) return from <= text.size() ? from : -1;
    const QChar first = needle.front();
    if (first.isLetter() || first == u' ') {
        for (qsizetype at = from; at + needle.size() <= text.size(); ++at)
            if (matchesAt(text, at, needle, lineBreaksAsBlanks)) return at;
        return -1;
    }
    // Tags and headers begin with "<" or "[": jump from one such character to
    // the next and compare the rest only there.
    for (qsizetype at = text.indexOf(first, from); at >= 0; at = text.indexOf(first, at + 1)) {
        if (at + needle.size() > text.size()) return -1;
        if (matchesAt(text, at, needle, lineBreaksAsBlanks)) return at;
    }
    return -1;
}
}  // namespace

bool equalNoCase(QStringView a, QStringView b) {
    return a.size() == b.size() && matchesAt(a, 0, b, false);
}

qsizetype indexOfNoCase(QStringView text, QStringView needle, qsizetype from) {
    return find(text, needle, from, false);
}

QStringView Section(QStringView header, QStringView text, bool lineBreaksAsBlanks) {
    header = trimmed(header);
    const qsizetype at = find(text, header, 0, lineBreaksAsBlanks);
    if (at < 0) return {};
    const qsizetype bodyStart = at + header.size() + 1;  // skip the line break after the header
    if (bodyStart >= text.size()) return {};
    QStringView body = text.sliced(bodyStart);
    const qsizetype bracket = body.indexOf(u'[');
    if (bracket >= 0) body = body.first(bracket);
    return trimmed(body);
}

QStringView ReadEntry(QStringView& text, QStringView tag) {
    const qsizetype at = startsWithNoCase(text, tag) ? 0 : indexOfNoCase(text, tag);
    if (at < 0) return {};
    const qsizetype nameStart = at + tag.size() + 1;  // the separator is dropped unseen
    QStringView rest = nameStart < text.size() ? trimmed(text.sliced(nameStart)) : QStringView();
    const qsizetype close = rest.indexOf(u'>');
    if (close < 0) {
        text = rest;
        return {};
    }
    text = trimmed(rest.sliced(close + 1));
    return trimmed(rest.first(close));
}

qsizetype SubGroupBlockEnd(QStringView text) {
    qsizetype nextGroup = indexOfNoCase(text, kGroupTag);
    if (nextGroup < 0) nextGroup = text.size();
    // Only a subgroup entry before the next group entry opens a block, so the
    // search never runs past that group entry (which then ends the block:
    // "<SubGroup" does not contain "<Group").
    const qsizetype sub = indexOfNoCase(text.first(nextGroup), kSubGroupTag);
    return sub < 0 ? -1 : nextGroup;
}

QString Text(QStringView name) {
    QString out = name.toString();
    for (qsizetype i = 0; i < out.size(); ++i)
        if (isLineBreak(out.at(i).unicode())) out[i] = u' ';
    return out;
}
}  // namespace GroupText
