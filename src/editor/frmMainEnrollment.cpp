// The "Generate enrollment.txt file" command: one stamped enrollment line,
// built from the answer record as it stands, written to a file the user picks.
#include <QScopeGuard>
#include <exception>

#include "answers/modRuntimeDetails.h"
#include "app/App.h"
#include "app/Dialogs.h"
#include "app/FileTypes1.h"
#include "common/modLogging.h"
#include "editor/frmMain.h"
#include "enrollment/EnrollmentFile.h"

void frmMain::actGenerateEnrollmentFile() {
    const FileItem chosen = Dialogs::current().ChooseFileToSave(
        this, QStringLiteral("Save File"), QStringLiteral("Save enrollment.txt File"),
        QStringLiteral("enrollment.txt"), FileTypes1::AnswerFile());
    App* app = App::instance();
    if (chosen.isNull() || !app) return;

    // UpdateDataFile writes to the current file; point it at the chosen one
    // only for the write, so the answer file being edited stays current.
    const FileItem previous = app->fCurrentFile;
    const auto restore = qScopeGuard([app, previous] { app->fCurrentFile = previous; });
    app->fCurrentFile = chosen;
    UpdateDataFile();
}

void frmMain::UpdateDataFile() {
    const App* app = App::instance();
    if (!app || app->fCurrentFile.isNull()) return;
    // The record, not the window: edits not yet saved or previewed are left out.
    EnrollmentFile::WriteOutcome outcome;
    try {
        outcome = EnrollmentFile::Write(app->fCurrentFile, modRuntimeDetails::RuntimeDetails);
    } catch (const std::exception& e) {
        outcome.file = app->fCurrentFile;
        outcome.error = QStringLiteral("Exception Error in frmMain.UpdateDataFile: ") + e.what();
        modLogging::LogMessage(0, 3, outcome.error);
    }
    // Reported rather than passed over: the user would otherwise take an old or
    // missing file for the new one.
    if (!outcome.written)
        Dialogs::current().ShowStop(this, EnrollmentFile::kWriteFailureTitle,
                                    outcome.failureMessage());
}
