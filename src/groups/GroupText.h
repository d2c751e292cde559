#pragma once
// Reading entries of the group file without copying it. A group file can hold
// hundreds of thousands of entries, so the readers move a view through the text
// instead of cutting the remainder from the front again and again.
//
// The group file is read as if every line feed and carriage return were a
// blank, so that entries may stand one per line or several on a line. The
// readers do not rewrite the text for that: trimming removes line breaks like
// blanks, section headers match across a line break where they have a blank,
// and Text() turns line breaks inside a name into blanks.
#include <QString>
#include <QStringView>

namespace GroupText {
inline constexpr QStringView kGroupTag = u"<Group";
inline constexpr QStringView kSubGroupTag = u"<SubGroup";

inline bool isBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

inline QStringView trimmed(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    return text.sliced(begin, end - begin);
}

// Equal ignoring letter case.
bool equalNoCase(QStringView a, QStringView b);

inline bool startsWithNoCase(QStringView text, QStringView prefix) {
    return text.size() >= prefix.size() && equalNoCase(text.first(prefix.size()), prefix);
}

// The position of the first occurrence of `needle` at or after `from`, letter
// case ignored, or -1.
qsizetype indexOfNoCase(QStringView text, QStringView needle, qsizetype from = 0);

// The body of the section whose header is `header`: from one character after
// the header's first occurrence up to the next "[" or the end, trimmed. With
// `lineBreaksAsBlanks` a line break in the text matches a blank of the header.
QStringView Section(QStringView header, QStringView text, bool lineBreaksAsBlanks = false);

// Reads the first entry "<Tag" + one separator + name + ">" in `text`. The
// character right after the tag is dropped whatever it is. Returns the trimmed
// name and leaves `text` at what follows the ">", trimmed. Without any tag the
// name is empty and `text` is unchanged; an entry without ">" gives an empty
// name and leaves `text` at the trimmed rest after the tag.
QStringView ReadEntry(QStringView& text, QStringView tag);

// The length of the subgroup block that opens `text`: up to the first group
// entry after its first subgroup entry. -1 when a group entry comes first or
// the text holds no subgroup entry.
qsizetype SubGroupBlockEnd(QStringView text);

// The subgroup entries that open `text` (before the next group entry). Calls
// `onName` for each non-empty name in order and moves `text` past the block.
// A text that does not hold a subgroup entry before its next group entry is
// left unchanged.
template <class OnName>
void ReadSubGroups(QStringView& text, OnName onName) {
    const qsizetype end = SubGroupBlockEnd(text);
    if (end < 0) return;
    QStringView block = trimmed(text.first(end));
    text = text.sliced(end);
    while (startsWithNoCase(block, kSubGroupTag)) {
        const QStringView name = ReadEntry(block, kSubGroupTag);
        if (!name.isEmpty()) onName(name);
    }
}

// A name read from the file, with line breaks inside it made blanks.
QString Text(QStringView name);
}  // namespace GroupText
