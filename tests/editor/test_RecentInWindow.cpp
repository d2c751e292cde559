/*
 * Checks the Open Recent list in the main window. Fake dialogs answer each file prompt in turn
 * from `dialogs->files`, and `Run` triggers menu commands by name. The tests check the order of
 * the entries, what is written to the preferences folder, reopening a file, dropping an entry
 * whose file is gone, and the list surviving a restart.
 */
#include "BuildConfig.h"
#include "CommandsFixture.h"
#include "support/Controls.h"

namespace {
using RecentInWindow = CommandsFixture;
}  // namespace

// The scripted dialogs answer in order: the save prompt gets saved.txt, then the open prompt gets
// a.txt. The file opened last is listed first.
TEST_F(RecentInWindow, SavedAndOpenedFilesAreListedUnderOpenRecentMostRecentFirst) {
    const FileItem saved = Doc("saved.txt");
    const FileItem a = WriteDoc("a.txt", kFileA);
    dialogs->files << saved << a;
    Run("FileSave");
    Run("FileOpen");

    EXPECT_EQ(MainMenuBar::VisibleCaption(OpenRecentMenu()->title()), "OpenRecent");
    EXPECT_EQ(RecentEntries(), QStringList({a.nativePath(), saved.nativePath()}));
    // The persisted list is stored under a key from the build configuration, as one native path
    // per line with a trailing newline, newest first.
    const QString key = QString::fromUtf8(BuildConfig::kMruPersistKey);
    EXPECT_TRUE(key.endsWith(".MRUtest"));
    EXPECT_EQ(Read(folders.preferences().child(key)),
              (a.nativePath() + '\n' + saved.nativePath() + '\n').toUtf8());
}

// The entries are a then b; File > New then empties the form, so a filled RARarID after the
// trigger proves that a's content was really read back.
TEST_F(RecentInWindow, ChoosingAnEntryReopensItsFile) {
    const FileItem a = WriteDoc("a.txt", kFileA);
    const FileItem b = WriteDoc("b.txt", kFileB);
    dialogs->files << a << b;
    Run("FileOpen");
    Run("FileOpen");
    Run("FileNewAnswerFile");
    ASSERT_EQ(named<QLineEdit>(*w, "txtRARarID")->text(), "");

    MRUclass* entry = RecentEntry(a);
    ASSERT_NE(entry, nullptr);
    entry->trigger();

    EXPECT_EQ(app.currentFile(), a);
    EXPECT_EQ(named<QLineEdit>(*w, "txtRARarID")->text(), "rr4711");
    EXPECT_FALSE(named<QCheckBox>(*w, "chkCXOwned")->isChecked());
    // Choosing an entry moves it to the top of the list.
    EXPECT_EQ(RecentEntries(), QStringList({a.nativePath(), b.nativePath()}));
    EXPECT_TRUE(dialogs->of("stop").isEmpty());
}

TEST_F(RecentInWindow, AnEntryWhoseFileIsGoneIsRemovedWhenChosen) {
    const FileItem a = WriteDoc("a.txt", kFileA);
    const FileItem b = WriteDoc("b.txt", kFileB);
    dialogs->files << a << b;
    Run("FileOpen");
    Run("FileOpen");
    ASSERT_TRUE(a.remove());

    // No stop box is queued here, so the single stop box checked below can only come from reading
    // the missing file.
    RecentEntry(a)->trigger();

    const auto boxes = dialogs->of("stop");
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, "Unable to Read the File");
    EXPECT_EQ(boxes[0].message,
              "(modFiles.ReadFile) The file: " + a.nativePath() + " does not exist.");
    // The failed entry is removed and the window stays on b, the file opened before.
    EXPECT_EQ(RecentEntries(), QStringList{b.nativePath()});
    EXPECT_EQ(app.currentFile(), b);
}

TEST_F(RecentInWindow, TheListSurvivesARestart) {
    const FileItem a = WriteDoc("a.txt", kFileA);
    const FileItem c = Doc("c.txt");
    dialogs->files << a << c;
    Run("FileOpen");
    Run("FileSaveas");

    // Drops the window, the in-memory list and the document, so the reopened window can only
    // rebuild its entries from the preferences folder.
    w.reset();
    ForgetRecentList();
    app.document.reset();
    OpenWindow();

    EXPECT_EQ(RecentEntries(), QStringList({c.nativePath(), a.nativePath()}));
    // The restored entries dispatch to the application object.
    EXPECT_EQ(MRUmodule::mruAction, &app);
    RecentEntry(a)->trigger();
    EXPECT_EQ(app.currentFile(), a);
    EXPECT_EQ(named<QLineEdit>(*w, "txtRARarID")->text(), "rr4711");
    EXPECT_EQ(RecentEntries(), QStringList({a.nativePath(), c.nativePath()}));
}
