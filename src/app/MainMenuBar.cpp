#include "app/MainMenuBar.h"

#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QUndoStack>

#include "BuildConfig.h"
#include "app/App.h"
#include "app/AppIdentity.h"
#include "app/Dialogs.h"
#include "app/MRUclass.h"

namespace {
enum class EditOp { Undo, Redo, Cut, Copy, Paste, Delete, SelectAll };

// QPlainTextEdit and QTextEdit share these operations but no base class.
template <class TextArea>
void ApplyToArea(TextArea* area, EditOp op) {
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

QKeySequence Cmd(Qt::Key key) {
    return QKeySequence(Qt::CTRL | key);
}

// Captions carry their access keys ("&Save"). The Mac has none and Qt shows
// none there, but the text is read out as it stands: drop the marks.
QString PlatformCaption(const QString& caption) {
#ifdef Q_OS_MACOS
    return MainMenuBar::VisibleCaption(caption);
#else
    return caption;
#endif
}
}  // namespace

MainMenuBar::MainMenuBar(App& app, QWidget* parent) : QMenuBar(parent), m_app(app) {
    setObjectName(QStringLiteral("MainMenuBar"));
    BuildFileMenu();
    BuildEditMenu();
    BuildHelpMenu();
}

QMenu* MainMenuBar::AddMenu(QWidget* owner, const QString& name, const QString& caption) {
    auto* menu = new QMenu(PlatformCaption(caption), owner);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    if (auto* parentMenu = qobject_cast<QMenu*>(owner))
        parentMenu->addMenu(menu);
    else
        addMenu(menu);
    return menu;
}

QAction* MainMenuBar::AddItem(QMenu* menu, const QString& name, const QString& caption,
                              const QKeySequence& shortcut) {
    QAction* item = menu->addAction(PlatformCaption(caption));
    item->setObjectName(name);
    item->setShortcut(shortcut);
    // Only Quit belongs in the macOS application menu; keep the others where
    // they are whatever their captions say.
    item->setMenuRole(QAction::NoRole);
    return item;
}

void MainMenuBar::AddSeparator(QMenu* menu, const QString& name) {
    menu->addSeparator()->setObjectName(name);
}

void MainMenuBar::BuildFileMenu() {
    QMenu* file = AddMenu(this, QStringLiteral("FileMenu"), QStringLiteral("&File"));
    AddItem(file, QStringLiteral("FileNewAnswerFile"), QStringLiteral("&New Answer File"),
            Cmd(Qt::Key_N));
    AddItem(file, QStringLiteral("FileNewFromTemplate"), QStringLiteral("New from &Template..."),
            QKeySequence());
    AddItem(file, QStringLiteral("FileOpen"), QStringLiteral("&Open..."), Cmd(Qt::Key_O));
    QMenu* recent = AddMenu(file, QStringLiteral("FileOpenRecent"), QStringLiteral("Open&Recent"));
    m_recent = new MRUMenu(recent);
    AddSeparator(file, QStringLiteral("UntitledSeparator"));
    AddItem(file, QStringLiteral("FileSave"), QStringLiteral("&Save"), Cmd(Qt::Key_S));
    AddItem(file, QStringLiteral("FileSaveas"), QStringLiteral("Save &As..."),
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    AddItem(file, QStringLiteral("FileSaveAsTemplate"), QStringLiteral("Save as Temp&late..."),
            QKeySequence());
    AddSeparator(file, QStringLiteral("UntitledSeparator1"));
    QAction* view = AddItem(file, QStringLiteral("FileViewasanswerstxt"),
                            QStringLiteral("&View as answers.txt"), Cmd(Qt::Key_V));
    // Edit > Paste owns Cmd+V and hands it on to this item when no text field
    // has the focus; here the shortcut is only shown (and works while the
    // File menu itself is open), so the two never compete for the key.
    view->setShortcutContext(Qt::WidgetShortcut);
    AddItem(file, QStringLiteral("FileGenerateenrollmenttxtfile"),
            QStringLiteral("&Generate enrollment.txt file"), QKeySequence());
    AddSeparator(file, QStringLiteral("UntitledSeparator0"));
    QAction* quit =
        AddItem(file, QStringLiteral("FileQuit"), QStringLiteral("&Quit"), Cmd(Qt::Key_Q));
    quit->setMenuRole(QAction::QuitRole);
    // Quitting closes the window first, which asks about unsaved answers.
    connect(quit, &QAction::triggered, this, [this] {
        QWidget* window = this->window();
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
        connect(item, &QAction::triggered, this, [op] { ApplyToFocusedField(op); });
    };
    QAction* undo = AddItem(edit, QStringLiteral("EditUndo"), QStringLiteral("&Undo"),
                            QKeySequence(QKeySequence::Undo));
    connect(undo, &QAction::triggered, this, [this] {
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
    connect(paste, &QAction::triggered, this, &MainMenuBar::Paste);
    add("EditClear", "&Delete", QKeySequence(), EditOp::Delete);
    AddSeparator(edit, QStringLiteral("EditSeparator2"));
    add("EditSelectAll", "Select &All", Cmd(Qt::Key_A), EditOp::SelectAll);
}

void MainMenuBar::BuildHelpMenu() {
    QMenu* help = AddMenu(this, QStringLiteral("HelpMenu"), QStringLiteral("&Help"));
    QAction* docs = AddItem(help, QStringLiteral("HelpTechnicalDocumentation"),
                            QStringLiteral("&Technical Documentation"), QKeySequence());
    connect(docs, &QAction::triggered, this, [this] { OpenTechnicalDocumentation(window()); });
    // On macOS Qt moves this item to the application menu.
    QAction* about = AddItem(help, QStringLiteral("HelpAbout"),
                             QStringLiteral("&About CRYVA Answer File Editor"), QKeySequence());
    about->setMenuRole(QAction::AboutRole);
    connect(about, &QAction::triggered, this, [this] { AppIdentity::ShowAbout(window()); });
}

void MainMenuBar::SetUndoStack(QUndoStack* stack) {
    m_undoStack = stack;
    if (!stack) return;
    connect(stack, &QUndoStack::canUndoChanged, this, &MainMenuBar::RefreshUndoItems);
    connect(stack, &QUndoStack::canRedoChanged, this, &MainMenuBar::RefreshUndoItems);
    connect(stack, &QUndoStack::undoTextChanged, this, &MainMenuBar::RefreshUndoItems);
    connect(stack, &QUndoStack::redoTextChanged, this, &MainMenuBar::RefreshUndoItems);
    connect(stack, &QObject::destroyed, this, [this] { m_undoStack = nullptr; });
    RefreshUndoItems();
}

void MainMenuBar::RefreshUndoItems() {
    if (!m_undoStack) return;
    const auto caption = [](const QString& verb, const QString& what) {
        return PlatformCaption(what.isEmpty() ? verb : verb + u' ' + what);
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
    if (QAction* view = Item(QStringLiteral("FileViewasanswerstxt"))) view->trigger();
}

QString MainMenuBar::VisibleCaption(const QString& caption) {
    QString visible;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // "&&" shows one ampersand; a single one marks the next letter.
        if (caption[i] == u'&' && ++i == caption.size()) break;
        visible += caption[i];
    }
    return visible;
}

QAction* MainMenuBar::Item(const QString& name) const {
    return findChild<QAction*>(name);
}

QMenu* MainMenuBar::Menu(const QString& name) const {
    return findChild<QMenu*>(name);
}

RecentMenu* MainMenuBar::RecentFiles() const {
    return m_recent;
}

void MainMenuBar::OpenTechnicalDocumentation(QWidget* parent) {
    const QString url = QString::fromUtf8(BuildConfig::kDocumentationUrl);
    if (Dialogs::current().OpenUrl(url)) return;
    Dialogs::current().ShowNotice(
        parent, QStringLiteral("Technical Documentation"),
        QStringLiteral("The documentation could not be opened: no web browser is available. "
                       "Copy its address into a browser:"),
        url);
}
