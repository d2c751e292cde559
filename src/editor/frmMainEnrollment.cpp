// The "Generate enrollment.txt file" command: one stamped enrollment line,
// built from the answer record as it stands, written to a file the user picks.
#include <QScopeGuard>
#include <exception>

#include "answers/modRuntimeDetails.h"
#include "app/App.h"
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

    // UpdateDataFile writes to the current file; point it at the chosen one
    // only for the write, so the answer file being edited stays current.
    const FileItem previous = m_app.fCurrentFile;
    const auto restore = qScopeGuard([this, previous] { m_app.fCurrentFile = previous; });
    m_app.fCurrentFile = chosen;
    UpdateDataFile();
}

void frmMain::UpdateDataFile() {
    if (m_app.fCurrentFile.isNull()) return;
    // The record, not the window: edits not yet saved or previewed are left out.
    EnrollmentFile::WriteOutcome outcome;
    try {
        outcome = EnrollmentFile::Write(m_app.fCurrentFile, modRuntimeDetails::RuntimeDetails);
    } catch (const std::exception& e) {
        // The failure is the user's message as well as a trace.
        const QString operation = QStringLiteral("frmMain.UpdateDataFile");
        outcome.file = m_app.fCurrentFile;
        outcome.error = Guarded::Describe(operation, e);
        Guarded::TraceException(operation, e);
    }
    // Reported rather than passed over: the user would otherwise take an old or
    // missing file for the new one.
    if (!outcome.written)
        Dialogs::current().ShowStop(this, EnrollmentFile::kWriteFailureTitle,
                                    outcome.failureMessage());
}
