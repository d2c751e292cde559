#pragma once
// Builds the record of a new answer file from a start record (a new answer
// file's values or a base file's) and KEY=VALUE pairs, with the window's
// rules: what `new` and every row of `batch` make.
#include <QString>
#include <QStringList>

#include "answers/RuntimeDetails.h"

class LocalGroups;

namespace RecordBuilder {
struct Start {
    RuntimeDetailsStruct record;
    // How messages name where a setting that is on came from, e.g. "on in a
    // new answer file" or "on in template.txt".
    QString origin;
    // Whether the start record came from a file: its group pickers show what
    // it names, where a new answer file's start without a choice.
    bool fromFile = false;
};

// A new answer file's start.
Start Defaults();
// The start that a base file's record gives: settings that exclude each other
// are left as the editor leaves them (the one it drops turned off).
Start FromBase(const RuntimeDetailsStruct& record, const QString& baseName);

struct Built {
    int status = 0;   // 0 built, 1 refused by the editor's rules, 2 a pair not understood
    QString problem;  // why not, "" when built
    RuntimeDetailsStruct record;
};

// Applies the pairs one after the other as clicks and entries in the window
// would, then checks what a save checks. `groups`, when given, is the group
// list the pickers offer (the record's group and subgroup must be in it).
Built Build(const Start& start, const QStringList& pairs, const LocalGroups* groups = nullptr);

// Whether the record holds the console password or the PIN.
bool HoldsSecret(const RuntimeDetailsStruct& record);
}  // namespace RecordBuilder
