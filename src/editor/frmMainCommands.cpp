// The file commands of the File menu and the toolbar: New, Open, Save,
// Save As and the answer preview.
#include <QStatusBar>
#include <algorithm>
#include <utility>

#include "answers/AnswerSummary.h"
#include "answers/modRuntimeDetails.h"
#include "app/App.h"
#include "app/Dialogs.h"
#include "app/FileTypes1.h"
#include "common/modFiles.h"
#include "editor/GroupPickers.h"
#include "editor/NotKeptNotice.h"
#include "editor/StartupController.h"
#include "editor/frmAnswersTxt.h"
#include "editor/frmMain.h"
#include "groups/PickerGroups.h"
#include "recent/MRUmodule.h"

using modRuntimeDetails::RuntimeDetails;

namespace {
// How long "Saved to ..." stays in the status bar.
constexpr int kSavedShownMs = 8000;

// What the open dialog accepts: the answer file type, which on the Mac may
// also be recognised by its classic file type.
FileType OpenFileType() {
    FileType type = FileTypes1::AnswerFile();
    type.MacType = QStringLiteral("TXT ");
    return type;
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
    if (!MaybeSave()) return;
    m_app.document.reset();
    RuntimeDetails = m_app.document.saved();
    ResetWindow();
    m_groupChoiceMade = false;
    // The form as a new file shows it is the unmodified state.
    m_app.document.setSaved(RecordFromWindow());
    DocumentReplaced();
    m_startup->lookUpCurrentGroup();
}

void frmMain::actFileOpen() {
    if (!MaybeSave()) return;
    const FileItem file = Dialogs::current().ChooseFileToOpen(this, OpenFileType());
    if (file.isNull()) return;
    LoadDocument(file);
}

bool frmMain::OpenFile(const FileItem& file) {
    return MaybeSave() && LoadDocument(file);
}

bool frmMain::LoadDocument(const FileItem& file) {
    // A file that cannot be opened leaves the document and the form as they
    // were: nothing the user did is lost.
    const AnswerFileCheck::GroupChoices groups = PickerGroups::Choices(GroupList());
    if (!m_app.LoadAnswerFile(file, m_pickers->listReady() ? &groups : nullptr)) return false;
    m_startup->cancelLookup();
    FillOutForm();
    // The form as the file shows it is the unmodified state; what a save
    // would change is told by the not-kept line.
    m_app.document.setSaved(RecordFromWindow());
    DocumentReplaced();
    return true;
}

void frmMain::actNewFromTemplate() {
    if (!MaybeSave()) return;
    const FileItem file = Dialogs::current().ChooseFileToOpen(this, OpenFileType());
    if (file.isNull()) return;
    const AnswerFileCheck::GroupChoices groups = PickerGroups::Choices(GroupList());
    if (!m_app.LoadTemplate(file, m_pickers->listReady() ? &groups : nullptr)) return;
    m_startup->cancelLookup();
    FillOutForm();
    // Like a new file: nothing to save yet, and Save asks for a name.
    m_groupChoiceMade = true;
    m_app.document.setSaved(RecordFromWindow());
    DocumentReplaced();
}

void frmMain::actSaveAsTemplate() {
    const FileItem target = Dialogs::current().ChooseFileToSave(
        this, QStringLiteral("Save File"), QStringLiteral("Save Answers Template"),
        QStringLiteral("answers-template.txt"), FileTypes1::AnswerFile());
    if (target.isNull()) return;
    // A template is shared: it carries no secret. It is written only where
    // the user chose, never to the machine-wide answer file.
    const QString text =
        modRuntimeDetails::BuildAnswerText(modRuntimeDetails::WithoutSecrets(RecordFromWindow()));
    QString error;
    if (modFiles::WriteFile(target, text, error)) {
        statusBar()->showMessage(QStringLiteral("Template saved to ") + target.nativePath(),
                                 kSavedShownMs);
        return;
    }
    Dialogs::current().ShowStop(this, QStringLiteral("Unable to Save the File"), error);
}

FileItem frmMain::GetNewFile() {
    return Dialogs::current().ChooseFileToSave(
        this, QStringLiteral("Save File"), QStringLiteral("Save Answers File"),
        QStringLiteral("answers.txt"), FileTypes1::AnswerFile());
}

bool frmMain::Save() {
    if (!m_app.document.isUntitled()) return SaveCurrentFile(m_app.currentFile());
    // A new file with items missing cannot be saved: that is told before a
    // save dialog asks for a name.
    if (!CheckRequiredItems()) return false;
    const FileItem chosen = GetNewFile();
    return !chosen.isNull() && SaveCurrentFile(chosen);
}

void frmMain::actFileSave() {
    Save();
}

void frmMain::actSaveAs() {
    if (!CheckRequiredItems()) return;
    // A cancelled dialog writes nothing anywhere.
    const FileItem chosen = GetNewFile();
    if (!chosen.isNull()) SaveCurrentFile(chosen);
}

bool frmMain::CheckRequiredItems() {
    QString missingItem;
    if (RequiredDataEntered(missingItem)) return true;
    // The message names one item; its details list every missing one, and
    // the first of them gets the keyboard once the box is closed.
    const QList<RequirementRules::MissingItem> missing = MissingItems();
    QStringList labels;
    for (const RequirementRules::MissingItem& item : missing) labels << item.label;
    Dialogs::current().ShowStopWithDetails(this, QStringLiteral("Incomplete Data Entered"),
                                           "One or more required items have not been entered (" +
                                               missingItem + ").  Please try again.",
                                           labels.join(u'\n'));
    if (!missing.isEmpty())
        if (QWidget* field = FieldControl(missing.constFirst().field))
            field->setFocus(Qt::OtherFocusReason);
    return false;
}

bool frmMain::SaveCurrentFile(const FileItem& target) {
    if (target.isNull() || !CheckRequiredItems()) return false;
    // The record the window shows, without changing anything on screen.
    const RuntimeDetailsStruct record = RecordFromWindow();
    RuntimeDetails = record;
    modRuntimeDetails::fRuntimeDetailsFile = target;
    const modRuntimeDetails::WriteOutcome outcome = m_app.document.save(record, target);
    if (outcome.written && outcome.file == target) {
        MRUmodule::MruAdd(target.nativePath());
        notKeptNotice->Clear();
        UpdateModified();
        ShowStatusMessage(QStringLiteral("Saved to ") + target.nativePath(), kSavedShownMs);
        return true;
    }
    // The chosen file keeps its old content and the document stays as it
    // was; the user must know, and a file that was not written does not
    // belong in the recent list.
    Dialogs::current().ShowStop(this, QStringLiteral("Unable to Save the File"),
                                SaveFailureMessage(outcome, target));
    return false;
}

void frmMain::ShowStatusMessage(const QString& text, int shownMs) {
    // A long path is shortened in its middle to the status bar's width; the
    // whole text is the bar's tooltip and accessible name while it shows.
    QStatusBar* bar = statusBar();
    const int room = std::max(0, bar->width() - 2 * bar->fontMetrics().averageCharWidth());
    bar->showMessage(bar->fontMetrics().elidedText(text, Qt::ElideMiddle, room), shownMs);
    bar->setToolTip(text);
    bar->setAccessibleName(text);
    connect(
        bar, &QStatusBar::messageChanged, bar,
        [bar](const QString& message) {
            if (!message.isEmpty()) return;
            bar->setToolTip(QString());
            bar->setAccessibleName(QString());
        },
        Qt::SingleShotConnection);
}

void frmMain::actViewAsAnswersTXT() {
    // Built from the window as it is; nothing on screen changes.
    RuntimeDetails = RecordFromWindow();
    // The text exactly as Save writes it (UTF-8, every character as it is),
    // and the same with the secrets masked, as the form shows them.
    sAnswersContents = modRuntimeDetails::BuildAnswerText(RuntimeDetails);
    sAnswersMasked = modRuntimeDetails::MaskedAnswerText(RuntimeDetails);
    sSummaryContents = AnswerSummary::Text(AnswerSummary::Explain(
        RuntimeDetails,
        m_app.document.isUntitled() ? QString() : m_app.currentFile().nativePath()));
    frmAnswersTxt preview(this);
    preview.exec();
}

bool frmMain::MaybeSave() {
    if (!IsModified()) return true;
    const QString question = QStringLiteral("Do you want to save the changes you made to ") +
                             m_app.document.displayName() + QStringLiteral("?");
    switch (Dialogs::current().AskSaveChanges(
        this, question, QStringLiteral("Your changes will be lost if you don't save them."))) {
        case Dialogs::SaveChoice::Save:
            return Save();
        case Dialogs::SaveChoice::DontSave:
            return true;
        case Dialogs::SaveChoice::Cancel:
            break;
    }
    return false;
}
