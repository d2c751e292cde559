/*
 * Builds and queries a compact group list from the "[CX Groups]" section of a group file.
 * ReadGroupFile keeps the file's bytes, records every group and subgroup name as a Span into them,
 * and registers each distinct group name in a NameIndex under its Key (trimmed and upper-cased).
 * Lookups hash a Key and build keys from stored spans only for candidates whose hash matches,
 * reusing two Key buffers. Names given later through AddGroup and AddSubGroup are appended to
 * m_added and marked with the kAdded bit, so m_bytes is never written. m_firstSubGroup splits
 * m_subGroups by group, so subgroups must be appended in group order, after their group.
 */
#include "groups/LocalGroups.h"

#include <QHashFunctions>
#include <exception>

#include "common/Guarded.h"

using GroupScan::Span;

namespace {
// Entries read between two questions whether to stop: a few hundred
// kilobytes of a group file, read in about a millisecond.
constexpr int kEntriesBetweenStops = 4096;

// Without the blanks and line breaks around it, as the file's names are read.
QStringView trimmed(QStringView name) {
    // Only ASCII characters are tested, so a wider character is never cut down to a char that
    // happens to be a blank.
    const auto blank = [](QChar c) {
        return c.unicode() < 0x80 && GroupScan::IsBlank(char(c.unicode()));
    };
    while (!name.isEmpty() && blank(name.front())) name = name.sliced(1);
    while (!name.isEmpty() && blank(name.back())) name.chop(1);
    return name;
}

bool isAscii(QStringView text) {
    for (const QChar c : text)
        if (c.unicode() >= 0x80) return false;
    return true;
}
}  // namespace

qsizetype LocalGroupRows::size() const {
    // One more than Count because position 0 is a placeholder row, so an empty list still has size
    // 1.
    return m_list->Count + 1;
}

LocalGroup LocalGroupRows::operator[](qsizetype position) const {
    // Outside 1..Count the row is an empty name with only the placeholder subgroup, the same shape
    // SubGroups returns.
    if (position < 1 || position > m_list->Count) return LocalGroup{{}, {QString()}};
    const int at = static_cast<int>(position);
    return LocalGroup{m_list->Name(at), m_list->SubGroups(at)};
}

// Written out instead of defaulted so that g_CxGroups keeps its default initializer and points at
// this object; a default copy would copy the pointer to `other`.
LocalGroups::LocalGroups(const LocalGroups& other)
    : Count(other.Count),
      m_bytes(other.m_bytes),
      m_latin1(other.m_latin1),
      m_added(other.m_added),
      m_names(other.m_names),
      m_firstSubGroup(other.m_firstSubGroup),
      m_subGroups(other.m_subGroups),
      m_index(other.m_index) {}

LocalGroups::LocalGroups(LocalGroups&& other) noexcept
    : Count(other.Count),
      m_bytes(std::move(other.m_bytes)),
      m_latin1(other.m_latin1),
      m_added(std::move(other.m_added)),
      m_names(std::move(other.m_names)),
      m_firstSubGroup(std::move(other.m_firstSubGroup)),
      m_subGroups(std::move(other.m_subGroups)),
      m_index(std::move(other.m_index)) {
    // Leaves the source a consistent empty list instead of a Count that no longer matches its
    // moved-out vectors.
    other.clear();
}

LocalGroups& LocalGroups::operator=(const LocalGroups& other) {
    if (this != &other) {
        // Copying first means a throwing copy leaves this list as it was; the move then takes over
        // the copy's members.
        LocalGroups copy(other);
        *this = std::move(copy);
    }
    return *this;
}

LocalGroups& LocalGroups::operator=(LocalGroups&& other) noexcept {
    if (this == &other) return *this;
    // g_CxGroups is deliberately not assigned: it must keep pointing at this object.
    Count = other.Count;
    m_bytes = std::move(other.m_bytes);
    m_latin1 = other.m_latin1;
    m_added = std::move(other.m_added);
    m_names = std::move(other.m_names);
    m_firstSubGroup = std::move(other.m_firstSubGroup);
    m_subGroups = std::move(other.m_subGroups);
    m_index = std::move(other.m_index);
    other.clear();
    return *this;
}

void LocalGroups::clear() {
    Count = 0;
    m_bytes.clear();
    m_latin1 = false;
    m_added.clear();
    m_names.clear();
    m_firstSubGroup.clear();
    m_subGroups.clear();
    m_index.clear();
}

QString LocalGroups::nameAt(Span span) const {
    // Added names are always UTF-8, so the Latin-1 flag of the file does not apply to them.
    if (span.at & kAdded)
        return GroupScan::Text(m_added, Span{span.at & ~kAdded, span.size}, false);
    return GroupScan::Text(m_bytes, span, m_latin1);
}

size_t LocalGroups::Key::hash() const {
    // Both branches use the global seed, so a key hashes the same in insertName and g_iFindGroup;
    // keys with different `ascii` flags never compare equal.
    return ascii ? qHashBits(bytes.constData(), size_t(bytes.size()), QHashSeed::globalSeed())
                 : qHash(text, QHashSeed::globalSeed());
}

bool LocalGroups::Key::operator==(const Key& other) const {
    return ascii == other.ascii && (ascii ? bytes == other.bytes : text == other.text);
}

// Upper-cased with Unicode's rules; a name that becomes ASCII that way ("ſ"
// becomes "S") is compared as bytes like any ASCII name.
void LocalGroups::Key::setText(QStringView name) {
    name = trimmed(name);
    text = name.toString().toUpper();
    ascii = isAscii(text);
    if (ascii) bytes = text.toLatin1();
}

void LocalGroups::keyOf(Span span, Key& key) const {
    const bool added = span.at & kAdded;
    const QByteArrayView bytes = added ? QByteArrayView(m_added) : QByteArrayView(m_bytes);
    const QByteArrayView raw = bytes.sliced(span.at & ~kAdded, span.size);
    // Fast path: ASCII bytes are upper-cased in the reused buffer and line breaks become blanks,
    // so "ab\nc" gives "AB C".
    key.ascii = true;
    key.bytes.resize(raw.size());
    char* to = key.bytes.data();
    for (const char byte : raw) {
        const auto b = static_cast<uchar>(byte);
        if (b >= 0x80) {
            // The first byte of 0x80 or more abandons the fast path; setText rebuilds the whole
            // key from the decoded name and sets `ascii` and `bytes` again.
            key.setText(nameAt(span));
            return;
        }
        *to++ = static_cast<char>(b >= 'a' && b <= 'z'     ? b - ('a' - 'A')
                                  : b == '\r' || b == '\n' ? ' '
                                                           : b);
    }
}

bool LocalGroups::insertName(Span span, Key& key, Key& other) {
    keyOf(span, key);
    // Count + 1 is the position the name would take. The callback builds the stored name's key
    // into `other` and compares it with the new one; insert refuses when an equal name is already
    // present.
    const bool added = m_index.insert(key.hash(), Count + 1, [&](int position) {
        keyOf(m_names[position - 1], other);
        return other == key;
    });
    if (!added) return false;
    m_names.push_back(span);
    // The new group's subgroups start at the current end of m_subGroups.
    m_firstSubGroup.push_back(static_cast<quint32>(m_subGroups.size()));
    ++Count;
    return true;
}

bool LocalGroups::ReadGroupFile(const QByteArray& bytes, const GroupScan::Stop& stop) {
    clear();
    // Positions are kept in 31 bits; the readers' bound lies far below.
    if (bytes.size() >= qsizetype(kAdded)) return true;
    m_bytes = bytes;
    m_latin1 = !QByteArrayView(bytes).isValidUtf8();
    bool stopped = false;
    Guarded::Call(QStringLiteral("LocalGroups.LoadAllGroups"), [&] {
        GroupScan::Scanner scan(m_bytes, m_latin1);
        qsizetype at = 0;
        qsizetype end = 0;
        if (!scan.Section(GroupScan::kGroupsHeader, at, end)) return;
        Key key;
        Key other;
        int untilStop = kEntriesBetweenStops;
        while (scan.StartsWith(at, end, GroupScan::kGroupTag)) {
            // Subgroup entries also count down (see below), so long subgroup blocks still reach a
            // stop check.
            if (--untilStop <= 0) {
                untilStop = kEntriesBetweenStops;
                if (stop && stop()) {
                    stopped = true;
                    return;
                }
            }
            const Span name = scan.ReadEntry(at, end, GroupScan::kGroupTag);
            // An entry without a name is passed over; subgroup entries after it
            // end the section, since a group entry is expected there.
            if (name.isEmpty()) continue;
            // A repeated group: the first entry keeps its subgroups.
            const bool added = insertName(name, key, other);
            // The subgroup entries before the next group entry; text there
            // that is not one ends them.
            qsizetype nextGroup = scan.FindGroupTag(at, end);
            if (nextGroup < 0) nextGroup = end;
            // Only when a subgroup entry lies before the next group entry is the block read and
            // skipped up to that group entry. Otherwise `at` stays, and any text there that is not
            // a group entry ends the loop.
            if (scan.FindSubGroupTag(at, nextGroup) >= 0) {
                const qsizetype blockEnd = scan.TrimEnd(at, nextGroup);
                qsizetype sub = scan.SkipBlanks(at, blockEnd);
                while (scan.StartsWith(sub, blockEnd, GroupScan::kSubGroupTag)) {
                    --untilStop;
                    const Span subName = scan.ReadEntry(sub, blockEnd, GroupScan::kSubGroupTag);
                    if (added && !subName.isEmpty()) m_subGroups.push_back(subName);
                }
                at = nextGroup;
            }
            at = scan.SkipBlanks(at, end);
        }
    });
    // A stopped read leaves no partial list behind.
    if (stopped) clear();
    return !stopped;
}

void LocalGroups::LoadAllGroups(const QString& text) {
    // Reads without a stop, so the result (always true) is dropped.
    ReadGroupFile(text.toUtf8());
}

int LocalGroups::g_iFindGroup(const QString& name) const {
    return Guarded::Call(QStringLiteral("LocalGroups.g_iFindGroup"), [&] {
        Key wanted;
        // setText trims and upper-cases the name the same way stored names are keyed. An empty
        // table or no equal name gives 0.
        wanted.setText(name);
        Key other;
        return m_index.find(wanted.hash(), [&](int position) {
            keyOf(m_names[position - 1], other);
            return other == wanted;
        });
    });
}

QString LocalGroups::Name(int position) const {
    if (position < 1 || position > Count) return {};
    return nameAt(m_names[position - 1]);
}

QStringList LocalGroups::SubGroups(int position) const {
    QStringList names{QString()};
    if (position < 1 || position > Count) return names;
    // For example, with m_firstSubGroup {0, 2, 2} and five subgroups, group 1 has 0..2, group 2
    // has none, and group 3 runs to the end, 2..5.
    const size_t first = m_firstSubGroup[position - 1];
    const size_t last =
        position < Count ? m_firstSubGroup[position] : static_cast<quint32>(m_subGroups.size());
    for (size_t i = first; i < last; ++i) names << nameAt(m_subGroups[i]);
    return names;
}

// Names added one by one go to a pool of their own, so that the file's bytes
// stay shared.
bool LocalGroups::AddGroup(const QString& name) {
    return Guarded::Call(
        QStringLiteral("LocalGroups.AddGroup"),
        [&] {
            // The name is appended before insertName so that keyOf can read it from m_added while
            // comparing; a duplicate is chopped off again, leaving m_added as it was.
            const QByteArray utf8 = trimmed(name).toUtf8();
            const Span span{static_cast<quint32>(m_added.size()) | kAdded,
                            static_cast<quint32>(utf8.size())};
            Key key;
            Key other;
            m_added += utf8;
            if (insertName(span, key, other)) return true;
            m_added.chop(utf8.size());
            return false;
        },
        false);
}

void LocalGroups::AddSubGroup(const QString& name) {
    // Subgroups go to the last group in list order: after a refused AddGroup this is the last
    // group listed, not the refused name.
    if (Count == 0) return;
    const QByteArray utf8 = name.toUtf8();
    m_subGroups.push_back(
        Span{static_cast<quint32>(m_added.size()) | kAdded, static_cast<quint32>(utf8.size())});
    m_added += utf8;
}
