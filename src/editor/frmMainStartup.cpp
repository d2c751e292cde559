// The window's side of start-up. The window is shown at its size and drawn
// before anything is waited for; then a worker (app/Startup) asks the group
// tool, fetches the group file and the version file, while the form and the
// file commands are held and the start-up line says what is waited for. The
// pickers are filled when the groups are chosen, the update question follows,
// and then the form is released and the line says where the groups came from.
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <functional>
#include <utility>

#include "app/App.h"
#include "app/tbActions.h"
#include "editor/StartupStatus.h"
#include "editor/frmMain.h"

namespace {
// The File items and toolbar buttons held during start-up; Quit and Help
// stay available.
const char* const kHeldMenuItems[] = {
    "FileNewAnswerFile",
    "FileOpen",
    "FileOpenRecent",
    "FileSave",
    "FileSaveas",
    "FileViewasanswerstxt",
    "FileGenerateenrollmenttxtfile",
};
const char* const kHeldToolbarItems[] = {
    "tiNew", "tiOpen", "tiSave", "tiSaveAs", "tiGenEnrollmentTXT", "tiViewAsAnswers",
};

// A window that is never painted (hidden at once, say) still starts after this.
constexpr int kStartWithoutPaintMs = 1000;
constexpr int kAfterPaintMs = 100;

// Runs `then` once, after the first paint of the watched widget has been
// handled, so that nothing start-up does can come before the window is drawn.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget* watched, std::function<void()> then)
        : QObject(watched), m_watched(watched), m_then(std::move(then)) {
        watched->installEventFilter(this);
        QTimer::singleShot(kStartWithoutPaintMs, this, [this] { fire(); });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // The frame reaches the screen after the paint is handled; the short
        // pause lets the window system show it before the worker's commands
        // and look-ups compete with it for the processor.
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(kAfterPaintMs, this, [this] { fire(); });
        return false;
    }

private:
    void fire() {
        if (m_fired) return;
        m_fired = true;
        m_watched->removeEventFilter(this);
        m_then();
        deleteLater();
    }

    QWidget* m_watched;
    std::function<void()> m_then;
    bool m_fired = false;
};
}  // namespace

void frmMain::BuildStartupLine() {
    startupStatus = new StartupStatus(this);
    statusBar()->addWidget(startupStatus, 1);
    StartupConfig = [this] {
        StartupSettings settings = StartupSettings::Real();
        settings.seams = GroupSources();
        return settings;
    };
}

void frmMain::BeginStartup() {
    if (!StartupConfig) {
        m_startupComplete = true;
        return;
    }
    HoldForStartup(true);
    m_startup = new Startup(StartupConfig(), this);
    connect(m_startup, &Startup::waitStarted, startupStatus, &StartupStatus::ShowWait);
    connect(startupStatus, &StartupStatus::skipClicked, m_startup, &Startup::skip);
    connect(m_startup, &Startup::groupsChosen, this, &frmMain::StartupGroupsChosen);
    connect(m_startup, &Startup::versionFetched, this, &frmMain::StartupVersionFetched);
    connect(m_startup, &Startup::completed, this, &frmMain::StartupCompleted);
    new AfterFirstPaint(content, [startup = m_startup] { startup->start(); });
}

void frmMain::StartupGroupsChosen(const StartupGroups& groups) {
    InitGroups(cboGroup, cboSubGroup, groups.choice);
    m_startupSource =
        StartupStatus::SourceText(groups, Startup::hostOf(m_startup->settings().groupFileUrl));
}

void frmMain::StartupVersionFetched(const QString& text) {
    if (!m_app.OfferUpdate(text, m_startup->settings().installerUrl)) m_app.Quit();
}

void frmMain::StartupCompleted() {
    HoldForStartup(false);
    m_startupComplete = true;
    startupStatus->ShowDone(m_startupSource);
}

void frmMain::HoldForStartup(bool held) {
    if (held) {
        // Controls disabled by the rules stay as they are and are not
        // released later.
        for (QWidget* control : content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (control == cmdQuit || !control->isEnabledTo(content)) continue;
            control->setEnabled(false);
            m_heldControls << control;
        }
        QList<QAction*> commands;
        for (const char* name : kHeldMenuItems) commands << MenuItem(QString::fromLatin1(name));
        for (const char* name : kHeldToolbarItems)
            commands << tbActions1->Item(QString::fromLatin1(name));
        for (QAction* command : commands) {
            if (!command || !command->isEnabled()) continue;
            command->setEnabled(false);
            m_heldCommands << command;
        }
        return;
    }
    for (QWidget* control : std::exchange(m_heldControls, {})) control->setEnabled(true);
    for (QAction* command : std::exchange(m_heldCommands, {})) command->setEnabled(true);
    // Keyboard focus starts on the first control once the form can take it.
    QWidget* focus = focusWidget();
    if (!focus || focus == cmdQuit || startupStatus->isAncestorOf(focus)) chkSilent->setFocus();
}
