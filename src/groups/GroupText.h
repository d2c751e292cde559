#pragma once
// Reading entries of the group file without copying it. A group file can hold
// hundreds of thousands of entries, so the readers move a view through the text
// instead of cutting the remainder from the front again and again.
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

inline bool startsWithNoCase(QStringView text, QStringView prefix) {
    return text.startsWith(prefix, Qt::CaseInsensitive);
}

// The whole text trimmed, with every line feed and carriage return turned into
// a blank, so that entries may stand one per line or several on a line.
QString Prepare(const QString& text);

// The body of the section whose header is `header`: from one character after
// the header's first occurrence up to the next "[" or the end, trimmed.
QStringView Section(QStringView header, QStringView text);

// Reads the first entry "<Tag" + one separator + name + ">" in `text`. The
// character right after the tag is dropped whatever it is. Returns the trimmed
// name and leaves `text` at what follows the ">", trimmed. Without any tag the
// name is empty and `text` is unchanged; an entry without ">" gives an empty
// name and leaves `text` at the trimmed rest after the tag.
QStringView ReadEntry(QStringView& text, QStringView tag);

// The subgroup entries that open `text` (before the next group entry). Calls
// `onName` for each non-empty name in order and moves `text` past the block.
// A text that does not hold a subgroup entry before its next group entry is
// left unchanged.
template <class OnName>
void ReadSubGroups(QStringView& text, OnName onName);

// The length of the subgroup block that opens `text`: up to the first group
// entry after its first subgroup entry. -1 when a group entry comes first or
// the text holds no subgroup entry.
qsizetype SubGroupBlockEnd(QStringView text);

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
}  // namespace GroupText
