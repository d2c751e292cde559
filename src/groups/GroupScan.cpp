/*
 * Finds tags, sections and entries in the group file by byte position, without turning the file
 * into text. Text turns a found span back into a string, and BeginsWith tests the file's first
 * non-blank text. matchEnd compares ASCII bytes directly and falls back to matchEndSlowly at a
 * non-ASCII byte or a line break. Each Finder keeps its last search, so forward-moving look-ups
 * reuse it; Section and ReadEntry build on these.
 */
#include "groups/GroupScan.h"

#include <cstring>

namespace GroupScan {
namespace {
char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

// The character at `p` of valid UTF-8 and its length in bytes.
char32_t decodeUtf8(const uchar* p, const uchar* end, qsizetype& length) {
    const uchar b = *p;
    // The lead byte gives the count of continuation bytes, and its payload bits are masked to
    // match. For example, C3 A9 gives extra 1 and c 0x03, then (0x03 << 6) | 0x29 = 0xE9 with
    // length 2.
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    char32_t c = extra == 3 ? b & 0x07 : extra == 2 ? b & 0x0F : extra == 1 ? b & 0x1F : b;
    length = 1;
    // Stops at `end`, so a sequence cut off by the end of the bytes gives a shorter length instead
    // of reading past it.
    for (; extra > 0 && p + length < end; --extra, ++length) c = (c << 6) | (p[length] & 0x3F);
    return c;
}
}  // namespace

QString Text(QByteArrayView bytes, Span span, bool latin1) {
    const QByteArrayView raw = bytes.sliced(span.at, span.size);
    QString name = latin1 ? QString::fromLatin1(raw) : QString::fromUtf8(raw);
    // Each line break becomes one blank, so "A\r\nB" reads as "A  B", with two blanks.
    for (QChar& c : name)
        if (c == u'\r' || c == u'\n') c = u' ';
    return name;
}

bool BeginsWith(QByteArrayView bytes, QByteArrayView marker, bool latin1) {
    const Scanner scanner(bytes, latin1);
    const qsizetype at = scanner.SkipBlanks(0, bytes.size());
    return scanner.matchEnd(at, bytes.size(), marker, false) >= 0;
}

Scanner::Scanner(QByteArrayView bytes, bool latin1)
    : m_bytes(bytes),
      m_latin1(latin1),
      m_group(kGroupTag),
      m_subGroup(kSubGroupTag),
      m_range(kRangeTag),
      m_close(">") {}

qsizetype Scanner::FindChar(char c, qsizetype from, qsizetype end) const {
    if (from >= end) return -1;
    const void* hit = std::memchr(m_bytes.data() + from, c, end - from);
    return hit ? static_cast<const char*>(hit) - m_bytes.data() : -1;
}

qsizetype Scanner::CharSize(qsizetype at) const {
    if (m_latin1) return 1;
    qsizetype length = 1;
    const auto* data = reinterpret_cast<const uchar*>(m_bytes.data());
    decodeUtf8(data + at, data + m_bytes.size(), length);
    return length;
}

qsizetype Scanner::matchEndSlowly(qsizetype at, qsizetype end, QByteArrayView needle,
                                  bool lineBreaksAsBlanks) const {
    const auto* data = reinterpret_cast<const uchar*>(m_bytes.data());
    for (const char n : needle) {
        if (at >= end) return -1;
        const uchar b = data[at];
        // ASCII compares ignoring letter case. With lineBreaksAsBlanks, a blank in the needle also
        // takes a '\r' or '\n', so "[CX Groups]" matches "[CX\nGroups]".
        if (b < 0x80) {
            const bool same = lowerAscii(static_cast<char>(b)) == lowerAscii(n) ||
                              (lineBreaksAsBlanks && n == ' ' && (b == '\r' || b == '\n'));
            if (!same) return -1;
            ++at;
            continue;
        }
        // A letter outside ASCII matches by its case folding (the long s
        // folds to "s").
        qsizetype length = 1;
        // In Latin-1 the byte itself is the code point; characters above U+FFFF never match.
        const char32_t c = m_latin1 ? b : decodeUtf8(data + at, data + end, length);
        if (c > 0xFFFF ||
            QChar(static_cast<char16_t>(c)).toCaseFolded() != QChar(QLatin1Char(n)).toCaseFolded())
            return -1;
        at += length;
    }
    return at;
}

qsizetype Scanner::Finder::next(const Scanner& scanner, qsizetype from, qsizetype end) {
    // The remembered answer still holds when the new start is at or after the old start and not
    // past the remembered match, or when nothing was found to the end. No match can lie between
    // the old start and the remembered match.
    const bool known =
        m_searchedFrom >= 0 && from >= m_searchedFrom && (m_found < 0 || m_found >= from);
    if (!known) {
        m_searchedFrom = from;
        m_found = -1;
        const qsizetype size = scanner.m_bytes.size();
        // The search runs to the end of the bytes, not to `end`, so one result serves later calls
        // with a wider `end`.
        for (qsizetype at = scanner.FindChar(m_tag.front(), from, size); at >= 0;
             at = scanner.FindChar(m_tag.front(), at + 1, size)) {
            const qsizetype matched = scanner.matchEnd(at, size, m_tag, false);
            if (matched >= 0) {
                m_found = at;
                m_foundEnd = matched;
                break;
            }
        }
    }
    // A match that ends past `end` gives -1 now but stays remembered for a later, wider `end`.
    return m_found >= 0 && m_foundEnd <= end ? m_found : -1;
}

bool Scanner::Section(QByteArrayView header, qsizetype& begin, qsizetype& end) {
    const qsizetype size = m_bytes.size();
    for (qsizetype at = FindChar(header.front(), 0, size); at >= 0;
         at = FindChar(header.front(), at + 1, size)) {
        const qsizetype matched = matchEnd(at, size, header, true);
        if (matched < 0) continue;
        // The character after the header (its line break) is skipped unseen.
        if (matched >= size) return false;
        begin = matched + CharSize(matched);
        const qsizetype bracket = FindChar('[', begin, size);
        end = bracket < 0 ? size : bracket;
        begin = SkipBlanks(begin, end);
        end = TrimEnd(begin, end);
        return true;
    }
    return false;
}

Span Scanner::ReadEntry(qsizetype& at, qsizetype end, QByteArrayView tag) {
    qsizetype nameStart = matchEnd(at, end, tag, false);
    // The separator after the tag is dropped whatever it is.
    nameStart = nameStart < end ? nameStart + CharSize(nameStart) : end;
    nameStart = SkipBlanks(qMin(nameStart, end), end);
    const qsizetype close = m_close.next(*this, nameStart, end);
    // Without a closing '>', `at` stops at the name's start so the caller's forward search goes on
    // from there.
    if (close < 0) {
        at = nameStart;
        return {};
    }
    // The blanks after the '>' are skipped so `at` lands on the next entry's tag.
    at = SkipBlanks(close + 1, end);
    const qsizetype nameEnd = TrimEnd(nameStart, close);
    return Span{static_cast<quint32>(nameStart), static_cast<quint32>(nameEnd - nameStart)};
}
}  // namespace GroupScan
