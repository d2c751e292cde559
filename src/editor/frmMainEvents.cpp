// The main window's life: creation, the open event, closing and quitting.
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPushButton>
#include <QSessionManager>
#include <QTimer>
#include <QUndoStack>

#include "BuildConfig.h"
#include "app/App.h"
#include "app/MainMenuBar.h"
#include "editor/FormHistory.h"
#include "editor/VisibleIndicators.h"
#include "editor/WindowPlacement.h"
#include "editor/frmMain.h"
#include "groups/modGrpGlobals.h"
#include "host/RunningApplications.h"
#include "recent/MRUmodule.h"

frmMain::frmMain(App& app, QWidget* parent)
    : QMainWindow(parent), CurrentGroupsLookup(&modGrpGlobals::GetCurrentGroups), m_app(app) {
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
    BuildStartupLine();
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
    connect(cboGroup, &QComboBox::currentIndexChanged, this, &frmMain::cboGroup_Change);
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
    // The pickers are filled (InitGroups) when start-up has chosen the groups.
    BeginStartup();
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
