#pragma once
// The window's side of start-up. The window is shown at its size and drawn
// before anything is waited for; then a worker (app/Startup) asks the group
// tool, fetches the group file and the version file while the start-up line
// says what is waited for. The form and the file commands can be used all
// along; the groups, the version file and the end are handed to the window as
// signals, and the line then says where the groups came from. File > New
// looks up the machine's group in the same way.
#include <QObject>
#include <QString>
#include <optional>

#include "app/Startup.h"

class StartupStatus;
class QWidget;

class StartupController : public QObject {
    Q_OBJECT
public:
    // Runs start-up with `settings` and reports on `line`. Without settings
    // nothing is started: start-up is complete at once and File > New looks
    // nothing up (the pickers stay as they are until given a list).
    StartupController(std::optional<StartupSettings> settings, StartupStatus* line,
                      QObject* parent);

    // Starts once `painted` has been drawn (or after a second at the latest,
    // should it never be painted); call once.
    void startAfterFirstPaint(QWidget* painted);
    // True once start-up is complete: the groups were handed over and the
    // update question is answered.
    bool complete() const { return m_complete; }

    // Looks up the machine's current group in a worker (File > New), with
    // the start-up line and its Skip; a look-up still running is given up.
    // Nothing before start-up is complete or without settings.
    void lookUpCurrentGroup();
    bool lookupRunning() const;
    // Gives up a look-up still running: its answer is no longer wanted (a
    // file was opened meanwhile).
    void cancelLookup();

signals:
    // Start-up chose the group list and the group to preselect.
    void groupsChosen(const GroupSourceResult& choice);
    // The version file as served ("" when there was none); the update
    // question is the receiver's, asked before start-up completes.
    void versionFetched(const QString& text, const QString& installerUrl);
    // Nothing is waited for any more.
    void completed();
    // File > New's look-up found the machine's group (an empty pick when it
    // found none).
    void currentGroupFound(const GroupPick& pick);

private:
    // A worker wired to the start-up line.
    Startup* launch(StartupSettings settings);

    std::optional<StartupSettings> m_settings;
    StartupStatus* m_line;
    Startup* m_startup = nullptr;
    Startup* m_lookup = nullptr;
    bool m_complete = false;
    // Where the groups came from, as the line says once nothing is waited for.
    QString m_sourceText;
};
