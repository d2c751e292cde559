/*
 * Opens an answer file the way the editor does and turns the result into what commands print.
 * Files that cannot be used get a state and a message. Usable files yield problem lists: lines a
 * save would not keep, Latin-1 reading, missing identifying keys, and control characters.
 * OpenForCommand wraps Open and maps the two failure states to the two error codes. The problem
 * lists feed PrintPlain or a command's own output.
 */
#include "cli/OpenedFile.h"

#include <QFileInfo>

#include "answers/AnswerDocument.h"
#include "answers/modRuntimeDetails.h"
#include "cli/AnswersCommands.h"
#include "cli/CliText.h"
#include "common/FileItem.h"
#include "common/FileText.h"
#include "common/PlainText.h"
#include "common/modFiles.h"
#include "common/modStrings.h"

namespace OpenedFile {
using CliText::Quoted;

// An empty file is Refused rather than Unreadable, like a file missing an identifying key, so
// callers report it with the problems code.
Opened Open(const QString& path, const AnswerFileCheck::GroupChoices* groups) {
    Opened opened;
    const FileItem file(QFileInfo(path).absoluteFilePath());
    // The editor's own document reads the file, once; the check works on the
    // text and the reading it keeps.
    AnswerDocument document;
    const AnswerDocument::Opening opening = document.open(file, groups);
    switch (opening.result) {
        case AnswerDocument::Opening::Result::Unreadable:
            if (opening.empty) {
                opened.state = Opened::State::Refused;
                opened.message = QStringLiteral("the file is empty; the editor does not open it");
            } else {
                opened.state = Opened::State::Unreadable;
                // The helper's error names the native absolute path, which PlainFileError swaps
                // for the path as given.
                opened.message = CliText::PlainFileError(opening.error, file.nativePath(), path);
            }
            return opened;
        case AnswerDocument::Opening::Result::NotAnswers:
            opened.state = Opened::State::Refused;
            opened.message = QStringLiteral("not an answer file: it has no ") +
                             Quoted(opening.missingKey) +
                             QStringLiteral(" key; the editor does not open it");
            return opened;
        case AnswerDocument::Opening::Result::Opened:
            break;
    }
    // Text, reading and Latin-1 lines are filled only in the Opened state.
    opened.legacyLines = document.legacyLines();
    opened.text = document.openedText();
    opened.reading = document.reading();
    return opened;
}

// An Unreadable message is printed escaped with no separate name, since PlainFileError already
// leads with the path; a Refused one leads with the quoted name. `status` is set only on failure.
bool OpenForCommand(const QString& path, Opened& opened, int& status, QTextStream& err) {
    opened = Open(path);
    switch (opened.state) {
        case Opened::State::Opened:
            return true;
        case Opened::State::Unreadable:
            err << CliText::kProgram << PlainText::EscapeControls(opened.message) << Qt::endl;
            status = AnswersCommands::kUsageOrUnreadable;
            return false;
        case Opened::State::Refused:
            err << CliText::kProgram << PlainText::QuoteName(path) << ": " << opened.message
                << Qt::endl;
            status = AnswersCommands::kProblemsFound;
            return false;
    }
    return false;
}

// Returns what follows the first saved line starting with the key text, '=' included. It is empty
// when no line starts so, which cannot be told apart from an empty value.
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

QList<Problem> ReadAsLatin1(const Opened& opened) {
    QList<Problem> problems;
    if (!opened.legacyLines.isEmpty())
        problems.append(
            {0, QStringLiteral("read-as-latin1"), legacyMessage(opened.legacyLines), {}});
    return problems;
}

// Order: the Latin-1 notice first, then the reading's notes as they come, then the missing
// identifying keys.
QList<Problem> NotKept(const Opened& opened) {
    QList<Problem> problems = ReadAsLatin1(opened);
    for (const AnswerFileCheck::LineNote& note : opened.reading.notes)
        problems.append({note.line, AnswerFileCheck::KindName(note.kind),
                         QStringLiteral("not kept: ") + note.reason, note.text});
    return problems + MissingOpenKeys(opened);
}

QList<Problem> MissingOpenKeys(const Opened& opened) {
    QList<Problem> problems;
    // The keys that make a text an answer file for Open: it finds them
    // anywhere, even inside a longer key, so a file may lack one as a key.
    static const QList<int> openKeys = {
        modRuntimeDetails::FindAnswerKey(QStringLiteral("Silent=")),
        modRuntimeDetails::FindAnswerKey(QStringLiteral("Enrollment=")),
        modRuntimeDetails::FindAnswerKey(QStringLiteral("Encryption="))};
    for (const int key : opened.reading.missingKeys) {
        // Other missing keys are not reported here.
        if (!openKeys.contains(key)) continue;
        // The value shown is the one the reading's record holds for the absent key.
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

// Each problem prints as `name:line: message`, with the line left out when it is 0.
void PrintPlain(const QString& path, const QList<Problem>& problems, QTextStream& out) {
    // The name is quoted and the message escaped where they hold what could
    // split or forge a record, or drive a terminal.
    const QString name = PlainText::QuoteName(path);
    for (const Problem& p : problems) {
        out << name << ':';
        if (p.line > 0) out << p.line << ':';
        out << ' ' << (p.warning ? QStringLiteral("warning: ") : QString())
            << PlainText::EscapeControls(p.message) << '\n';
    }
}

// Splits on CR, LF or CR LF itself, so line numbers follow the text as read. Each line reports at
// most its first control character. It is blamed on a key's value when the text before '=' trims
// to a known key.
QList<Problem> ControlCharacters(const Opened& opened) {
    QList<Problem> problems;
    const QString& text = opened.text;
    int line = 1;
    qsizetype start = 0;
    // Running to i == size handles a last line that has no line end.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size() || text[i] == u'\n' || text[i] == u'\r';
        if (!end) continue;
        const QString content = text.mid(start, i - start);
        if (const char32_t c = PlainText::FirstControl(content)) {
            const qsizetype equals = content.indexOf(u'=');
            const int key = equals < 0 ? -1
                                       : modRuntimeDetails::FindAnswerKey(
                                             modStrings::Trim(content.left(equals)) + u'=');
            const QString where = key < 0 ? QStringLiteral("the line holds")
                                          : QStringLiteral("the value of ") +
                                                Quoted(modRuntimeDetails::AnswerKey(key)) +
                                                QStringLiteral(" holds");
            problems.append({line,
                             QStringLiteral("control-character"),
                             where + QStringLiteral(" the control character ") +
                                 PlainText::CodePointName(c) +
                                 QStringLiteral(", which a terminal or the installer may act on"),
                             {}});
        }
        // A CR LF pair counts as one line break.
        if (i < text.size() && text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        ++line;
        start = i + 1;
    }
    return problems;
}

// Each line is escaped so its control characters cannot act on the terminal.
void PrintLines(const QStringList& lines, QTextStream& out) {
    for (const QString& line : lines) out << PlainText::EscapeControls(line) << '\n';
}
}  // namespace OpenedFile
