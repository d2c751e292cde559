#pragma once
// Undo and redo of a whole form. Every change the user makes - a click on a
// check box, a choice in a pop-up list, typing in a field - is one step,
// together with everything the form's rules changed because of it (fields
// emptied, boxes cleared, fields enabled, stars shown). A step holds the state
// of every control before and after it, so undoing it puts back exactly what
// was there, values and states alike.
//
// The form reports when a user's change is complete (commit); the history
// compares the controls with the state it last knew and records the
// difference. Changes made by the program itself (filling the form from a
// file, a preselected group) are taken in with rebase(), without a step.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class QUndoStack;

class FormHistory : public QObject {
    Q_OBJECT
public:
    // The state of one control.
    struct Control {
        QPointer<QWidget> widget;
        bool disabled = false;  // disabled by itself (not through its parent)
        bool hidden = false;
        bool checked = false;
        QString text;
        int index = -1;
        QStringList rows;  // a pop-up list's rows
        bool operator==(const Control&) const = default;
    };
    using Snapshot = QList<Control>;

    // Records the controls inside `form`. A control whose "formHistoryIgnore"
    // property is true (a reveal button, say) is left out; a pop-up list
    // whose "formHistoryRows" property is true gets its rows back on undo
    // (its rows follow another control's choice).
    explicit FormHistory(QWidget* form, QObject* parent = nullptr);

    QUndoStack* stack() const { return m_stack; }

    // The user's change is complete: records one step named `what` when the
    // form differs from the state last known. Typing in `typedField` merges
    // into the step before while the user goes on typing in the same field.
    void commit(const QString& what, QWidget* typedField = nullptr);
    // Takes the form as it is now as the state last known, without a step.
    void rebase();
    // Forgets every step (a new or opened document) and rebases.
    void clear();
    // Ends the current run of typing: the next keystroke starts a new step.
    void endTyping() { m_typing = nullptr; }
    // True while a step is being undone or redone (the form's own handlers
    // leave the controls alone then).
    bool restoring() const { return m_restoring; }

    Snapshot capture() const;
    void restore(const Snapshot& snapshot);

signals:
    // The form changed through undo or redo.
    void restored();

private:
    class Step;
    QWidget* m_form;
    QUndoStack* m_stack;
    Snapshot m_known;
    QPointer<QWidget> m_typing;
    bool m_restoring = false;
};
