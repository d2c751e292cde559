#pragma once
// The answer file type used as the filter of the file dialogs.
#include <QString>

struct FileType {
    QString Name;
    QString Extensions;  // without the dot
    QString MacType;
    QString MacCreator;
    // The filter text of a file dialog, e.g. "Answer File (*.txt)".
    QString DialogFilter() const { return Name + " (*." + Extensions + ")"; }
};

namespace FileTypes1 {
// Creates the file types; called once at start-up before any window opens.
void Initialise();
// The same object on every call: "Answer File", extension "txt".
const FileType& AnswerFile();
}  // namespace FileTypes1
