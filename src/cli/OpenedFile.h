#pragma once
// An answer file opened as the editor's Open takes it, and what `check`
// reports about it.
#include <QList>
#include <QString>
#include <QTextStream>

#include "answers/AnswerFileCheck.h"

namespace OpenedFile {
struct Opened {
    enum class State { Opened, Unreadable, Refused } state = State::Opened;
    QString message;         // why it is unreadable or refused, in plain words
    QList<int> legacyLines;  // lines read as Latin-1 (the file is not UTF-8)
    QString text;            // the file's text as read
    AnswerFileCheck::Reading reading;
};

// Reads `path` (as the user gave it) as the editor's Open would, onto the
// values of a new answer file. `groups` may be null (no group check).
Opened Open(const QString& path, const AnswerFileCheck::GroupChoices* groups = nullptr);

// Opens the file for a command that needs its record; false (with the message
// written and `status` set: 2 unreadable, 1 refused) when the editor would not
// have it.
bool OpenForCommand(const QString& path, Opened& opened, int& status, QTextStream& err);

// One problem found in a file; line 0 when it concerns the whole file.
struct Problem {
    int line = 0;
    QString kind;
    QString message;
    QString text;  // the line, secrets masked ("" for a whole-file problem)
};

// What the editor would not keep as the file stands: a Latin-1 reading, the
// lines a save would not keep and, of the keys Open looks for ("Silent=",
// "Enrollment=", "Encryption="), those that begin no line (with the value
// used instead). Required items are the caller's.
QList<Problem> NotKept(const Opened& opened);

// The value a save writes for the key (by position) of `record`.
QString WrittenValue(const RuntimeDetailsStruct& record, int key);

// The lines that hold a control character (lines counted as the check counts
// them: CR, LF and CR LF end a line). The value is not repeated: it may be a
// password.
QList<Problem> ControlCharacters(const Opened& opened);

// "PATH:LINE: message" (or "PATH: message"), one a line; a name that needs
// it is quoted and control characters are escaped.
void PrintPlain(const QString& path, const QList<Problem>& problems, QTextStream& out);
}  // namespace OpenedFile
