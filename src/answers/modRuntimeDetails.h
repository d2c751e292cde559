#pragma once
// The answer record, its answer-file reader, writer and defaults, and where
// answer files are written.
#include <QList>
#include <QString>
#include <QStringList>

#include "answers/RuntimeDetails.h"
#include "common/FileItem.h"

namespace modRuntimeDetails {
// The process-wide answer record; zero-filled at start.
inline RuntimeDetailsStruct RuntimeDetails;
// The file that the next write goes to; null at start.
inline FileItem fRuntimeDetailsFile;

// Overlays the values found in the answer file onto RuntimeDetails.
void AssignRuntimeDetails(const FileItem& file);
// The complete answer-file text (40 lines) for RuntimeDetails.
QString BuildAnswerOutput();
// Sets RuntimeDetails to the values of a new answer file.
void ResetRuntimeDetailsToDefaults();

// The record of a new answer file.
RuntimeDetailsStruct DefaultRuntimeDetails();
// `record` with the console password and the PIN or password emptied: what a
// template to share or to start other files from keeps.
RuntimeDetailsStruct WithoutSecrets(const RuntimeDetailsStruct& record);
// The complete answer-file text for `record`.
QString BuildAnswerText(const RuntimeDetailsStruct& record);
// The same text with the console password and the PIN or password shown as
// one bullet per character, as the window's masked fields show them.
QString MaskedAnswerText(const RuntimeDetailsStruct& record);
// The same text as lines without line ends (blank lines included).
QStringList AnswerTextLines(const RuntimeDetailsStruct& record);

// What the reader made of one line of an answer file.
struct LineReading {
    enum class Outcome {
        NoKey,          // no key matches: blank line, comment, unknown key
        Stored,         // the value was stored as the key's rule reads it
        Cut,            // stored, cut to the field's width
        NotUnderstood,  // a yes/no value that is neither; read as false (No)
        LeftUnchanged,  // the key's rule leaves the field as it was for this value
    };
    int key = -1;   // position of the matching key (see AnswerKey), -1 when none
    QString value;  // everything after the key's equals sign
    Outcome outcome = Outcome::NoKey;
};
// Reads answer-file lines onto `record` as AssignRuntimeDetails does, and
// tells for every line what was made of it.
QList<LineReading> ReadAnswerLines(const QStringList& lines, RuntimeDetailsStruct& record);
// The answer keys ("Silent=", ...) in the record's order, equals sign included.
int AnswerKeyCount();
QString AnswerKey(int key);
// The width in bytes of the key's text field; 0 for a yes/no key.
int AnswerKeyWidth(int key);
// The position of a key written with its equals sign (letter case ignored);
// -1 when there is none.
int FindAnswerKey(const QString& key);
// The editor opens only a text that holds "Silent=", "Enrollment=" and
// "Encryption=" somewhere (also inside longer keys): the first of them that
// `text` lacks, or "" when it holds all three.
QString MissingAnswerFileKey(const QString& text);
// Keys whose values are never shown in traces or messages.
bool IsSecretKey(int key);

// What a write of the answer text achieved.
struct WriteOutcome {
    bool written = false;  // some file received the text
    FileItem file;         // the file that received it (null when none did)
    QString firstError;    // why the first target could not be written ("" when it was)
};
// Writes BuildAnswerOutput() to fRuntimeDetailsFile; when that fails, retries
// up to five times with the machine-wide answer file.
WriteOutcome WriteToRuntimeDataFile();
// The same for `record` and `target`.
WriteOutcome WriteAnswerFile(const RuntimeDetailsStruct& record, const FileItem& target);
// The machine-wide answer file (shared application support/Corlan/answers.txt),
// creating its folders on demand; null when no place can be had.
FileItem GetAnswerPath();
}  // namespace modRuntimeDetails
