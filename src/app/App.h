#pragma once
// The application object: start-up and quitting, the answer file being edited,
// and the road by which an answer file is checked and loaded.
#include <QList>
#include <QObject>

#include "common/FileItem.h"
#include "recent/MRUAction.h"

class AnswerForm;

class App : public QObject, public MRUAction {
    Q_OBJECT
public:
    App();
    ~App() override;

    // The answer file being edited; null for a new, unsaved one.
    FileItem fCurrentFile;

    void setMainWindow(AnswerForm* form) { m_form = form; }
    AnswerForm* mainWindow() const { return m_form; }

    // The application's open event: runs the update check and quits when it
    // says so. Returns false when the application is quitting.
    bool Event_Open();
    bool Event_Open(const QString& updateInfoUrl, const QString& installerUrl);
    // True when the file passed validation and is now the current file.
    bool LoadAnswerFile(const FileItem& file);
    bool ValidateAnswerFile(const FileItem& file);
    void ExecuteMRUFunction(const FileItem& file) override;
    // The start-up update check (UpdateCheck); false means quit.
    bool InstalledVersionOK();
    bool InstalledVersionOK(const QString& updateInfoUrl, const QString& installerUrl);
    // The update check on a version file already fetched ("" when there was
    // no answer): asks about a newer published version; false means quit.
    bool OfferUpdate(const QString& versionFileText, const QString& installerUrl);
    // Ends the application with exit code 0.
    void Quit();
    bool quitRequested() const { return m_quitRequested; }

private:
    AnswerForm* m_form = nullptr;
    // The lines of the file last validated that were read as Latin-1.
    QList<int> m_legacyLines;
    bool m_quitRequested = false;
};
