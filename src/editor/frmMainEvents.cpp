// The main window's life: creation, the open event, closing and quitting.
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPushButton>

#include "BuildConfig.h"
#include "app/App.h"
#include "app/MainMenuBar.h"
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
    BuildControls();
    BuildMenuBarAndToolbar();
    SetTabOrder();
    NameControls();
    ConnectHandlers();
    AddMenuHandlers();
    BuildStartupLine();
    // The window has its designed size before it is first shown: sizing it
    // in its show event races with the window system, which may keep the
    // toolkit's default size.
    FitToContent();
    m_app.setMainWindow(this);
    MRUmodule::mruAction = &m_app;
    RunningApplications::activateHook = [this] {
        raise();
        activateWindow();
    };
}

frmMain::~frmMain() {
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
    // it here is never seen.
    CentreOnScreen(this, QGuiApplication::primaryScreen());
    Event_Open();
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
    // Closing the main window ends the application, unsaved changes or not.
    if (!appQuitting) m_app.Quit();
    return false;
}

void frmMain::cmdQuit_Action() {
    m_app.Quit();
}
