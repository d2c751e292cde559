#pragma once
// Warnings about the secrets an answer file holds in plain text (the console
// password and the PIN or password): kept after the run, readable by others,
// or guessable. They never show a secret and never stop a save.
#include <QList>
#include <QString>

#include "answers/RuntimeDetails.h"

namespace SecretWarnings {
struct Warning {
    enum class Kind {
        KeptAfterRun,        // DeleteTemporaryAnswerFile=False with a secret present
        ReadableByOthers,    // the file holds a secret and others may read it
        FolderOpenToOthers,  // others may write the folder, which has no sticky bit
        PasswordIsUserName,  // the console password equals the user name
    };
    Kind kind;
    QString key;      // the answer key the warning is about ("" for the file)
    QString message;  // plain words, no secret in them
};
// A short stable name for a kind ("secret-kept-after-run", ...).
QString KindName(Warning::Kind kind);

// What the answers themselves give away.
QList<Warning> ForRecord(const RuntimeDetailsStruct& record);
// What the file's place on disk gives away, for a record holding a secret:
// `path` names the answer file (it need not exist yet: its folder is
// checked). Empty path: none.
QList<Warning> ForFile(const RuntimeDetailsStruct& record, const QString& path);
// Both.
QList<Warning> All(const RuntimeDetailsStruct& record, const QString& path);
}  // namespace SecretWarnings
