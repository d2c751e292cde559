#pragma once
// The answer record, its answer-file reader, writer and defaults, and where
// answer files are written.
#include <QString>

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
// True when the text holds the three keys every answer file has, "Silent=",
// "Enrollment=" and "Encryption=", anywhere and in any letter case (also
// inside longer keys).
bool HasAnswerFileKeys(const QString& text);

// What a write of the answer text achieved.
struct WriteOutcome {
    bool written = false;  // some file received the text
    FileItem file;         // the file that received it (null when none did)
    QString firstError;    // why the first target could not be written ("" when it was)
};
// Writes BuildAnswerOutput() to fRuntimeDetailsFile; when that fails, retries
// up to five times with the machine-wide answer file.
WriteOutcome WriteToRuntimeDataFile();
// The machine-wide answer file (shared application support/Corlan/answers.txt),
// creating its folders on demand; null when no place can be had.
FileItem GetAnswerPath();
}  // namespace modRuntimeDetails
