#include "app/App.h"

#include <QCoreApplication>
#include <QWidget>
#include <exception>

#include "BuildConfig.h"
#include "answers/modRuntimeDetails.h"
#include "app/AnswerForm.h"
#include "app/Dialogs.h"
#include "app/UpdateCheck.h"
#include "common/FileText.h"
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
    try {
        if (!ValidateAnswerFile(file)) {
            MRUmodule::MruDelete(file.nativePath());
            return false;
        }
        fCurrentFile = file;
        if (m_form) m_form->FillOutForm();
        MRUmodule::MruAdd(file.nativePath());
        // A file in an older single-byte encoding changes its bytes when it is
        // saved as UTF-8: the user hears of it once, when it is opened.
        if (!m_legacyLines.isEmpty())
            Dialogs::current().ShowCaution(
                dynamic_cast<QWidget*>(m_form), QStringLiteral("File Read as Latin-1"),
                FileText::LegacyNotice(file.nativePath(), m_legacyLines));
        return true;
    } catch (const std::exception&) {
        // A file that cannot be loaded leaves the editor as it was.
        return false;
    }
}

bool App::ValidateAnswerFile(const FileItem& file) {
    try {
        QString error;
        const QString text =
            modFiles::ReadFile(file, error, SizeBounds::kAnswerFile, &m_legacyLines);
        if (text.isEmpty()) {
            // A file that was read but holds nothing but blanks has no read
            // error; the box must still say why.
            if (error.isEmpty())
                error = QStringLiteral("The file: ") + file.nativePath() +
                        QStringLiteral(" holds no text.");
            Dialogs::current().ShowStop(dynamic_cast<QWidget*>(m_form),
                                        QStringLiteral("Unable to Read the File"), error);
            return false;
        }
        return modRuntimeDetails::MissingAnswerFileKey(text).isEmpty();
    } catch (const std::exception&) {
        return false;
    }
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
