// The document's side of the window: every change the user makes is a step
// of the form's undo history (FormHistory), and the title shows the file's
// name with the platform's modified mark whenever the answers the window shows
// differ from the document's saved ones.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QUndoStack>

#include "app/App.h"
#include "app/MainMenuBar.h"
#include "editor/FormHistory.h"
#include "editor/frmMain.h"

void frmMain::ConnectHistory() {
    m_history = new FormHistory(content, this);
    // The reveal buttons show or mask a field; they change no answer.
    for (QAbstractButton* reveal : {txtpasswordReveal, txtPINorPasswordReveal})
        if (reveal) reveal->setProperty("formHistoryIgnore", true);
    // The subgroup rows follow the chosen group; undo brings them back too.
    cboSubGroup->setProperty("formHistoryRows", true);

    for (QCheckBox* box : content->findChildren<QCheckBox*>())
        connect(box, &QCheckBox::clicked, this, [this, box] { RecordUserChange(box); });
    for (QComboBox* menu : content->findChildren<QComboBox*>())
        connect(menu, &QComboBox::activated, this, [this, menu] {
            if (menu == cboGroup || menu == cboSubGroup) m_groupChoiceMade = true;
            RecordUserChange(menu);
        });
    for (QLineEdit* field : content->findChildren<QLineEdit*>()) {
        connect(field, &QLineEdit::textEdited, this, [this, field] { RecordUserChange(field); });
        field->installEventFilter(this);
    }
    connect(m_history->stack(), &QUndoStack::indexChanged, this, &frmMain::UpdateModified);
    connect(m_history, &FormHistory::restored, this, &frmMain::UpdateModified);
    if (MainMenuBar* bar = MenuBar()) bar->SetUndoStack(m_history->stack());
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    if (TakeFileDrop(event)) return true;
    if (qobject_cast<QLineEdit*>(watched) &&
        content->isAncestorOf(static_cast<QWidget*>(watched))) {
        // Undo and Redo go to the form's history (Edit menu), which holds the
        // field's typing as well as every other change, in the order made.
        // With nothing to undo, the key does nothing in the field either.
        const QEvent::Type type = event->type();
        if (type == QEvent::ShortcutOverride || type == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) {
                event->ignore();
                return true;
            }
        }
        if (event->type() == QEvent::FocusOut) m_history->endTyping();
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::RecordUserChange(QWidget* control) {
    m_history->commit(CaptionOf(control), qobject_cast<QLineEdit*>(control));
    UpdateModified();
}

QString frmMain::CaptionOf(QWidget* control) const {
    QString caption;
    if (auto* button = qobject_cast<QAbstractButton*>(control)) caption = button->text();
    for (const QLabel* label : content->findChildren<QLabel*>())
        if (caption.isEmpty() && label->buddy() == control) caption = label->text();
    caption.remove(u'&');
    while (caption.endsWith(u':') || caption.endsWith(u' ')) caption.chop(1);
    return caption.isEmpty() ? control->objectName() : caption;
}

bool frmMain::IsModified() const {
    return m_app.document.isModified(RecordFromWindow());
}

void frmMain::UpdateModified() {
    const QString path = m_app.currentFile().nativePath();
    // The title names the document; "[*]" is where the platform puts its
    // modified mark (on the Mac, the dot in the close button as well).
    setWindowTitle(m_app.document.displayName() + QStringLiteral("[*] - Edit CRYVA Answer File"));
    setWindowFilePath(path);
    setWindowModified(IsModified());
    RefreshKnowledge();
}

void frmMain::DocumentReplaced() {
    m_history->clear();
    ShowNotKept();
    UpdateModified();
}
