#include "cli/AnswersCommands.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <memory>

#include "answers/AnswerFileCheck.h"
#include "answers/AnswerSummary.h"
#include "answers/Directives.h"
#include "answers/Problems.h"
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

QJsonObject jsonOf(const QString& path, const QList<Problem>& problems, const QString& error) {
    QJsonObject file{{"file", path}};
    if (!error.isEmpty()) file.insert("error", error);
    QJsonArray list;
    for (const Problem& p : problems) {
        QJsonObject problem{{"kind", p.kind}, {"message", p.message}};
        problem.insert("severity",
                       p.warning ? QStringLiteral("warning") : QStringLiteral("problem"));
        problem.insert("line", p.line > 0 ? QJsonValue(p.line) : QJsonValue());
        if (!p.text.isEmpty()) problem.insert("text", p.text);
        list.append(problem);
    }
    file.insert("problems", list);
    return file;
}

// What check reports for an opened file, found as the window's problem list
// finds it (Problems::Find), with what only a file on disk can have: a
// Latin-1 reading, the keys Open looks for that begin no line and control
// characters.
QList<Problem> problemsOf(const Opened& opened, const QString& path, const LocalGroups* groups) {
    const AnswerFileCheck::Reading& reading = opened.reading;
    Problems::Input input;
    input.record = reading.record;
    input.choices = groups ? PickerGroups::ChoicesForRecord(*groups, reading.record)
                           : RequirementRules::PickerChoices::FromRecord(reading.record);
    input.notKept = reading.notes;
    input.keyLines = reading.keyLines;
    input.path = QFileInfo(path).absoluteFilePath();
    const QList<Problems::Problem> found = Problems::Find(input);
    QList<Problem> problems = OpenedFile::ReadAsLatin1(opened);
    const auto add = [&problems](const Problems::Problem& p) {
        problems.append({p.line, p.kind, p.message, p.text, p.isWarning()});
    };
    // The file's own lines first, as they stand in it.
    const qsizetype lines = reading.notes.size();
    for (qsizetype i = 0; i < lines; ++i) add(found.at(i));
    problems += OpenedFile::MissingOpenKeys(opened);
    problems += OpenedFile::ControlCharacters(opened);
    for (qsizetype i = lines; i < found.size(); ++i) add(found.at(i));
    return problems;
}

bool countsAsProblem(const Problem& problem, bool strict) {
    return strict || !problem.warning;
}
}  // namespace

// The group file is read once, as bytes, and the list kept where they lie.
bool LoadGroups(const QString& path, LocalGroups& groups, QTextStream& err) {
    QString error;
    const FileItem file(QFileInfo(path).absoluteFilePath());
    const std::optional<QByteArray> bytes =
        modFiles::ReadBytes(file, error, SizeBounds::kGroupFile);
    if (!bytes) {
        err << kProgram
            << PlainText::EscapeControls(CliText::PlainFileError(error, file.nativePath(), path))
            << Qt::endl;
        return false;
    }
    groups.ReadGroupFile(*bytes);
    if (groups.Count == 0) {
        err << kProgram << PlainText::QuoteName(path) << ": no groups found in the group file"
            << Qt::endl;
        return false;
    }
    return true;
}

int Check(const QStringList& files, const CheckOptions& options, QTextStream& out,
          QTextStream& err) {
    LocalGroups groupList;
    std::optional<AnswerFileCheck::GroupChoices> choices;
    if (!options.groupFile.isEmpty()) {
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
            case Opened::State::Unreadable:
                error = opened.message;
                err << kProgram << PlainText::EscapeControls(opened.message) << Qt::endl;
                status = kUsageOrUnreadable;
                break;
            case Opened::State::Refused:
                problems.append({0, QStringLiteral("not-opened"), opened.message, {}});
                break;
            case Opened::State::Opened:
                problems = problemsOf(opened, path, choices ? &groupList : nullptr);
                break;
        }
        for (const Problem& p : problems)
            if (countsAsProblem(p, options.strict) && status == kAllWell) status = kProblemsFound;
        if (options.json) {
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

int Explain(const QString& file, bool json, QTextStream& out, QTextStream& err) {
    Opened opened;
    int status = kAllWell;
    if (!OpenedFile::OpenForCommand(file, opened, status, err)) return status;
    const AnswerSummary::Summary summary =
        AnswerSummary::Explain(opened.reading.record, QFileInfo(file).absoluteFilePath());
    if (json) {
        out << QJsonDocument(
                   QJsonObject{{"file", file},
                               {"effects", QJsonArray::fromStringList(summary.effects)},
                               {"warnings", QJsonArray::fromStringList(summary.warnings)}})
                   .toJson(QJsonDocument::Indented);
    } else {
        OpenedFile::PrintLines(summary.effects + summary.warnings, out);
    }
    out.flush();
    return kAllWell;
}

int Keys(bool json, QTextStream& out) {
    if (json) {
        QJsonArray keys;
        for (int i = 0; i < Directives::Count(); ++i) {
            const Directives::Directive& d = Directives::At(i);
            QJsonObject key{{"key", d.Key()},
                            {"caption", d.Caption()},
                            {"control", QString::fromLatin1(d.control)},
                            {"kind", Directives::KindName(d)},
                            {"secret", d.IsSecret()},
                            {"newFileValue", d.NewFileValue()},
                            {"setBy", Directives::SetByName(d.setBy)},
                            {"help", d.Help()}};
            if (d.width > 0) key.insert("width", d.width);
            const std::pair<const char*, QStringList> rules[] = {
                {"excludes", Directives::Excludes(i)},
                {"turnsOff", Directives::TurnsOff(i)},
                {"needs", Directives::Needs(i)},
                {"requiredWith", Directives::RequiredWith(i)}};
            for (const auto& [name, list] : rules)
                if (!list.isEmpty())
                    key.insert(QLatin1StringView(name), QJsonArray::fromStringList(list));
            keys.append(key);
        }
        out << QJsonDocument(QJsonObject{{"keys", keys}}).toJson(QJsonDocument::Indented);
    } else {
        QStringList lines;
        for (int i = 0; i < Directives::Count(); ++i) {
            const Directives::Directive& d = Directives::At(i);
            lines << d.Key() + QStringLiteral("  ") + Directives::KindName(d) +
                         QStringLiteral("; new file: ") +
                         (d.NewFileValue().isEmpty() ? QStringLiteral("(empty)")
                                                     : d.NewFileValue()) +
                         QStringLiteral("  ") + d.Caption() + QStringLiteral(": ") + d.Help();
        }
        OpenedFile::PrintLines(lines, out);
    }
    out.flush();
    return kAllWell;
}

int Show(const QString& file, bool terminal, QTextStream& out, QTextStream& err) {
    Opened opened;
    int status = kAllWell;
    if (!OpenedFile::OpenForCommand(file, opened, status, err)) return status;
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
    if (built.status != kAllWell) {
        err << kProgram << built.problem << Qt::endl;
        return built.status;
    }
    QString error;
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
    if (at) previous = Clock::exchange(std::make_unique<FixedClock>(*at));
    const QString line = EnrollmentFile::BuildStampedLine(opened.reading.record);
    if (at) Clock::install(std::move(previous));
    out << (terminal ? PlainText::EscapeControls(line) : line) << '\n';
    out.flush();
    return kAllWell;
}
}  // namespace AnswersCommands
