#pragma once
// Every problem of a set of answers, found one way for the window's list
// while editing and for the command line's check: lines of the opened file
// that a save will not keep (unknown keys, duplicates, values not understood
// or cut, groups not listed, settings that exclude each other), required items
// missing, typed values longer than their field, and the warnings about the
// secrets the file keeps. The save check refuses on the missing items alone
// (RequirementRules::MissingItems, which this list uses too).
#include <QList>
#include <QString>
#include <utility>

#include "answers/AnswerFileCheck.h"
#include "answers/RequirementRules.h"
#include "answers/RuntimeDetails.h"

namespace Problems {
struct Problem {
    enum class Severity { Problem, Warning };
    Severity severity = Severity::Problem;
    QString kind;  // a short stable name: "missing-required-item", "value-cut", ...
    int line = 0;  // the line of the file it is about; 0 when none
    QString text;  // that line, secrets masked ("" when none)
    QString message;
    int key = -1;  // the directive it is about (its position); -1 when none
    bool isWarning() const { return severity == Severity::Warning; }
};

struct Input {
    RuntimeDetailsStruct record;
    RequirementRules::PickerChoices choices;
    // What the opened file holds that a save will not keep.
    QList<AnswerFileCheck::LineNote> notKept;
    // The line of each key in the file (by position), for the missing items'
    // lines; empty when there is no file to point into.
    QList<int> keyLines;
    // Texts as typed, by directive position, before their field's width cut
    // them.
    QList<std::pair<int, QString>> typed;
    // The answer file, for the warnings about its place on disk; "" when none.
    QString path;
};

// In order: the file's lines, required items, typed values cut, then warnings.
QList<Problem> Find(const Input& input);
// How many of them are problems, not warnings.
int CountProblems(const QList<Problem>& problems);
// "2 problems", "1 problem, 1 warning"; "" when there is nothing.
QString CountText(const QList<Problem>& problems);
}  // namespace Problems
