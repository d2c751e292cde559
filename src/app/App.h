#pragma once
// The application object: start-up and quitting, the answer document being
// edited, and the road by which an answer file is checked and loaded.
#include <QObject>

#include "answers/AnswerDocument.h"
#include "common/FileItem.h"
#include "recent/MRUAction.h"

class QWidget;

class App : public QObject, public MRUAction {
    Q_OBJECT
public:
    App();
    ~App() override;

    // The answer file being edited, with its saved answers; untitled (no
    // file) for a new one.
    AnswerDocument document;
    const FileItem& currentFile() const { return document.file(); }

    // The window that message boxes belong to.
    void setMainWindow(QWidget* window) { m_window = window; }
    QWidget* mainWindow() const { return m_window; }

    // Opens `file` as the document: read once, checked, and on success added
    // to the recent list (a file that cannot be opened is removed from it).
    // Tells the user why a file cannot be read, and when it was read as
    // Latin-1. True when the file is now the document. The window fills its
    // form from the document afterwards.
    // `groups`, when given, are the names the group pickers offer.
    bool LoadAnswerFile(const FileItem& file,
                        const AnswerFileCheck::GroupChoices* groups = nullptr);
    // Opens `file` as LoadAnswerFile does, as a new, untitled document: its
    // answers are the start, no file is current, and it is not added to the
    // recent list.
    bool LoadTemplate(const FileItem& file, const AnswerFileCheck::GroupChoices* groups = nullptr);
    // Whether `file` would open as an answer file (an unreadable one is told
    // to the user); the document is left as it is.
    bool ValidateAnswerFile(const FileItem& file);
    // A recent entry was picked: the window opens it as File > Open does.
    void ExecuteMRUFunction(const FileItem& file) override;
    // The update check on a version file already fetched ("" when there was
    // no answer): asks about a newer published version; false means quit.
    bool OfferUpdate(const QString& versionFileText, const QString& installerUrl);
    // Ends the application with exit code 0.
    void Quit();
    bool quitRequested() const { return m_quitRequested; }
    // The event loop runs again after a quit (a test that goes on).
    void resetQuitRequest() { m_quitRequested = false; }

protected:
    // The system's request to open a file (Open With, a file dropped on the
    // Dock icon on the Mac) becomes openRequested.
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // A file is to be opened by a road other than File > Open (a recent
    // entry, the system's request); the window handles it as File > Open does.
    void openRequested(const FileItem& file);
    // Quit was called: the application ends.
    void quitting();

private:
    QWidget* m_window = nullptr;
    bool m_quitRequested = false;
};
