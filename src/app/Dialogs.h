#pragma once
// Message boxes, file dialogs and the browser. Tests install a scripted double
// that answers from a script and records what was shown.
#include <QString>
#include <memory>

#include "app/FileTypes1.h"
#include "common/FileItem.h"
#include "common/Seam.h"

class QWidget;

class Dialogs : public Seam<Dialogs> {
public:
    virtual ~Dialogs() = default;
    // A stop icon and an OK button.
    virtual void ShowStop(QWidget* parent, const QString& title, const QString& message) = 0;
    // A stop icon and an OK button, with `details` behind the box's details
    // button.
    virtual void ShowStopWithDetails(QWidget* parent, const QString& title, const QString& message,
                                     const QString& details) = 0;
    // An information icon and an OK button; `details` is shown below the
    // message. Both can be selected and copied.
    virtual void ShowNotice(QWidget* parent, const QString& title, const QString& message,
                            const QString& details) = 0;
    // A caution icon and an OK button.
    virtual void ShowCaution(QWidget* parent, const QString& title, const QString& message) = 0;
    // A question icon, Yes (the default) and No; true for Yes.
    virtual bool AskYesNo(QWidget* parent, const QString& title, const QString& message) = 0;
    // What to do with unsaved changes.
    enum class SaveChoice { Save, DontSave, Cancel };
    // The platform's question about unsaved changes: Save (the default),
    // Don't Save and Cancel (Escape).
    virtual SaveChoice AskSaveChanges(QWidget* parent, const QString& question,
                                      const QString& explanation) = 0;
    // An open-file dialog limited to `type`; null when cancelled.
    virtual FileItem ChooseFileToOpen(QWidget* parent, const FileType& type) = 0;
    // A save-file dialog; null when cancelled.
    virtual FileItem ChooseFileToSave(QWidget* parent, const QString& title, const QString& prompt,
                                      const QString& suggestedName, const FileType& type) = 0;
    // Opens the address in the default web browser; false when there is no
    // browser to open it.
    virtual bool OpenUrl(const QString& url) = 0;

    static std::unique_ptr<Dialogs> makeReal();
};
