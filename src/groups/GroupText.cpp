#include "groups/GroupText.h"

namespace GroupText {
namespace {
qsizetype find(QStringView text, QStringView tag) {
    if (startsWithNoCase(text, tag)) return 0;  // the usual case while walking a section
    return text.indexOf(tag, 0, Qt::CaseInsensitive);
}
}  // namespace

QString Prepare(const QString& text) {
    QString out = trimmed(text).toString();
    for (QChar& c : out)
        if (c == u'\r' || c == u'\n') c = u' ';
    return out;
}

QStringView Section(QStringView header, QStringView text) {
    header = trimmed(header);
    const qsizetype at = text.indexOf(header, 0, Qt::CaseInsensitive);
    if (at < 0) return {};
    const qsizetype bodyStart = at + header.size() + 1;  // skip the line break after the header
    if (bodyStart >= text.size()) return {};
    QStringView body = text.sliced(bodyStart);
    const qsizetype bracket = body.indexOf(u'[');
    if (bracket >= 0) body = body.first(bracket);
    return trimmed(body);
}

QStringView ReadEntry(QStringView& text, QStringView tag) {
    const qsizetype at = find(text, tag);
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
    qsizetype nextGroup = text.indexOf(kGroupTag, 0, Qt::CaseInsensitive);
    if (nextGroup < 0) nextGroup = text.size();
    // Only a subgroup entry before the next group entry opens a block, so the
    // search never runs past that group entry (which then ends the block:
    // "<SubGroup" does not contain "<Group").
    const qsizetype sub = text.first(nextGroup).indexOf(kSubGroupTag, 0, Qt::CaseInsensitive);
    return sub < 0 ? -1 : nextGroup;
}
}  // namespace GroupText
