#include "answers/modRuntimeDetails.h"

#include <array>
#include <exception>
#include <iterator>
#include <type_traits>
#include <utility>

#include "answers/Directives.h"
#include "common/Folders.h"
#include "common/modFiles.h"
#include "common/modLogging.h"
#include "common/modStrings.h"

namespace modRuntimeDetails {
namespace {
using Record = RuntimeDetailsStruct;

// Every key ends with its only equals sign, so a line begins with a key
// exactly when its text up to the first equals sign is that key, letter case
// ignored. Keys are looked up among those of the same length.
int keyOfLine(QStringView line) {
    constexpr qsizetype kLongest = 64;
    static const auto byLength = [] {
        std::array<QList<int>, kLongest> keys;
        for (int i = 0; i < Directives::Count(); ++i)
            keys[qstrlen(Directives::At(i).key)].append(i);
        return keys;
    }();
    const qsizetype length = line.indexOf(u'=') + 1;
    if (length <= 0 || length >= kLongest) return -1;
    const QStringView name = line.first(length);
    for (const int key : byLength[length])
        if (name.compare(QLatin1StringView(Directives::At(key).key), Qt::CaseInsensitive) == 0)
            return key;
    return -1;
}

LineReading assignLine(Record& record, const QString& line) {
    const int key = keyOfLine(line);
    if (key < 0) return {};
    LineReading reading;
    reading.key = key;
    const Directives::Directive& directive = Directives::At(key);
    reading.value = line.mid(qsizetype(qstrlen(directive.key)));
    reading.outcome = directive.store(record, reading.value);
    return reading;
}

// The answer file's lines as key and value, in the order they are written.
// An empty key stands for an empty line.
QList<std::pair<QString, QString>> answerLines(const Record& r) {
    QList<std::pair<QString, QString>> lines;
    for (const int position : Directives::WriterLines()) {
        if (position < 0) {
            lines.append(std::pair<QString, QString>());
            continue;
        }
        const Directives::Directive& d = Directives::At(position);
        lines.append({d.Key(), d.written(r)});
    }
    return lines;
}

bool isSecret(const QString& key) {
    const int position = Directives::Find(key);
    return position >= 0 && Directives::At(position).IsSecret();
}

void trace(const QString& text) {
    modLogging::LogMessage(modLogging::kPlain, modLogging::kNone, text);
}
void traceError(const QString& text) {
    modLogging::LogMessage(modLogging::kPlain, modLogging::kFailed, text);
}

// The shared folder's "Corlan" folder, created on demand (a file standing in
// its place is deleted first). Null when no shared folder can be had.
FileItem corlanFolder() {
    const FileItem shared = Folders::current().sharedApplicationSupport();
    if (shared.isNull()) return {};
    if (!shared.exists()) shared.createFolder();
    const FileItem corlan = shared.child(QStringLiteral("Corlan"));
    if (corlan.exists() && !corlan.isFolder()) corlan.remove();
    if (!corlan.exists()) corlan.createFolder();
    return corlan;
}

// "answers.txt" in the Corlan folder, or null when that folder is missing.
// An existing file becomes the target of the next write.
FileItem answerFileIn(const FileItem& corlan) {
    if (!corlan.isFolder()) {
        trace("Application Data/Corlan does not exist.");
        return {};
    }
    const FileItem answers = corlan.child(QStringLiteral("answers.txt"));
    if (answers.exists()) {
        trace("Application Data/Corlan/answers.txt exists = " + answers.shellPath());
        fRuntimeDetailsFile = answers;
    } else {
        trace("Application Data/Corlan/answers.txt does not exist.");
    }
    return answers;
}
}  // namespace

void AssignRuntimeDetails(const FileItem& file) {
    try {
        trace("AssignRuntimeDetails.  File = " + file.nativePath());
        ReadAnswerLines(modStrings::LoadFileContentsIntoArray(file), RuntimeDetails);
    } catch (const std::exception&) {
        traceError("Exception Error in AssignRuntimeDetails.  File = " + file.nativePath());
    }
}

QList<LineReading> ReadAnswerLines(const QStringList& lines, RuntimeDetailsStruct& record) {
    QList<LineReading> readings;
    readings.reserve(lines.size());
    for (const QString& line : lines) readings.append(assignLine(record, modStrings::Trim(line)));
    return readings;
}

int AnswerKeyCount() {
    return Directives::Count();
}

QString AnswerKey(int key) {
    return key >= 0 && key < Directives::Count() ? Directives::At(key).Key() : QString();
}

int AnswerKeyWidth(int key) {
    return key >= 0 && key < Directives::Count() ? Directives::At(key).width : 0;
}

int FindAnswerKey(const QString& key) {
    return key.endsWith(u'=') && key.count(u'=') == 1 ? keyOfLine(key) : -1;
}

QString MissingAnswerFileKey(const QString& text) {
    for (const char* key : {"Silent=", "Enrollment=", "Encryption="})
        if (!text.contains(QLatin1StringView(key), Qt::CaseInsensitive))
            return QString::fromLatin1(key);
    return {};
}

bool IsSecretKey(int key) {
    return isSecret(AnswerKey(key));
}

QString BuildAnswerOutput() {
    return BuildAnswerText(RuntimeDetails);
}

QStringList AnswerTextLines(const RuntimeDetailsStruct& record) {
    QStringList lines;
    for (const auto& [key, value] : answerLines(record))
        lines << key + modStrings::ToSingleLine(value);
    return lines;
}

QString BuildAnswerText(const RuntimeDetailsStruct& record) {
    QString output;
    QString traced;
    for (const auto& [key, rawValue] : answerLines(record)) {
        // A line break inside a value would start a line of its own, which
        // the installer would read as a further answer: whatever reached the
        // record, every value stays on its key's line.
        const QString value = modStrings::ToSingleLine(rawValue);
        output += key + value + modStrings::kLf;
        traced += key + (isSecret(key) ? QStringLiteral("****") : value) + QStringLiteral(", ");
    }
    trace("BuildAnswerOutput Output string = " + traced);
    return output;
}

QString MaskedAnswerText(const RuntimeDetailsStruct& record) {
    QString output;
    for (const auto& [key, rawValue] : answerLines(record)) {
        const QString value = modStrings::ToSingleLine(rawValue);
        // One bullet per character (not per UTF-16 unit), as a masked field.
        output += key + (isSecret(key) ? QString(value.toUcs4().size(), QChar(0x2022)) : value) +
                  modStrings::kLf;
    }
    return output;
}

void ResetRuntimeDetailsToDefaults() {
    trace("ResetRuntimeDetailsToDefaults");
    RuntimeDetails = DefaultRuntimeDetails();
}

RuntimeDetailsStruct DefaultRuntimeDetails() {
    return Directives::NewFileRecord();
}

RuntimeDetailsStruct WithoutSecrets(const RuntimeDetailsStruct& record) {
    Record r = record;
    r.sPassword = QString();
    r.sPinOrPassword = QString();
    return r;
}

WriteOutcome WriteToRuntimeDataFile() {
    return WriteAnswerFile(RuntimeDetails, fRuntimeDetailsFile);
}

WriteOutcome WriteAnswerFile(const RuntimeDetailsStruct& record, const FileItem& target) {
    WriteOutcome outcome;
    try {
        trace("WriteToRuntimeDataFile");
        trace("Write all data to answer file.");
        const QString output = BuildAnswerText(record);
        QString error;
        if (modFiles::WriteFile(target, output, error)) {
            outcome.written = true;
            outcome.file = target;
            return outcome;
        }
        outcome.firstError = error;
        traceError("Error writing to data to answer file: " + error);
        // Fall back to the machine-wide answer file.
        for (int attempt = 1; attempt <= 5; ++attempt) {
            trace("Try again (#" + QString::number(attempt) + ")");
            const FileItem fallback = GetAnswerPath();
            if (fallback.isNull()) {
                traceError("Error writing to data to answer file: GetAnswerPath returned nil");
                continue;
            }
            if (modFiles::WriteFile(fallback, output, error)) {
                outcome.written = true;
                outcome.file = fallback;
                return outcome;
            }
            traceError("Error writing to data to answer file: " + error);
        }
    } catch (const std::exception&) {
        traceError("Exception Error in WriteToRuntimeDataFile");
    }
    return outcome;
}

FileItem GetAnswerPath() {
    try {
        trace("GetAnswerPath");
        const FileItem corlan = corlanFolder();
        if (!corlan.isNull()) return answerFileIn(corlan);
        // No shared folder could be had: seed the machine-wide answer file
        // from one beside the application, then look once more.
        const FileItem beside =
            Folders::current().applicationParent().child(QStringLiteral("answers.txt"));
        if (beside.exists()) {
            const FileItem target = corlanFolder();
            if (target.isFolder()) beside.copyTo(target.child(QStringLiteral("answers.txt")));
        }
        return answerFileIn(corlanFolder());
    } catch (const std::exception&) {
        traceError("Exception Error in GetAnswerPath");
        return {};
    }
}
}  // namespace modRuntimeDetails
