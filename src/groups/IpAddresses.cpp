#include "groups/IpAddresses.h"

#include <array>
#include <exception>
#include <optional>
#include <vector>

#include "common/Guarded.h"

namespace {
using GroupScan::Span;

using Quad = std::array<qint64, 4>;

// The whole number a field begins with; 0 when it does not begin with a digit.
qint64 leadingNumber(QByteArrayView field) {
    qint64 value = 0;
    for (const char c : field) {
        if (c < '0' || c > '9') break;
        if (value < 1'000'000'000'000) value = value * 10 + (c - '0');
    }
    return value;
}

// The four field values of a dotted quad, or nothing when the text does not
// have exactly four dot-separated fields. (A line break read as a blank, or
// a character outside ASCII, changes no field: neither is a digit or a dot.)
std::optional<Quad> parseQuad(QByteArrayView text) {
    Quad quad{};
    int field = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '.') continue;
        if (field == 4) return std::nullopt;
        quad[field++] = leadingNumber(text.sliced(start, i - start));
        start = i + 1;
    }
    if (field != 4) return std::nullopt;
    return quad;
}

std::optional<Quad> parseQuad(const QString& text) {
    return parseQuad(QByteArrayView(text.toUtf8()));
}

struct Bounds {
    Quad low;
    Quad high;
    bool holds(const Quad& address) const {
        for (int i = 0; i < 4; ++i)
            if (low[i] > address[i] || address[i] > high[i]) return false;
        return true;
    }
};

// Where the parts of one range entry lie.
struct RangeSpans {
    Span low;
    Span high;
    Span group;
    Span subGroup;  // empty when the entry names none
};

// Ranges read between two questions whether to stop.
constexpr int kRangesBetweenStops = 4096;

// Calls `onRange` for every usable entry of the "[IP Addresses]" section in
// file order; `onRange` returns false to end the reading. An entry runs up to
// the next "<I". False when `stop` ended the reading.
template <class OnRange>
bool forEachRange(GroupScan::Scanner& scan, OnRange onRange, const GroupScan::Stop& stop) {
    using namespace GroupScan;
    qsizetype at = 0;
    qsizetype end = 0;
    if (!scan.Section(kRangesHeader, at, end)) return true;
    const QByteArrayView bytes = scan.bytes();
    const auto span = [](qsizetype from, qsizetype to) {
        return Span{static_cast<quint32>(from), static_cast<quint32>(to - from)};
    };
    int untilStop = kRangesBetweenStops;
    while (scan.StartsWith(at, end, kRangeTag)) {
        if (--untilStop <= 0) {
            untilStop = kRangesBetweenStops;
            if (stop && stop()) return false;
        }
        const qsizetype next = scan.FindRangeTag(at + 1, end);
        const qsizetype entryBegin = at;
        const qsizetype entryEnd = scan.TrimEnd(at, next < 0 ? end : next);
        at = next < 0 ? end : next;

        const qsizetype groupAt = scan.FindGroupTag(entryBegin, entryEnd);
        if (groupAt < 0) continue;
        const qsizetype rangeEnd = scan.TrimEnd(entryBegin, groupAt);
        const qsizetype dash = scan.FindChar('-', entryBegin, rangeEnd);
        if (rangeEnd == entryBegin || dash < 0) continue;

        RangeSpans r;
        // After "<I"; a dash right after "<" leaves an empty low bound.
        const qsizetype lowStart = scan.SkipBlanks(qMin(entryBegin + 2, dash), dash);
        r.low = span(lowStart, scan.TrimEnd(lowStart, dash));
        const qsizetype highStart = scan.SkipBlanks(dash + 1, rangeEnd);
        qsizetype highEnd = rangeEnd;
        if (highEnd > highStart) {
            // The ">" (the last character) is dropped.
            --highEnd;
            if (!scan.latin1())
                while (highEnd > highStart && (uchar(bytes[highEnd]) & 0xC0) == 0x80) --highEnd;
        }
        r.high = span(highStart, highEnd);
        qsizetype rest = groupAt;
        r.group = scan.ReadEntry(rest, entryEnd, kGroupTag);
        if (rest < entryEnd) {
            const qsizetype sub = scan.StartsWith(rest, entryEnd, kSubGroupTag)
                                      ? rest
                                      : scan.FindSubGroupTag(rest, entryEnd);
            if (sub >= 0) {
                qsizetype subAt = sub;
                r.subGroup = scan.ReadEntry(subAt, entryEnd, kSubGroupTag);
            }
        }
        if (!onRange(r)) return true;
    }
    return true;
}

QString text(const GroupScan::Scanner& scan, Span span) {
    return GroupScan::Text(scan.bytes(), span, scan.latin1());
}

QByteArrayView raw(const GroupScan::Scanner& scan, Span span) {
    return scan.bytes().sliced(span.at, span.size);
}
}  // namespace

namespace IpAddresses {
bool GuessGroup(const QByteArray& bytes, const QStringList& addresses, QString& group,
                QString& subgroup, const GroupScan::Stop& stop) {
    group.clear();
    subgroup.clear();
    return Guarded::Call(QStringLiteral("IpAddresses.GuessGroup"), [&] {
        std::vector<Quad> quads;
        for (const QString& address : addresses)
            if (const std::optional<Quad> quad = parseQuad(address)) quads.push_back(*quad);
        if (quads.empty()) return false;
        // The first address that any range holds wins, with the first range
        // holding it; the reading ends once the first address is placed.
        std::vector<std::optional<RangeSpans>> first(quads.size());
        GroupScan::Scanner scan(bytes, !QByteArrayView(bytes).isValidUtf8());
        const bool finished = forEachRange(
            scan,
            [&](const RangeSpans& r) {
                const auto low = parseQuad(raw(scan, r.low));
                const auto high = parseQuad(raw(scan, r.high));
                if (!low || !high) return true;
                const Bounds bounds{*low, *high};
                for (size_t i = 0; i < quads.size(); ++i)
                    if (!first[i] && bounds.holds(quads[i])) first[i] = r;
                return !first.front();
            },
            stop);
        if (!finished) return false;
        for (const std::optional<RangeSpans>& r : first) {
            if (!r) continue;
            group = ::text(scan, r->group);
            subgroup = ::text(scan, r->subGroup);
            return true;
        }
        return false;
    });
}
}  // namespace IpAddresses
