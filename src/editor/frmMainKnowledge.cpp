// Knowing each setting where it is set: the directive catalogue's help on
// every control (tooltip, What's This, accessible description), captions in
// bold where a value differs from a new file's with "Reset to Default" in the
// context menu, and the problems of the answers, counted in the status bar
// and listed as they are edited.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QWhatsThis>

#include "answers/Directives.h"
#include "answers/SharedComputerTypes.h"
#include "app/App.h"
#include "editor/FormHistory.h"
#include "editor/ProblemsPanel.h"
#include "editor/SettingHelp.h"
#include "editor/frmMain.h"

void frmMain::BuildKnowledge() {
    settingHelp = new SettingHelp(this);
    for (int i = 0; i < Directives::Count(); ++i) {
        const Directives::Directive& d = Directives::At(i);
        if (!d.HasControl()) continue;
        auto* control = content->findChild<QWidget*>(QString::fromLatin1(d.control));
        if (!control) continue;
        QWidget* caption = control;
        for (QLabel* label : content->findChildren<QLabel*>())
            if (label->buddy() == control) caption = label;
        // The group pickers start at the machine's own group rather than at a
        // new file's empty one: there is no default to mark or go back to.
        const bool picker = control == cboGroup || control == cboSubGroup;
        settingHelp->Attach(control, i, caption, !picker);
    }
    const std::pair<QLabel*, QWidget*> stars[] = {
        {lblStarusername, txtUserName},
        {lblStarpassword, txtpassword},
        {lblStarRArarID, txtRARarID},
        {lblStarCXGroup, cboGroup},
        {lblStarCXSubgroup, cboSubGroup},
        {lblStarSharedComputerType, popSharedComputerType},
        {lblStarPINorPassword, txtPINorPassword},
    };
    for (const auto& [star, control] : stars) settingHelp->MarkRequiredWhileShown(star, control);
    connect(settingHelp, &SettingHelp::resetRequested, this, &frmMain::ResetToDefault);

    problemsButton = new ProblemsButton(this);
    statusBar()->addPermanentWidget(problemsButton);
    connect(problemsButton, &ProblemsButton::activated, this, &frmMain::FocusDirective);

    // Help > What's This? (Shift+F1), first in the Help menu.
    if (QAction* helpMenu = HelpMenu(); helpMenu && helpMenu->menu()) {
        QMenu* menu = helpMenu->menu();
        QAction* whatsThis = QWhatsThis::createAction(menu);
        whatsThis->setObjectName(QStringLiteral("HelpWhatsThis"));
        whatsThis->setText(QStringLiteral("&What's This?"));
        menu->insertAction(menu->actions().value(0), whatsThis);
    }
    RefreshKnowledge();
}

bool frmMain::IsChangedFromDefault(QWidget* control) const {
    const int position = settingHelp->DirectiveOf(control);
    if (position < 0 || control == cboGroup || control == cboSubGroup) return false;
    // The type shows "None" for a single-user computer, whatever the file had.
    if (control == popSharedComputerType)
        return popSharedComputerType->currentIndex() > SharedComputerTypes::kNoneRow;
    return Directives::IsChanged(RecordFromWindow(), position);
}

void frmMain::RefreshKnowledge() {
    if (!settingHelp || !problemsButton) return;
    for (QWidget* control : settingHelp->Controls())
        settingHelp->SetChanged(control, IsChangedFromDefault(control));
    problemsButton->Show(CurrentProblems());
}

QList<Problems::Problem> frmMain::CurrentProblems() const {
    Problems::Input input;
    input.record = RecordFromWindow();
    input.choices = PickerChoicesFromWindow();
    input.notKept = m_app.document.notKept();
    if (!m_app.document.isUntitled()) input.path = m_app.currentFile().nativePath();
    for (QWidget* control : settingHelp->Controls())
        if (auto* field = qobject_cast<QLineEdit*>(control))
            input.typed.append({settingHelp->DirectiveOf(field), field->text()});
    return Problems::Find(input);
}

void frmMain::ResetToDefault(QWidget* control) {
    if (!control->isEnabled() || !IsChangedFromDefault(control)) return;
    m_history->endTyping();
    if (auto* box = qobject_cast<QCheckBox*>(control)) {
        // As the user's click: the box's rules run and the history records
        // the click with everything it changed.
        box->click();
        return;
    }
    const Directives::Directive& d = Directives::At(settingHelp->DirectiveOf(control));
    if (auto* field = qobject_cast<QLineEdit*>(control)) field->setText(d.NewFileValue());
    if (auto* menu = qobject_cast<QComboBox*>(control)) menu->setCurrentIndex(0);
    m_history->commit(QStringLiteral("Reset ") + CaptionOf(control));
    UpdateModified();
}

void frmMain::FocusDirective(int position) {
    if (position < 0 || !Directives::At(position).HasControl()) return;
    auto* control =
        content->findChild<QWidget*>(QString::fromLatin1(Directives::At(position).control));
    if (!control) return;
    activateWindow();
    control->setFocus(Qt::OtherFocusReason);
}
