/*
 * Records form changes as QUndoStack steps by capturing the state of every child widget that is
 * not ignored. commit compares a fresh capture with m_known, pushes a Step holding both, and moves
 * m_known on. Undo and redo call restore, which writes each Control back with its signals blocked,
 * recaptures m_known and emits restored. m_restoring makes commit return early while a restore
 * runs. m_typing lets successive commits for the same typed field merge into one step.
 */
#include "editor/FormHistory.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QUndoCommand>
#include <QUndoStack>
#include <utility>

namespace {
bool ignored(const QWidget* widget) {
    return widget->property("formHistoryIgnore").toBool();
}

FormHistory::Control captureOne(QWidget* widget) {
    FormHistory::Control c;
    c.widget = widget;
    // WA_ForceDisabled is set only by the widget's own setEnabled(false), so a control disabled
    // only through its parent is recorded as enabled.
    c.disabled = widget->testAttribute(Qt::WA_ForceDisabled);
    // isHidden is the widget's own hidden flag, not whether a hidden parent hides it.
    c.hidden = widget->isHidden();
    if (auto* button = qobject_cast<QAbstractButton*>(widget); button && button->isCheckable())
        c.checked = button->isChecked();
    if (auto* box = qobject_cast<QGroupBox*>(widget); box && box->isCheckable())
        c.checked = box->isChecked();
    if (auto* line = qobject_cast<QLineEdit*>(widget)) c.text = line->text();
    // The index, the text and every row are kept so that restoreMenu can tell whether the rows
    // changed since.
    if (auto* menu = qobject_cast<QComboBox*>(widget)) {
        c.index = menu->currentIndex();
        c.text = menu->currentText();
        for (int row = 0; row < menu->count(); ++row) c.rows << menu->itemText(row);
    }
    return c;
}

void restoreMenu(QComboBox* menu, const FormHistory::Control& c) {
    QStringList rows;
    for (int row = 0; row < menu->count(); ++row) rows << menu->itemText(row);
    // Unchanged rows need only the index back.
    if (rows == c.rows) {
        menu->setCurrentIndex(c.index);
        return;
    }
    // The rows are rebuilt from the snapshot; clear and addItems run under the QSignalBlocker that
    // restoreOne holds.
    if (menu->property("formHistoryRows").toBool()) {
        menu->clear();
        menu->addItems(c.rows);
        menu->setCurrentIndex(c.index);
        return;
    }
    // The rows themselves came later (the group list arrived): the choice is
    // found again by its name.
    menu->setCurrentIndex(c.index < 0 ? -1 : menu->findText(c.text));
}

void restoreOne(const FormHistory::Control& c) {
    QWidget* widget = c.widget;
    if (!widget) return;
    // The form's handlers must not run: the state restored already holds
    // everything they did.
    const QSignalBlocker quiet(widget);
    if (auto* button = qobject_cast<QAbstractButton*>(widget); button && button->isCheckable())
        button->setChecked(c.checked);
    if (auto* box = qobject_cast<QGroupBox*>(widget); box && box->isCheckable())
        box->setChecked(c.checked);
    // A field whose text already matches is not set again, so its cursor and selection stay as
    // they are.
    if (auto* line = qobject_cast<QLineEdit*>(widget); line && line->text() != c.text)
        line->setText(c.text);
    if (auto* menu = qobject_cast<QComboBox*>(widget)) restoreMenu(menu, c);
    // setEnabled(true) clears WA_ForceDisabled, so the own flag is compared and written back and a
    // parent's state is left alone.
    if (widget->testAttribute(Qt::WA_ForceDisabled) != c.disabled) widget->setEnabled(!c.disabled);
    if (widget->isHidden() != c.hidden) widget->setHidden(c.hidden);
}
}  // namespace

// One change of the form: the states before and after it.
class FormHistory::Step : public QUndoCommand {
public:
    Step(FormHistory& history, const QString& what, Snapshot before, Snapshot after,
         QWidget* typedField)
        : QUndoCommand(what),
          m_history(history),
          m_before(std::move(before)),
          m_after(std::move(after)),
          m_field(typedField) {}

    void undo() override { m_history.restore(m_before); }
    void redo() override {
        // Pushing the step runs redo once: the form is already in that state.
        if (std::exchange(m_pushed, true)) m_history.restore(m_after);
    }
    // QUndoStack offers mergeWith only between commands with the same id; typed steps share id 1,
    // and -1 means a step is never merged.
    int id() const override { return m_field ? 1 : -1; }
    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const Step*>(other);
        // Typing "ab" in field F: the first commit finds m_typing null, so mergeWith refuses and a
        // new step starts; m_typing then becomes F, and the second commit merges into it.
        if (next->m_field != m_field || m_history.m_typing != m_field) return false;
        // The merged step keeps its own before-state and takes the newer after-state, so one undo
        // removes the whole run of typing.
        m_after = next->m_after;
        return true;
    }

private:
    FormHistory& m_history;
    Snapshot m_before;
    Snapshot m_after;
    QPointer<QWidget> m_field;
    // Stays false until the first redo, the one that push runs.
    bool m_pushed = false;
};

FormHistory::FormHistory(QWidget* form, QObject* parent)
    : QObject(parent), m_form(form), m_stack(new QUndoStack(this)) {}

FormHistory::Snapshot FormHistory::capture() const {
    Snapshot snapshot;
    // Parents come before their children, so restoring enables a group box
    // before the controls inside it.
    for (QWidget* widget : m_form->findChildren<QWidget*>())
        if (!ignored(widget)) snapshot.append(captureOne(widget));
    return snapshot;
}

void FormHistory::restore(const Snapshot& snapshot) {
    // The rollback resets m_restoring even when a restore fails partway; any commit the restore
    // sets off returns early.
    const QScopedValueRollback<bool> restoring(m_restoring, true);
    // Undo or redo ends the run of typing.
    m_typing = nullptr;
    for (const Control& c : snapshot) restoreOne(c);
    // The form is captured again rather than the snapshot copied, because a restore may not
    // reproduce it exactly: a pop-up list without "formHistoryRows" keeps its new rows, and
    // controls already destroyed are skipped.
    m_known = capture();
    emit restored();
}

void FormHistory::commit(const QString& what, QWidget* typedField) {
    if (m_restoring) return;
    Snapshot now = capture();
    // No step is made when the form matches m_known, for example after the user puts a value back
    // by hand.
    if (now == m_known) return;
    // A step of another field or control ends the run of typing before it.
    if (typedField != m_typing) m_typing = nullptr;
    // The before-state is m_known, so everything since the last commit, restore or rebase goes
    // into this step.
    auto* step = new Step(*this, what, m_known, now, typedField);
    m_known = std::move(now);
    // push calls redo once, which Step skips, and may merge this step into the one before it,
    // deleting it.
    m_stack->push(step);
    // m_typing is set only after the push, so the merge check inside push still sees the previous
    // run.
    m_typing = typedField;
}

void FormHistory::rebase() {
    m_known = capture();
}

void FormHistory::clear() {
    // Clearing the stack deletes every step, and the typing run ends with it.
    m_stack->clear();
    m_typing = nullptr;
    rebase();
}
