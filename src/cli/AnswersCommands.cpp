#include "cli/AnswersCommands.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <algorithm>
#include <memory>

#include "answers/AnswerFileCheck.h"
#include "answers/RequirementRules.h"
#include "answers/modRuntimeDetails.h"
#include "common/Clock.h"
#include "common/FileItem.h"
#include "common/FileText.h"
#include "common/PlainText.h"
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

using RequirementRules::Field;
using RequirementRules::Setting;

// How the editor's Open would take the file.
struct Opened {
    enum class State { Opened, Unreadable, Refused } state = State::Opened;
    QString message;  // why it is unreadable or refused
    QString text;     // the file's text, as read
    AnswerFileCheck::Reading reading;
};

// The file is read once; the check works on those bytes.
Opened openAsEditor(const QString& path, const AnswerFileCheck::GroupChoices* groups) {
    Opened opened;
    QString error;
    const std::optional<QByteArray> bytes = modFiles::ReadBytes(fileAt(path), error);
    if (!bytes) {
        opened.state = Opened::State::Unreadable;
        opened.message = error;
        return opened;
    }
    opened.text = FileText::Decode(*bytes).text;
    const QString text = modStrings::Trim(opened.text);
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
        AnswerFileCheck::Read(*bytes, modRuntimeDetails::DefaultRuntimeDetails(), groups);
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
            err << kProgram << PlainText::EscapeControls(opened.message) << Qt::endl;
            status = kUsageOrUnreadable;
            return false;
        case Opened::State::Refused:
            err << kProgram << PlainText::QuoteName(path) << ": " << opened.message << Qt::endl;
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

// One record per problem: "file:line: message", the name quoted and the
// message escaped where they hold what could split or forge a record.
void printPlain(const QString& path, const QList<Problem>& problems, QTextStream& out) {
    const QString name = PlainText::QuoteName(path);
    for (const Problem& p : problems) {
        out << name << ':';
        if (p.line > 0) out << p.line << ':';
        out << ' ' << PlainText::EscapeControls(p.message) << '\n';
    }
}

// The lines of the file that hold a control character (lines counted as the
// check counts them: CR, LF and CR LF end a line). The value itself is not
// repeated: it may be a password.
QList<Problem> controlCharactersOf(const QString& text) {
    QList<Problem> problems;
    int line = 1;
    qsizetype start = 0;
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
                                          : QStringLiteral("the value of \"") +
                                                modRuntimeDetails::AnswerKey(key) +
                                                QStringLiteral("\" holds");
            problems.append({line,
                             QStringLiteral("control-character"),
                             where + QStringLiteral(" the control character ") +
                                 PlainText::CodePointName(c) +
                                 QStringLiteral(", which a terminal or the installer may act on"),
                             {}});
        }
        if (i < text.size() && text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        ++line;
        start = i + 1;
    }
    return problems;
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

// The required items a save would find missing, in check order, each at the
// line of its key (or of "Silent=", which makes it required).
QList<Problem> missingItemsOf(const AnswerFileCheck::Reading& reading, const LocalGroups* groups) {
    const RuntimeDetailsStruct& record = reading.record;
    const RequirementRules::PickerChoices picks =
        groups ? PickerGroups::ChoicesForRecord(*groups, record)
               : RequirementRules::PickerChoices::FromRecord(record);
    const auto lineOf = [&reading](const QString& key) {
        return reading.keyLines.value(modRuntimeDetails::FindAnswerKey(key));
    };
    QList<Problem> problems;
    for (const RequirementRules::MissingItem& item :
         RequirementRules::MissingItems(record, picks)) {
        int line = lineOf(AnswerFileCheck::FieldKey(item.field));
        if (line == 0) line = lineOf(QStringLiteral("Silent="));
        problems.append({line,
                         QStringLiteral("missing-required-item"),
                         QStringLiteral("missing required item \"") + item.label +
                             QStringLiteral("\" (required in silent mode)"),
                         {}});
    }
    return problems;
}

// Keys the window has no control for: a new answer file always has their
// start values.
bool hasControl(const QString& key) {
    static const QStringList none = {
        "SilentModeErrorNumber=",    "SilentModeErrorString=", "EnrollmentComplete=",
        "UserAbortedEnrollment=",    "EncryptionComplete=",    "UserAbortedEncryption=",
        "BigfixInstalled=",          "RunninginVM=",           "SharedNoPrimaryUser=",
        "SharedResponsibleEmployee="};
    return !none.contains(key);
}

// The yes/no answers kept as text are written as the window's boxes give them.
void normaliseAsTheWindow(const QString& key, RuntimeDetailsStruct& r) {
    const auto yesNo = [](const QString& text) {
        return modStrings::stnGetBinaryValue(text) ? QStringLiteral("Yes") : QStringLiteral("No");
    };
    if (key == u"CXOwned=") r.sCXOwned = yesNo(r.sCXOwned);
    if (key == u"CXProhibited=") r.sCXProhibited = yesNo(r.sCXProhibited);
    if (key == u"CXRestricted=") r.sCXRestricted = yesNo(r.sCXRestricted);
}

void setSetting(Setting setting, RuntimeDetailsStruct& r, bool on) {
    switch (setting) {
        case Setting::Silent:
            r.bSilent = on;
            break;
        case Setting::InstallBigfix:
            r.bInstallBigfix = on;
            break;
        case Setting::PALIXRun:
            r.bPALIXRun = on;
            break;
        case Setting::BigfixRun:
            r.bBigfixRun = on;
            break;
        case Setting::Encryption:
            r.bEncryption = on;
            break;
        case Setting::Enrollment:
            r.bEnrollment = on;
            break;
        case Setting::ForceEnrollment:
            r.bForceEnrollment = on;
            break;
    }
}

QString settingText(Setting setting) {
    return u'"' + RequirementRules::SettingName(setting) + u'"';
}

// The settings of `new` checked one pair after the other, as clicks on the
// window's boxes: a box that another keeps off is refused, and one that turns
// off a box given on an earlier pair is a conflict.
class NewSettings {
public:
    bool apply(const QString& key, const QString& pair, const RuntimeDetailsStruct& before,
               RuntimeDetailsStruct& r, QString& conflict) {
        const std::optional<Setting> setting = settingOf(key);
        if (!setting) return true;
        if (!RequirementRules::IsOn(*setting, r)) {
            m_given.remove(*setting);
            return true;
        }
        if (RequirementRules::IsOn(*setting, before)) return true;
        if (const std::optional<Setting> by = RequirementRules::RefusedBy(*setting, r)) {
            conflict = settingText(*setting) + QStringLiteral(" cannot be on together with ") +
                       settingText(*by) + givenBy(*by);
            return false;
        }
        for (const Setting other : RequirementRules::SwitchesOff(*setting)) {
            if (!RequirementRules::IsOn(other, r)) continue;
            if (m_given.contains(other)) {
                conflict = settingText(*setting) + QStringLiteral(" turns off ") +
                           settingText(other) + givenBy(other);
                return false;
            }
            setSetting(other, r, false);
        }
        m_given.insert(*setting, pair);
        return true;
    }

private:
    static std::optional<Setting> settingOf(const QString& key) {
        for (const Setting s :
             {Setting::Silent, Setting::InstallBigfix, Setting::PALIXRun, Setting::BigfixRun,
              Setting::Encryption, Setting::Enrollment, Setting::ForceEnrollment})
            if (AnswerFileCheck::SettingKey(s) == key) return s;
        return std::nullopt;
    }
    QString givenBy(Setting setting) const {
        const auto it = m_given.constFind(setting);
        return it == m_given.constEnd() ? QStringLiteral(" (on in a new answer file)")
                                        : QStringLiteral(" (") + *it + u')';
    }
    QMap<Setting, QString> m_given;
};

// Whether the window lets the pair's value be entered with the final
// settings; `why` names what it needs otherwise. A value equal to a new
// answer file's needs nothing.
bool offeredByTheWindow(int key, const QString& pair, const RuntimeDetailsStruct& fresh,
                        const RuntimeDetailsStruct& r, QString& why) {
    RuntimeDetailsStruct alone = fresh;
    modRuntimeDetails::ReadAnswerLines({pair}, alone);
    normaliseAsTheWindow(modRuntimeDetails::AnswerKey(key), alone);
    if (alone == fresh) return true;
    const QString keyText = modRuntimeDetails::AnswerKey(key);
    static const QStringList answers = {"CXAffiliated=", "CXPrimaryUser=", "CXOwned=",
                                        "CXCorlanWork=", "CXProhibited=",  "CXRestricted="};
    std::optional<Field> field;
    for (const Field f : {Field::ConsoleUserName, Field::ConsolePassword, Field::PinOrPassword,
                          Field::PostEncryptionApp, Field::CXGroup, Field::CXSubgroup,
                          Field::RARarID, Field::CXMultiUser, Field::SharedComputerType})
        if (AnswerFileCheck::FieldKey(f) == keyText) field = f;
    if (answers.contains(keyText)) field = Field::UserAnswers;
    if (!field) return true;
    const QString silent = settingText(Setting::Silent);
    const QString enroll = settingText(Setting::Enrollment);
    if (*field == Field::SharedComputerType && !r.sSharedComputerType.isEmpty()) {
        static const QStringList types = {"Kiosk", "Lab Computer", "Other"};
        bool known = false;
        for (const QString& t : types)
            known = known ||
                    modStrings::Trim(r.sSharedComputerType).compare(t, Qt::CaseInsensitive) == 0;
        if (!known) {
            why = QStringLiteral("the type of shared computer is Kiosk, Lab Computer or Other");
            return false;
        }
    }
    if (RequirementRules::ModeState(*field, r).enabled) return true;
    switch (*field) {
        case Field::ConsoleUserName:
        case Field::ConsolePassword:
            why = QStringLiteral("the editor offers it only with ") + silent;
            break;
        case Field::PinOrPassword:
            why = QStringLiteral("the editor offers it only with ") + silent +
                  QStringLiteral(" and ") + settingText(Setting::Encryption);
            break;
        case Field::PostEncryptionApp:
            why = QStringLiteral("the editor offers it only with ") +
                  settingText(Setting::Encryption);
            break;
        case Field::SharedComputerType:
            why = QStringLiteral("the editor offers it only with ") + silent +
                  QStringLiteral(", ") + enroll +
                  QStringLiteral(" and \"Computer used by more than one user\"");
            break;
        default:
            why = QStringLiteral("the editor offers it only with ") + silent +
                  QStringLiteral(" and ") + enroll;
            break;
    }
    return false;
}

// The group file is read once, as bytes, and the list kept where they lie.
bool loadGroups(const QString& path, LocalGroups& groups, QTextStream& err) {
    QString error;
    const std::optional<QByteArray> bytes =
        modFiles::ReadBytes(fileAt(path), error, SizeBounds::kGroupFile);
    if (!bytes) {
        err << kProgram << PlainText::EscapeControls(error) << Qt::endl;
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
    // The JSON report is written file by file, so that its memory does not
    // grow with the number of files.
    if (options.json) out << "{\"files\": [";
    bool first = true;
    for (const QString& path : files) {
        const Opened opened = openAsEditor(path, choices ? &*choices : nullptr);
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
                problems = problemsOf(opened.reading);
                problems += controlCharactersOf(opened.text);
                std::stable_sort(
                    problems.begin(), problems.end(),
                    [](const Problem& a, const Problem& b) { return a.line < b.line; });
                problems += missingItemsOf(opened.reading, choices ? &groupList : nullptr);
                break;
        }
        if (!problems.isEmpty() && status == kAllWell) status = kProblemsFound;
        if (options.json) {
            out << (first ? "\n  " : ",\n  ")
                << QJsonDocument(jsonOf(path, problems, error)).toJson(QJsonDocument::Compact);
            first = false;
        } else {
            printPlain(path, problems, out);
        }
    }
    if (options.json) out << "\n]}\n";
    out.flush();
    return status;
}

int Show(const QString& file, bool terminal, QTextStream& out, QTextStream& err) {
    Opened opened;
    int status = kAllWell;
    if (!openForCommand(file, opened, status, err)) return status;
    const QString text = modRuntimeDetails::BuildAnswerText(opened.reading.record);
    // Piped, the text is exactly what a save writes; on a terminal a control
    // character in a value is shown as an escape, never sent to it raw.
    out << (terminal ? PlainText::EscapeControlsKeepLines(text) : text);
    out.flush();
    return kAllWell;
}

int New(const QStringList& pairs, const QString& outputFile, QTextStream& err) {
    const RuntimeDetailsStruct fresh = modRuntimeDetails::DefaultRuntimeDetails();
    RuntimeDetailsStruct record = fresh;
    NewSettings settings;
    QList<std::pair<int, QString>> given;  // key and pair, in order
    for (const QString& pair : pairs) {
        const qsizetype equals = pair.indexOf(u'=');
        const int key = equals < 0 ? -1 : modRuntimeDetails::FindAnswerKey(pair.left(equals + 1));
        if (key < 0) {
            err << kProgram << "not an answer key and value: " << pair << Qt::endl;
            return kUsageOrUnreadable;
        }
        const QString keyText = modRuntimeDetails::AnswerKey(key);
        if (!hasControl(keyText)) {
            err << kProgram << "cannot set " << pair << ": the editor has no control for "
                << keyText << Qt::endl;
            return kProblemsFound;
        }
        // The pair is read as the same line in an answer file would be.
        const RuntimeDetailsStruct before = record;
        const modRuntimeDetails::LineReading reading =
            modRuntimeDetails::ReadAnswerLines({pair}, record).constFirst();
        switch (reading.outcome) {
            case modRuntimeDetails::LineReading::Outcome::NotUnderstood:
            case modRuntimeDetails::LineReading::Outcome::LeftUnchanged:
                err << kProgram << keyText << ": \"" << reading.value
                    << "\" is not Yes/No or True/False" << Qt::endl;
                return kUsageOrUnreadable;
            case modRuntimeDetails::LineReading::Outcome::Cut:
                err << kProgram << keyText << ": the value is longer than "
                    << modRuntimeDetails::AnswerKeyWidth(key) << " bytes" << Qt::endl;
                return kProblemsFound;
            default:
                break;
        }
        normaliseAsTheWindow(keyText, record);
        QString conflict;
        if (!settings.apply(keyText, pair, before, record, conflict)) {
            err << kProgram << "cannot set " << pair << ": " << conflict << Qt::endl;
            return kProblemsFound;
        }
        given.append({key, pair});
    }
    for (const auto& [key, pair] : given) {
        QString why;
        if (!offeredByTheWindow(key, pair, fresh, record, why)) {
            err << kProgram << "cannot set " << pair << ": " << why << Qt::endl;
            return kProblemsFound;
        }
    }
    // A new answer file's pickers start without a group and on "None".
    RequirementRules::PickerChoices picks;
    picks.group = !record.sCXGroup.isEmpty();
    picks.subgroup = picks.group;
    picks.sharedComputerType = !record.sSharedComputerType.isEmpty();
    const QList<RequirementRules::MissingItem> missing =
        RequirementRules::MissingItems(record, picks);
    if (!missing.isEmpty()) {
        QStringList labels;
        for (const RequirementRules::MissingItem& item : missing) labels << item.label;
        err << kProgram << "the editor would not save this: required items missing: "
            << labels.join(QStringLiteral(", ")) << Qt::endl;
        return kProblemsFound;
    }
    QString error;
    if (!modFiles::WriteFile(fileAt(outputFile), modRuntimeDetails::BuildAnswerText(record),
                             error)) {
        err << kProgram << error << Qt::endl;
        return kUsageOrUnreadable;
    }
    return kAllWell;
}

int EnrollmentLine(const QString& file, const std::optional<QDateTime>& at, bool terminal,
                   QTextStream& out, QTextStream& err) {
    Opened opened;
    int status = kAllWell;
    if (!openForCommand(file, opened, status, err)) return status;
    std::unique_ptr<Clock> previous;
    if (at) previous = Clock::exchange(std::make_unique<FixedClock>(*at));
    const QString line = EnrollmentFile::BuildStampedLine(opened.reading.record);
    if (at) Clock::install(std::move(previous));
    out << (terminal ? PlainText::EscapeControls(line) : line) << '\n';
    out.flush();
    return kAllWell;
}
}  // namespace AnswersCommands
