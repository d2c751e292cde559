/*
 * Builds the menu bar's File, Edit and Help menus. Window commands are the shared actions of
 * WindowCommands. Quit, About and the Edit items are this bar's own actions and are connected
 * here. Undo and Redo go to the undo stack when one is set, and otherwise to the focused text
 * field. Every item and menu gets an objectName, which Item and Menu later use to find it.
 * Captions drop their access-key marks on macOS.
 */
#include "app/MainMenuBar.h"

#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStyleOptionMenuItem>
#include <QTextEdit>
#include <QUndoStack>
#include <algorithm>

#include "BuildConfig.h"
#include "app/App.h"
#include "app/AppIdentity.h"
#include "app/Dialogs.h"
#include "app/MRUclass.h"
#include "app/WindowCommands.h"

namespace {
enum class EditOp { Undo, Redo, Cut, Copy, Paste, Delete, SelectAll };

// QPlainTextEdit and QTextEdit share these operations but no base class.
template <class TextArea>
void ApplyToArea(TextArea* area, EditOp op) {
    // Copy and Select All do not alter text, so they still run on read-only fields; the other
    // operations return silently there.
    const bool changes = op != EditOp::Copy && op != EditOp::SelectAll;
    if (changes && area->isReadOnly()) return;
    switch (op) {
        case EditOp::Undo:
            area->undo();
            break;
        case EditOp::Redo:
            area->redo();
            break;
        case EditOp::Cut:
            area->cut();
            break;
        case EditOp::Copy:
            area->copy();
            break;
        case EditOp::Paste:
            area->paste();
            break;
        case EditOp::Delete: {
            // The cursor is a copy; setting it back lets the widget see the removed text and new
            // position. With no selection nothing changes.
            QTextCursor cursor = area->textCursor();
            cursor.removeSelectedText();
            area->setTextCursor(cursor);
            break;
        }
        case EditOp::SelectAll:
            area->selectAll();
            break;
    }
}

void ApplyToLine(QLineEdit* line, EditOp op) {
    const bool changes = op != EditOp::Copy && op != EditOp::SelectAll;
    if (changes && line->isReadOnly()) return;
    switch (op) {
        case EditOp::Undo:
            line->undo();
            break;
        case EditOp::Redo:
            line->redo();
            break;
        case EditOp::Cut:
            line->cut();
            break;
        case EditOp::Copy:
            line->copy();
            break;
        case EditOp::Paste:
            line->paste();
            break;
        case EditOp::Delete:
            // del() with no selection would remove the character after the cursor, so Delete only
            // acts on a selection.
            if (line->hasSelectedText()) line->del();
            break;
        case EditOp::SelectAll:
            line->selectAll();
            break;
    }
}

// Applies an Edit item to the focused text field; false when no text field
// has the focus.
bool ApplyToFocusedField(EditOp op) {
    // With no focused widget every cast below yields null and the function returns false.
    QWidget* focus = QApplication::focusWidget();
    if (auto* line = qobject_cast<QLineEdit*>(focus)) {
        ApplyToLine(line, op);
        return true;
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(focus)) {
        ApplyToArea(plain, op);
        return true;
    }
    if (auto* rich = qobject_cast<QTextEdit*>(focus)) {
        ApplyToArea(rich, op);
        return true;
    }
    return false;
}

// QMenu sets aside a picture column for every item with an icon, even one
// whose icon is not shown in menus (the commands the toolbar shows with
// pictures). This menu sets it aside only for pictures it shows, so the menus
// keep their look.
class MenuWithoutHiddenIcons : public QMenu {
public:
    using QMenu::QMenu;

protected:
    // Runs for each item as it is drawn and rescans all of the menu's actions each time.
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override {
        QMenu::initStyleOption(option, action);
        const QList<QAction*> items = actions();
        const bool showsPictures = std::any_of(items.begin(), items.end(), [](const QAction* a) {
            return a->isVisible() && !a->isSeparator() && !a->icon().isNull() &&
                   a->isIconVisibleInMenu();
        });
        // A zero icon width removes the picture column, e.g. in a menu whose only iconed items
        // hide their icons in menus.
        if (!showsPictures) option->maxIconWidth = 0;
    }
};

QKeySequence Cmd(Qt::Key key) {
    // Qt::CTRL is the Command key on macOS, so these shortcuts follow each platform's convention.
    return QKeySequence(Qt::CTRL | key);
}

}  // namespace

MainMenuBar::MainMenuBar(App& app, WindowCommands& commands, QWidget* parent)
    : QMenuBar(parent), m_app(app), m_commands(&commands) {
    setObjectName(QStringLiteral("MainMenuBar"));
    // The build order sets the order of the menus on the bar: File, Edit, Help.
    BuildFileMenu();
    BuildEditMenu();
    BuildHelpMenu();
}

QMenu* MainMenuBar::AddMenu(QWidget* owner, const QString& name, const QString& caption) {
    auto* menu = new MenuWithoutHiddenIcons(MenuCaption(caption), owner);
    menu->setObjectName(name);
    // The menu's own action carries the name too, so Item finds a menu as an action.
    menu->menuAction()->setObjectName(name);
    // A QMenu owner makes a submenu; any other owner puts the menu on this bar.
    if (auto* parentMenu = qobject_cast<QMenu*>(owner))
        parentMenu->addMenu(menu);
    else
        addMenu(menu);
    return menu;
}

QAction* MainMenuBar::AddItem(QMenu* menu, const QString& name, const QString& caption,
                              const QKeySequence& shortcut) {
    QAction* item = menu->addAction(MenuCaption(caption));
    item->setObjectName(name);
    item->setShortcut(shortcut);
    // Only Quit belongs in the macOS application menu; keep the others where
    // they are whatever their captions say.
    item->setMenuRole(QAction::NoRole);
    return item;
}

void MainMenuBar::AddCommand(QMenu* menu, WindowCommand command) {
    // The action is shared, not created here; the window handles its triggering, and the toolbar
    // shows the same object.
    menu->addAction(m_commands->Action(command));
}

void MainMenuBar::AddSeparator(QMenu* menu, const QString& name) {
    // Separators are named so that Item can find them like any other item.
    menu->addSeparator()->setObjectName(name);
}

void MainMenuBar::BuildFileMenu() {
    QMenu* file = AddMenu(this, QStringLiteral("FileMenu"), QStringLiteral("&File"));
    AddCommand(file, WindowCommand::NewAnswerFile);
    AddCommand(file, WindowCommand::NewFromTemplate);
    AddCommand(file, WindowCommand::Open);
    QMenu* recent = AddMenu(file, QStringLiteral("FileOpenRecent"), QStringLiteral("Open&Recent"));
    // The MRUMenu becomes a child of the submenu, so it is deleted with that submenu; the
    // recent-file list fills it.
    m_recent = new MRUMenu(recent);
    AddSeparator(file, QStringLiteral("UntitledSeparator"));
    AddCommand(file, WindowCommand::Save);
    AddCommand(file, WindowCommand::SaveAs);
    AddCommand(file, WindowCommand::SaveAsTemplate);
    AddSeparator(file, QStringLiteral("UntitledSeparator1"));
    AddCommand(file, WindowCommand::ViewAsAnswers);
    AddCommand(file, WindowCommand::GenerateEnrollment);
    AddSeparator(file, QStringLiteral("UntitledSeparator0"));
    QAction* quit =
        AddItem(file, QStringLiteral("FileQuit"), QStringLiteral("&Quit"), Cmd(Qt::Key_Q));
    // Set after AddItem, which had given every item NoRole, so on macOS Quit moves to the
    // application menu.
    quit->setMenuRole(QAction::QuitRole);
    // Quitting closes the window first, which asks about unsaved answers.
    connect(quit, &QAction::triggered, this, [this] {
        QWidget* window = this->window();
        // When the bar has no separate visible window, nothing could ask about unsaved answers, so
        // the application quits directly.
        if (window && window != this && window->isVisible())
            window->close();
        else
            m_app.Quit();
    });
}

void MainMenuBar::BuildEditMenu() {
    QMenu* edit = AddMenu(this, QStringLiteral("EditMenu"), QStringLiteral("&Edit"));
    const auto add = [&](const char* name, const char* caption, const QKeySequence& keys,
                         EditOp op) {
        QAction* item =
            AddItem(edit, QString::fromLatin1(name), QString::fromLatin1(caption), keys);
        // The result is ignored: with no text field focused these items do nothing.
        connect(item, &QAction::triggered, this, [op] { ApplyToFocusedField(op); });
    };
    QAction* undo = AddItem(edit, QStringLiteral("EditUndo"), QStringLiteral("&Undo"),
                            QKeySequence(QKeySequence::Undo));
    connect(undo, &QAction::triggered, this, [this] {
        // A set stack takes precedence, so Undo undoes the form's history even while a line edit
        // has the focus.
        if (m_undoStack)
            m_undoStack->undo();
        else
            ApplyToFocusedField(EditOp::Undo);
    });
    QAction* redo = AddItem(edit, QStringLiteral("EditRedo"), QStringLiteral("&Redo"),
                            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    // Cmd+Shift+Z everywhere, and the platform's own key besides (Ctrl+Y on
    // some desktops).
    QList<QKeySequence> redoKeys{redo->shortcut()};
    // Adds the platform's Redo bindings after Cmd+Shift+Z; contains() avoids listing the same
    // sequence twice.
    for (const QKeySequence& keys : QKeySequence::keyBindings(QKeySequence::Redo))
        if (!redoKeys.contains(keys)) redoKeys << keys;
    redo->setShortcuts(redoKeys);
    connect(redo, &QAction::triggered, this, [this] {
        if (m_undoStack)
            m_undoStack->redo();
        else
            ApplyToFocusedField(EditOp::Redo);
    });
    AddSeparator(edit, QStringLiteral("EditSeparator1"));
    add("EditCut", "Cu&t", Cmd(Qt::Key_X), EditOp::Cut);
    add("EditCopy", "&Copy", Cmd(Qt::Key_C), EditOp::Copy);
    QAction* paste =
        AddItem(edit, QStringLiteral("EditPaste"), QStringLiteral("&Paste"), Cmd(Qt::Key_V));
    // Paste has its own slot because it has a fallback when no text field is focused.
    connect(paste, &QAction::triggered, this, &MainMenuBar::Paste);
    // Delete has no shortcut, so the Delete key stays with the focused widget.
    add("EditClear", "&Delete", QKeySequence(), EditOp::Delete);
    AddSeparator(edit, QStringLiteral("EditSeparator2"));
    add("EditSelectAll", "Select &All", Cmd(Qt::Key_A), EditOp::SelectAll);
}

void MainMenuBar::BuildHelpMenu() {
    QMenu* help = AddMenu(this, QStringLiteral("HelpMenu"), QStringLiteral("&Help"));
    AddCommand(help, WindowCommand::TechnicalDocumentation);
    // On macOS Qt moves this item to the application menu.
    QAction* about = AddItem(help, QStringLiteral("HelpAbout"),
                             QStringLiteral("&About CRYVA Answer File Editor"), QKeySequence());
    about->setMenuRole(QAction::AboutRole);
    // The About box is parented to the top-level window that holds the bar.
    connect(about, &QAction::triggered, this, [this] { AppIdentity::ShowAbout(window()); });
}

void MainMenuBar::SetUndoStack(QUndoStack* stack) {
    m_undoStack = stack;
    // A null stack sends Undo and Redo back to the focused field; their captions and enabled
    // states stay as last set.
    if (!stack) return;
    connect(stack, &QUndoStack::canUndoChanged, this, &MainMenuBar::RefreshUndoItems);
    connect(stack, &QUndoStack::canRedoChanged, this, &MainMenuBar::RefreshUndoItems);
    connect(stack, &QUndoStack::undoTextChanged, this, &MainMenuBar::RefreshUndoItems);
    connect(stack, &QUndoStack::redoTextChanged, this, &MainMenuBar::RefreshUndoItems);
    // Clearing the pointer when the stack is destroyed keeps later triggers from reaching a
    // deleted object.
    connect(stack, &QObject::destroyed, this, [this] { m_undoStack = nullptr; });
    RefreshUndoItems();
}

void MainMenuBar::RefreshUndoItems() {
    if (!m_undoStack) return;
    const auto caption = [](const QString& verb, const QString& what) {
        // The stack's text "Edit Name" gives "&Undo Edit Name"; empty text leaves just "&Undo".
        return MenuCaption(what.isEmpty() ? verb : verb + u' ' + what);
    };
    if (QAction* undo = Item(QStringLiteral("EditUndo"))) {
        undo->setEnabled(m_undoStack->canUndo());
        undo->setText(caption(QStringLiteral("&Undo"), m_undoStack->undoText()));
    }
    if (QAction* redo = Item(QStringLiteral("EditRedo"))) {
        redo->setEnabled(m_undoStack->canRedo());
        redo->setText(caption(QStringLiteral("&Redo"), m_undoStack->redoText()));
    }
}

void MainMenuBar::Paste() {
    if (ApplyToFocusedField(EditOp::Paste)) return;
    // With no text field focused, Paste triggers the item of that name if one exists.
    if (QAction* view = Item(QStringLiteral("FileViewasanswerstxt"))) view->trigger();
}

QString MainMenuBar::VisibleCaption(const QString& caption) {
    QString visible;
    // "Open&Recent" gives "OpenRecent", "A&&B" gives "A&B", and a trailing lone "&" is dropped.
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // "&&" shows one ampersand; a single one marks the next letter.
        if (caption[i] == u'&' && ++i == caption.size()) break;
        visible += caption[i];
    }
    return visible;
}

QString MainMenuBar::MenuCaption(const QString& caption) {
    // Captions carry their access keys ("&Save"). The Mac has none and Qt
    // shows none there, but the text is read out as it stands: drop the marks.
#ifdef Q_OS_MACOS
    return VisibleCaption(caption);
#else
    return caption;
#endif
}

QAction* MainMenuBar::Item(const QString& name) const {
    // A command with that menu name wins over a child object of the same name; once the commands
    // are gone, only children are searched.
    if (QAction* command = m_commands ? m_commands->ByMenuName(name) : nullptr) return command;
    return findChild<QAction*>(name);
}

QMenu* MainMenuBar::Menu(const QString& name) const {
    // findChild searches recursively, so submenus such as "FileOpenRecent" are found too.
    return findChild<QMenu*>(name);
}

WindowCommands* MainMenuBar::Commands() const {
    return m_commands;
}

RecentMenu* MainMenuBar::RecentFiles() const {
    return m_recent;
}

void MainMenuBar::OpenTechnicalDocumentation(QWidget* parent) {
    const QString url = QString::fromUtf8(BuildConfig::kDocumentationUrl);
    // Goes through the current Dialogs, so a scripted double can stand in for the browser.
    if (Dialogs::current().OpenUrl(url)) return;
    // The address goes in the notice's details, which can be selected and copied.
    Dialogs::current().ShowNotice(
        parent, QStringLiteral("Technical Documentation"),
        QStringLiteral("The documentation could not be opened: no web browser is available. "
                       "Copy its address into a browser:"),
        url);
}
