/*
 * Drives the main window's File, Edit and Help commands through menu items, shortcuts and toolbar
 * buttons, and checks what each leaves behind: the dialogs asked for, the previews shown, the
 * files written, the record and the recent list. EffectsOf puts the window into a known unmodified
 * state, runs one action, and turns the scripted dialogs, previews, opened URLs, the cleared
 * marker field and the quit flag into a list of names. That lets a single table compare every way
 * of reaching a command. Tests queue files on the scripted dialogs before a command runs, and a
 * save with nothing queued writes nothing. WindowAnswers reads the window's answers without
 * disturbing the record, so the open and preview tests can compare both before and after.
 */
#include <QClipboard>
#include <QFile>

#include "BuildConfig.h"
#include "CommandsFixture.h"
#include "support/Controls.h"

using modRuntimeDetails::BuildAnswerOutput;
using modRuntimeDetails::RuntimeDetails;

namespace {
// The filter that both the open dialog and the answer-file save dialog are expected to carry.
const QString kOpenFilter = QStringLiteral("Answer File (*.txt)");

// Adds a tear-down that clears a pending quit request, plus the two helpers the tests share.
class FileCommands : public CommandsFixture {
protected:
    void TearDown() override {
        // Runs before the base tear-down so that a test ending in a quit, such as the Cmd+Q row of
        // the table, does not leave the flag set for whatever runs next.
        if (app.quitRequested()) ClearQuitRequest();
        CommandsFixture::TearDown();
    }

    // Runs `action` from a state in which every command leaves a visible
    // mark, and names the marks: the dialogs shown ("open", "save <prompt>"),
    // "preview", "browser", "new" (the window was reset) and "quit".
    QStringList EffectsOf(const std::function<void()>& action) {
        // Both lists are emptied first so that the names returned come only from this action, not
        // from setup or an earlier row.
        dialogs->shown.clear();
        dialogs->openedUrls.clear();
        // The reset gives a new document; the marker text set next makes the field non-empty, so
        // an empty field afterwards can only mean the action reset the window.
        app.document.reset();
        named<QLineEdit>(*w, "txtPostEncryptionApp")->setText(QStringLiteral("marker"));
        // Unmodified, so that no command asks about unsaved changes first.
        app.document.setSaved(w->RecordFromWindow());
        // Only a quit requested during this action counts. Without this, a flag still set by an
        // earlier row would add "quit" to every later row.
        const bool quitBefore = app.quitRequested();

        // The names always come in this order: previews, then dialogs in the order shown, then
        // "browser", "new" and "quit". A non-modal preview gets its own name, so a row expecting
        // "preview" fails if the preview is not modal.
        QStringList effects;
        for (const Preview& preview : PreviewsDuring(action))
            effects << (preview.modal ? "preview" : "preview (not modal)");
        // A dialog is named by its kind plus its message, for example "save Save Answers File";
        // the kind alone is used when the message is empty, as with the open dialog.
        for (const ScriptedDialogs::Shown& shown : dialogs->shown)
            effects << (shown.message.isEmpty() ? shown.kind : shown.kind + ' ' + shown.message);
        if (!dialogs->openedUrls.isEmpty()) effects << "browser";
        // New is recognised only through the cleared marker field, so any command that empties
        // this field would also read as "new".
        if (named<QLineEdit>(*w, "txtPostEncryptionApp")->text().isEmpty()) effects << "new";
        if (app.quitRequested() && !quitBefore) effects << "quit";
        return effects;
    }

    // App::Quit leaves the thread's quit flag set, which would end every
    // later modal loop at once; the application's own loop clears it again.
    static void ClearQuitRequest() {
        // The exit is queued on a zero timer before exec starts, so the loop entered here ends on
        // its first pass instead of waiting for events.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QApplication::exec();
    }

    // The window's answers as the record would take them, and the record.
    QString WindowAnswers() {
        // Copies the record, lets the window overwrite it, builds the text, then puts the copy
        // back. Without the restore, a test comparing the record before and after a command would
        // see the window's values in it.
        const RuntimeDetailsStruct record = RuntimeDetails;
        w->UpdateRuntimeDetailsFromWindow();
        const QString text = BuildAnswerOutput();
        RuntimeDetails = record;
        return text;
    }
};
}  // namespace

// One row per way of reaching a command; each row starts from the fresh state EffectsOf sets up,
// and an empty list means nothing visible may happen.
TEST_F(FileCommands, EveryMenuItemKeyAndButtonReachesItsCommand) {
    // The save effects as EffectsOf names them: the dialog kind followed by its message.
    const QString save = QStringLiteral("save Save Answers File");
    const QString enrollment = QStringLiteral("save Save enrollment.txt File");
    const struct {
        const char* way;
        std::function<void()> run;
        QStringList effects;
    } ways[] = {
        {"File > New Answer File", [&] { Run("FileNewAnswerFile"); }, {"new"}},
        {"Cmd+N", [&] { Press(Qt::Key_N); }, {"new"}},
        {"New File button", [&] { Click("tiNew"); }, {"new"}},
        {"File > Open...", [&] { Run("FileOpen"); }, {"open"}},
        {"Cmd+O", [&] { Press(Qt::Key_O); }, {"open"}},
        {"Open File... button", [&] { Click("tiOpen"); }, {"open"}},
        {"File > Save", [&] { Run("FileSave"); }, {save}},
        {"Cmd+S", [&] { Press(Qt::Key_S); }, {save}},
        {"Save File button", [&] { Click("tiSave"); }, {save}},
        {"File > Save As...", [&] { Run("FileSaveas"); }, {save}},
        {"Cmd+Shift+S", [&] { Press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier); }, {save}},
        {"Save As... button", [&] { Click("tiSaveAs"); }, {save}},
        {"File > View as answers.txt", [&] { Run("FileViewasanswerstxt"); }, {"preview"}},
        {"Cmd+V outside a text field", [&] { Press(Qt::Key_V); }, {"preview"}},
        {"Edit > Paste outside a text field", [&] { Run("EditPaste"); }, {"preview"}},
        {"View answers.txt... button", [&] { Click("tiViewAsAnswers"); }, {"preview"}},
        {"File > Generate enrollment.txt file",
         [&] { Run("FileGenerateenrollmenttxtfile"); },
         {enrollment}},
        {"Generate enrollment.txt... button", [&] { Click("tiGenEnrollmentTXT"); }, {enrollment}},
        {"Help > Technical Documentation", [&] { Run("HelpTechnicalDocumentation"); }, {"browser"}},
        {"Help button", [&] { Click("tiHelp"); }, {"browser"}},
        {"toolbar item names in any letter case",
         [&] {
             // The handler is called by name directly. The expected list is {"browser", "new"}
             // even though New ran first, because EffectsOf lists "browser" before "new" whatever
             // the call order.
             w->tbActions1_Action("TINEW");
             w->tbActions1_Action("tihelp");
         },
         {"browser", "new"}},
        {"toolbar dividers",
         [&] {
             // Each divider is both clicked and passed to the handler by name, as is "Untitled";
             // all of them must leave no effect.
             for (const char* divider : {"ToolItem1", "ToolItem2", "ToolItem3"}) {
                 Click(divider);
                 w->tbActions1_Action(divider);
             }
             w->tbActions1_Action("Untitled");
         },
         {}},
        {"menu separators",
         [&] {
             // Separators run as commands and must do nothing at all.
             for (const char* separator :
                  {"UntitledSeparator", "UntitledSeparator1", "UntitledSeparator0",
                   "EditSeparator1", "EditSeparator2"})
                 Run(separator);
         },
         {}},
        {"Cmd+Q", [&] { Press(Qt::Key_Q); }, {"quit"}},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        // SCOPED_TRACE puts the row's name on any failure inside EffectsOf's comparison.
        EXPECT_EQ(EffectsOf(way.run), way.effects);
    }
}

// A menu item and its toolbar button are one action: a command runs once
// whichever way it is chosen, and disabling it anywhere disables it everywhere.
TEST_F(FileCommands, AMenuItemAndItsButtonAreOneCommand) {
    // Each pair is a menu item name and the toolbar item that must be the same action.
    const std::pair<const char*, const char*> shared[] = {
        {"FileNewAnswerFile", "tiNew"},
        {"FileOpen", "tiOpen"},
        {"FileSave", "tiSave"},
        {"FileSaveas", "tiSaveAs"},
        {"FileGenerateenrollmenttxtfile", "tiGenEnrollmentTXT"},
        {"FileViewasanswerstxt", "tiViewAsAnswers"},
        {"HelpTechnicalDocumentation", "tiHelp"},
    };
    // The pointer comparison below shows that the menu and the toolbar hand back the very same
    // action object, not two objects kept in step.
    auto* toolbar = named<tbActions>(*w, "tbActions1");
    for (const auto& [menuItem, button] : shared)
        EXPECT_EQ(w->MenuItem(menuItem), toolbar->Item(button)) << menuItem;

    const QStringList save{QStringLiteral("save Save Answers File")};
    // The widget the toolbar made for the action, so the enabled state can be checked on screen as
    // well as on the action.
    QWidget* saveButton = toolbar->widgetForAction(toolbar->Item("tiSave"));
    // Disabled through the menu accessor, the button follows. The click, the shortcut and the
    // direct handler call must then all show no effect, so the handler by name honours the
    // disabled state too.
    w->FileSave()->setEnabled(false);
    EXPECT_FALSE(saveButton->isEnabled());
    EXPECT_EQ(EffectsOf([&] { Click("tiSave"); }), QStringList{});
    EXPECT_EQ(EffectsOf([&] { Press(Qt::Key_S); }), QStringList{});
    EXPECT_EQ(EffectsOf([&] { w->tbActions1_Action("tiSave"); }), QStringList{});

    // The reverse direction: enabling through the toolbar item enables the menu's action as well.
    toolbar->Item("tiSave")->setEnabled(true);
    EXPECT_TRUE(w->FileSave()->isEnabled());
    EXPECT_TRUE(saveButton->isEnabled());
    EXPECT_EQ(EffectsOf([&] { Run("FileSave"); }), save);
    EXPECT_EQ(EffectsOf([&] { Click("tiSave"); }), save);
}

TEST_F(FileCommands, TheWindowCarriesTheMenuBarAndTheToolbarAcrossTheTop) {
    ASSERT_NE(w->MenuBar(), nullptr);
    // The menu bar is installed as the window's menu widget.
    EXPECT_EQ(w->menuWidget(), w->MenuBar());
    EXPECT_EQ(w->FileMenu()->text(), "&File");
    EXPECT_EQ(MainMenuBar::VisibleCaption(w->FileOpenRecent()->text()), "OpenRecent");
    EXPECT_EQ(MainMenuBar::VisibleCaption(w->HelpTechnicalDocumentation()->text()),
              "Technical Documentation");
    // An unknown name gives null rather than an error.
    EXPECT_EQ(w->MenuItem("NoSuchItem"), nullptr);
    EXPECT_EQ(w->toolBarArea(named<tbActions>(*w, "tbActions1")), Qt::TopToolBarArea);
    EXPECT_TRUE(named<tbActions>(*w, "tbActions1")->isVisible());
    // The toolbar is pinned at the top and cannot be dragged elsewhere.
    EXPECT_FALSE(named<tbActions>(*w, "tbActions1")->isMovable());
    // Below both, the controls keep their full area.
    EXPECT_EQ(named<QWidget>(*w, "content")->size(), QSize(768, 584));
    // The content's top edge, mapped into window coordinates, is at or below the toolbar's bottom
    // edge, so the toolbar covers no controls.
    EXPECT_GE(named<QWidget>(*w, "content")->mapTo(w.get(), QPoint()).y(),
              named<tbActions>(*w, "tbActions1")->geometry().bottom());
}

TEST_F(FileCommands, NewResetsTheWindowAndTheRecordAndForgetsTheFile) {
    // a.txt is queued for the open dialog before FileOpen runs.
    dialogs->files << WriteDoc("a.txt", kFileA);
    Run("FileOpen");
    // Proves the open loaded kFileA's value, so the empty field after New shows a reset rather
    // than a field that was never filled.
    ASSERT_EQ(named<QLineEdit>(*w, "txtRARarID")->text(), "rr4711");
    type(named<QLineEdit>(*w, "txtPostEncryptionApp"), "unsaved edit");
    // Cleared so that only dialogs raised by New are counted below.
    dialogs->shown.clear();

    Press(Qt::Key_N);

    // The record after New is compared with the text of a record freshly reset to defaults; any
    // value New left behind would make the two texts differ.
    const QString afterNew = BuildAnswerOutput();
    modRuntimeDetails::ResetRuntimeDetailsToDefaults();
    EXPECT_EQ(afterNew, BuildAnswerOutput());
    EXPECT_TRUE(app.currentFile().isNull());
    EXPECT_EQ(named<QLineEdit>(*w, "txtRARarID")->text(), "");
    EXPECT_EQ(named<QLineEdit>(*w, "txtPostEncryptionApp")->text(), "");
    // kFileA leaves this box unticked (see the open test below), so a ticked box shows the default
    // came back.
    EXPECT_TRUE(named<QCheckBox>(*w, "chkCXOwned")->isChecked());
    // The unsaved edit was asked about (and given up: Don't Save).
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_EQ(dialogs->shown[0].kind, "save-changes");
    EXPECT_EQ(dialogs->shown[0].message, "Do you want to save the changes you made to a.txt?");
    // Don't Save was the answer, so the file on disk keeps the original kFileA content.
    EXPECT_EQ(Read(Doc("a.txt")), kFileA);
}

TEST_F(FileCommands, OpenShowsAValidFileWithDefaultsForTheKeysItLacks) {
    const FileItem a = WriteDoc("a.txt", kFileA);
    const FileItem b = WriteDoc("b.txt", kFileB);
    // Two files are queued in order, one for each of the two opens below.
    dialogs->files << a << b;

    Run("FileOpen");
    ASSERT_EQ(dialogs->of("open").size(), 1);
    EXPECT_EQ(dialogs->of("open")[0].filter, kOpenFilter);
    EXPECT_EQ(app.currentFile(), a);
    EXPECT_EQ(named<QLineEdit>(*w, "txtRARarID")->text(), "rr4711");
    EXPECT_EQ(named<QLineEdit>(*w, "txtPostEncryptionApp")->text(), "/Applications/Tool.app");
    EXPECT_FALSE(named<QCheckBox>(*w, "chkCXOwned")->isChecked());

    // Open starts from the defaults: B's missing keys do not keep A's values.
    Press(Qt::Key_O);
    EXPECT_EQ(app.currentFile(), b);
    // kFileB has no RARarID, so both the field and the record are empty, not A's "rr4711".
    EXPECT_EQ(named<QLineEdit>(*w, "txtRARarID")->text(), "");
    EXPECT_EQ(RuntimeDetails.sRARarID.text(), "");
    EXPECT_TRUE(named<QCheckBox>(*w, "chkCXOwned")->isChecked());
    EXPECT_FALSE(named<QCheckBox>(*w, "chkEncryption")->isChecked());
    // The recent list holds the newest entry first.
    EXPECT_EQ(RecentEntries(), QStringList({b.nativePath(), a.nativePath()}));
    EXPECT_TRUE(dialogs->of("stop").isEmpty());
}

TEST_F(FileCommands, OpenOfAFileThatFailsValidationLeavesWindowAndRecordAsTheyWere) {
    // `box` says whether a stop box is expected: a file missing the Encryption key is refused
    // without a box, while empty or blank files get one.
    const struct {
        const char* name;
        QByteArray content;
        bool box;
    } files[] = {
        {"lacking Encryption=", "Silent=True\nEnrollment=True\nRARarID=other\n", false},
        {"empty", "", true},
        {"only white space", "  \n\t\n", true},
    };
    const FileItem a = WriteDoc("a.txt", kFileA);
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        // The same name is rewritten on each round with that round's content.
        const FileItem bad = WriteDoc("bad.txt", f.content);
        // a is reopened on each round so it is current again and the unsaved edit below applies to
        // it.
        dialogs->files << a;
        Run("FileOpen");
        ASSERT_EQ(app.currentFile(), a);
        type(named<QLineEdit>(*w, "txtPostEncryptionApp"), "unsaved edit");
        // bad is put on the recent list before the open, so the check below shows that a refused
        // open takes it off again.
        MRUmodule::MruAdd(bad.nativePath());
        // Snapshots of the record and of the window, taken separately, because a refused open must
        // leave both untouched.
        const QString record = BuildAnswerOutput();
        const QString window = WindowAnswers();
        dialogs->shown.clear();

        dialogs->files << bad;
        Click("tiOpen");

        EXPECT_EQ(named<QLineEdit>(*w, "txtPostEncryptionApp")->text(), "unsaved edit");
        EXPECT_EQ(WindowAnswers(), window);
        EXPECT_EQ(BuildAnswerOutput(), record);
        EXPECT_EQ(app.currentFile(), a);
        // Only a remains, even though bad was added above.
        EXPECT_EQ(RecentEntries(), QStringList{a.nativePath()});
        const auto boxes = dialogs->of("stop");
        ASSERT_EQ(boxes.size(), f.box ? 1 : 0);
        if (f.box) {
            EXPECT_EQ(boxes[0].title, "Unable to Read the File");
            EXPECT_EQ(boxes[0].message, "The file: " + bad.nativePath() + " holds no text.");
        }
    }
}

TEST_F(FileCommands, OpenOfAnInvalidFileAtStartKeepsTheStartRecord) {
    // A value no file holds, to show that a refused open does not reset the record.
    RuntimeDetails.sRARarID = "kept";
    // This file lacks the Encryption key, the case that is refused without a stop box.
    dialogs->files << WriteDoc("bad.txt", "Silent=True\nEnrollment=True\n");
    Run("FileOpen");
    EXPECT_EQ(RuntimeDetails.sRARarID.text(), "kept");
    EXPECT_FALSE(RuntimeDetails.bEncryption);  // not put to its default
    EXPECT_TRUE(app.currentFile().isNull());
}

TEST_F(FileCommands, SaveWithoutAFileAsksForOneAndCancellingWritesNothing) {
    // No file is current and none is queued, so the save dialog is shown and comes back without a
    // file.
    Press(Qt::Key_S);

    ASSERT_EQ(dialogs->shown.size(), 1);
    const ScriptedDialogs::Shown& dialog = dialogs->shown[0];
    EXPECT_EQ(dialog.kind, "save");
    EXPECT_EQ(dialog.title, "Save File");
    EXPECT_EQ(dialog.message, "Save Answers File");
    EXPECT_EQ(dialog.suggestedName, "answers.txt");
    EXPECT_EQ(dialog.filter, kOpenFilter);
    EXPECT_TRUE(app.currentFile().isNull());
    // Nothing was written anywhere: not to the documents folder, not to the shared folder, and not
    // to the recent list.
    EXPECT_TRUE(DocsFolder().isEmpty());
    EXPECT_TRUE(QDir(folders.shared().nativePath()).isEmpty());
    EXPECT_TRUE(RecentEntries().isEmpty());
}

TEST_F(FileCommands, SaveWritesTheChosenFileAndThenSavesThereWithoutAsking) {
    const FileItem target = Doc("answers.txt");
    dialogs->files << target;
    type(named<QLineEdit>(*w, "txtPostEncryptionApp"), "/Applications/First.app");
    Run("FileSave");

    EXPECT_EQ(app.currentFile(), target);
    // The file text equals the record's text, so Save first copied the window into the record.
    EXPECT_EQ(QString::fromUtf8(Read(target)), BuildAnswerOutput());
    EXPECT_TRUE(Read(target).contains("\nPostEncryptionApp=/Applications/First.app\n"));
    EXPECT_EQ(RecentEntries(), QStringList{target.nativePath()});

    type(named<QLineEdit>(*w, "txtPostEncryptionApp"), "/Applications/Second.app");
    Click("tiSave");
    // Still one save dialog in total: the second save went straight to the current file.
    EXPECT_EQ(dialogs->of("save").size(), 1);
    EXPECT_TRUE(Read(target).contains("\nPostEncryptionApp=/Applications/Second.app\n"));
    EXPECT_TRUE(dialogs->of("stop").isEmpty());
}

TEST_F(FileCommands, SaveAsAsksEveryTimeAndCancellingWritesNothing) {
    const FileItem a = WriteDoc("a.txt", kFileA);
    dialogs->files << a;
    Run("FileOpen");
    type(named<QLineEdit>(*w, "txtPostEncryptionApp"), "/Applications/Changed.app");
    // The modification time and the short wait let the check below catch a rewrite even if it
    // wrote the same bytes.
    const QDateTime modifiedBefore = QFileInfo(a.nativePath()).lastModified();
    QTest::qWait(20);  // a write now would show in the modification time

    // No file is queued, so this Save As dialog is cancelled.
    Press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);  // cancelled
    EXPECT_EQ(dialogs->of("save").size(), 1);
    EXPECT_EQ(app.currentFile(), a);
    EXPECT_EQ(Read(a), kFileA);
    EXPECT_EQ(QFileInfo(a.nativePath()).lastModified(), modifiedBefore);
    // The cancelled save leaves the window marked modified.
    EXPECT_TRUE(w->IsModified());

    const FileItem copy = Doc("copy.txt");
    dialogs->files << copy;
    type(named<QLineEdit>(*w, "txtPostEncryptionApp"), "/Applications/Copy.app");
    Run("FileSaveas");
    EXPECT_EQ(app.currentFile(), copy);
    EXPECT_TRUE(Read(copy).contains("\nPostEncryptionApp=/Applications/Copy.app\n"));
    EXPECT_EQ(Read(a), kFileA);
    EXPECT_FALSE(w->IsModified());
    EXPECT_EQ(RecentEntries(), QStringList({copy.nativePath(), a.nativePath()}));
}

TEST_F(FileCommands, IncompleteDataIsRefusedWithItsMessageAndNothingIsWritten) {
    const FileItem a = WriteDoc("a.txt", kFileA);
    dialogs->files << a;
    Run("FileOpen");
    // With kFileA's values, ticking Silent leaves a required Bigfix subgroup empty, which the
    // message below names.
    setBox(named<QCheckBox>(*w, "chkSilent"), true);
    dialogs->shown.clear();

    Run("FileSave");

    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_EQ(dialogs->shown[0].kind, "stop");
    EXPECT_EQ(dialogs->shown[0].title, "Incomplete Data Entered");
    EXPECT_EQ(dialogs->shown[0].message,
              "One or more required items have not been entered (Bigfix CXSubGroup).  "
              "Please try again.");
    EXPECT_EQ(Read(a), kFileA);
    EXPECT_FALSE(RuntimeDetails.bSilent);  // the record was not updated

    // Save As checks before it asks for a name: no dialog, and the file
    // that was current stays so.
    Run("FileSaveas");
    EXPECT_TRUE(dialogs->of("save").isEmpty());
    EXPECT_EQ(app.currentFile(), a);
    // Two stop boxes: the one from Save, which was not cleared, and the new one from Save As.
    EXPECT_EQ(dialogs->of("stop").size(), 2);
    EXPECT_EQ(RecentEntries(), QStringList{a.nativePath()});
}

TEST_F(FileCommands, ASaveThatCannotWriteTheChosenFileSaysSoAndKeepsItsContent) {
    // The machine-wide fallback location inside the shared folder.
    const FileItem machineWide = folders.shared().child("Corlan").child("answers.txt");
    const struct {
        const char* name;
        bool machineWideWriteable;
    } cases[] = {{"machine-wide file written instead", true}, {"no file written", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round starts with an empty shared folder.
        QDir(folders.shared().nativePath()).removeRecursively();
        // In the second case a read-only file already sits at the fallback path, so the fallback
        // write fails as well.
        if (!c.machineWideWriteable) {
            QDir().mkpath(machineWide.parent().nativePath());
            TestFiles::WriteBytes(machineWide.nativePath(), "old machine-wide");
            QFile::setPermissions(machineWide.nativePath(), QFileDevice::ReadOwner);
        }
        const QByteArray old = "Silent=False\nEnrollment=True\nEncryption=True\nRARarID=old\n";
        const FileItem target = WriteDoc("read-only.txt", old);
        // The chosen file is made read-only so that the write to it is refused.
        QFile::setPermissions(target.nativePath(), QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                       QFileDevice::ReadOther);
        dialogs->shown.clear();
        dialogs->files << target;
        type(named<QLineEdit>(*w, "txtPostEncryptionApp"), "/Applications/New.app");

        Click("tiSaveAs");

        // The box names the chosen file and, when the fallback write succeeded, adds where the
        // answers went instead.
        QString message =
            "(modFiles.WriteFile) Unable to write to the file: " + target.nativePath() +
            " file is not Writeable or is locked.";
        if (c.machineWideWriteable)
            message += "\n\nThe answers were written to " + machineWide.nativePath() + " instead.";
        const auto boxes = dialogs->of("stop");
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].title, "Unable to Save the File");
        EXPECT_EQ(boxes[0].message, message);
        EXPECT_EQ(Read(target), old);
        // The fallback file holds the record's text only when it could be written; otherwise it
        // keeps its old bytes.
        EXPECT_EQ(Read(machineWide), c.machineWideWriteable ? BuildAnswerOutput().toUtf8()
                                                            : QByteArray("old machine-wide"));
        // Nothing reached the chosen file: the document has no file still.
        EXPECT_TRUE(app.currentFile().isNull());
        EXPECT_TRUE(w->IsModified());
        EXPECT_TRUE(RecentEntries().isEmpty());
        // Write permission is restored so the next round's WriteDoc of the same name is not
        // refused.
        QFile::setPermissions(target.nativePath(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

TEST_F(FileCommands, PreviewShowsTheAnswerTextAsSavedAndUpdatesTheRecord) {
    // The id holds a non-ASCII letter and a character outside the basic plane (a surrogate pair in
    // QString), so any loss in conversion would show.
    const QString id = QStringLiteral(u"J\u00fcrgen\U0001F600");
    named<QLineEdit>(*w, "txtRARarID")->setText(id);
    named<QCheckBox>(*w, "chkCXMultiUser")->setChecked(true);
    // The combo reads "None", yet the record below ends up holding "Other".
    ASSERT_EQ(named<QComboBox>(*w, "popSharedComputerType")->currentText(), "None");

    const auto previews = PreviewsDuring([&] { Run("FileViewasanswerstxt"); });

    ASSERT_EQ(previews.size(), 1);
    EXPECT_TRUE(previews[0].modal);
    // The record now holds the window's values, unchanged.
    EXPECT_EQ(RuntimeDetails.sRARarID.text(), id);
    EXPECT_EQ(RuntimeDetails.sSharedComputerType.text(), "Other");
    // The preview changes nothing on screen.
    EXPECT_EQ(named<QComboBox>(*w, "popSharedComputerType")->currentText(), "None");
    EXPECT_EQ(previews[0].text, BuildAnswerOutput());
    // The id appears unchanged in the preview text, the surrogate pair included.
    EXPECT_TRUE(previews[0].text.contains("\nRARarID=" + id + "\n"));
    EXPECT_TRUE(previews[0].text.contains("\nSharedComputerType=Other\n"));

    // Save writes the value as it is.
    dialogs->files << Doc("answers.txt");
    Run("FileSave");
    // The saved bytes hold the id as UTF-8.
    EXPECT_TRUE(Read(Doc("answers.txt")).contains("\nRARarID=" + id.toUtf8() + "\n"));
}

// The preview shows the bytes Save writes, character for character, with the
// two secrets masked as the form masks them until "Show passwords" is ticked;
// copying copies what is shown.
TEST_F(FileCommands, PreviewMasksTheSecretsUntilShownAndThenEqualsTheSavedBytes) {
    setBox(named<QCheckBox>(*w, "chkSilent"), true);
    setBox(named<QCheckBox>(*w, "chkEnroll"), false);
    // QTest types ASCII only: the rest is put in as an input method would.
    named<QLineEdit>(*w, "txtUserName")->insert(QStringLiteral(u"J\u00f6rg M\u00fcller"));
    named<QLineEdit>(*w, "txtpassword")->insert(QStringLiteral(u"p\u00e4ss w\u00f6rd"));
    named<QLineEdit>(*w, "txtPINorPassword")->insert(QStringLiteral(u"\u20ac1234"));

    QString masked, shown, copied;
    // Run blocks inside the preview's modal loop, so a zero-interval timer polls until the preview
    // is the active modal widget and then works on it from inside that loop.
    QTimer watcher;
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* preview = qobject_cast<frmAnswersTxt*>(QApplication::activeModalWidget());
        if (!preview) return;
        watcher.stop();
        masked = preview->txtContents->toPlainText();
        preview->chkShowPasswords->setFocus();
        // Space toggles "Show passwords": the first press shows the secrets, the second masks them
        // again.
        QTest::keyClick(preview->chkShowPasswords, Qt::Key_Space);
        shown = preview->txtContents->toPlainText();
        preview->txtContents->selectAll();
        preview->txtContents->copy();
        copied = QApplication::clipboard()->text();
        QTest::keyClick(preview->chkShowPasswords, Qt::Key_Space);
        EXPECT_EQ(preview->txtContents->toPlainText(), masked) << "masked again";
        // Return ends the modal preview so that Run comes back.
        QTest::keyClick(preview->chkShowPasswords, Qt::Key_Return);
    });
    watcher.start();
    Run("FileViewasanswerstxt");
    // Stopped in case no preview ever appeared.
    watcher.stop();

    dialogs->files << Doc("answers.txt");
    Run("FileSave");
    const QByteArray saved = Read(Doc("answers.txt"));
    ASSERT_FALSE(saved.isEmpty());
    // The unmasked preview text, encoded as UTF-8, is byte for byte what Save wrote.
    EXPECT_EQ(shown.toUtf8(), saved);
    EXPECT_EQ(copied, shown);
    EXPECT_TRUE(shown.contains(QStringLiteral(u"\nusername=J\u00f6rg M\u00fcller\n")));
    // Nine bullets for the nine characters of "päss wörd"; the PIN "€1234" gives five.
    const QString bullets9 = QString(9, QChar(0x2022));
    EXPECT_TRUE(masked.contains("\npassword=" + bullets9 + "\n")) << masked.toStdString();
    EXPECT_TRUE(masked.contains("\nPINorPassword=" + QString(5, QChar(0x2022)) + "\n"));
    EXPECT_FALSE(masked.contains(QStringLiteral(u"p\u00e4ss")));
    EXPECT_FALSE(masked.contains("1234"));
    // Everything but the two secrets is the same.
    QStringList maskedLines = masked.split(u'\n'), shownLines = shown.split(u'\n');
    ASSERT_EQ(maskedLines.size(), shownLines.size());
    int differing = 0;
    // Each comparison adds 1 when the lines differ and 0 when they match; only the password and
    // PIN lines may differ.
    for (qsizetype i = 0; i < shownLines.size(); ++i) differing += maskedLines[i] != shownLines[i];
    EXPECT_EQ(differing, 2);
}

TEST_F(FileCommands, PreviewShowsANulAsTheBlankThatIsSavedAndSkipsTheSaveCheck) {
    named<QLineEdit>(*w, "txtPostEncryptionApp")
        ->setText(QStringLiteral("tool") + QChar(u'\0') + "hidden");
    setBox(named<QCheckBox>(*w, "chkSilent"), true);  // required fields now missing

    const auto previews = PreviewsDuring([&] { Click("tiViewAsAnswers"); });

    ASSERT_EQ(previews.size(), 1);
    EXPECT_TRUE(previews[0].text.contains("\nPostEncryptionApp=tool hidden\n"))
        << previews[0].text.toStdString();
    EXPECT_EQ(previews[0].text, BuildAnswerOutput());
    // The preview still copies the window into the record, although the save check would refuse
    // these values.
    EXPECT_TRUE(RuntimeDetails.bSilent);
    // No stop box appeared, so the preview skipped the required-fields check.
    EXPECT_TRUE(dialogs->shown.isEmpty());
}

TEST_F(FileCommands, APastedLineBreakStaysInItsFieldAsABlank) {
    setBox(named<QCheckBox>(*w, "chkSilent"), true);
    setBox(named<QCheckBox>(*w, "chkEnroll"), false);  // nothing else required
    setBox(named<QCheckBox>(*w, "chkEncryption"), false);
    QApplication::clipboard()->setText("bob\nSilent=False");
    named<QLineEdit>(*w, "txtUserName")->setFocus();
    QTest::keyClick(named<QLineEdit>(*w, "txtUserName"), Qt::Key_V, Qt::ControlModifier);
    // The pasted line break became one blank, so "Silent=False" stays inside the user name.
    EXPECT_EQ(named<QLineEdit>(*w, "txtUserName")->text(), "bob Silent=False");
    // CR LF becomes two blanks, and U+2028, U+2029 and the NUL one each, giving "s  e c r t": ten
    // characters, hence ten bullets in the masked preview below.
    QApplication::clipboard()->setText(QStringLiteral(u"s\r\ne\u2028c\u2029r") + QChar(u'\0') +
                                       "t");
    named<QLineEdit>(*w, "txtpassword")->setFocus();
    Run("EditPaste");
    EXPECT_EQ(named<QLineEdit>(*w, "txtpassword")->text(), "s  e c r t");

    dialogs->files << Doc("answers.txt");
    const auto previews = PreviewsDuring([&] { Run("FileViewasanswerstxt"); });
    Run("FileSave");
    EXPECT_TRUE(dialogs->of("stop").isEmpty());
    const QByteArray saved = Read(Doc("answers.txt"));
    // A fixed line count: a pasted break that reached the file would add a line.
    EXPECT_EQ(saved.count('\n'), 40);
    EXPECT_TRUE(saved.startsWith("Silent=True\n"));
    // Two matches: the real Silent key at the top, and the text inside the user name value.
    EXPECT_EQ(saved.count("Silent="), 2);
    EXPECT_TRUE(saved.contains("\nusername=bob Silent=False\npassword=s  e c r t\n"));
    ASSERT_EQ(previews.size(), 1);
    // What is saved, the password masked as the form masks it.
    EXPECT_EQ(previews[0].text,
              QString::fromUtf8(saved).replace("\npassword=s  e c r t\n",
                                               "\npassword=" + QString(10, QChar(0x2022)) + "\n"));
}

TEST_F(FileCommands, CmdVAndPastePasteIntoTheFocusedTextField) {
    QApplication::clipboard()->setText(QStringLiteral("/pasted"));
    named<QLineEdit>(*w, "txtPostEncryptionApp")->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), named<QLineEdit>(*w, "txtPostEncryptionApp"));

    const auto previews = PreviewsDuring([&] {
        // The shortcut and Edit > Paste each paste once into the focused field, giving the text
        // twice. Unlike Cmd+V outside a text field in the table above, neither opens a preview.
        QTest::keyClick(named<QLineEdit>(*w, "txtPostEncryptionApp"), Qt::Key_V,
                        Qt::ControlModifier);
        Run("EditPaste");
    });

    EXPECT_TRUE(previews.isEmpty());
    EXPECT_EQ(named<QLineEdit>(*w, "txtPostEncryptionApp")->text(), "/pasted/pasted");
}
