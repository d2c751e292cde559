// The window's menu bar and toolbar, and the commands their items run.
#include <QAction>
#include <utility>

#include "app/MainMenuBar.h"
#include "app/WindowCommands.h"
#include "app/tbActions.h"
#include "editor/frmMain.h"

namespace {
using Command = void (frmMain::*)();

// The window's own command behind each shared action. The technical
// documentation opens by itself (WindowCommands); Quit and the Edit items
// work by themselves (MainMenuBar).
constexpr std::pair<WindowCommand, Command> kCommands[] = {
    {WindowCommand::NewAnswerFile, &frmMain::actNewAnswerFile},
    {WindowCommand::NewFromTemplate, &frmMain::actNewFromTemplate},
    {WindowCommand::Open, &frmMain::actFileOpen},
    {WindowCommand::Save, &frmMain::actFileSave},
    {WindowCommand::SaveAs, &frmMain::actSaveAs},
    {WindowCommand::SaveAsTemplate, &frmMain::actSaveAsTemplate},
    {WindowCommand::ViewAsAnswers, &frmMain::actViewAsAnswersTXT},
    {WindowCommand::GenerateEnrollment, &frmMain::actGenerateEnrollmentFile},
};
}  // namespace

void frmMain::BuildMenuBarAndToolbar() {
    // One action per command, shown by both the menus and the toolbar.
    auto* commands = new WindowCommands(this);
    // On macOS the main window's menu bar is the application's menu bar.
    setMenuBar(new MainMenuBar(m_app, *commands, this));
    tbActions1 = new tbActions(*commands, this);
    // A window toolbar stays across the top.
    tbActions1->setMovable(false);
    tbActions1->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, tbActions1);
}

MainMenuBar* frmMain::MenuBar() const {
    return qobject_cast<MainMenuBar*>(menuWidget());
}

QAction* frmMain::MenuItem(const QString& name) const {
    const MainMenuBar* bar = MenuBar();
    return bar ? bar->Item(name) : nullptr;
}

void frmMain::AddMenuHandlers() {
    const WindowCommands* commands = MenuBar()->Commands();
    for (const auto& [command, method] : kCommands)
        connect(commands->Action(command), &QAction::triggered, this, method);
}

void frmMain::tbActions1_Action(const QString& itemName) {
    // The toolbar's item names, letter case aside; a divider does nothing.
    if (QAction* item = tbActions1->Item(itemName); item && !item->isSeparator()) item->trigger();
}
