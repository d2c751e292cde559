#pragma once
// What a run with these answers will do, in plain words: one short sentence
// per effect, built from the record, the directive catalogue and the
// requirement rules, plus the warnings about the secrets the file keeps.
// Secrets are never part of it.
#include <QString>
#include <QStringList>

#include "answers/RuntimeDetails.h"

namespace AnswerSummary {
struct Summary {
    QStringList effects;   // "Runs without asking questions (silent mode).", ...
    QStringList warnings;  // "Warning: the file keeps ...", ...
};

// `path` names the answer file for the warnings about its place on disk;
// "" for answers not saved yet.
Summary Explain(const RuntimeDetailsStruct& record, const QString& path = {});

// The summary as text: effects one a line, then the warnings.
QString Text(const Summary& summary);
}  // namespace AnswerSummary
