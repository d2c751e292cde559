// The main window's life: creation, the open event and start-up, closing and
// quitting.
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPushButton>
#include <QSessionManager>
#include <QStatusBar>
#include <QTimer>
#include <QUndoStack>

#include "BuildConfig.h"
#include "answers/AnswerFileCheck.h"
#include "app/App.h"
#include "app/MainMenuBar.h"
#include "editor/FormHistory.h"
#include "editor/GroupPickers.h"
#include "editor/StartupController.h"
#include "editor/StartupStatus.h"
#include "editor/VisibleIndicators.h"
#include "editor/WindowPlacement.h"
#include "editor/frmMain.h"
#include "groups/PickerGroups.h"
#include "host/RunningApplications.h"
#include "recent/MRUmodule.h"

frmMain::frmMain(App& app, std::optional<StartupSettings> startup, QWidget* parent)
    : QMainWindow(parent), m_app(app) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Edit CRYVA Answer File"));
    setMinimumSize(64, 64);
    setAcceptDrops(true);
    BuildControls();
    BuildMenuBarAndToolbar();
    SetTabOrder();
    NameControls();
    KeepIndicatorsVisible(content);
    ConnectHandlers();
    AddMenuHandlers();
    BuildStartup(std::move(startup));
    ConnectHistory();
    BuildKnowledge();
    // The window has its designed size before it is first shown: sizing it
    // in its show event races with the window system, which may keep the
    // toolkit's default size.
    FitToContent();
    m_app.setMainWindow(this);
    MRUmodule::mruAction = &m_app;
    // A recent entry opens as File > Open does.
    connect(&m_app, &App::openRequested, this, &frmMain::OpenFile);
    // A log-out or shut-down asks about unsaved answers where the platform
    // lets a program ask; where it does not, the log-out is cancelled rather
    // than the answers lost.
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(gui, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& session) {
            if (!IsModified()) return;
            if (!session.allowsInteraction() || !MaybeSave()) session.cancel();
            session.release();
        });
    // The window as it opens is an unmodified, untitled document.
    m_app.document.setSaved(RecordFromWindow());
    DocumentReplaced();
    RunningApplications::activateHook = [this] {
        raise();
        activateWindow();
    };
}

frmMain::~frmMain() {
    // The history goes with the window; the title has nothing left to follow.
    if (m_history) m_history->stack()->disconnect(this);
    // A window built after this one has taken these over.
    if (m_app.mainWindow() != this) return;
    m_app.setMainWindow(nullptr);
    RunningApplications::activateHook = nullptr;
}

void frmMain::ConnectHandlers() {
    // toggled fires for the user's clicks and for changes made by code alike;
    // the rules rely on both.
    const std::pair<QCheckBox*, void (frmMain::*)()> handlers[] = {
        {chkSilent, &frmMain::chkSilent_Action},
        {chkInstallBigfix, &frmMain::chkInstallBigfix_Action},
        {chkPALIXRun, &frmMain::chkPALIXRun_Action},
        {chkBigfixRun, &frmMain::chkBigfixRun_Action},
        {chkEnroll, &frmMain::chkEnroll_Action},
        {chkForceEnrollment, &frmMain::chkForceEnrollment_Action},
        {chkCXMultiUser, &frmMain::chkCXMultiUser_Action},
        {chkEncryption, &frmMain::chkEncryption_Action},
        {chkVLR, &frmMain::chkVLR_Action},
    };
    for (const auto& [box, handler] : handlers) connect(box, &QCheckBox::toggled, this, handler);
    connect(cmdQuit, &QPushButton::clicked, this, &frmMain::cmdQuit_Action);
}

void frmMain::keyPressEvent(QKeyEvent* event) {
    // Escape is the Quit button's key, as Escape is a dialog's cancel button:
    // it reaches the window only when no control, open list, menu or dialog
    // has taken it (an open list closes on it and nothing else happens).
    if (event->matches(QKeySequence::Cancel)) {
        cmdQuit->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void frmMain::FitToContent() {
    ensurePolished();
    resize(sizeHint());
}

void frmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (m_opened || event->spontaneous()) return;
    m_opened = true;
    // The show event comes before the window reaches the screen, so placing
    // it here is never seen. The whole window stays on the screen: on a
    // small one it is made smaller and the form scrolls.
    if (!m_placementRestored) CentreOnScreen(this, QGuiApplication::primaryScreen());
    KeepInsideScreen(this);
    // The window manager adds the title bar only once the window is mapped;
    // check again then, so that the title bar is not above the screen either.
    QTimer::singleShot(0, this, [this] { KeepInsideScreen(this); });
    Event_Open();
    OpenFilesAtStart();
}

bool frmMain::RestorePlacement(const QByteArray& saved) {
    m_placementRestored = !saved.isEmpty() && restoreGeometry(saved);
    return m_placementRestored;
}

void frmMain::Event_Open() {
    SetupRecentFiles();
    // The pickers are filled (ShowGroups) when start-up has chosen the groups.
    m_startup->startAfterFirstPaint(content);
}

void frmMain::BuildStartup(std::optional<StartupSettings> settings) {
    m_pickers = new GroupPickers(cboGroup, cboSubGroup, this);
    m_startupLine = new StartupStatus(this);
    statusBar()->addWidget(m_startupLine, 1);
    m_startup = new StartupController(std::move(settings), m_startupLine, this);
    connect(m_startup, &StartupController::groupsChosen, this, &frmMain::ShowGroups);
    connect(m_startup, &StartupController::versionFetched, this, &frmMain::StartupVersionFetched);
    connect(m_startup, &StartupController::completed, this, &frmMain::StartupCompleted);
    connect(m_startup, &StartupController::currentGroupFound, this, &frmMain::CurrentGroupFound);
}

bool frmMain::StartupComplete() const {
    return m_startup->complete();
}

bool frmMain::GroupLookupRunning() const {
    return m_startup->lookupRunning();
}

const LocalGroups& frmMain::GroupList() const {
    return m_pickers->list();
}

void frmMain::ShowGroups(const GroupSourceResult& chosen) {
    const bool wasModified = IsModified();
    m_pickers->showList(chosen, MayPreselect());
    // The program's own doing: neither a step of the user's nor a change of
    // an unmodified document.
    if (m_history) m_history->rebase();
    if (!wasModified) m_app.document.setSaved(RecordFromWindow());
    const AnswerFileCheck::GroupChoices groups = PickerGroups::Choices(GroupList());
    m_app.document.recheck(&groups);
    ShowNotKept();
    UpdateModified();
}

void frmMain::StartupVersionFetched(const QString& text, const QString& installerUrl) {
    if (m_app.OfferUpdate(text, installerUrl)) return;
    // The user accepted the download: the application quits, but not over
    // unsaved answers that the user wants to keep.
    QuitWhenSaved();
}

void frmMain::StartupCompleted() {
    // Keyboard focus starts on the first control.
    QWidget* focus = focusWidget();
    if (!focus || focus == cmdQuit || m_startupLine->isAncestorOf(focus)) chkSilent->setFocus();
}

void frmMain::CurrentGroupFound(const GroupPick& pick) {
    if (!MayPreselect()) return;
    // The program's own choice, not the user's: a form that was unmodified
    // stays so.
    const bool wasModified = IsModified();
    m_pickers->preselect(pick);
    m_history->rebase();
    if (!wasModified) m_app.document.setSaved(RecordFromWindow());
    UpdateModified();
}

bool frmMain::MayPreselect() const {
    return !m_groupChoiceMade && m_app.document.isUntitled();
}

void frmMain::SetupRecentFiles() {
    MRUmodule::SetMRUPersistKey(QString::fromUtf8(BuildConfig::kMruPersistKey));
    MRUmodule::SetRecentMernuItem(MenuBar()->RecentFiles());
    MRUmodule::MruGetList();
    MRUmodule::MruRefresh();
}

void frmMain::closeEvent(QCloseEvent* event) {
    if (Event_CancelClose(m_app.quitRequested()))
        event->ignore();
    else
        event->accept();
}

bool frmMain::Event_CancelClose(bool appQuitting) {
    // Closing the main window ends the application once unsaved answers are
    // saved or given up; the close is cancelled when the user keeps them.
    if (appQuitting) return false;
    if (!MaybeSave()) return true;
    m_app.Quit();
    return false;
}

void frmMain::cmdQuit_Action() {
    QuitWhenSaved();
}

void frmMain::QuitWhenSaved() {
    if (MaybeSave()) m_app.Quit();
}
