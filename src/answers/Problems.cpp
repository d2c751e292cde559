/*
 * Builds one list of problems from an Input, pass by pass, each appending in turn: lines of the
 * file that a save drops, settings that exclude each other, required items missing, typed texts
 * longer than their field, and last the secret warnings. Only the last pass yields warnings; every
 * other entry is a problem, and CountProblems and CountText rely on that split. Each entry carries
 * the directive position it concerns, taken from the line's key or from the rule's setting, or -1
 * when there is none.
 */
#include "answers/Problems.h"

#include "answers/Directives.h"
#include "answers/SecretWarnings.h"
#include "answers/modRuntimeDetails.h"
#include "common/modStrings.h"

namespace Problems {
namespace {
using Kind = AnswerFileCheck::LineNote::Kind;

// Looks up the text up to and including the first equals sign, as keys are written: "Silent=True"
// gives the position of "Silent="; a line without "=" gives -1.
int keyOfLine(const QString& text) {
    const qsizetype equals = text.indexOf(u'=');
    return equals < 0 ? -1 : modRuntimeDetails::FindAnswerKey(text.left(equals + 1));
}

QString plural(int count, const char* one, const char* many) {
    return QString::number(count) + u' ' + QString::fromLatin1(count == 1 ? one : many);
}
}  // namespace

QList<Problem> Find(const Input& in) {
    QList<Problem> found;
    // Set once any dropped line is a conflict, so that the record's conflicts are not reported
    // again by the rules below.
    bool conflictNoted = false;
    for (const AnswerFileCheck::LineNote& note : in.notKept) {
        conflictNoted = conflictNoted || note.kind == Kind::Conflict;
        found.append({Problem::Severity::Problem, AnswerFileCheck::KindName(note.kind), note.line,
                      note.text, QStringLiteral("not kept: ") + note.reason, keyOfLine(note.text)});
    }
    // Settings that exclude each other in answers not read from a file.
    if (!conflictNoted)
        for (const RequirementRules::Conflict& c : RequirementRules::Conflicts(in.record))
            found.append({Problem::Severity::Problem,
                          AnswerFileCheck::KindName(Kind::Conflict),
                          0,
                          {},
                          QStringLiteral("\"") + RequirementRules::SettingName(c.second) +
                              QStringLiteral("\" cannot be on together with \"") +
                              RequirementRules::SettingName(c.first) + u'"',
                          Directives::Find(AnswerFileCheck::SettingKey(c.second))});

    const auto lineOf = [&in](int key) { return key < 0 ? 0 : in.keyLines.value(key); };
    for (const RequirementRules::MissingItem& item :
         RequirementRules::MissingItems(in.record, in.choices)) {
        const int key = Directives::Find(AnswerFileCheck::FieldKey(item.field));
        int line = lineOf(key);
        // A missing item without a line of its own points at the Silent= line, since items are
        // only required in silent mode; it stays 0 when that key has no line either.
        if (line == 0) line = lineOf(Directives::Find(QStringLiteral("Silent=")));
        found.append({Problem::Severity::Problem,
                      QStringLiteral("missing-required-item"),
                      line,
                      {},
                      QStringLiteral("missing required item \"") + item.label +
                          QStringLiteral("\" (required in silent mode)"),
                      key});
    }

    for (const auto& [key, value] : in.typed) {
        const int width = Directives::At(key).width;
        // Width 0 marks a True/False directive; a text that CutToBytes leaves unchanged fits and
        // is skipped.
        if (width <= 0 || modStrings::CutToBytes(value, width) == value) continue;
        found.append({Problem::Severity::Problem,
                      AnswerFileCheck::KindName(Kind::Cut),
                      0,
                      {},
                      QStringLiteral("\"") + Directives::At(key).Caption() +
                          QStringLiteral("\" is longer than ") + QString::number(width) +
                          QStringLiteral(" bytes and will be cut when saved"),
                      key});
    }

    // A warning that names no key points at no directive.
    for (const SecretWarnings::Warning& w : SecretWarnings::All(in.record, in.path))
        found.append({Problem::Severity::Warning,
                      SecretWarnings::KindName(w.kind),
                      0,
                      {},
                      w.message,
                      w.key.isEmpty() ? -1 : Directives::Find(w.key)});
    return found;
}

int CountProblems(const QList<Problem>& problems) {
    int count = 0;
    for (const Problem& p : problems)
        if (!p.isWarning()) ++count;
    return count;
}

QString CountText(const QList<Problem>& problems) {
    const int errors = CountProblems(problems);
    // Warnings are whatever is not a problem, so the two counts always add up to the list's size.
    const int warnings = int(problems.size()) - errors;
    QStringList parts;
    if (errors > 0) parts << plural(errors, "problem", "problems");
    if (warnings > 0) parts << plural(warnings, "warning", "warnings");
    return parts.join(QStringLiteral(", "));
}
}  // namespace Problems
