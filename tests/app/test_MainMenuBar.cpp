/*
 * Checks the main menu bar built over an App and a WindowCommands: the File, Edit and Help menus,
 * each item's object name, caption, shortcut and order against the tables below, access keys,
 * separators, Quit, the documentation link and the About box. The EditWindow fixture puts the bar
 * in a shown, active window beside a line edit, a plain and a rich text edit and a check box. It
 * then triggers Edit items with focus on each widget in turn to see which one the item acts on.
 * Ctrl+V is shared by Paste and View as answers.txt, so the tests check which of the two a key
 * press or menu choice reaches, and that Qt reports no ambiguous shortcut.
 */
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "BuildConfig.h"
#include "app/App.h"
#include "app/AppIdentity.h"
#include "app/MainMenuBar.h"
#include "app/WindowCommands.h"
#include "support/ScriptedDialogs.h"

namespace {
// Expected item: its object name, its caption with & before the access key, and its shortcut text,
// which is empty for an item with no shortcut.
struct ItemDef {
    const char* name;
    const char* caption;  // null for a separator
    const char* keys;
};

// The File menu in display order; the three separators carry distinct names because items are
// looked up by name, and View as answers.txt has Ctrl+V, the same keys as EditPaste.
const QList<ItemDef> kFile = {
    {"FileNewAnswerFile", "&New Answer File", "Ctrl+N"},
    {"FileNewFromTemplate", "New from &Template...", ""},
    {"FileOpen", "&Open...", "Ctrl+O"},
    {"FileOpenRecent", "Open&Recent", ""},
    {"UntitledSeparator", nullptr, ""},
    {"FileSave", "&Save", "Ctrl+S"},
    {"FileSaveas", "Save &As...", "Ctrl+Shift+S"},
    {"FileSaveAsTemplate", "Save as Temp&late...", ""},
    {"UntitledSeparator1", nullptr, ""},
    {"FileViewasanswerstxt", "&View as answers.txt", "Ctrl+V"},
    {"FileGenerateenrollmenttxtfile", "&Generate enrollment.txt file", ""},
    {"UntitledSeparator0", nullptr, ""},
    {"FileQuit", "&Quit", "Ctrl+Q"},
};
// Its two separators bring the bar's total to five, the count SeparatorsDoNothing expects.
const QList<ItemDef> kEdit = {
    {"EditUndo", "&Undo", "Ctrl+Z"},
    {"EditRedo", "&Redo", "Ctrl+Shift+Z"},
    {"EditSeparator1", nullptr, ""},
    {"EditCut", "Cu&t", "Ctrl+X"},
    {"EditCopy", "&Copy", "Ctrl+C"},
    {"EditPaste", "&Paste", "Ctrl+V"},
    {"EditClear", "&Delete", ""},
    {"EditSeparator2", nullptr, ""},
    {"EditSelectAll", "Select &All", "Ctrl+A"},
};
const QList<ItemDef> kHelp = {
    {"HelpTechnicalDocumentation", "&Technical Documentation", ""},
    {"HelpAbout", "&About CRYVA Answer File Editor", ""},
};

// Object names in action order, so a whole menu can be compared with one equality check.
QStringList Names(const QList<QAction*>& actions) {
    QStringList names;
    for (const QAction* a : actions) names << a->objectName();
    return names;
}

TEST(MainMenuBar, HasFileEditAndHelpInThatOrder) {
    App app;
    WindowCommands commands(nullptr);
    MainMenuBar bar(app, commands);
    const QList<QAction*> menus = bar.actions();
    EXPECT_EQ(Names(menus), (QStringList{"FileMenu", "EditMenu", "HelpMenu"}));
    QStringList captions;
    for (const QAction* a : menus) captions << a->text();
    EXPECT_EQ(captions, (QStringList{"&File", "&Edit", "&Help"}));
}

TEST(MainMenuBar, EveryItemHasItsNameCaptionAndShortcut) {
    App app;
    WindowCommands commands(nullptr);
    MainMenuBar bar(app, commands);
    // Binds each menu's object name to its table by reference; the tables are namespace-scope
    // lists that outlive the loop.
    const std::pair<const char*, const QList<ItemDef>&> menus[] = {
        {"FileMenu", kFile}, {"EditMenu", kEdit}, {"HelpMenu", kHelp}};
    for (const auto& [menuName, items] : menus) {
        QMenu* menu = bar.Menu(menuName);
        ASSERT_NE(menu, nullptr) << menuName;
        QStringList expectedOrder;
        for (const ItemDef& def : items) {
            SCOPED_TRACE(def.name);
            expectedOrder << def.name;
            QAction* item = bar.Item(def.name);
            ASSERT_NE(item, nullptr);
            // An item is a separator exactly when its row has no caption; separators get no
            // caption check.
            EXPECT_EQ(item->isSeparator(), def.caption == nullptr);
            if (def.caption) {
                EXPECT_EQ(item->text(), QString::fromUtf8(def.caption));
            }
            // An empty keys string yields an empty QKeySequence, so an item listed without keys
            // must have no shortcut at all.
            EXPECT_EQ(item->shortcut(), QKeySequence(QString::fromLatin1(def.keys)));
            EXPECT_TRUE(item->isVisible());
            EXPECT_TRUE(item->isEnabled());
        }
        // Beyond each item being found, the menu's actions must follow the table's order,
        // separators included.
        EXPECT_EQ(Names(menu->actions()), expectedOrder);
    }
    QMenu* recent = bar.Menu("FileOpenRecent");
    ASSERT_NE(recent, nullptr);
    // Open Recent is the submenu's own menu action, not a separate item that opens it.
    EXPECT_EQ(recent->menuAction(), bar.Item("FileOpenRecent"));
    EXPECT_NE(bar.RecentFiles(), nullptr);
    EXPECT_EQ(bar.Item("NoSuchItem"), nullptr);
}

// Access keys (shown on Linux and Windows, not on the Mac): one per item,
// none repeated in a menu, and the captions read as before.
TEST(MainMenuBar, EveryMenuAndItemHasItsOwnAccessKeyAndReadsAsBefore) {
    App app;
    WindowCommands commands(nullptr);
    MainMenuBar bar(app, commands);
    QStringList menuCaptions;
    for (const QAction* menu : bar.actions())
        menuCaptions << MainMenuBar::VisibleCaption(menu->text());
    EXPECT_EQ(menuCaptions, (QStringList{"File", "Edit", "Help"}));
    const std::pair<const char*, QStringList> menus[] = {
        {"FileMenu",
         {"New Answer File", "New from Template...", "Open...", "OpenRecent", "Save", "Save As...",
          "Save as Template...", "View as answers.txt", "Generate enrollment.txt file", "Quit"}},
        {"EditMenu", {"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"}},
        {"HelpMenu", {"Technical Documentation", "About CRYVA Answer File Editor"}},
    };
    for (const auto& [menuName, readsAs] : menus) {
        SCOPED_TRACE(menuName);
        QStringList captions;
        QSet<QChar> keys;
        for (const QAction* item : bar.Menu(menuName)->actions()) {
            if (item->isSeparator()) continue;
            captions << MainMenuBar::VisibleCaption(item->text());
            const QString text = item->text();
            // Exactly one & may appear and not as the last character; the letter after it,
            // lower-cased, must not repeat within this menu, for example "Cu&t" claims t.
            const qsizetype at = text.indexOf(u'&');
            ASSERT_GE(at, 0) << text.toStdString();
            ASSERT_LT(at + 1, text.size());
            EXPECT_EQ(text.indexOf(u'&', at + 1), -1) << text.toStdString();
            const QChar key = text[at + 1].toLower();
            EXPECT_FALSE(keys.contains(key)) << text.toStdString();
            keys << key;
        }
        EXPECT_EQ(captions, readsAs);
    }
    // A doubled && stands for one literal ampersand and a single & only marks the key, so this
    // reads "Fish & Chips".
    EXPECT_EQ(MainMenuBar::VisibleCaption("Fish && &Chips"), "Fish & Chips");
}

TEST(MainMenuBar, SeparatorsDoNothing) {
    App app;
    WindowCommands commands(nullptr);
    MainMenuBar bar(app, commands);
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    QList<QAction*> separators;
    QList<QAction*> items;
    // Gathers the actions of every menu under the bar, the Open Recent submenu included, and spies
    // on each real item to prove triggering a separator fires none of them.
    for (QMenu* menu : bar.findChildren<QMenu*>()) items << menu->actions();
    for (QAction* a : items) {
        if (a->isSeparator())
            separators << a;
        else
            spies.push_back(std::make_unique<QSignalSpy>(a, &QAction::triggered));
    }
    // Three separators in File and two in Edit.
    ASSERT_EQ(separators.size(), 5);

    for (QAction* s : separators) s->trigger();

    for (const auto& spy : spies) EXPECT_EQ(spy->count(), 0);
    EXPECT_FALSE(app.quitRequested());
}

TEST(MainMenuBar, QuitEndsTheApplication) {
    App app;
    WindowCommands commands(nullptr);
    MainMenuBar bar(app, commands);
    bar.Item("FileQuit")->trigger();
    EXPECT_TRUE(app.quitRequested());
}

TEST(MainMenuBar, HelpOpensTheTechnicalDocumentation) {
    // ScopedDialogs records the links opened and the dialogs shown, and its browserAvailable
    // switch decides whether opening a link works.
    ScopedDialogs dialogs;
    App app;
    WindowCommands commands(nullptr);
    MainMenuBar bar(app, commands);
    const QString url = QString::fromUtf8(BuildConfig::kDocumentationUrl);
    bar.Item("HelpTechnicalDocumentation")->trigger();
    EXPECT_EQ(dialogs->openedUrls, QStringList{url});
    EXPECT_TRUE(dialogs->shown.isEmpty());

    // Without a browser the user is told, with the address to copy.
    dialogs->browserAvailable = false;
    bar.Item("HelpTechnicalDocumentation")->trigger();
    const auto notices = dialogs->of("notice");
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0].title, "Technical Documentation");
    EXPECT_TRUE(notices[0].message.contains("no web browser"));
    // The notice puts the documentation address in its details so the user can copy it.
    EXPECT_EQ(notices[0].details, url);
}

// The About box open on the screen, null when none is.
QDialog* OpenAboutBox() {
    // Only a visible dialog named AboutBox counts, so a box that was closed but not yet deleted is
    // not returned.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QDialog*>(w);
            box && box->isVisible() && box->objectName() == "AboutBox")
            return box;
    return nullptr;
}

TEST(MainMenuBar, AboutShowsNameVersionAddressesAndLibraryVersions) {
    App app;
    QWidget window;
    // Here the bar is a child of a window that is shown, and the window deletes it at the end of
    // the test.
    auto* bar = new MainMenuBar(app, *new WindowCommands(&window), &window);
    window.show();
    QAction* about = bar->Item("HelpAbout");
    ASSERT_NE(about, nullptr);
    // AboutRole lets Qt move the item into the application menu on macOS.
    EXPECT_EQ(about->menuRole(), QAction::AboutRole);

    about->trigger();
    QDialog* box = OpenAboutBox();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isModal());
    EXPECT_EQ(box->windowTitle(), "About CRYVA Answer File Editor");
    auto* label = box->findChild<QLabel*>("AboutText");
    ASSERT_NE(label, nullptr);
    const QString text = label->text();
    // The libcurl version is read at run time from the library in use.
    const curl_version_info_data* curl = curl_version_info(CURLVERSION_NOW);
    for (const QString& expected :
         {QStringLiteral("CRYVA Answer File Editor"),
          QStringLiteral("Version ") + QString::number(BuildConfig::kVersionMajor) + "." +
              QString::number(BuildConfig::kVersionMinor) + "." +
              QString::number(BuildConfig::kVersionBugFix),
          QString::fromUtf8(BuildConfig::kUpdateInfoUrl),
          QString::fromUtf8(BuildConfig::kInstallerUrl),
          QString::fromUtf8(BuildConfig::kDocumentationUrl),
          QString::fromUtf8(BuildConfig::kGroupFileUrl),
          QStringLiteral("Qt ") + QString::fromLatin1(qVersion()),
          QStringLiteral("libcurl ") + QString::fromLatin1(curl->version)}) {
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n"
                                             << text.toStdString();
    }

    // Asking again brings the same box forward rather than opening another.
    about->trigger();
    EXPECT_EQ(OpenAboutBox(), box);
    box->close();
    // Delivers pending deferred deletions before the final check that no About box remains open.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(OpenAboutBox(), nullptr);
}

TEST(AppIdentity, NamesTheApplicationAfterTheBuild) {
    AppIdentity::Apply();
    EXPECT_EQ(QCoreApplication::applicationName(), "CRYVA Answer File Editor");
    EXPECT_EQ(QCoreApplication::applicationVersion(), QString::fromUtf8(BuildConfig::kVersion));
    EXPECT_EQ(QCoreApplication::organizationDomain(), "corlan.edu");
    EXPECT_EQ(QGuiApplication::desktopFileName(), "edu.corlan.cryva.answereditor");
}

// A window with the menu bar, one text field of each kind and a check box.
class EditWindow : public ::testing::Test {
protected:
    // Puts the bar in the layout's menu-bar slot with the four widgets below it, then waits until
    // the window is active, since focus and shortcuts act only there.
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        layout->setMenuBar(bar);
        for (QWidget* w : {static_cast<QWidget*>(line), static_cast<QWidget*>(plain),
                           static_cast<QWidget*>(rich), static_cast<QWidget*>(check)})
            layout->addWidget(w);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void Focus(QWidget* w) {
        w->setFocus();
        // Stops the test if focus did not move, because every Edit item acts on the focused
        // widget.
        ASSERT_EQ(QApplication::focusWidget(), w);
    }
    void Run(const char* item) { bar->Item(item)->trigger(); }

    App app;
    QWidget window;
    // Members are built in declaration order, so app and window exist before the bar and the
    // widgets parented to the window, which deletes them.
    MainMenuBar* bar = new MainMenuBar(app, *new WindowCommands(&window), &window);
    QLineEdit* line = new QLineEdit(&window);
    QPlainTextEdit* plain = new QPlainTextEdit(&window);
    QTextEdit* rich = new QTextEdit(&window);
    QCheckBox* check = new QCheckBox(QStringLiteral("Silent"), &window);
};

TEST_F(EditWindow, EditItemsActOnTheFocusedTextField) {
    // Reads and sets each field's text in one shape; the two text edits move the cursor to the end
    // after setting, so Paste appends instead of inserting at the start.
    struct Field {
        QWidget* widget;
        std::function<QString()> text;
        std::function<void(const QString&)> set;
    };
    const Field fields[] = {
        {line, [&] { return line->text(); }, [&](const QString& t) { line->setText(t); }},
        {plain, [&] { return plain->toPlainText(); },
         [&](const QString& t) {
             plain->setPlainText(t);
             plain->moveCursor(QTextCursor::End);
         }},
        {rich, [&] { return rich->toPlainText(); },
         [&](const QString& t) {
             rich->setPlainText(t);
             rich->moveCursor(QTextCursor::End);
         }},
    };
    QClipboard* clipboard = QApplication::clipboard();
    // View as answers.txt shares Ctrl+V with Paste, so it must not fire while a text field takes
    // Paste.
    QSignalSpy view(bar->Item("FileViewasanswerstxt"), &QAction::triggered);
    for (const Field& f : fields) {
        SCOPED_TRACE(f.widget->metaObject()->className());
        Focus(f.widget);
        f.set("abc");
        clipboard->setText("-pasted");

        Run("EditPaste");
        EXPECT_EQ(f.text(), "abc-pasted");
        // Undo removes only the pasted text, leaving the "abc" that was set before.
        Run("EditUndo");
        EXPECT_EQ(f.text(), "abc");
        Run("EditSelectAll");
        Run("EditCopy");
        EXPECT_EQ(clipboard->text(), "abc");
        // Delete removes the whole selection made by Select All.
        Run("EditClear");
        EXPECT_EQ(f.text(), "");
        f.set("xyz");
        Run("EditSelectAll");
        Run("EditCut");
        EXPECT_EQ(f.text(), "");
        EXPECT_EQ(clipboard->text(), "xyz");
    }
    EXPECT_EQ(view.count(), 0);
}

// Paste, Delete and Cut must leave a read-only field as it was, and Paste still must not fall
// through to viewing the answers.
TEST_F(EditWindow, AReadOnlyFieldIsNotChanged) {
    line->setText("fixed");
    line->setReadOnly(true);
    Focus(line);
    QApplication::clipboard()->setText("more");
    QSignalSpy view(bar->Item("FileViewasanswerstxt"), &QAction::triggered);

    Run("EditSelectAll");
    Run("EditPaste");
    Run("EditClear");
    Run("EditCut");

    EXPECT_EQ(line->text(), "fixed");
    EXPECT_EQ(view.count(), 0);
}

TEST_F(EditWindow, CmdVPastesInATextFieldAndViewsAnswersElsewhere) {
    QStringList warnings;
    // A lambda given to qInstallMessageHandler cannot capture, so it reaches the local list
    // through a static pointer.
    static QStringList* sink = nullptr;
    sink = &warnings;
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { *sink << text; });
    QSignalSpy view(bar->Item("FileViewasanswerstxt"), &QAction::triggered);
    QApplication::clipboard()->setText("clip");

    Focus(line);
    QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(line->text(), "clip");
    EXPECT_EQ(view.count(), 0);

    Focus(check);
    QTest::keyClick(check, Qt::Key_V, Qt::ControlModifier);
    // With the check box focused, Ctrl+V views answers.txt instead, and the line edit keeps its
    // text.
    EXPECT_EQ(view.count(), 1);
    EXPECT_EQ(line->text(), "clip");

    // From the menu, with no text field focused, Paste views the answers too.
    Run("EditPaste");
    EXPECT_EQ(view.count(), 2);

    qInstallMessageHandler(previous);
    // Qt warns of an ambiguous shortcut when two enabled actions claim the same keys; no such
    // warning may have been logged.
    EXPECT_TRUE(warnings.filter("Ambiguous").isEmpty()) << warnings.join('\n').toStdString();
}

TEST_F(EditWindow, EditItemsDoNothingOutsideATextField) {
    line->setText("untouched");
    Focus(check);
    for (const char* item : {"EditUndo", "EditCut", "EditCopy", "EditClear", "EditSelectAll"})
        Run(item);
    EXPECT_EQ(line->text(), "untouched");
    // The check box stays unchecked, since Edit items must not act on a widget that is not a text
    // field.
    EXPECT_FALSE(check->isChecked());
}
}  // namespace
