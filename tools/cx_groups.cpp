// The group tool: prints the computer's BigFix group and subgroup, read from
// the BigFix agent's client settings. See README.md beside this file.
//
//   cx_groups GetGroups [settings-file]
//
// The settings file defaults to where the agent keeps its settings on this
// system; naming another one is for tests.
#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QXmlStreamReader>
#include <cstdio>
#include <optional>

namespace {
const QString kGroupSetting = QStringLiteral("CX_Group");
const QString kSubGroupSetting = QStringLiteral("CX_Subgroup");

#if defined(__APPLE__)
const QString kDefaultSettings = QStringLiteral("/Library/Preferences/com.bigfix.BESAgent.plist");
#else
const QString kDefaultSettings = QStringLiteral("/var/opt/BESClient/besclient.config");
#endif

using Settings = QHash<QString, QString>;  // upper-cased setting name -> value

// --- Linux: besclient.config -------------------------------------------------
// Each client setting is a section
//   [Software\BigFix\EnterpriseClient\Settings\Client\<name>]
// with a line "value = <percent-encoded value>".
Settings readConfig(const QByteArray& bytes) {
    static const QString clientPrefix = QStringLiteral("\\Settings\\Client\\");
    Settings settings;
    QString current;
    for (const QByteArray& raw : bytes.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            const QString section = line.mid(1, line.size() - 2);
            const qsizetype at = section.lastIndexOf(clientPrefix, -1, Qt::CaseInsensitive);
            current = at < 0 ? QString() : section.mid(at + clientPrefix.size()).toUpper();
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (current.isEmpty() || eq < 0) continue;
        if (line.left(eq).trimmed().compare(u"value", Qt::CaseInsensitive) != 0) continue;
        const QByteArray encoded = line.mid(eq + 1).trimmed().toUtf8();
        settings.insert(current, QString::fromUtf8(QByteArray::fromPercentEncoding(encoded)));
    }
    return settings;
}

// --- macOS: com.bigfix.BESAgent.plist ----------------------------------------
// The preferences hold a dictionary Settings > Client > <name> > Value.

// Reads the value whose start element the reader is on: a dict becomes a map,
// an array a list, anything else its text.
QVariant readPlistValue(QXmlStreamReader& xml) {
    const QStringView kind = xml.name();
    if (kind == u"dict") {
        QVariantMap map;
        while (xml.readNextStartElement()) {
            if (xml.name() != u"key") {
                xml.skipCurrentElement();
                continue;
            }
            const QString key = xml.readElementText();
            if (!xml.readNextStartElement()) break;
            map.insert(key, readPlistValue(xml));
        }
        return map;
    }
    if (kind == u"array") {
        QVariantList list;
        while (xml.readNextStartElement()) list << readPlistValue(xml);
        return list;
    }
    if (kind == u"true" || kind == u"false") {
        const QString text = kind.toString();
        xml.skipCurrentElement();
        return text;
    }
    return xml.readElementText(QXmlStreamReader::SkipChildElements);
}

// The entry of `map` whose key equals `key` ignoring letter case.
QVariant entry(const QVariantMap& map, const QString& key) {
    for (auto it = map.begin(); it != map.end(); ++it)
        if (it.key().compare(key, Qt::CaseInsensitive) == 0) return it.value();
    return {};
}

Settings readPlist(QByteArray bytes, const QString& path) {
    if (bytes.startsWith("bplist")) {
        // The system writes preferences in binary form; plutil turns them into XML.
        QProcess plutil;
        plutil.start(QStringLiteral("/usr/bin/plutil"),
                     {QStringLiteral("-convert"), QStringLiteral("xml1"), QStringLiteral("-o"),
                      QStringLiteral("-"), path});
        if (!plutil.waitForFinished(10'000)) return {};
        bytes = plutil.readAllStandardOutput();
    }
    QXmlStreamReader xml(bytes);
    QVariant root;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"plist") continue;  // descend into its one value
        root = readPlistValue(xml);
        break;
    }
    const QVariantMap client =
        entry(entry(root.toMap(), QStringLiteral("Settings")).toMap(), QStringLiteral("Client"))
            .toMap();
    Settings settings;
    for (auto it = client.begin(); it != client.end(); ++it)
        settings.insert(it.key().toUpper(),
                        entry(it.value().toMap(), QStringLiteral("Value")).toString());
    return settings;
}

bool looksLikePlist(const QByteArray& bytes) {
    const QByteArray start = bytes.trimmed().left(16);
    return start.startsWith("bplist") || start.startsWith("<?xml") || start.startsWith("<plist") ||
           start.startsWith("<!DOCTYPE");
}

// One line of output: the value in double quotes, line breaks made blanks.
QByteArray quoted(QString value) {
    value.replace(u'\r', u' ').replace(u'\n', u' ');
    return '"' + value.trimmed().toUtf8() + "\"\n";
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3 ||
        QByteArray(argv[1]).compare("GetGroups", Qt::CaseInsensitive) != 0) {
        std::fputs("usage: cx_groups GetGroups [settings-file]\n", stderr);
        return 2;
    }
    const QString path = argc == 3 ? QString::fromLocal8Bit(argv[2]) : kDefaultSettings;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return 1;
    const QByteArray bytes = file.readAll();
    const Settings settings = looksLikePlist(bytes) ? readPlist(bytes, path) : readConfig(bytes);

    const QString group = settings.value(kGroupSetting.toUpper()).trimmed();
    if (group.isEmpty()) return 1;  // no group known: print nothing
    const QByteArray out = QByteArrayLiteral("\"BigFix group and subgroup\"\n") + quoted(group) +
                           quoted(settings.value(kSubGroupSetting.toUpper()));
    std::fwrite(out.constData(), 1, out.size(), stdout);
    return 0;
}
