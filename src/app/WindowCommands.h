#pragma once
// The main window's commands, one QAction each: New, New from Template, Open,
// Save, Save As, Save as Template, View as answers.txt, Generate
// enrollment.txt and the technical documentation. The File and Help menus and
// the toolbar show the same action, so a command runs once whichever way it
// is chosen and its enabled state is the same everywhere.
//
// An action's text() is its menu caption (with its access key) and its
// iconText() the toolbar's caption; its objectName is the menu item's name.
// The toolbar knows it by its own item name ("tiSave").
#include <QObject>
#include <QString>

class QAction;
class QWidget;

enum class WindowCommand {
    NewAnswerFile,
    NewFromTemplate,
    Open,
    Save,
    SaveAs,
    SaveAsTemplate,
    ViewAsAnswers,
    GenerateEnrollment,
    TechnicalDocumentation,
};

class WindowCommands : public QObject {
    Q_OBJECT
public:
    // Makes every command's action. The technical documentation opens by
    // itself (its notices shown over `window`); the window connects the other
    // commands to its own methods.
    explicit WindowCommands(QWidget* window);

    QAction* Action(WindowCommand command) const;
    // The command's toolbar item name ("tiSave"; empty for a command the
    // toolbar does not show). Its menu item name is the action's objectName.
    static QString ToolbarName(WindowCommand command);
    // The action of that menu item name; null when no command has it.
    QAction* ByMenuName(const QString& name) const;

private:
    QWidget* m_window;
    QAction* m_actions[int(WindowCommand::TechnicalDocumentation) + 1] = {};
};
