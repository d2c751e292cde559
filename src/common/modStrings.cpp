/*
 * Text helpers for trimming, flattening, cutting and splitting strings, and for reading a file's
 * lines. LoadFileContentsIntoArray reads the bytes within a size bound and decodes them. It then
 * hands the text to LoadTextIntoArray, which turns every CR LF and lone CR into LF.
 * LoadStringContentsIntoArray then trims the text and splits it at the line end
 * GetFileEndOfLineString finds. FixShellInitErrors and LoadStringContentsIntoArray run their work
 * through Guarded::Call.
 */
#include "common/modStrings.h"

#include <QFile>
#include <exception>

#include "common/FileText.h"
#include "common/Guarded.h"
#include "common/SizeBounds.h"

namespace modStrings {
namespace {
// Only these four count; other Unicode white space, such as a no-break space, is kept.
bool isTrimmable(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}
}  // namespace

QString Trim(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTrimmable(text.at(begin))) ++begin;
    while (end > begin && isTrimmable(text.at(end - 1))) --end;
    // For " \tab\n", begin stops at 2 and end at 4, giving "ab"; all-blank text leaves begin equal
    // to end and gives an empty string.
    return text.mid(begin, end - begin);
}

QString ToSingleLine(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        // Each character is replaced in place, so a CR LF pair becomes two blanks and the length
        // never changes.
        if (u == u'\r' || u == u'\n' || u == u'\0' || u == 0x2028 || u == 0x2029) c = u' ';
    }
    return out;
}

QString CutToBytes(const QString& text, int maxBytes) {
    // A zero or negative limit gives an empty string.
    if (maxBytes <= 0) return {};
    QByteArray utf8 = text.toUtf8();
    if (utf8.size() <= maxBytes) return text;
    qsizetype cut = maxBytes;
    // Step back over continuation bytes (10xxxxxx) to the start of a character.
    while (cut > 0 && (static_cast<unsigned char>(utf8.at(cut)) & 0xC0) == 0x80) --cut;
    return QString::fromUtf8(utf8.constData(), cut);
}

QString FixShellInitErrors(const QString& text) {
    static const QString marker = QStringLiteral("shell-init: error");
    return Guarded::Call(
        QStringLiteral("modStrings.FixShellInitErrors"),
        [&] {
            // Text without the marker comes back as it is, untrimmed and with its own line ends.
            if (!text.contains(marker, Qt::CaseInsensitive)) return text;
            QStringList kept;
            // The lines come trimmed and split; empty lines are dropped with the marked ones, and
            // the rest are joined with LF whatever line end the input used.
            for (const QString& line : LoadStringContentsIntoArray(text))
                if (!line.isEmpty() && !line.contains(marker, Qt::CaseInsensitive)) kept << line;
            return kept.join(kLf);
        },
        text);
}

QString GetFileEndOfLineString(const QString& text) {
    // CR LF is tested first; otherwise text with CR LF would split at LF and leave a CR at the end
    // of each line.
    if (text.contains(kCrLf)) return kCrLf;
    if (text.contains(kLf)) return kLf;
    return kCr;
}

QString GetSepChar(const QString& path) {
    if (path.contains(u':') && !path.contains(QStringLiteral("http://"), Qt::CaseInsensitive) &&
        !path.contains(QStringLiteral("https://"), Qt::CaseInsensitive))
        return QStringLiteral(":");
    if (!path.contains(u'/')) return QStringLiteral("\\");
    return QStringLiteral("/");
}

QStringList LoadStringContentsIntoArray(const QString& text) {
    return Guarded::Call(
        QStringLiteral("modStrings.LoadStringContentsIntoArray"), [&]() -> QStringList {
            const QString trimmed = Trim(text);
            // Empty or all-blank text gives no lines rather than one empty line.
            if (trimmed.isEmpty()) return {};
            // Blank lines inside the text stay as empty entries; only the ends were trimmed.
            return trimmed.split(GetFileEndOfLineString(trimmed), Qt::KeepEmptyParts);
        });
}

QStringList LoadFileContentsIntoArray(const FileItem& file) {
    try {
        // A missing file, a read that gives no bytes, and any std::exception all give an empty
        // list, just as an empty file does.
        if (!file.exists()) return {};
        const std::optional<QByteArray> bytes = file.readAll(SizeBounds::kAnswerFile);
        if (!bytes) return {};
        return LoadTextIntoArray(FileText::Decode(*bytes).text);
    } catch (const std::exception&) {
        return {};
    }
}

QStringList LoadTextIntoArray(QString text) {
    // CR LF is replaced first so that a pair becomes one LF, not two: "a\r\nb\rc" becomes
    // "a\nb\nc".
    text.replace(kCrLf, kLf).replace(kCr, kLf);
    return LoadStringContentsIntoArray(text);
}

bool stnGetBinaryValue(const QString& text) {
    const QString value = Trim(text).toUpper();
    return value == u"1" || value == u"TRUE" || value == u"YES";
}

QString stnGetFolderName(const QString& path) {
    const QString sep = GetSepChar(path);
    // For "/usr/lib/x" the separator is "/" and the result is "/usr/lib"; "file" has no separator
    // and comes back whole.
    const qsizetype last = path.lastIndexOf(sep);
    if (last < 0) return path;
    return path.left(last);
}

QString StripQuotes(const QString& text) {
    QString out = Trim(text);
    // The text is trimmed before the quotes go, so blanks inside the quotes stay; a lone `"` is
    // removed by the first test and leaves an empty string.
    if (out.startsWith(u'"')) out.remove(0, 1);
    if (out.endsWith(u'"')) out.chop(1);
    return out;
}
}  // namespace modStrings
