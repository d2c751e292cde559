// The window's side of start-up. The window is shown at its size and drawn
// before anything is waited for; then a worker (app/Startup) asks the group
// tool, fetches the group file and the version file while the start-up line
// says what is waited for. The form and the file commands can be used all
// along; the pickers are filled when the groups are chosen, the update
// question follows, and the line then says where the groups came from.
// File > New looks up the machine's group in the same way.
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
#include "editor/FormHistory.h"
#include "editor/StartupStatus.h"
#include "editor/frmMain.h"

namespace {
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
    if (m_app.OfferUpdate(text, m_startup->settings().installerUrl)) return;
    // The user accepted the download: the application quits, but not over
    // unsaved answers that the user wants to keep.
    QuitWhenSaved();
}

void frmMain::StartupCompleted() {
    m_startupComplete = true;
    startupStatus->ShowDone(m_startupSource);
    // Keyboard focus starts on the first control.
    QWidget* focus = focusWidget();
    if (!focus || focus == cmdQuit || startupStatus->isAncestorOf(focus)) chkSilent->setFocus();
}

bool frmMain::GroupLookupRunning() const {
    return m_groupLookup && !m_groupLookup->finished();
}

void frmMain::BeginGroupLookup() {
    delete std::exchange(m_groupLookup, nullptr);
    // Without start-up (tests that start nothing) there is nothing to ask.
    if (!StartupConfig || !m_startupComplete) return;
    StartupSettings settings = StartupConfig();
    settings.currentGroupOnly = true;
    m_groupLookup = new Startup(std::move(settings), this);
    connect(m_groupLookup, &Startup::waitStarted, startupStatus, &StartupStatus::ShowWait);
    connect(startupStatus, &StartupStatus::skipClicked, m_groupLookup, &Startup::skip);
    connect(m_groupLookup, &Startup::groupsChosen, this, &frmMain::GroupLookupDone);
    connect(m_groupLookup, &Startup::completed, this,
            [this] { startupStatus->ShowDone(m_startupSource); });
    m_groupLookup->start();
}

void frmMain::GroupLookupDone(const StartupGroups& groups) {
    if (!MayPreselect()) return;
    // The program's own choice, not the user's: a form that was unmodified
    // stays so.
    const bool wasModified = IsModified();
    PreselectGroup(groups.choice.preselect);
    m_history->rebase();
    if (!wasModified) m_app.document.setSaved(RecordFromWindow());
    UpdateModified();
}

bool frmMain::MayPreselect() const {
    return !m_groupChoiceMade && m_app.document.isUntitled();
}
