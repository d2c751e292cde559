/*
 * Implements the application object. It turns the system's file-open events into openRequested,
 * opens answer files into the shared document either as the edited file or as an untitled
 * template, and checks files in a scratch document. On destruction it clears itself from the
 * recent-list hook when it is installed there.
 */
#include "app/App.h"

#include <QCoreApplication>
#include <QFileOpenEvent>
#include <QWidget>
#include <exception>

#include "app/Dialogs.h"
#include "app/UpdateCheck.h"
#include "common/FileText.h"
#include "recent/MRUmodule.h"

App::App() {
    // The filter is installed only if a QCoreApplication already exists; an App built before it
    // never sees FileOpen events.
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
}

bool App::eventFilter(QObject* watched, QEvent* event) {
    if (watched == QCoreApplication::instance() && event->type() == QEvent::FileOpen) {
        const QString path = static_cast<QFileOpenEvent*>(event)->file();
        if (!path.isEmpty()) emit openRequested(FileItem(path));
        // The event is consumed even when its path is empty, so nothing else handles it.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

App::~App() {
    // Cleared only when the hook still points at this object, so the hook is never left pointing
    // at a destroyed App.
    if (MRUmodule::mruAction == this) MRUmodule::mruAction = nullptr;
}

namespace {
void tellUnreadable(QWidget* window, const AnswerDocument::Opening& opening) {
    // Only an unreadable file gets a message here; other failed openings stay silent.
    if (opening.result != AnswerDocument::Opening::Result::Unreadable) return;
    Dialogs::current().ShowStop(window, QStringLiteral("Unable to Read the File"), opening.error);
}
}  // namespace

bool App::LoadAnswerFile(const FileItem& file, const AnswerFileCheck::GroupChoices* groups) {
    try {
        const AnswerDocument::Opening opening = document.open(file, groups);
        if (!opening.opened()) {
            tellUnreadable(m_window, opening);
            // A file that no longer opens is dropped from the recent list so it is not offered
            // again.
            MRUmodule::MruDelete(file.nativePath());
            return false;
        }
        MRUmodule::MruAdd(file.nativePath());
        // A file in an older single-byte encoding changes its bytes when it is
        // saved as UTF-8: the user hears of it once, when it is opened.
        if (!document.legacyLines().isEmpty())
            Dialogs::current().ShowCaution(
                m_window, QStringLiteral("File Read as Latin-1"),
                FileText::LegacyNotice(file.nativePath(), document.legacyLines()));
        return true;
    } catch (const std::exception&) {
        // A file that cannot be loaded leaves the editor as it was.
        return false;
    }
}

bool App::LoadTemplate(const FileItem& file, const AnswerFileCheck::GroupChoices* groups) {
    try {
        const AnswerDocument::Opening opening = document.open(file, groups);
        tellUnreadable(m_window, opening);
        if (!opening.opened()) return false;
        // The answers stay loaded, but no file is current afterwards, so the template is not the
        // target of a later save.
        document.forgetFile();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool App::ValidateAnswerFile(const FileItem& file) {
    try {
        // A separate document, so the one being edited keeps its file and answers whatever the
        // check finds.
        AnswerDocument scratch;
        const AnswerDocument::Opening opening = scratch.open(file);
        tellUnreadable(m_window, opening);
        return opening.opened();
    } catch (const std::exception&) {
        return false;
    }
}

void App::ExecuteMRUFunction(const FileItem& file) {
    emit openRequested(file);
}

bool App::OfferUpdate(const QString& versionFileText, const QString& installerUrl) {
    return UpdateCheck::OfferUpdate(versionFileText, installerUrl);
}

void App::Quit() {
    // The flag is set before the signal so that connected slots already see quitRequested() as
    // true.
    m_quitRequested = true;
    emit quitting();
    QCoreApplication::exit(0);
}
