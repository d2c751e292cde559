#pragma once
// The menu bar: File, Edit and Help. Every item is a QAction (or, for a menu,
// a QMenu) whose objectName is the item's name. The window's commands are the
// shared actions of WindowCommands (the toolbar shows them too), which the
// window connects to its own command methods; Quit and the Edit items work by
// themselves.
#include <QMenuBar>
#include <QPointer>

class App;
class QKeySequence;
class QUndoStack;
class RecentMenu;
class WindowCommands;
enum class WindowCommand;
class MRUMenu;

class MainMenuBar : public QMenuBar {
    Q_OBJECT
public:
    // Quit ends `app`; the File and Help menus show the actions of `commands`.
    MainMenuBar(App& app, WindowCommands& commands, QWidget* parent = nullptr);

    // The item of that name: a command, a separator or a menu's own action;
    // null when there is none.
    QAction* Item(const QString& name) const;
    // The menu of that name ("FileMenu", "FileOpenRecent", ...); null if none.
    QMenu* Menu(const QString& name) const;
    // "FileOpenRecent" as the recent-file list fills it.
    RecentMenu* RecentFiles() const;
    // The window's commands that the menus show; null once they are gone
    // (the window deletes them before the menu bar).
    WindowCommands* Commands() const;

    // Edit > Undo and Redo work on `stack` (the form's history): enabled only
    // when there is something to undo or redo, their captions naming it.
    // Without a stack they work on the focused text field.
    void SetUndoStack(QUndoStack* stack);

    // Opens the technical-documentation page in the default browser (the Help
    // item and the toolbar's Help button). Without a browser it says so and
    // gives the address to copy.
    static void OpenTechnicalDocumentation(QWidget* parent);
    // A caption as it reads on screen: without its access-key marks.
    static QString VisibleCaption(const QString& caption);
    // A caption as this platform's menus carry it: without the marks on the
    // Mac, which has no access keys.
    static QString MenuCaption(const QString& caption);

private:
    QMenu* AddMenu(QWidget* owner, const QString& name, const QString& caption);
    QAction* AddItem(QMenu* menu, const QString& name, const QString& caption,
                     const QKeySequence& shortcut);
    void AddCommand(QMenu* menu, WindowCommand command);
    void AddSeparator(QMenu* menu, const QString& name);
    void BuildFileMenu();
    void BuildEditMenu();
    void BuildHelpMenu();
    void Paste();

    void RefreshUndoItems();

    App& m_app;
    QPointer<WindowCommands> m_commands;
    QUndoStack* m_undoStack = nullptr;
    MRUMenu* m_recent = nullptr;
};
