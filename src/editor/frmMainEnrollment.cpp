// The "Generate enrollment.txt file" command: one stamped enrollment line,
// built from the answers the window shows, written to a file the user picks.
#include <exception>

#include "app/Dialogs.h"
#include "app/FileTypes1.h"
#include "common/Guarded.h"
#include "editor/frmMain.h"
#include "enrollment/EnrollmentFile.h"

void frmMain::actGenerateEnrollmentFile() {
    const FileItem chosen = Dialogs::current().ChooseFileToSave(
        this, QStringLiteral("Save File"), QStringLiteral("Save enrollment.txt File"),
        QStringLiteral("enrollment.txt"), FileTypes1::AnswerFile());
    if (chosen.isNull()) return;
    // The answer file being edited stays the document's file.
    UpdateDataFile(chosen);
}

void frmMain::UpdateDataFile(const FileItem& target) {
    if (target.isNull()) return;
    // What the window shows, saved or not.
    EnrollmentFile::WriteOutcome outcome;
    try {
        outcome = EnrollmentFile::Write(target, RecordFromWindow());
    } catch (const std::exception& e) {
        // The failure is the user's message as well as a trace.
        const QString operation = QStringLiteral("frmMain.UpdateDataFile");
        outcome.file = target;
        outcome.error = Guarded::Describe(operation, e);
        Guarded::TraceException(operation, e);
    }
    // Reported rather than passed over: the user would otherwise take an old or
    // missing file for the new one.
    if (!outcome.written)
        Dialogs::current().ShowStop(this, EnrollmentFile::kWriteFailureTitle,
                                    outcome.failureMessage());
}
