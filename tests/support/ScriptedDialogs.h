#pragma once
// Dialogs answered from a script; everything shown is recorded. Installed for
// the lifetime of a ScopedDialogs.
#include <QList>
#include <QQueue>
#include <QStringList>

#include "app/Dialogs.h"
#include "support/ScopedDouble.h"

class ScriptedDialogs : public Dialogs {
public:
    struct Shown {
        QString kind;  // "stop", "caution", "question", "save-changes", "open", "save"
        QString title;
        QString message;  // message, or the save dialog's prompt
        QString suggestedName;
        QString filter;
        QString details;  // the detailed text of a box that has one
    };

    // Answers for the next questions (true = Yes); an empty queue answers No.
    QQueue<bool> answers;
    // Answers for the next questions about unsaved changes; an empty queue
    // answers Don't Save.
    QQueue<SaveChoice> saveChoices;
    // Files for the next open and save dialogs; an empty queue cancels.
    QQueue<FileItem> files;

    QList<Shown> shown;
    QStringList openedUrls;

    void ShowStop(QWidget*, const QString& title, const QString& message) override;
    void ShowStopWithDetails(QWidget*, const QString& title, const QString& message,
                             const QString& details) override;
    void ShowNotice(QWidget*, const QString& title, const QString& message,
                    const QString& details) override;
    void ShowCaution(QWidget*, const QString& title, const QString& message) override;
    bool AskYesNo(QWidget*, const QString& title, const QString& message) override;
    SaveChoice AskSaveChanges(QWidget*, const QString& question,
                              const QString& explanation) override;
    FileItem ChooseFileToOpen(QWidget*, const FileType& type) override;
    FileItem ChooseFileToSave(QWidget*, const QString& title, const QString& prompt,
                              const QString& suggestedName, const FileType& type) override;
    // Whether OpenUrl finds a browser.
    bool browserAvailable = true;
    bool OpenUrl(const QString& url) override {
        openedUrls << url;
        return browserAvailable;
    }

    // The shown entries of one kind.
    QList<Shown> of(const QString& kind) const;
};

using ScopedDialogs = ScopedDouble<Dialogs, ScriptedDialogs>;
