#pragma once
// Reading the group file straight from its bytes, in one pass. A group file
// can hold a hundred thousand groups; turning it into text first would double
// its size in memory (and more for every name made a string of its own), so
// the readers walk the bytes and keep only where each name lies.
//
// The file is UTF-8, or Latin-1 when it is not valid UTF-8 (as text files are
// read everywhere else). Tags and headers are ASCII; they match ignoring
// letter case, a non-ASCII character matching by its case folding. Line feeds
// and carriage returns count as blanks: entries may stand one per line or
// several on a line, a header matches across a line break where it has a
// blank, and a name's line breaks read as blanks.
//
// Every search remembers what it found, and the readers only move forward, so
// a whole file costs one pass even when it is malformed (an entry without its
// ">", a tag with nothing after it).
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>
#include <functional>

namespace GroupScan {
// Asked now and then while reading; true makes the reader give up.
using Stop = std::function<bool()>;

inline constexpr QByteArrayView kGroupTag = "<Group";
inline constexpr QByteArrayView kSubGroupTag = "<SubGroup";
inline constexpr QByteArrayView kRangeTag = "<I";
inline constexpr QByteArrayView kGroupsHeader = "[CX Groups]";
inline constexpr QByteArrayView kRangesHeader = "[IP Addresses]";

// Where a name lies in the bytes.
struct Span {
    quint32 at = 0;
    quint32 size = 0;
    bool isEmpty() const { return size == 0; }
};

// The name in `bytes` at `span`, with line breaks made blanks.
QString Text(QByteArrayView bytes, Span span, bool latin1);

// Whether `bytes`, after leading blanks and line breaks, begins with `marker`
// (letter case ignored). Only that first line is looked at.
bool BeginsWith(QByteArrayView bytes, QByteArrayView marker, bool latin1);

inline bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

class Scanner {
public:
    Scanner(QByteArrayView bytes, bool latin1);

    bool latin1() const { return m_latin1; }
    QByteArrayView bytes() const { return m_bytes; }

    // The body of the section with `header` (a blank of the header matches a
    // line break): from one character after the header's first occurrence up
    // to the next "[" or the end, trimmed. False when there is no such header
    // or nothing follows it.
    bool Section(QByteArrayView header, qsizetype& begin, qsizetype& end);

    // Whether the text at `at` begins with `tag` (before `end`).
    bool StartsWith(qsizetype at, qsizetype end, QByteArrayView tag) const {
        return matchEnd(at, end, tag, false) >= 0;
    }
    // The first `tag` at or after `from` and before `end`, or -1. Calls must
    // come with `from` never moving back for the same tag (see Finder).
    qsizetype FindGroupTag(qsizetype from, qsizetype end) { return m_group.next(*this, from, end); }
    qsizetype FindSubGroupTag(qsizetype from, qsizetype end) {
        return m_subGroup.next(*this, from, end);
    }
    qsizetype FindRangeTag(qsizetype from, qsizetype end) { return m_range.next(*this, from, end); }

    // Reads the entry "<Tag" + one separator + name + ">" that begins at
    // `at` (the tag is there): returns the trimmed name and moves `at` past
    // the ">" and the blanks after it. Without a ">" before `end` the name
    // is empty and `at` moves to the trimmed text after the separator.
    Span ReadEntry(qsizetype& at, qsizetype end, QByteArrayView tag);

    qsizetype SkipBlanks(qsizetype at, qsizetype end) const {
        while (at < end && IsBlank(m_bytes[at])) ++at;
        return at;
    }
    qsizetype TrimEnd(qsizetype begin, qsizetype end) const {
        while (end > begin && IsBlank(m_bytes[end - 1])) --end;
        return end;
    }
    // The position of the first `c` in [from, end), or -1.
    qsizetype FindChar(char c, qsizetype from, qsizetype end) const;
    // The length in bytes of the character at `at`.
    qsizetype CharSize(qsizetype at) const;

    // The end of `needle` (ASCII) matched at `at` (before `end`), or -1.
    qsizetype matchEnd(qsizetype at, qsizetype end, QByteArrayView needle,
                       bool lineBreaksAsBlanks) const {
        // Nearly every text is ASCII where the needle is compared: compare
        // bytes, letters in either case, and take the long way only at a
        // byte outside ASCII or a line break standing for a blank.
        if (end - at >= needle.size()) {
            const char* text = m_bytes.data() + at;
            qsizetype i = 0;
            for (; i < needle.size(); ++i) {
                const auto b = static_cast<uchar>(text[i]);
                const auto n = static_cast<uchar>(needle[i]);
                if (b == n) continue;
                if (b >= 0x80 || (lineBreaksAsBlanks && n == ' ')) break;
                if ((b | 0x20) != (n | 0x20) || (n | 0x20) < 'a' || (n | 0x20) > 'z') return -1;
            }
            if (i == needle.size()) return at + i;
        }
        return matchEndSlowly(at, end, needle, lineBreaksAsBlanks);
    }

private:
    qsizetype matchEndSlowly(qsizetype at, qsizetype end, QByteArrayView needle,
                             bool lineBreaksAsBlanks) const;

    // A tag's next position, remembered, so that searches that keep moving
    // forward never read a byte twice.
    class Finder {
    public:
        explicit Finder(QByteArrayView tag) : m_tag(tag) {}
        qsizetype next(const Scanner& scanner, qsizetype from, qsizetype end);

    private:
        QByteArrayView m_tag;
        qsizetype m_searchedFrom = -1;  // where the remembered search began
        qsizetype m_found = -1;         // the first match from there (-1: none to the end)
        qsizetype m_foundEnd = -1;      // where that match ends
    };

    QByteArrayView m_bytes;
    bool m_latin1;
    Finder m_group;
    Finder m_subGroup;
    Finder m_range;
    Finder m_close;  // the ">" that ends an entry
};

}  // namespace GroupScan
