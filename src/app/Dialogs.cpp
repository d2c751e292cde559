/*
 * Shows the application's message boxes, file dialogs and browser requests through Qt widgets.
 * WidgetDialogs implements the Dialogs interface, and makeReal returns it. Each box or dialog is
 * built on the stack and run modally with exec(), so each call returns only once the user has
 * answered. Every message box is set to plain text, so markup characters in file names or messages
 * show literally.
 */
#include "app/Dialogs.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

namespace {
class WidgetDialogs : public Dialogs {
public:
    void ShowStop(QWidget* parent, const QString& title, const QString& message) override {
        QMessageBox box(QMessageBox::Critical, title, message, QMessageBox::Ok, parent);
        box.setTextFormat(Qt::PlainText);  // messages carry file names and server text
        box.exec();
    }
    void ShowStopWithDetails(QWidget* parent, const QString& title, const QString& message,
                             const QString& details) override {
        QMessageBox box(QMessageBox::Critical, title, message, QMessageBox::Ok, parent);
        box.setTextFormat(Qt::PlainText);
        // Qt puts the details behind a Show Details button rather than in the message.
        box.setDetailedText(details);
        box.exec();
    }
    void ShowNotice(QWidget* parent, const QString& title, const QString& message,
                    const QString& details) override {
        QMessageBox box(QMessageBox::Information, title, message, QMessageBox::Ok, parent);
        box.setTextFormat(Qt::PlainText);
        // The informative text appears below the main message, in smaller type on some platforms.
        box.setInformativeText(details);
        // Addresses and file names in a notice are there to be copied.
        box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        box.exec();
    }
    void ShowCaution(QWidget* parent, const QString& title, const QString& message) override {
        QMessageBox box(QMessageBox::Warning, title, message, QMessageBox::Ok, parent);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
    bool AskYesNo(QWidget* parent, const QString& title, const QString& message) override {
        QMessageBox box(QMessageBox::Question, title, message, QMessageBox::Yes | QMessageBox::No,
                        parent);
        box.setTextFormat(Qt::PlainText);
        box.setDefaultButton(QMessageBox::Yes);
        // Only an explicit Yes gives true; No or closing the box gives false.
        return box.exec() == QMessageBox::Yes;
    }
    SaveChoice AskSaveChanges(QWidget* parent, const QString& question,
                              const QString& explanation) override {
        QMessageBox box(QMessageBox::Warning, QString(), question,
                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
        box.setTextFormat(Qt::PlainText);
        box.setInformativeText(explanation);
        box.setDefaultButton(QMessageBox::Save);
        // Escape and closing the box both map to Cancel.
        box.setEscapeButton(QMessageBox::Cancel);
        // A sheet on the Mac, as its document windows ask.
        box.setWindowModality(Qt::WindowModal);
        switch (box.exec()) {
            case QMessageBox::Save:
                return SaveChoice::Save;
            case QMessageBox::Discard:
                return SaveChoice::DontSave;
            // Covers Cancel and any way of closing the box without a choice, so nothing is
            // discarded by accident.
            default:
                return SaveChoice::Cancel;
        }
    }
    FileItem ChooseFileToOpen(QWidget* parent, const FileType& type) override {
        const QString path =
            QFileDialog::getOpenFileName(parent, QString(), QString(), type.DialogFilter());
        // A cancelled dialog returns an empty path, which becomes a null FileItem.
        return path.isEmpty() ? FileItem() : FileItem(path);
    }
    FileItem ChooseFileToSave(QWidget* parent, const QString& title, const QString& prompt,
                              const QString& suggestedName, const FileType& type) override {
        QFileDialog dialog(parent, title);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilter(type.DialogFilter());
        // The suffix is added to a name typed without one, so "answers" becomes "answers.txt".
        dialog.setDefaultSuffix(type.Extensions);
        dialog.setLabelText(QFileDialog::Accept, QObject::tr("Save"));
        // The prompt replaces the dialog's "Look in" label.
        dialog.setLabelText(QFileDialog::LookIn, prompt);
        dialog.selectFile(suggestedName);
        // A rejected dialog and an accepted one with no selection both give a null FileItem.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
        return FileItem(dialog.selectedFiles().constFirst());
    }
    // The result is QDesktopServices' own success flag, which the callers rely on for their
    // fallback.
    bool OpenUrl(const QString& url) override { return QDesktopServices::openUrl(QUrl(url)); }
};
}  // namespace

std::unique_ptr<Dialogs> Dialogs::makeReal() {
    return std::make_unique<WidgetDialogs>();
}
