// The file commands of the File menu and the toolbar: New, Open, Save,
// Save As and the answer preview.
#include <QStringView>

#include "answers/modRuntimeDetails.h"
#include "app/App.h"
#include "app/Dialogs.h"
#include "app/FileTypes1.h"
#include "editor/NotKeptNotice.h"
#include "editor/frmAnswersTxt.h"
#include "editor/frmMain.h"
#include "recent/MRUmodule.h"

using modRuntimeDetails::RuntimeDetails;

namespace {
// What the open dialog accepts: the answer file type, which on the Mac may
// also be recognised by its classic file type.
FileType OpenFileType() {
    FileType type = FileTypes1::AnswerFile();
    type.MacType = QStringLiteral("TXT ");
    return type;
}

// The answer text as the preview shows it: up to the first NUL, in 7-bit
// ASCII with "?" for every character outside it.
QString DisplayableAscii(const QString& text) {
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    const QStringView head = QStringView(text).first(nul < 0 ? text.size() : nul);
    QString out;
    out.reserve(head.size());
    for (const char32_t c : head.toUcs4()) out += c < 0x80 ? QChar(c) : QChar(u'?');
    return out;
}

QString SaveFailureMessage(const modRuntimeDetails::WriteOutcome& outcome, const FileItem& chosen) {
    QString message =
        outcome.firstError.isEmpty()
            ? QStringLiteral("The answers could not be written to ") + chosen.nativePath() + '.'
            : outcome.firstError;
    if (outcome.written)
        message += QStringLiteral("\n\nThe answers were written to ") + outcome.file.nativePath() +
                   QStringLiteral(" instead.");
    return message;
}
}  // namespace

void frmMain::actNewAnswerFile() {
    modRuntimeDetails::ResetRuntimeDetailsToDefaults();
    ResetWindow();
    notKeptNotice->Clear();
    m_app.fCurrentFile = FileItem();
}

void frmMain::actFileOpen() {
    const FileItem file = Dialogs::current().ChooseFileToOpen(this, OpenFileType());
    if (file.isNull()) return;
    // The record starts from the defaults for the chosen file; a file that
    // fails validation gets the record back, so that nothing the user did is
    // lost (the window is only filled from a valid file).
    const RuntimeDetailsStruct before = RuntimeDetails;
    modRuntimeDetails::ResetRuntimeDetailsToDefaults();
    if (!m_app.LoadAnswerFile(file)) {
        RuntimeDetails = before;
        return;
    }
    FillOutForm();
}

void frmMain::GetNewFile() {
    const FileItem file = Dialogs::current().ChooseFileToSave(
        this, QStringLiteral("Save File"), QStringLiteral("Save Answers File"),
        QStringLiteral("answers.txt"), FileTypes1::AnswerFile());
    if (file.isNull()) return;
    m_app.fCurrentFile = file;
}

void frmMain::actFileSave() {
    if (m_app.fCurrentFile.isNull()) GetNewFile();
    if (!m_app.fCurrentFile.isNull()) SaveCurrentFile();
}

void frmMain::actSaveAs() {
    GetNewFile();
    // A cancelled dialog saves to the file that was current before.
    if (!m_app.fCurrentFile.isNull()) SaveCurrentFile();
}

void frmMain::SaveCurrentFile() {
    if (m_app.fCurrentFile.isNull()) return;
    const FileItem chosen = m_app.fCurrentFile;
    QString missingItem;
    if (!RequiredDataEntered(missingItem)) {
        // The message names one item; its details list every missing one, and
        // the first of them gets the keyboard once the box is closed.
        const QList<RequirementRules::MissingItem> missing = MissingItems();
        QStringList labels;
        for (const RequirementRules::MissingItem& item : missing) labels << item.label;
        Dialogs::current().ShowStopWithDetails(
            this, QStringLiteral("Incomplete Data Entered"),
            "One or more required items have not been entered (" + missingItem +
                ").  Please try again.",
            labels.join(u'\n'));
        if (!missing.isEmpty())
            if (QWidget* field = FieldControl(missing.constFirst().field))
                field->setFocus(Qt::OtherFocusReason);
        return;
    }
    UpdateRuntimeDetailsFromWindow();
    modRuntimeDetails::fRuntimeDetailsFile = chosen;
    const modRuntimeDetails::WriteOutcome outcome = modRuntimeDetails::WriteToRuntimeDataFile();
    if (outcome.written && outcome.file == chosen) {
        MRUmodule::MruAdd(chosen.nativePath());
        // The file now holds only what the editor writes.
        notKeptNotice->Clear();
        return;
    }
    // The chosen file keeps its old content; the user must know, and a file
    // that was not written does not belong in the recent list.
    Dialogs::current().ShowStop(this, QStringLiteral("Unable to Save the File"),
                                SaveFailureMessage(outcome, chosen));
}

void frmMain::actViewAsAnswersTXT() {
    // The record is brought up to date as by a save, without the save check.
    UpdateRuntimeDetailsFromWindow();
    sAnswersContents = DisplayableAscii(modRuntimeDetails::BuildAnswerOutput());
    frmAnswersTxt preview(this);
    preview.exec();
}
