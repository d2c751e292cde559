#include "app/WindowCommands.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>
#include <iterator>

#include "app/MainMenuBar.h"
#include "app/tbActions.h"

namespace {
struct CommandDef {
    WindowCommand command;
    const char* menuName;
    const char* menuCaption;
    const char* keys;         // portable text, "Ctrl" being Cmd on the Mac
    const char* toolbarName;  // null when the toolbar does not show it
    const char* toolbarCaption;
    const char* icon;
};

// In WindowCommand order.
constexpr CommandDef kCommands[] = {
    {WindowCommand::NewAnswerFile, "FileNewAnswerFile", "&New Answer File", "Ctrl+N", "tiNew",
     "New File", "FileNew32.png"},
    {WindowCommand::NewFromTemplate, "FileNewFromTemplate", "New from &Template...", "", nullptr,
     nullptr, nullptr},
    {WindowCommand::Open, "FileOpen", "&Open...", "Ctrl+O", "tiOpen", "Open File...",
     "FileOpen32.png"},
    {WindowCommand::Save, "FileSave", "&Save", "Ctrl+S", "tiSave", "Save File", "FileSave32.png"},
    {WindowCommand::SaveAs, "FileSaveas", "Save &As...", "Ctrl+Shift+S", "tiSaveAs", "Save As...",
     "FileSaveAs32.png"},
    {WindowCommand::SaveAsTemplate, "FileSaveAsTemplate", "Save as Temp&late...", "", nullptr,
     nullptr, nullptr},
    {WindowCommand::ViewAsAnswers, "FileViewasanswerstxt", "&View as answers.txt", "Ctrl+V",
     "tiViewAsAnswers", "View answers.txt...", "viewAnswersTXT32.png"},
    {WindowCommand::GenerateEnrollment, "FileGenerateenrollmenttxtfile",
     "&Generate enrollment.txt file", "", "tiGenEnrollmentTXT", "Generate enrollment.txt...",
     "genEnrollmentFile32.png"},
    {WindowCommand::TechnicalDocumentation, "HelpTechnicalDocumentation",
     "&Technical Documentation", "", "tiHelp", "Help", "help32.png"},
};

constexpr bool InCommandOrder() {
    for (int i = 0; i < int(std::size(kCommands)); ++i)
        if (int(kCommands[i].command) != i) return false;
    return true;
}
static_assert(InCommandOrder());

const CommandDef& Def(WindowCommand command) {
    return kCommands[int(command)];
}
}  // namespace

WindowCommands::WindowCommands(QWidget* window) : QObject(window), m_window(window) {
    setObjectName(QStringLiteral("WindowCommands"));
    for (const CommandDef& def : kCommands) {
        auto* action =
            new QAction(MainMenuBar::MenuCaption(QString::fromUtf8(def.menuCaption)), this);
        action->setObjectName(QString::fromLatin1(def.menuName));
        action->setShortcut(
            QKeySequence(QString::fromLatin1(def.keys), QKeySequence::PortableText));
        // Only Quit belongs in the macOS application menu; keep the others
        // where they are whatever their captions say.
        action->setMenuRole(QAction::NoRole);
        if (def.toolbarName) {
            // A toolbar button shows the icon text; set, it keeps its own
            // caption (with a trailing "...", which Qt drops from a derived
            // one).
            action->setIconText(QString::fromUtf8(def.toolbarCaption));
            action->setIcon(tbActions::LoadIcon(QString::fromLatin1(def.icon)));
            // The menus show captions only (and set no room aside for the
            // picture: MainMenuBar).
            action->setIconVisibleInMenu(false);
        }
        m_actions[int(def.command)] = action;
    }
    // Edit > Paste owns Cmd+V and hands it on to this command when no text
    // field has the focus; here the shortcut is only shown (and works while
    // the File menu itself is open), so the two never compete for the key.
    Action(WindowCommand::ViewAsAnswers)->setShortcutContext(Qt::WidgetShortcut);
    connect(Action(WindowCommand::TechnicalDocumentation), &QAction::triggered, this,
            [this] { MainMenuBar::OpenTechnicalDocumentation(m_window); });
}

QAction* WindowCommands::Action(WindowCommand command) const {
    return m_actions[int(command)];
}

QString WindowCommands::ToolbarName(WindowCommand command) {
    const char* name = Def(command).toolbarName;
    return name ? QString::fromLatin1(name) : QString();
}

QAction* WindowCommands::ByMenuName(const QString& name) const {
    for (const CommandDef& def : kCommands)
        if (name == QLatin1StringView(def.menuName)) return Action(def.command);
    return nullptr;
}
