#include "cli/AnswersCommands.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <memory>

#include "answers/AnswerFileCheck.h"
#include "answers/modRuntimeDetails.h"
#include "common/Clock.h"
#include "common/FileItem.h"
#include "common/SizeBounds.h"
#include "common/modFiles.h"
#include "common/modStrings.h"
#include "enrollment/EnrollmentFile.h"
#include "groups/LocalGroups.h"
#include "groups/PickerGroups.h"

namespace AnswersCommands {
namespace {
using AnswerFileCheck::LineNote;

const QString kProgram = QStringLiteral("cryva-answers: ");

FileItem fileAt(const QString& path) {
    return FileItem(QFileInfo(path).absoluteFilePath());
}

// One problem found in a file; line 0 when it concerns the whole file.
struct Problem {
    int line = 0;
    QString kind;
    QString message;
    QString text;
};

// How the editor's Open would take the file.
struct Opened {
    enum class State { Opened, Unreadable, Refused } state = State::Opened;
    QString message;  // why it is unreadable or refused
    AnswerFileCheck::Reading reading;
};

Opened openAsEditor(const QString& path, const AnswerFileCheck::GroupChoices* groups) {
    Opened opened;
    const FileItem file = fileAt(path);
    QString error;
    const QString text = modFiles::ReadFile(file, error);
    if (!error.isEmpty()) {
        opened.state = Opened::State::Unreadable;
        opened.message = error;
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
        opened.message = QStringLiteral("not an answer file: it has no \"") + missing +
                         QStringLiteral("\" key; the editor does not open it");
        return opened;
    }
    // Open starts from the values of a new answer file.
    opened.reading =
        AnswerFileCheck::Read(file, modRuntimeDetails::DefaultRuntimeDetails(), groups);
    return opened;
}

// Opens the file for a command that needs its record; false (with the
// message written and `status` set) when the editor would not have it.
bool openForCommand(const QString& path, Opened& opened, int& status, QTextStream& err) {
    opened = openAsEditor(path, nullptr);
    switch (opened.state) {
        case Opened::State::Opened:
            return true;
        case Opened::State::Unreadable:
            err << kProgram << opened.message << Qt::endl;
            status = kUsageOrUnreadable;
            return false;
        case Opened::State::Refused:
            err << kProgram << path << ": " << opened.message << Qt::endl;
            status = kProblemsFound;
            return false;
    }
    return false;
}

QList<Problem> problemsOf(const AnswerFileCheck::Reading& reading) {
    QList<Problem> problems;
    for (const LineNote& note : reading.notes)
        problems.append({note.line, AnswerFileCheck::KindName(note.kind),
                         QStringLiteral("not kept: ") + note.reason, note.text});
    return problems;
}

void printPlain(const QString& path, const QList<Problem>& problems, QTextStream& out) {
    for (const Problem& p : problems) {
        out << path << ':';
        if (p.line > 0) out << p.line << ':';
        out << ' ' << p.message << '\n';
    }
}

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

bool loadGroups(const QString& path, LocalGroups& groups, QTextStream& err) {
    QString error;
    const QString text = modFiles::ReadFile(fileAt(path), error, SizeBounds::kGroupFile);
    if (!error.isEmpty()) {
        err << kProgram << error << Qt::endl;
        return false;
    }
    groups.LoadAllGroups(text);
    if (groups.Count == 0) {
        err << kProgram << path << ": no groups found in the group file" << Qt::endl;
        return false;
    }
    return true;
}
}  // namespace

int Check(const QStringList& files, const CheckOptions& options, QTextStream& out,
          QTextStream& err) {
    LocalGroups groupList;
    std::optional<AnswerFileCheck::GroupChoices> choices;
    if (!options.groupFile.isEmpty()) {
        if (!loadGroups(options.groupFile, groupList, err)) return kUsageOrUnreadable;
        choices = PickerGroups::Choices(groupList);
    }
    int status = kAllWell;
    QJsonArray report;
    for (const QString& path : files) {
        const Opened opened = openAsEditor(path, choices ? &*choices : nullptr);
        QList<Problem> problems;
        QString error;
        switch (opened.state) {
            case Opened::State::Unreadable:
                error = opened.message;
                err << kProgram << opened.message << Qt::endl;
                status = kUsageOrUnreadable;
                break;
            case Opened::State::Refused:
                problems.append({0, QStringLiteral("not-opened"), opened.message, {}});
                break;
            case Opened::State::Opened:
                problems = problemsOf(opened.reading);
                break;
        }
        if (!problems.isEmpty() && status == kAllWell) status = kProblemsFound;
        if (options.json)
            report.append(jsonOf(path, problems, error));
        else
            printPlain(path, problems, out);
    }
    if (options.json)
        out << QJsonDocument(QJsonObject{{"files", report}}).toJson(QJsonDocument::Indented);
    out.flush();
    return status;
}

int Show(const QString& file, QTextStream& out, QTextStream& err) {
    Opened opened;
    int status = kAllWell;
    if (!openForCommand(file, opened, status, err)) return status;
    out << modRuntimeDetails::BuildAnswerText(opened.reading.record);
    out.flush();
    return kAllWell;
}

int New(const QStringList& pairs, const QString& outputFile, QTextStream& err) {
    RuntimeDetailsStruct record = modRuntimeDetails::DefaultRuntimeDetails();
    for (const QString& pair : pairs) {
        const qsizetype equals = pair.indexOf(u'=');
        const int key = equals < 0 ? -1 : modRuntimeDetails::FindAnswerKey(pair.left(equals + 1));
        if (key < 0) {
            err << kProgram << "not an answer key and value: " << pair << Qt::endl;
            return kUsageOrUnreadable;
        }
        // The pair is read as the same line in an answer file would be.
        const QList<modRuntimeDetails::LineReading> readings =
            modRuntimeDetails::ReadAnswerLines({pair}, record);
        const QString keyText = modRuntimeDetails::AnswerKey(key);
        switch (readings.constFirst().outcome) {
            case modRuntimeDetails::LineReading::Outcome::NotUnderstood:
            case modRuntimeDetails::LineReading::Outcome::LeftUnchanged:
                err << kProgram << keyText << ": \"" << readings.constFirst().value
                    << "\" is not Yes/No or True/False" << Qt::endl;
                return kUsageOrUnreadable;
            case modRuntimeDetails::LineReading::Outcome::Cut:
                err << kProgram << keyText << ": the value is longer than "
                    << modRuntimeDetails::AnswerKeyWidth(key) << " bytes" << Qt::endl;
                return kProblemsFound;
            default:
                break;
        }
    }
    QString error;
    if (!modFiles::WriteFile(fileAt(outputFile), modRuntimeDetails::BuildAnswerText(record),
                             error)) {
        err << kProgram << error << Qt::endl;
        return kUsageOrUnreadable;
    }
    return kAllWell;
}

int EnrollmentLine(const QString& file, const std::optional<QDateTime>& at, QTextStream& out,
                   QTextStream& err) {
    Opened opened;
    int status = kAllWell;
    if (!openForCommand(file, opened, status, err)) return status;
    std::unique_ptr<Clock> previous;
    if (at) previous = Clock::exchange(std::make_unique<FixedClock>(*at));
    const QString line = EnrollmentFile::BuildStampedLine(opened.reading.record);
    if (at) Clock::install(std::move(previous));
    out << line << '\n';
    out.flush();
    return kAllWell;
}
}  // namespace AnswersCommands
