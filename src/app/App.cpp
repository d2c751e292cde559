#include "app/App.h"

#include <QCoreApplication>
#include <QWidget>
#include <exception>

#include "BuildConfig.h"
#include "answers/modRuntimeDetails.h"
#include "app/AnswerForm.h"
#include "app/Dialogs.h"
#include "app/UpdateCheck.h"
#include "common/Guarded.h"
#include "common/modFiles.h"
#include "recent/MRUmodule.h"

App::App() = default;

App::~App() {
    if (MRUmodule::mruAction == this) MRUmodule::mruAction = nullptr;
}

bool App::Event_Open() {
    return Event_Open(QString::fromUtf8(BuildConfig::kUpdateInfoUrl),
                      QString::fromUtf8(BuildConfig::kInstallerUrl));
}

bool App::Event_Open(const QString& updateInfoUrl, const QString& installerUrl) {
    if (InstalledVersionOK(updateInfoUrl, installerUrl)) return true;
    Quit();
    return false;
}

bool App::LoadAnswerFile(const FileItem& file) {
    // A file that cannot be loaded leaves the editor as it was.
    return Guarded::Call(
        QStringLiteral("App.LoadAnswerFile"),
        [&] {
            if (!ValidateAnswerFile(file)) {
                MRUmodule::MruDelete(file.nativePath());
                return false;
            }
            fCurrentFile = file;
            if (m_form) m_form->FillOutForm();
            MRUmodule::MruAdd(file.nativePath());
            return true;
        },
        false);
}

bool App::ValidateAnswerFile(const FileItem& file) {
    return Guarded::Call(
        QStringLiteral("App.ValidateAnswerFile"),
        [&] {
            QString error;
            const QString text = modFiles::ReadFile(file, error);
            if (text.isEmpty()) {
                Dialogs::current().ShowStop(dynamic_cast<QWidget*>(m_form),
                                            QStringLiteral("Unable to Read the File"), error);
                return false;
            }
            return modRuntimeDetails::MissingAnswerFileKey(text).isEmpty();
        },
        false);
}

void App::ExecuteMRUFunction(const FileItem& file) {
    LoadAnswerFile(file);
}

bool App::InstalledVersionOK() {
    return InstalledVersionOK(QString::fromUtf8(BuildConfig::kUpdateInfoUrl),
                              QString::fromUtf8(BuildConfig::kInstallerUrl));
}

bool App::InstalledVersionOK(const QString& updateInfoUrl, const QString& installerUrl) {
    return UpdateCheck::InstalledVersionOK(updateInfoUrl, installerUrl);
}

bool App::OfferUpdate(const QString& versionFileText, const QString& installerUrl) {
    return UpdateCheck::OfferUpdate(versionFileText, installerUrl);
}

void App::Quit() {
    m_quitRequested = true;
    QCoreApplication::exit(0);
}
