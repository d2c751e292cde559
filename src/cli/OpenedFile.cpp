#include "cli/OpenedFile.h"

#include <QFileInfo>

#include "answers/modRuntimeDetails.h"
#include "cli/AnswersCommands.h"
#include "cli/CliText.h"
#include "common/FileItem.h"
#include "common/modFiles.h"

namespace OpenedFile {
using CliText::Quoted;

Opened Open(const QString& path, const AnswerFileCheck::GroupChoices* groups) {
    Opened opened;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const FileItem file(absolute);
    QString error;
    const QString text =
        modFiles::ReadFile(file, error, SizeBounds::kAnswerFile, &opened.legacyLines);
    if (!error.isEmpty()) {
        opened.state = Opened::State::Unreadable;
        opened.message = CliText::PlainFileError(error, file.nativePath(), path);
        return opened;
    }
    if (text.isEmpty()) {
        opened.state = Opened::State::Refused;
        opened.message = QStringLiteral("the file is empty; the editor does not open it");
        return opened;
    }
    const QString missing = modRuntimeDetails::MissingAnswerFileKey(text);
    if (!missing.isEmpty()) {
        opened.state = Opened::State::Refused;
        opened.message = QStringLiteral("not an answer file: it has no ") + Quoted(missing) +
                         QStringLiteral(" key; the editor does not open it");
        return opened;
    }
    // Open starts from the values of a new answer file.
    opened.reading =
        AnswerFileCheck::Read(file, modRuntimeDetails::DefaultRuntimeDetails(), groups);
    return opened;
}

bool OpenForCommand(const QString& path, Opened& opened, int& status, QTextStream& err) {
    opened = Open(path);
    switch (opened.state) {
        case Opened::State::Opened:
            return true;
        case Opened::State::Unreadable:
            err << CliText::kProgram << opened.message << Qt::endl;
            status = AnswersCommands::kUsageOrUnreadable;
            return false;
        case Opened::State::Refused:
            err << CliText::kProgram << path << ": " << opened.message << Qt::endl;
            status = AnswersCommands::kProblemsFound;
            return false;
    }
    return false;
}

QString WrittenValue(const RuntimeDetailsStruct& record, int key) {
    const QString keyText = modRuntimeDetails::AnswerKey(key);
    for (const QString& line : modRuntimeDetails::AnswerTextLines(record))
        if (line.startsWith(keyText)) return line.mid(keyText.size());
    return {};
}

namespace {

QString legacyMessage(const QList<int>& lines) {
    QStringList numbers;
    for (const int line : lines) numbers << QString::number(line);
    return QStringLiteral("not UTF-8 text: read as Latin-1 (ISO 8859-1); ") +
           (lines.size() == 1 ? QStringLiteral("line ") : QStringLiteral("lines ")) +
           numbers.join(QStringLiteral(", ")) +
           QStringLiteral(" held such characters, so check their values (a save writes UTF-8)");
}
}  // namespace

QList<Problem> NotKept(const Opened& opened) {
    QList<Problem> problems;
    if (!opened.legacyLines.isEmpty())
        problems.append(
            {0, QStringLiteral("read-as-latin1"), legacyMessage(opened.legacyLines), {}});
    for (const AnswerFileCheck::LineNote& note : opened.reading.notes)
        problems.append({note.line, AnswerFileCheck::KindName(note.kind),
                         QStringLiteral("not kept: ") + note.reason, note.text});
    // The keys that make a text an answer file for Open: it finds them
    // anywhere, even inside a longer key, so a file may lack one as a key.
    static const QList<int> openKeys = {
        modRuntimeDetails::FindAnswerKey(QStringLiteral("Silent=")),
        modRuntimeDetails::FindAnswerKey(QStringLiteral("Enrollment=")),
        modRuntimeDetails::FindAnswerKey(QStringLiteral("Encryption="))};
    for (const int key : opened.reading.missingKeys) {
        if (!openKeys.contains(key)) continue;
        const QString value = WrittenValue(opened.reading.record, key);
        problems.append({0,
                         QStringLiteral("missing-key"),
                         QStringLiteral("missing key ") +
                             Quoted(modRuntimeDetails::AnswerKey(key)) +
                             QStringLiteral(": the editor uses ") +
                             (value.isEmpty() ? QStringLiteral("an empty value") : Quoted(value)) +
                             QStringLiteral(" (a new answer file's)"),
                         {}});
    }
    return problems;
}

void PrintPlain(const QString& path, const QList<Problem>& problems, QTextStream& out) {
    for (const Problem& p : problems) {
        out << path << ':';
        if (p.line > 0) out << p.line << ':';
        out << ' ' << p.message << '\n';
    }
}
}  // namespace OpenedFile
