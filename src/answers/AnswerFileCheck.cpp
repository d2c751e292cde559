/*
 * Reads an answer file's text onto a starting record and explains, line by line, what a save would
 * not keep. ReadText hands the split lines to modRuntimeDetails::ReadAnswerLines and pairs each
 * reading with the line at the same index. It finds the occurrence that decides each key's value,
 * then notes comments, unknown keys, duplicates, values not understood or cut, and values a save
 * writes differently. It also notes setting conflicts and, when group choices are given, groups
 * not listed. Notes carry the file's own line numbers and are sorted by line; the remaining
 * functions name note kinds, map settings and fields to their key text, and word a summary of the
 * notes.
 */
#include "answers/AnswerFileCheck.h"

#include "answers/Directives.h"
#include "answers/modRuntimeDetails.h"
#include "common/FileText.h"
#include "common/SizeBounds.h"
#include "common/modStrings.h"

namespace AnswerFileCheck {
namespace {
using modRuntimeDetails::LineReading;
using Outcome = LineReading::Outcome;
using Kind = LineNote::Kind;

QString quoted(const QString& text) {
    return u'"' + text + u'"';
}

// The reader drops the blank lines before the first line with text: count
// them, so that notes carry the file's own line numbers.
int leadingLineBreaks(const QString& text) {
    // Counts each \n, \r and \r\n pair as one break, passes over spaces and tabs, and stops at the
    // first other character; e.g. " \r\n\n  Silent=1" gives 2, so its first line is numbered 3.
    int breaks = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\n') {
            ++breaks;
        } else if (c == u'\r') {
            ++breaks;
            if (i + 1 < text.size() && text.at(i + 1) == u'\n') ++i;
        } else if (c != u' ' && c != u'\t') {
            break;
        }
    }
    return breaks;
}

// The line as it may be shown: a secret value never is.
QString shownText(const QString& line) {
    // Only the value after the first equals sign is hidden, and only for a key IsSecretKey names;
    // the name is trimmed and given its equals sign back for the lookup, so "name = x" is found
    // like "name=x".
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0) return line;
    const int key = modRuntimeDetails::FindAnswerKey(modStrings::Trim(line.left(equals)) + u'=');
    if (key < 0 || !modRuntimeDetails::IsSecretKey(key)) return line;
    return line.left(equals + 1) + QStringLiteral("****");
}

bool isComment(const QString& line) {
    // Lines arrive here already trimmed, so a comment mark after leading blanks still counts.
    return line.startsWith(u'#') || line.startsWith(u';') || line.startsWith(QStringLiteral("//"));
}

QString unknownLineReason(const QString& line) {
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0) return QStringLiteral("not a key=value line");
    const QString name = line.left(equals);
    // The line is already trimmed at both ends, so a key found only once the name is trimmed
    // differs from it just by blanks before the equals sign, as in "Silent =1".
    const int key = modRuntimeDetails::FindAnswerKey(modStrings::Trim(name) + u'=');
    if (key >= 0)
        return QStringLiteral("no key matches: a blank stands before the equals sign of ") +
               quoted(modRuntimeDetails::AnswerKey(key));
    return QStringLiteral("unknown key ") + quoted(name + u'=');
}

// A yes/no answer kept as text ("CXOwned=" and its kind) reads as No in the
// window; a true/false key reads as False.
bool isYesNoText(int key) {
    return modRuntimeDetails::AnswerKeyWidth(key) > 0;
}

QString notUnderstoodReason(int key, const QString& value) {
    const QString shown = quoted(modStrings::Trim(value));
    const QString readAs =
        isYesNoText(key) ? Directives::YesNoText(false) : Directives::TrueFalseText(false);
    return shown + QStringLiteral(" is not ") + Directives::KindName(Directives::Kind::YesNo, 0) +
           QStringLiteral(" or ") + Directives::KindName(Directives::Kind::TrueFalse, 0) +
           QStringLiteral(": read as ") + readAs;
}

// The value each key gets when what a save writes for `record` is read back.
QStringList savedValues(const RuntimeDetailsStruct& record) {
    // Renders the record as the writer's lines and reads them onto a fresh record, keeping each
    // key's value by key index; a key the writer leaves out keeps an empty string.
    QStringList values(modRuntimeDetails::AnswerKeyCount());
    RuntimeDetailsStruct readBack;
    const QStringList written = modRuntimeDetails::AnswerTextLines(record);
    for (const LineReading& r : modRuntimeDetails::ReadAnswerLines(written, readBack))
        if (r.key >= 0) values[r.key] = r.value;
    return values;
}

// Whether the key's value, once saved and read again, gives what it gave.
bool survivesSave(int key, const QString& value, const QString& savedValue) {
    // Different spellings still survive when reading each as a one-line file onto fresh records
    // gives equal records.
    if (value == savedValue) return true;
    const QString keyText = modRuntimeDetails::AnswerKey(key);
    RuntimeDetailsStruct asRead;
    RuntimeDetailsStruct readBack;
    modRuntimeDetails::ReadAnswerLines({keyText + value}, asRead);
    modRuntimeDetails::ReadAnswerLines({keyText + savedValue}, readBack);
    return readBack == asRead;
}

void checkGroups(const GroupChoices& groups, const RuntimeDetailsStruct& record,
                 const QList<int>& keyLines, const QStringList& lines, int offset,
                 QList<LineNote>& notes) {
    const int groupKey = modRuntimeDetails::FindAnswerKey(QStringLiteral("CXGroup="));
    const int subgroupKey = modRuntimeDetails::FindAnswerKey(QStringLiteral("CXSubgroup="));
    const QString group = record.sCXGroup;
    const QString subgroup = record.sCXSubgroup;
    // With no hasGroup callback no group counts as listed, so every non-blank group is noted.
    const bool groupListed = groups.hasGroup && groups.hasGroup(group);
    const auto note = [&](int key, const QString& reason) {
        // QList::value gives 0 both for a key with no deciding line and for the -1 of an unknown
        // key, so such a key gets no note.
        const int line = keyLines.value(key);
        if (line == 0) return;
        // Turns the file's line number back into an index into lines, undoing lineOf: line -
        // offset - 1.
        notes.append({line, shownText(modStrings::Trim(lines.at(line - offset - 1))),
                      key == groupKey ? Kind::GroupNotListed : Kind::SubgroupNotListed, reason});
    };
    if (!modStrings::Trim(group).isEmpty() && !groupListed)
        note(groupKey, QStringLiteral("group ") + quoted(group) +
                           QStringLiteral(" is not in the group list"));
    // A blank subgroup needs no check; otherwise exactly one of the three reasons below applies,
    // the first that fits.
    if (modStrings::Trim(subgroup).isEmpty()) return;
    if (modStrings::Trim(group).isEmpty())
        note(subgroupKey, QStringLiteral("subgroup ") + quoted(subgroup) +
                              QStringLiteral(" has no group to belong to"));
    else if (!groupListed)
        note(subgroupKey, QStringLiteral("subgroup ") + quoted(subgroup) +
                              QStringLiteral(" belongs to a group that is not in the group list"));
    else if (!groups.hasSubgroup || !groups.hasSubgroup(group, subgroup))
        note(subgroupKey, QStringLiteral("subgroup ") + quoted(subgroup) +
                              QStringLiteral(" is not in the group list under ") + quoted(group));
}
}  // namespace

QString KindName(LineNote::Kind kind) {
    switch (kind) {
        case Kind::Comment:
            return QStringLiteral("comment");
        case Kind::UnknownKey:
            return QStringLiteral("unknown-key");
        case Kind::Duplicate:
            return QStringLiteral("duplicated-key");
        case Kind::NotUnderstood:
            return QStringLiteral("value-not-understood");
        case Kind::Cut:
            return QStringLiteral("value-cut");
        case Kind::NotWritten:
            return QStringLiteral("value-not-written");
        case Kind::GroupNotListed:
            return QStringLiteral("group-not-listed");
        case Kind::SubgroupNotListed:
            return QStringLiteral("subgroup-not-listed");
        case Kind::Conflict:
            return QStringLiteral("settings-conflict");
    }
    // Reached only for a value outside the enumeration.
    return {};
}

Reading Read(const FileItem& file, const RuntimeDetailsStruct& start, const GroupChoices* groups) {
    const std::optional<QByteArray> bytes = file.readAll(SizeBounds::kAnswerFile);
    // A file that cannot be read is read as empty text: the record stays start and every key is
    // missing.
    return ReadText(bytes ? FileText::Decode(*bytes).text : QString(), start, groups);
}

Reading ReadText(const QString& text, const RuntimeDetailsStruct& start,
                 const GroupChoices* groups) {
    Reading result;
    result.record = start;
    const QStringList lines = modStrings::LoadTextIntoArray(text);
    const QList<LineReading> readings = modRuntimeDetails::ReadAnswerLines(lines, result.record);
    // With no lines there is nothing to number, so the offset is 0.
    const int offset = lines.isEmpty() ? 0 : leadingLineBreaks(text);
    const auto lineOf = [offset](qsizetype index) { return offset + static_cast<int>(index) + 1; };

    // The occurrence of each key that decides its value: the last one whose
    // value the reader took (a value the key's rule passes over decides nothing).
    const int keyCount = modRuntimeDetails::AnswerKeyCount();
    QList<qsizetype> deciding(keyCount, -1);
    for (qsizetype i = 0; i < readings.size(); ++i) {
        const LineReading& r = readings.at(i);
        if (r.key < 0) continue;
        if (r.outcome != Outcome::LeftUnchanged) deciding[r.key] = i;
    }
    // 0 marks a key with no deciding line; checkGroups and the conflict loop skip such keys.
    result.keyLines = QList<int>(keyCount, 0);
    for (int key = 0; key < keyCount; ++key)
        if (deciding.at(key) >= 0) result.keyLines[key] = lineOf(deciding.at(key));
    // A key counts as present even when every occurrence was passed over, so missingKeys lists
    // only keys that never appear.
    QList<bool> present(keyCount, false);
    for (const LineReading& r : readings)
        if (r.key >= 0) present[r.key] = true;
    for (int key = 0; key < keyCount; ++key)
        if (!present.at(key)) result.missingKeys.append(key);

    const QStringList saved = savedValues(result.record);
    for (qsizetype i = 0; i < readings.size(); ++i) {
        const LineReading& r = readings.at(i);
        // Each reading is matched to the line at the same index.
        const QString line = modStrings::Trim(lines.at(i));
        const auto note = [&](Kind kind, const QString& reason) {
            result.notes.append({lineOf(i), shownText(line), kind, reason});
        };
        if (r.key < 0) {
            if (line.isEmpty()) continue;
            if (isComment(line))
                note(Kind::Comment, QStringLiteral("comment"));
            else
                note(Kind::UnknownKey, unknownLineReason(line));
            continue;
        }
        const QString key = modRuntimeDetails::AnswerKey(r.key);
        // An occurrence that does not decide is either beaten by a later taken one, or passed over
        // by the key's rule when none was taken. A passed-over value that means No gets no note,
        // since the key is read as False anyway.
        if (deciding.at(r.key) != i) {
            if (deciding.at(r.key) >= 0)
                note(Kind::Duplicate,
                     QStringLiteral("duplicated key ") + quoted(key) + QStringLiteral(": line ") +
                         QString::number(lineOf(deciding.at(r.key))) + QStringLiteral(" wins"));
            else if (!Directives::MeansNo(r.value))
                note(Kind::NotUnderstood,
                     quoted(modStrings::Trim(r.value)) + QStringLiteral(" is not taken: only ") +
                         quoted(Directives::TrueFalseText(true)) + QStringLiteral(" sets ") +
                         quoted(key) + QStringLiteral("; read as ") +
                         Directives::TrueFalseText(false));
            continue;
        }
        // Only the deciding occurrence is checked for how its value was taken; outcomes not listed
        // here get no note.
        switch (r.outcome) {
            case Outcome::NotUnderstood:
                note(Kind::NotUnderstood, notUnderstoodReason(r.key, r.value));
                break;
            case Outcome::Cut:
                note(Kind::Cut, QStringLiteral("value cut to ") +
                                    QString::number(modRuntimeDetails::AnswerKeyWidth(r.key)) +
                                    QStringLiteral(" bytes"));
                break;
            case Outcome::Stored:
                // Compares against what the writer puts out for the final record; a difference
                // that reads back the same is not noted.
                if (!survivesSave(r.key, r.value, saved.at(r.key)))
                    note(Kind::NotWritten, QStringLiteral("value not written back: ") +
                                               quoted(key) +
                                               QStringLiteral(" is always saved empty"));
                break;
            default:
                break;
        }
    }
    // Each conflict is noted on the line that decided its second setting; a setting with no
    // deciding line gets no note.
    for (const RequirementRules::Conflict& c : RequirementRules::Conflicts(result.record)) {
        const int key = modRuntimeDetails::FindAnswerKey(SettingKey(c.second));
        const int line = result.keyLines.value(key);
        if (line == 0) continue;
        result.notes.append({line, shownText(modStrings::Trim(lines.at(line - offset - 1))),
                             Kind::Conflict,
                             quoted(RequirementRules::SettingName(c.second)) +
                                 QStringLiteral(" cannot be on together with ") +
                                 quoted(RequirementRules::SettingName(c.first)) +
                                 QStringLiteral("; the editor turns one of them off")});
    }
    if (groups) checkGroups(*groups, result.record, result.keyLines, lines, offset, result.notes);
    // A stable sort keeps, within one line, the order notes were added: the line's own note, then
    // conflicts, then group notes.
    std::stable_sort(result.notes.begin(), result.notes.end(),
                     [](const LineNote& a, const LineNote& b) { return a.line < b.line; });
    return result;
}

// Key texts carry their equals sign, as FindAnswerKey looks them up.
QString SettingKey(RequirementRules::Setting setting) {
    using RequirementRules::Setting;
    switch (setting) {
        case Setting::Silent:
            return QStringLiteral("Silent=");
        case Setting::InstallBigfix:
            return QStringLiteral("InstallBigfix=");
        case Setting::PALIXRun:
            return QStringLiteral("PALIXrun=");
        case Setting::BigfixRun:
            return QStringLiteral("BigfixRun=");
        case Setting::Encryption:
            return QStringLiteral("Encryption=");
        case Setting::Enrollment:
            return QStringLiteral("Enrollment=");
        case Setting::ForceEnrollment:
            return QStringLiteral("ForceEnrollment=");
    }
    return {};
}

QString FieldKey(RequirementRules::Field field) {
    using RequirementRules::Field;
    switch (field) {
        case Field::ConsoleUserName:
            return QStringLiteral("username=");
        case Field::ConsolePassword:
            return QStringLiteral("password=");
        case Field::PinOrPassword:
            return QStringLiteral("PINorPassword=");
        case Field::PostEncryptionApp:
            return QStringLiteral("PostEncryptionApp=");
        case Field::UserAnswers:
            // This field has no key line, so it maps to empty text.
            return {};
        case Field::CXGroup:
            return QStringLiteral("CXGroup=");
        case Field::CXSubgroup:
            return QStringLiteral("CXSubgroup=");
        case Field::RARarID:
            return QStringLiteral("RARarID=");
        case Field::CXMultiUser:
            return QStringLiteral("CXMultiUser=");
        case Field::SharedComputerType:
            return QStringLiteral("SharedComputerType=");
    }
    return {};
}

int LinesNoted(const QList<LineNote>& notes) {
    QList<int> lines;
    for (const LineNote& n : notes)
        if (!lines.contains(n.line)) lines.append(n.line);
    return int(lines.size());
}

QString NotKeptSummary(int lines) {
    // Only exactly one line takes the singular; 0 reads "0 lines".
    if (lines == 1) return QStringLiteral("1 line of this file will not be kept when it is saved");
    return QString::number(lines) +
           QStringLiteral(" lines of this file will not be kept when it is saved");
}

QString NotKeptDetails(const QList<LineNote>& notes) {
    QString details;
    // One line per note, in the notes' order, each ending in a line break.
    for (const LineNote& n : notes)
        details += QStringLiteral("line ") + QString::number(n.line) + QStringLiteral(": ") +
                   n.text + QStringLiteral(" \u2014 ") + n.reason + u'\n';
    return details;
}
}  // namespace AnswerFileCheck
