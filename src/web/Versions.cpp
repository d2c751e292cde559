/*
 * Compares, extracts and formats version texts. A version text is cut to its part before the first
 * blank and split into fields at "." or ",". Each field is then read as its leading number, and
 * candidate and reference are compared field by field. The published version is read from a file
 * text by its key. It is cleaned of invisible characters and length-capped before being shown.
 */
#include "web/Versions.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

#include "BuildConfig.h"
#include "common/Guarded.h"
#include "common/modStrings.h"

namespace Versions {
namespace {
const QString kVersionKey = QStringLiteral("CRYVA_Answer_Version=");

// The fields of one version text: blanks after separators dropped, text after
// the first remaining blank ignored, split at "." or else at ",".
QStringList fieldsOf(const QString& version) {
    QString text = modStrings::Trim(version);
    text.replace(QStringLiteral(", "), QStringLiteral(","));
    text.replace(QStringLiteral(". "), QStringLiteral("."));
    const qsizetype blank = text.indexOf(u' ');
    if (blank >= 0) text = modStrings::Trim(text.left(blank));
    // For example "1, 3 beta" becomes "1,3 beta", then "1,3", and has no "." so it splits into "1"
    // and "3".
    return text.split(text.contains(u'.') ? u'.' : u',');
}

// The number a field begins with; 0 when it begins with none.
double valueOf(const QString& field) {
    // "3rc" gives 3, "rc1" gives 0, ".5" gives 0.5.
    static const QRegularExpression leadingNumber(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch match = leadingNumber.match(modStrings::Trim(field));
    return match.hasMatch() ? match.captured(0).toDouble() : 0.0;
}
}  // namespace

bool VersionIsGreater(const QString& candidate, const QString& reference) {
    return Guarded::Call(
        QStringLiteral("Versions.VersionIsGreater"),
        [&] {
            // A blank candidate is never greater, whatever the reference.
            if (modStrings::Trim(candidate).isEmpty()) return false;
            const QStringList a = fieldsOf(candidate);
            const QStringList b = fieldsOf(reference);
            const qsizetype shared = std::min(a.size(), b.size());
            for (qsizetype i = 0; i < shared; ++i) {
                const double va = valueOf(a.at(i));
                const double vb = valueOf(b.at(i));
                // The first field that differs decides.
                if (va != vb) return va > vb;
            }
            // Extra candidate fields count only when nonzero: "1.2.1" beats "1.2", but "1.2.0"
            // does not.
            for (qsizetype i = shared; i < a.size(); ++i)
                if (valueOf(a.at(i)) > 0) return true;
            return false;
        },
        false);
}

QString PublishedVersion(const QString& fileText) {
    const QString text = modStrings::Trim(fileText);
    // The text is trimmed first, so blanks before the key are allowed.
    if (!text.startsWith(kVersionKey, Qt::CaseInsensitive)) return {};
    return modStrings::Trim(text.mid(kVersionKey.size()));
}

QString ShownVersion(const QString& published) {
    QString shown;
    for (const QChar c : published) {
        const QChar::Category category = c.category();
        if (category == QChar::Other_Control || category == QChar::Other_Format ||
            c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            continue;
        // A text of exactly 40 kept characters is returned whole. Otherwise the 40th is replaced
        // by the ellipsis, dropping a high surrogate left without its pair.
        if (shown.size() == kShownVersionLength) {
            shown.chop(1);
            if (!shown.isEmpty() && shown.back().isHighSurrogate()) shown.chop(1);
            return shown + QChar(0x2026);
        }
        shown += c;
    }
    return shown;
}

QString RunningVersion() {
    return QStringLiteral("%1.%2.%3")
        .arg(BuildConfig::kVersionMajor)
        .arg(BuildConfig::kVersionMinor)
        .arg(BuildConfig::kVersionBugFix);
}
}  // namespace Versions
