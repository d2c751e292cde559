// A whole session with the keyboard only, as a new administrator works:
// from the window's opening to a saved silent-mode answer file. Every step is
// a key sent to the control that has the focus; only the save dialog's file
// name comes from the script.
#include <QStatusBar>

#include "CommandsFixture.h"
#include "support/Controls.h"

namespace {
using KeyboardSession = CommandsFixture;

QWidget* Focus() {
    return QApplication::focusWidget();
}

void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    ASSERT_NE(Focus(), nullptr);
    QTest::keyClick(Focus(), key, modifiers);
}

// Presses Tab until `target` has the focus; fails after a full round.
void TabTo(QWidget* target) {
    for (int i = 0; i < 40 && Focus() != target; ++i) Key(Qt::Key_Tab);
    ASSERT_EQ(Focus(), target) << target->objectName().toStdString();
}
}  // namespace

TEST_F(KeyboardSession, FromTheOpeningToASavedSilentModeFileWithKeysOnly) {
    // 1. The window opens with the focus on its first control.
    ASSERT_EQ(Focus(), named<QCheckBox>(*w, "chkSilent"));
    // 2. Space: run silently. The console user and password become required.
    Key(Qt::Key_Space);
    EXPECT_TRUE(named<QCheckBox>(*w, "chkSilent")->isChecked());
    EXPECT_TRUE(named<QLabel>(*w, "lblStarusername")->isVisible());
    // 3. Tab to the user name and type it; Tab to the password and type it.
    TabTo(named<QLineEdit>(*w, "txtUserName"));
    QTest::keyClicks(Focus(), "labadmin");
    Key(Qt::Key_Tab);
    ASSERT_EQ(Focus(), named<QLineEdit>(*w, "txtpassword"));
    QTest::keyClicks(Focus(), "s3cret!");
    // 4. Tab down the left column to "Configure Encryption"; Space turns it off.
    TabTo(named<QCheckBox>(*w, "chkEncryption"));
    Key(Qt::Key_Space);
    EXPECT_FALSE(named<QCheckBox>(*w, "chkEncryption")->isChecked());
    // 5. Tab on into the right column to "Run Enrollment"; Space turns it off.
    TabTo(named<QCheckBox>(*w, "chkEnroll"));
    Key(Qt::Key_Space);
    EXPECT_FALSE(named<QCheckBox>(*w, "chkEnroll")->isChecked());
    // 6. Ctrl+V outside a text field: the preview, masked; Tab to OK, Return.
    bool previewSeen = false;
    QTimer watcher;
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* preview = qobject_cast<frmAnswersTxt*>(QApplication::activeModalWidget());
        if (!preview || !preview->isActiveWindow()) return;
        watcher.stop();
        previewSeen = true;
        EXPECT_FALSE(preview->txtContents->toPlainText().contains("s3cret!"));
        TabTo(preview->cmdOK);
        Key(Qt::Key_Return);
    });
    watcher.start();
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(previewSeen);
    w->activateWindow();  // no window manager gives it back under the offscreen platform
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    // 7. Ctrl+S: the save dialog asks for a name (the script gives lab1.txt).
    dialogs->files << Doc("lab1.txt");
    Key(Qt::Key_S, Qt::ControlModifier);
    const QByteArray saved = Read(Doc("lab1.txt"));
    for (const char* line : {"Silent=True\n", "\nusername=labadmin\n", "\npassword=s3cret!\n",
                             "\nEnrollment=False\n", "\nEncryption=False\n"})
        EXPECT_TRUE(saved.contains(line)) << line;
    EXPECT_TRUE(saved.startsWith("Silent=True\n"));
    EXPECT_EQ(dialogs->of("save").size(), 1);
    EXPECT_TRUE(dialogs->of("stop").isEmpty());
    EXPECT_FALSE(w->isWindowModified());
    EXPECT_TRUE(w->statusBar()->currentMessage().startsWith("Saved to "));
    EXPECT_EQ(w->windowFilePath(), Doc("lab1.txt").nativePath());
}
