#include "groups/IpAddresses.h"

#include <array>
#include <exception>
#include <optional>
#include <vector>

#include "common/Guarded.h"
#include "common/modLogging.h"
#include "groups/GroupText.h"
#include "groups/LocalGroups.h"
#include "host/modInfo.h"

using namespace GroupText;

namespace {
constexpr QStringView kRangeTag = u"<I";

using Quad = std::array<qint64, 4>;

// The whole number a field begins with; 0 when it does not begin with a digit.
qint64 leadingNumber(QStringView field) {
    qint64 value = 0;
    for (QChar c : field) {
        if (c < u'0' || c > u'9') break;
        if (value < 1'000'000'000'000) value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// The four field values of a dotted quad, or nothing when the text does not
// have exactly four dot-separated fields.
std::optional<Quad> parseQuad(QStringView text) {
    Quad quad{};
    int field = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != u'.') continue;
        if (field == 4) return std::nullopt;
        quad[field++] = leadingNumber(text.sliced(start, i - start));
        start = i + 1;
    }
    if (field != 4) return std::nullopt;
    return quad;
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

}  // namespace

namespace IpAddresses {
// The ranges are read with the group list's entry readers (GroupText); the
// list itself holds nothing they need.
void LoadAllIpAddresses(const LocalGroups& /*groups*/, const QString& text) {
    IpRanges = QVector<IpAddress>(1);
    IpRanges += ReadIpRanges(text);
    Count = static_cast<qint32>(IpRanges.size() - 1);
}

QVector<IpAddress> ReadIpRanges(const QString& text) {
    QVector<IpAddress> ranges;
    // The ranges read so far stay.
    Guarded::Call(QStringLiteral("IpAddresses.LoadAllIpAddresses"), [&] {
        QStringView body = Section(u"[IP Addresses]", text, true);
        while (startsWithNoCase(body, kRangeTag)) {
            // An entry runs up to the next "<I"; the body moves past it.
            const qsizetype next = indexOfNoCase(body, kRangeTag, 1);
            const QStringView entry = trimmed(next < 0 ? body : body.first(next));
            body = next < 0 ? QStringView() : trimmed(body.sliced(next));

            const qsizetype groupAt = indexOfNoCase(entry, kGroupTag);
            if (groupAt < 0) continue;
            const QStringView range = trimmed(entry.first(groupAt));
            const qsizetype dash = range.indexOf(u'-');
            if (range.isEmpty() || dash < 0) continue;

            IpAddress r;
            const qsizetype lowStart = qMin<qsizetype>(2, dash);  // after "<I"
            r.Low = Text(trimmed(range.sliced(lowStart, dash - lowStart)));
            const QStringView high = trimmed(range.sliced(dash + 1));
            r.High = high.isEmpty() ? QString() : Text(high.chopped(1));  // drop the ">"
            QStringView rest = entry.sliced(groupAt);
            r.Group = Text(ReadEntry(rest, kGroupTag));
            if (!rest.isEmpty()) r.SubGroup = Text(ReadEntry(rest, kSubGroupTag));
            ranges.append(r);
        }
    });
    return ranges;
}

void FindMyGroup(QString& group, QString& subgroup) {
    group.clear();
    subgroup.clear();
    Guarded::Call(QStringLiteral("IpAddresses.FindMyGroup"), [&] {
        const QString text = modInfo::GetAllIpAddresses(false);
        if (text.isEmpty()) return;
        const int count = qMin<int>(Count, IpRanges.size() - 1);
        FindGroupIn(IpRanges.mid(1, count), text.split(u','), group, subgroup);
    });
}

bool FindGroupIn(const QVector<IpAddress>& ranges, const QStringList& addresses, QString& group,
                 QString& subgroup) {
    group.clear();
    subgroup.clear();
    return Guarded::Call(QStringLiteral("IpAddresses.FindMyGroup"), [&] {
        // The bounds are read once, not once per address; bounds that are not
        // dotted quads stay empty and never match.
        std::vector<std::optional<Bounds>> bounds;
        for (const QString& address : addresses) {
            const std::optional<Quad> quad = parseQuad(address);
            if (!quad) continue;
            if (bounds.empty()) {
                bounds.reserve(ranges.size());
                for (const IpAddress& range : ranges) {
                    const auto low = parseQuad(range.Low);
                    const auto high = parseQuad(range.High);
                    bounds.push_back(low && high ? std::optional<Bounds>(Bounds{*low, *high})
                                                 : std::nullopt);
                }
            }
            for (qsizetype i = 0; i < ranges.size(); ++i) {
                if (bounds[i] && bounds[i]->holds(*quad)) {
                    group = ranges[i].Group;
                    subgroup = ranges[i].SubGroup;
                    return true;
                }
            }
        }
        return false;
    });
}
}  // namespace IpAddresses
