#include "groups/LocalGroups.h"

#include <exception>

#include "common/modLogging.h"
#include "groups/GroupText.h"

using namespace GroupText;

namespace {
QString key(QStringView name) {
    return trimmed(name).toString().toUpper();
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
        const QString prepared = Prepare(text);
        QStringView body = Section(u"[CX Groups]", prepared);
        while (startsWithNoCase(body, kGroupTag)) {
            const QStringView name = ReadEntry(body, kGroupTag);
            // An entry without a name is passed over; subgroup entries after it
            // end the section, since a group entry is expected there.
            if (name.isEmpty()) continue;
            if (AddGroup(name.toString())) {
                QStringList& subGroups = g_CxGroups[Count].SubGroup;
                ReadSubGroups(body, [&](QStringView sub) { subGroups << sub.toString(); });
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
        if (m_index.size() == Count) return m_index.value(wanted, 0);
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
        if (m_index.size() != Count) {
            m_index.clear();
            for (int i = qMin<int>(Count, g_CxGroups.size() - 1); i >= 1; --i)
                m_index.insert(key(g_CxGroups[i].Name), i);
        }
        const QString k = key(name);
        if (m_index.contains(k)) return false;
        g_CxGroups.append(LocalGroup{trimmed(name).toString(), QStringList{QString()}});
        ++Count;
        m_index.insert(k, Count);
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
