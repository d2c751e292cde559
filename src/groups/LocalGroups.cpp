#include "groups/LocalGroups.h"

#include <exception>

#include "common/modLogging.h"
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

void logException(const char* operation, const std::exception& e) {
    modLogging::LogMessage(0, 3,
                           QStringLiteral("Exception Error in LocalGroups.%1: %2")
                               .arg(QLatin1String(operation), QString::fromLocal8Bit(e.what())));
}
}  // namespace

LocalGroups::LocalGroups() : g_CxGroups(1) {}

void LocalGroups::LoadAllGroups(const QString& text) {
    try {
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
    } catch (const std::exception& e) {
        logException("LoadAllGroups", e);
    }
}

int LocalGroups::g_iFindGroup(const QString& name) const {
    try {
        const QString wanted = key(name);
        if (m_indexed == Count) return m_index.find(wanted);
        // The list was changed from outside: look it up the slow way.
        for (int i = 1; i <= Count && i < g_CxGroups.size(); ++i)
            if (key(g_CxGroups[i].Name) == wanted) return i;
    } catch (const std::exception& e) {
        logException("g_iFindGroup", e);
    }
    return 0;
}

QString LocalGroups::GetSection(const QString& header, const QString& text) const {
    try {
        return Section(header, text).toString();
    } catch (const std::exception& e) {
        logException("GetSection", e);
        return {};
    }
}

QString LocalGroups::GetGroup(QString& text) const {
    try {
        QStringView rest(text);
        const QString name = ReadEntry(rest, kGroupTag).toString();
        text = rest.toString();
        return name;
    } catch (const std::exception& e) {
        logException("GetGroup", e);
        return {};
    }
}

QString LocalGroups::GetSubGroup(const QString& text) const {
    try {
        QStringView rest(text);
        return ReadEntry(rest, kSubGroupTag).toString();
    } catch (const std::exception& e) {
        logException("GetSubGroup", e);
        return {};
    }
}

bool LocalGroups::AddGroup(const QString& name) {
    try {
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
    } catch (const std::exception& e) {
        logException("AddGroup", e);
        return false;
    }
}

QStringList LocalGroups::GetGroupArray(QString& text) const {
    QStringList names{QString()};
    try {
        QStringView rest(text);
        ReadSubGroups(rest, [&](QStringView sub) { names << sub.toString(); });
        text = rest.toString();
    } catch (const std::exception& e) {
        logException("GetGroupArray", e);
    }
    return names;
}
