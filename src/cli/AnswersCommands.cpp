/*
 * Runs the cryva-answers commands. Check and New may first load a group list or base file, then
 * open each answer file through OpenedFile, which prints its own message and status when a file
 * cannot be opened. Check collects three kinds of problem per file and reports each file as it
 * goes, in plain text or as one JSON entry. Show and EnrollmentLine print text built from the
 * parsed record, escaped only on a terminal. Exit statuses rank kAllWell below kProblemsFound
 * below kUsageOrUnreadable.
 */
#include "cli/AnswersCommands.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <memory>

#include "answers/AnswerFileCheck.h"
#include "answers/RequirementRules.h"
#include "answers/modRuntimeDetails.h"
#include "cli/CliText.h"
#include "cli/OpenedFile.h"
#include "cli/OutputFile.h"
#include "cli/RecordBuilder.h"
#include "common/Clock.h"
#include "common/FileItem.h"
#include "common/PlainText.h"
#include "common/SizeBounds.h"
#include "common/modFiles.h"
#include "enrollment/EnrollmentFile.h"
#include "groups/LocalGroups.h"
#include "groups/PickerGroups.h"

namespace AnswersCommands {
namespace {
using CliText::kProgram;
using OpenedFile::Opened;
using OpenedFile::Problem;

// The "error" key appears only for an unreadable file. "problems" is always present, even empty. A
// line of 0, meaning no line, becomes null, and "text" appears only when set.
QJsonObject jsonOf(const QString& path, const QList<Problem>& problems, const QString& error) {
    QJsonObject file{{"file", path}};
    if (!error.isEmpty()) file.insert("error", error);
    QJsonArray list;
    for (const Problem& p : problems) {
        QJsonObject problem{{"kind", p.kind}, {"message", p.message}};
        problem.insert("line", p.line > 0 ? QJsonValue(p.line) : QJsonValue());
        if (!p.text.isEmpty()) problem.insert("text", p.text);
        list.append(problem);
    }
    file.insert("problems", list);
    return file;
}

// The required items a save would find missing, in check order, each at the
// line of its key (or of "Silent=", which makes it required).
QList<Problem> missingItemsOf(const AnswerFileCheck::Reading& reading, const LocalGroups* groups) {
    const RuntimeDetailsStruct& record = reading.record;
    // With a group list the picker choices come from its groups; without one, from the record
    // alone, so required items are still judged.
    const RequirementRules::PickerChoices picks =
        groups ? PickerGroups::ChoicesForRecord(*groups, record)
               : RequirementRules::PickerChoices::FromRecord(record);
    // value() gives 0 for a key the file does not hold, which the caller uses as "no line".
    const auto lineOf = [&reading](const QString& key) {
        return reading.keyLines.value(modRuntimeDetails::FindAnswerKey(key));
    };
    QList<Problem> problems;
    for (const RequirementRules::MissingItem& item :
         RequirementRules::MissingItems(record, picks)) {
        int line = lineOf(AnswerFileCheck::FieldKey(item.field));
        // When the item's key is absent, the problem points at "Silent=" instead; if that is
        // absent too, the line stays 0.
        if (line == 0) line = lineOf(QStringLiteral("Silent="));
        problems.append({line,
                         QStringLiteral("missing-required-item"),
                         QStringLiteral("missing required item \"") + item.label +
                             QStringLiteral("\" (required in silent mode)"),
                         {}});
    }
    return problems;
}
}  // namespace

// The group file is read once, as bytes, and the list kept where they lie.
bool LoadGroups(const QString& path, LocalGroups& groups, QTextStream& err) {
    QString error;
    const FileItem file(QFileInfo(path).absoluteFilePath());
    const std::optional<QByteArray> bytes =
        modFiles::ReadBytes(file, error, SizeBounds::kGroupFile);
    // The read error is printed with control characters escaped.
    if (!bytes) {
        err << kProgram
            << PlainText::EscapeControls(CliText::PlainFileError(error, file.nativePath(), path))
            << Qt::endl;
        return false;
    }
    groups.ReadGroupFile(*bytes);
    // A readable file without groups is refused as well, so no check runs against an empty list.
    if (groups.Count == 0) {
        err << kProgram << PlainText::QuoteName(path) << ": no groups found in the group file"
            << Qt::endl;
        return false;
    }
    return true;
}

// The status only rises: kUsageOrUnreadable for a bad group file or any unreadable file, else
// kProblemsFound if any file had a problem.
int Check(const QStringList& files, const CheckOptions& options, QTextStream& out,
          QTextStream& err) {
    LocalGroups groupList;
    std::optional<AnswerFileCheck::GroupChoices> choices;
    if (!options.groupFile.isEmpty()) {
        // A bad group file ends the command before any file is read or any report begun.
        if (!LoadGroups(options.groupFile, groupList, err)) return kUsageOrUnreadable;
        choices = PickerGroups::Choices(groupList);
    }
    int status = kAllWell;
    // The JSON report is written file by file, so that its memory does not
    // grow with the number of files.
    if (options.json) out << "{\"files\": [";
    bool first = true;
    for (const QString& path : files) {
        const Opened opened = OpenedFile::Open(path, choices ? &*choices : nullptr);
        QList<Problem> problems;
        QString error;
        switch (opened.state) {
            // The message goes both to err and into the entry's "error" field. The status it sets
            // cannot be lowered by later files.
            case Opened::State::Unreadable:
                error = opened.message;
                err << kProgram << PlainText::EscapeControls(opened.message) << Qt::endl;
                status = kUsageOrUnreadable;
                break;
            // A refused file is reported as one "not-opened" problem with no line.
            case Opened::State::Refused:
                problems.append({0, QStringLiteral("not-opened"), opened.message, {}});
                break;
            case Opened::State::Opened:
                problems = OpenedFile::NotKept(opened);
                problems += OpenedFile::ControlCharacters(opened);
                problems += missingItemsOf(opened.reading, choices ? &groupList : nullptr);
                break;
        }
        // Raises only from kAllWell, so an earlier kUsageOrUnreadable stays.
        if (!problems.isEmpty() && status == kAllWell) status = kProblemsFound;
        if (options.json) {
            // A comma precedes every entry but the first, so the array stays valid JSON. With no
            // files the output is {"files": [ followed by ]}.
            out << (first ? "\n  " : ",\n  ")
                << QJsonDocument(jsonOf(path, problems, error)).toJson(QJsonDocument::Compact);
            first = false;
        } else {
            OpenedFile::PrintPlain(path, problems, out);
        }
    }
    if (options.json) out << "\n]}\n";
    out.flush();
    return status;
}

int Show(const QString& file, bool terminal, QTextStream& out, QTextStream& err) {
    Opened opened;
    int status = kAllWell;
    if (!OpenedFile::OpenForCommand(file, opened, status, err)) return status;
    // The text is rebuilt from the parsed record, not copied from the file's bytes.
    const QString text = modRuntimeDetails::BuildAnswerText(opened.reading.record);
    // Piped, the text is exactly what a save writes; on a terminal a control
    // character in a value is shown as an escape, never sent to it raw.
    out << (terminal ? PlainText::EscapeControlsKeepLines(text) : text);
    out.flush();
    return kAllWell;
}

int New(const NewOptions& options, QTextStream& err) {
    OutputFile::Options output;
    output.replace = options.force;
    QString why;
    // The output is checked before anything is read or built, with replace taken from force. A
    // refusal returns kProblemsFound.
    if (!OutputFile::MayWrite(options.output, output, why)) {
        err << kProgram << options.output << ": " << why << Qt::endl;
        return kProblemsFound;
    }
    RecordBuilder::Start start = RecordBuilder::Defaults();
    if (!options.base.isEmpty()) {
        Opened base;
        int status = kAllWell;
        if (!OpenedFile::OpenForCommand(options.base, base, status, err)) return status;
        // What the base holds that a save would not keep is told, as check
        // tells it, and not carried over.
        OpenedFile::PrintPlain(options.base, OpenedFile::NotKept(base), err);
        err.flush();
        start = RecordBuilder::FromBase(base.reading.record, options.base);
    }
    const RecordBuilder::Built built = RecordBuilder::Build(start, options.pairs);
    // Bad pairs end the command with Build's own status and message, and nothing is written.
    if (built.status != kAllWell) {
        err << kProgram << built.problem << Qt::endl;
        return built.status;
    }
    QString error;
    // A failed write returns kUsageOrUnreadable whatever the reason.
    if (!OutputFile::Write(options.output, built.record, output, err, error)) {
        err << kProgram << error << Qt::endl;
        return kUsageOrUnreadable;
    }
    return kAllWell;
}

int EnrollmentLine(const QString& file, const std::optional<QDateTime>& at, bool terminal,
                   QTextStream& out, QTextStream& err) {
    Opened opened;
    int status = kAllWell;
    if (!OpenedFile::OpenForCommand(file, opened, status, err)) return status;
    std::unique_ptr<Clock> previous;
    // With `at` given, a FixedClock stands in only while the line is stamped, and the previous
    // clock is installed again right after.
    if (at) previous = Clock::exchange(std::make_unique<FixedClock>(*at));
    const QString line = EnrollmentFile::BuildStampedLine(opened.reading.record);
    if (at) Clock::install(std::move(previous));
    // The line ends with '\n' and is escaped only when out is a terminal.
    out << (terminal ? PlainText::EscapeControls(line) : line) << '\n';
    out.flush();
    return kAllWell;
}
}  // namespace AnswersCommands
