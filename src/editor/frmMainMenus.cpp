// The window's menu bar and toolbar, and the commands their items run.
#include <QAction>
#include <utility>

#include "app/MainMenuBar.h"
#include "app/tbActions.h"
#include "editor/frmMain.h"

namespace {
using Command = void (frmMain::*)();

// The File items that run one of the window's commands. Quit, the Edit items
// and Help work by themselves (MainMenuBar).
constexpr std::pair<const char*, Command> kMenuCommands[] = {
    {"FileGenerateenrollmenttxtfile", &frmMain::actGenerateEnrollmentFile},
    {"FileNewAnswerFile", &frmMain::actNewAnswerFile},
    {"FileOpen", &frmMain::actFileOpen},
    {"FileNewFromTemplate", &frmMain::actNewFromTemplate},
    {"FileSaveAsTemplate", &frmMain::actSaveAsTemplate},
    {"FileSave", &frmMain::actFileSave},
    {"FileSaveas", &frmMain::actSaveAs},
    {"FileViewasanswerstxt", &frmMain::actViewAsAnswersTXT},
};

constexpr std::pair<const char*, Command> kToolbarCommands[] = {
    {"tiNew", &frmMain::actNewAnswerFile},
    {"tiOpen", &frmMain::actFileOpen},
    {"tiSave", &frmMain::actFileSave},
    {"tiSaveAs", &frmMain::actSaveAs},
    {"tiGenEnrollmentTXT", &frmMain::actGenerateEnrollmentFile},
    {"tiViewAsAnswers", &frmMain::actViewAsAnswersTXT},
};

bool sameName(const QString& a, const char* b) {
    return a.compare(QLatin1StringView(b), Qt::CaseInsensitive) == 0;
}
}  // namespace

void frmMain::BuildMenuBarAndToolbar() {
    // On macOS the main window's menu bar is the application's menu bar.
    setMenuBar(new MainMenuBar(m_app, this));
    tbActions1 = new tbActions(this);
    // A window toolbar stays across the top.
    tbActions1->setMovable(false);
    tbActions1->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, tbActions1);
    connect(tbActions1, &tbActions::Action, this, &frmMain::tbActions1_Action);
}

MainMenuBar* frmMain::MenuBar() const {
    return qobject_cast<MainMenuBar*>(menuWidget());
}

QAction* frmMain::MenuItem(const QString& name) const {
    const MainMenuBar* bar = MenuBar();
    return bar ? bar->Item(name) : nullptr;
}

void frmMain::AddMenuHandlers() {
    for (const auto& [name, command] : kMenuCommands)
        if (QAction* item = MenuItem(QString::fromLatin1(name)))
            connect(item, &QAction::triggered, this, command);
}

void frmMain::tbActions1_Action(const QString& itemName) {
    for (const auto& [name, command] : kToolbarCommands) {
        if (sameName(itemName, name)) {
            (this->*command)();
            return;
        }
    }
    if (sameName(itemName, "tiHelp")) MainMenuBar::OpenTechnicalDocumentation(this);
    // Anything else is a divider: nothing to do.
}
