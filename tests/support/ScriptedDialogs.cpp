/*
 * Records each dialog as a Shown entry tagged with its kind, and answers questions and file
 * choices from queues the test fills beforehand. When a queue is empty, the answer is No, Don't
 * Save, or an empty FileItem. Fields a dialog kind does not use stay empty, so tests compare only
 * what that kind fills in.
 */
#include "support/ScriptedDialogs.h"

void ScriptedDialogs::ShowStop(QWidget*, const QString& title, const QString& message) {
    shown.append({QStringLiteral("stop"), title, message, {}, {}, {}});
}

void ScriptedDialogs::ShowStopWithDetails(QWidget*, const QString& title, const QString& message,
                                          const QString& details) {
    shown.append({QStringLiteral("stop"), title, message, {}, {}, details});
}

void ScriptedDialogs::ShowNotice(QWidget*, const QString& title, const QString& message,
                                 const QString& details) {
    shown.append({QStringLiteral("notice"), title, message, {}, {}, details});
}

void ScriptedDialogs::ShowCaution(QWidget*, const QString& title, const QString& message) {
    shown.append({QStringLiteral("caution"), title, message, {}, {}, {}});
}

bool ScriptedDialogs::AskYesNo(QWidget*, const QString& title, const QString& message) {
    shown.append({QStringLiteral("question"), title, message, {}, {}, {}});
    // Each question takes one answer off the queue; an empty queue answers false.
    return !answers.isEmpty() && answers.dequeue();
}

Dialogs::SaveChoice ScriptedDialogs::AskSaveChanges(QWidget*, const QString& question,
                                                    const QString& explanation) {
    // This dialog has no title: the question goes into message and the explanation into details.
    shown.append({QStringLiteral("save-changes"), {}, question, {}, {}, explanation});
    return saveChoices.isEmpty() ? SaveChoice::DontSave : saveChoices.dequeue();
}

FileItem ScriptedDialogs::ChooseFileToOpen(QWidget*, const FileType& type) {
    // The filter text comes from the file type, so tests can check which types the dialog offered.
    shown.append({QStringLiteral("open"), {}, {}, {}, type.DialogFilter(), {}});
    return files.isEmpty() ? FileItem() : files.dequeue();
}

FileItem ScriptedDialogs::ChooseFileToSave(QWidget*, const QString& title, const QString& prompt,
                                           const QString& suggestedName, const FileType& type) {
    shown.append({QStringLiteral("save"), title, prompt, suggestedName, type.DialogFilter(), {}});
    return files.isEmpty() ? FileItem() : files.dequeue();
}

// Keeps the order in which the dialogs were shown.
QList<ScriptedDialogs::Shown> ScriptedDialogs::of(const QString& kind) const {
    QList<Shown> out;
    for (const Shown& s : shown)
        if (s.kind == kind) out << s;
    return out;
}
