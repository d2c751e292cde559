#include "groups/LocalGroups.h"

#include <exception>

#include "common/Guarded.h"
#include "groups/GroupText.h"

using namespace GroupText;

namespace {
// The name as compared: trimmed and upper-cased. Names are nearly always
// ASCII, which is upper-cased here without Unicode tables.
QString key(QStringView name) {
    name = trimmed(name);
    QString out(name.size(), Qt::Uninitialized);
    char16_t* to = reinterpret_cast<char16_t*>(out.data());
    for (QChar c : name) {
        const char16_t u = c.unicode();
        if (u >= 0x80) return name.toString().toUpper();
        *to++ = u >= u'a' && u <= u'z' ? u - (u'a' - u'A') : u;
    }
    return out;
}

}  // namespace

LocalGroups::LocalGroups() : g_CxGroups(1) {}

void LocalGroups::LoadAllGroups(const QString& text) {
    Guarded::Call(QStringLiteral("LocalGroups.LoadAllGroups"), [&] {
        QStringView body = Section(u"[CX Groups]", text, true);
        while (startsWithNoCase(body, kGroupTag)) {
            const QStringView name = ReadEntry(body, kGroupTag);
            // An entry without a name is passed over; subgroup entries after it
            // end the section, since a group entry is expected there.
            if (name.isEmpty()) continue;
            if (AddGroup(Text(name))) {
                QStringList& subGroups = g_CxGroups[Count].SubGroup;
                ReadSubGroups(body, [&](QStringView sub) { subGroups << Text(sub); });
            } else {
                // A repeated group: the first entry keeps its subgroups.
                ReadSubGroups(body, [](QStringView) {});
            }
            body = trimmed(body);
        }
    });
}

int LocalGroups::g_iFindGroup(const QString& name) const {
    return Guarded::Call(QStringLiteral("LocalGroups.g_iFindGroup"), [&] {
        const QString wanted = key(name);
        if (m_indexed == Count) return m_index.find(wanted);
        // The list was changed from outside: look it up the slow way.
        for (int i = 1; i <= Count && i < g_CxGroups.size(); ++i)
            if (key(g_CxGroups[i].Name) == wanted) return i;
        return 0;
    });
}

QString LocalGroups::GetSection(const QString& header, const QString& text) const {
    return Guarded::Call(QStringLiteral("LocalGroups.GetSection"),
                         [&] { return Section(header, text).toString(); });
}

QString LocalGroups::GetGroup(QString& text) const {
    return Guarded::Call(QStringLiteral("LocalGroups.GetGroup"), [&] {
        QStringView rest(text);
        const QString name = ReadEntry(rest, kGroupTag).toString();
        text = rest.toString();
        return name;
    });
}

QString LocalGroups::GetSubGroup(const QString& text) const {
    return Guarded::Call(QStringLiteral("LocalGroups.GetSubGroup"), [&] {
        QStringView rest(text);
        return ReadEntry(rest, kSubGroupTag).toString();
    });
}

bool LocalGroups::AddGroup(const QString& name) {
    return Guarded::Call(
        QStringLiteral("LocalGroups.AddGroup"),
        [&] {
            if (m_indexed != Count) {
                // The list was changed from outside: index it afresh, first entry first.
                m_index.clear();
                for (int i = 1; i <= Count && i < g_CxGroups.size(); ++i)
                    m_index.insert(key(g_CxGroups[i].Name), i);
                m_indexed = Count;
            }
            if (!m_index.insert(key(name), Count + 1)) return false;
            g_CxGroups.append(LocalGroup{trimmed(name).toString(), QStringList{QString()}});
            ++Count;
            m_indexed = Count;
            return true;
        },
        false);
}

QStringList LocalGroups::GetGroupArray(QString& text) const {
    QStringList names{QString()};
    Guarded::Call(QStringLiteral("LocalGroups.GetGroupArray"), [&] {
        QStringView rest(text);
        ReadSubGroups(rest, [&](QStringView sub) { names << sub.toString(); });
        text = rest.toString();
    });
    return names;
}
