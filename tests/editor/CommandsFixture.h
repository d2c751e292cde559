#pragma once
// The main window with the application object, as the program runs them:
// dialogs answered from a script, the special folders under a temporary
// folder, commands answered by a fake runner, and answer files in its "docs"
// folder. Commands are run as a user runs them: menu items, keys, buttons.
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolBar>
#include <functional>

#include "MainWindowFixture.h"
#include "app/App.h"
#include "app/MRUclass.h"
#include "app/MainMenuBar.h"
#include "app/tbActions.h"
#include "editor/frmAnswersTxt.h"
#include "recent/MRUmodule.h"
#include "support/Controls.h"
#include "support/FakeCommandRunner.h"
#include "support/QtPrinters.h"
#include "support/TempFolders.h"
#include "support/TestFiles.h"

// A valid answer file with a few values that differ from the defaults.
inline const QByteArray kFileA =
    "Silent=False\nEnrollment=True\nEncryption=True\nRARarID=rr4711\nCXOwned=No\n"
    "PostEncryptionApp=/Applications/Tool.app\n";
// A valid answer file that sets only the three keys.
inline const QByteArray kFileB = "Silent=False\nEnrollment=True\nEncryption=False\n";

class CommandsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ForgetRecentList();
        modRuntimeDetails::RuntimeDetails = {};
        modRuntimeDetails::fRuntimeDetailsFile = {};
        QDir(folders.root()).mkpath(QStringLiteral("docs"));
        OpenWindow();
    }
    void TearDown() override {
        w.reset();
        ForgetRecentList();
        modRuntimeDetails::RuntimeDetails = {};
        modRuntimeDetails::fRuntimeDetailsFile = {};
    }

    // A new main window, as at the start of the program: the recent list is
    // read from its file when the window opens.
    void OpenWindow() {
        w = std::make_unique<frmMain>(app, SandboxStartup([] { return GroupPick(); }));
        showAndStart(*w);
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }
    // What a new process starts with: nothing of the list in memory.
    static void ForgetRecentList() {
        MRUmodule::MRU.clear();
        MRUmodule::mNext = 0;
        MRUmodule::sMRUPersitKey.clear();
        MRUmodule::mruAction = nullptr;
    }

    FileItem Doc(const QString& name) const {
        return FileItem(folders.root() + QStringLiteral("/docs/") + name);
    }
    FileItem WriteDoc(const QString& name, const QByteArray& bytes) const {
        TestFiles::WriteBytes(Doc(name).nativePath(), bytes);
        return Doc(name);
    }
    static QByteArray Read(const FileItem& file) { return TestFiles::ReadBytes(file.nativePath()); }
    QStringList DocsFolder() const {
        return QDir(folders.root() + QStringLiteral("/docs")).entryList(QDir::Files);
    }

    void Run(const char* item) {
        QAction* action = w->MenuItem(QString::fromLatin1(item));
        ASSERT_NE(action, nullptr) << item;
        action->trigger();
    }
    void Click(const char* item) {
        QAction* action = named<tbActions>(*w, "tbActions1")->Item(QString::fromLatin1(item));
        ASSERT_NE(action, nullptr) << item;
        QWidget* button = named<tbActions>(*w, "tbActions1")->widgetForAction(action);
        ASSERT_NE(button, nullptr) << item;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // A key typed in the active window while a check box, not a text field,
    // has the focus.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        // Without a window manager nothing activates the window again after a
        // modal window closed.
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        named<QCheckBox>(*w, "chkEnroll")->setFocus();
        QTest::keyClick(w.get(), key, modifiers);
    }

    QMenu* OpenRecentMenu() const { return w->MenuBar()->Menu(QStringLiteral("FileOpenRecent")); }
    QStringList RecentEntries() const {
        QStringList paths;
        for (QAction* a : OpenRecentMenu()->actions()) {
            auto* entry = qobject_cast<MRUclass*>(a);
            paths << (entry ? entry->Path() : QStringLiteral("<not an entry>"));
        }
        return paths;
    }
    MRUclass* RecentEntry(const FileItem& file) const {
        for (QAction* a : OpenRecentMenu()->actions())
            if (auto* entry = qobject_cast<MRUclass*>(a);
                entry && entry->Path() == file.nativePath())
                return entry;
        return nullptr;
    }

    // Runs `action`; every preview window that it shows is read (text and
    // whether it is the modal window) and closed with its OK button.
    struct Preview {
        QString text;
        bool modal = false;
    };
    QList<Preview> PreviewsDuring(const std::function<void()>& action) {
        QList<Preview> previews;
        QTimer watcher;
        watcher.setInterval(0);
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            auto* preview = qobject_cast<frmAnswersTxt*>(modal);
            if (!preview) {
                ADD_FAILURE() << "unexpected modal window " << modal->metaObject()->className();
                modal->close();
                return;
            }
            previews.append({preview->txtContents->toPlainText(), preview->isModal()});
            QTest::mouseClick(preview->cmdOK, Qt::LeftButton);
        });
        watcher.start();
        action();
        watcher.stop();
        return previews;
    }

    TempFolders folders;
    ScopedFakeRunner runner;
    ScopedDialogs dialogs;
    App app;
    std::unique_ptr<frmMain> w;
};
