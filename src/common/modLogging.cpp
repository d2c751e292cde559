/*
 * Builds log entries from a time stamp, a prefix for the action kind and one for the outcome. Each
 * entry goes to the main log, and also to the error or success log by outcome, and may be shown.
 * LogMessage stores the kind, outcome and show flag in shared module values under a lock, and Log
 * and FormatEntry read them. Calling Log alone uses whatever the last LogMessage stored.
 */
#include "common/modLogging.h"

#include <QFile>
#include <QLocale>
#include <QTime>
#include <mutex>

#include "common/Clock.h"
#include "common/FileItem.h"

namespace modLogging {
namespace {
// An unknown kind gets no prefix.
QString actionPrefix(int actionType) {
    switch (actionType) {
        case kPlain:
            return QStringLiteral(" ");
        case kDo:
            return QStringLiteral("(Do)");
        case kUndo:
            return QStringLiteral("(undo)");
        case kError:
            return QStringLiteral("!ERROR--->");
        case kSuccess:
            return QStringLiteral("Success ->");
        default:
            return {};
    }
}

// An empty path, a locked or unwritable file, or a failed open skips the entry without any error.
void appendTo(const QString& path, const QString& entry) {
    if (path.isEmpty()) return;
    const FileItem file(path);
    if (file.isLocked() || !file.isWriteable()) return;
    QFile out(path);
    if (!out.open(QIODevice::Append | QIODevice::Text)) return;
    out.write(entry.toUtf8());
    out.write("\n");
}
}  // namespace

QString AddSuccessString(int successType) {
    if (successType == kFailed) return QStringLiteral("!ERROR--->");
    if (successType == kSucceeded) return QStringLiteral("Success ->");
    return {};
}

// The closing banner has no stamp and no prefixes; its three parts are separated by carriage
// returns.
QString FormatEntry(const QString& text) {
    if (iActionType == kCloseBanner)
        return QString(60, u'-') + u'\r' + text + " End OSX Version" + u'\r' + QString(60, u'=');
    const QDateTime now = Clock::current().now();
    const QLocale locale = QLocale::system();
    const QString stamp = QStringLiteral("[%1 - %2] ")
                              .arg(locale.toString(now.date(), QLocale::ShortFormat),
                                   locale.toString(now.time(), QLocale::LongFormat));
    return stamp + actionPrefix(iActionType) + AddSuccessString(iSuccessType) + text;
}

void Log(const QString& text) {
    try {
        if (sLogFile.isEmpty() && sLogFileError.isEmpty() && sLogFileSuccess.isEmpty() && !bPrint)
            return;  // nothing to write to: skip formatting the entry
        const QString entry = FormatEntry(text);
        appendTo(sLogFile, entry);
        if (iSuccessType == kFailed) appendTo(sLogFileError, entry);
        if (iSuccessType == kSucceeded) appendTo(sLogFileSuccess, entry);
        if (bPrint && ShowEntry) ShowEntry(entry);
    } catch (...) {
        // A failing trace must never disturb the operation that traced.
    }
}

void LogMessage(int actionType, int successType, const QString& text, bool show) {
    // The start-up worker traces too (the group tool, requests): one entry at
    // a time, so that its kind and the entry written stay together.
    static std::recursive_mutex oneAtATime;
    // The mutex is recursive, so a trace made on the same thread while an entry is being written,
    // such as from ShowEntry, does not block.
    const std::lock_guard lock(oneAtATime);
    iActionType = actionType;
    iSuccessType = successType;
    bPrint = show;
    if (bDoLog) Log(text);
}
}  // namespace modLogging
