// The open document in the window: the modified mark, the question before a
// command drops unsaved answers, undo and redo of whole steps of the form,
// and opening by every road as File > Open does.
#include <QApplication>
#include <QSignalSpy>
#include <QStatusBar>
#include <QUndoStack>
#include <functional>

#include "CommandsFixture.h"
#include "editor/FormHistory.h"
#include "support/Controls.h"

namespace {
// A file that fills every silent-mode field.
const QByteArray kFull =
    "Silent=True\nEnrollment=True\nEncryption=True\nusername=labadmin\npassword=s3cret\n"
    "PINorPassword=2468\nRARarID=rr77\nCXGroup=Physics\nDeleteTemporaryAnswerFile=False\n"
    "CXAffiliated=False\nCXOwned=No\nPostEncryptionApp=/Applications/Tool.app\n";
// A file with the three keys only.
const QByteArray kShort = "Silent=False\nEnrollment=True\nEncryption=False\n";

// Adds a count of quit requests to the command fixture, so that a test can tell whether a quit
// command went through or was stopped by the save question.
class Document : public CommandsFixture {
protected:
    void SetUp() override {
        CommandsFixture::SetUp();
        // Every emission of App::quitting raises quits. The dropping-commands test sets it back to
        // 0 before each run and reads it in the wentOn checks of the quit commands.
        QObject::connect(&app, &App::quitting, [this] { ++quits; });
    }
    // App::Quit leaves the thread's quit flag set, which would end every
    // later modal loop at once; the application's own loop clears it again.
    void ClearQuitRequest() {
        // The zero-delay exit has to be queued before exec is called, because exec blocks; the
        // loop starts, handles the queued exit and returns at once.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QApplication::exec();
        app.resetQuitRequest();
    }
    // A snapshot of every value and state of the form. The undo tests compare snapshots with == to
    // show that undo and redo restore everything.
    FormHistory::Snapshot Form() const { return w->History()->capture(); }
    QUndoStack* Stack() const { return w->History()->stack(); }

    int quits = 0;
};

// Each case reopens full.txt and then applies one edit. The queued Don't Save answers the question
// that an earlier case's modified form may raise when File > Open drops it.
TEST_F(Document, ModifiedFollowsTheAnswersNotTheKeystrokes) {
    const struct {
        const char* edit;
        std::function<void(frmMain&)> run;
        bool modified;
    } cases[] = {
        {"nothing", [](frmMain&) {}, false},
        {"a letter typed",
         [](frmMain& f) { QTest::keyClicks(named<QLineEdit>(f, "txtRARarID"), "x"); }, true},
        {"a letter typed and deleted again",
         [](frmMain& f) {
             // Typing and then deleting a letter ends unmodified, so the mark compares the answers
             // with the file's values instead of counting edits.
             QTest::keyClicks(named<QLineEdit>(f, "txtRARarID"), "x");
             QTest::keyClick(named<QLineEdit>(f, "txtRARarID"), Qt::Key_Backspace);
         },
         false},
        {"a box clicked twice",
         [](frmMain& f) {
             click(named<QCheckBox>(f, "chkInstallBigfix"));
             click(named<QCheckBox>(f, "chkInstallBigfix"));
         },
         false},
        {"a rule empties a field of the file",
         [](frmMain& f) { click(named<QCheckBox>(f, "chkSilent")); },  // the user name goes
         true},
        {"a change undone",
         [](frmMain& f) {
             click(named<QCheckBox>(f, "chkCXOwned"));
             // Undoing the only step returns the form to the opened state, so the mark clears.
             f.EditUndo()->trigger();
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        dialogs->files << WriteDoc("full.txt", kFull);
        dialogs->saveChoices << Dialogs::SaveChoice::DontSave;
        Run("FileOpen");
        ASSERT_EQ(app.currentFile(), Doc("full.txt"));
        ASSERT_FALSE(w->IsModified());
        // Qt replaces the [*] placeholder with the modified mark only while the window is
        // modified.
        EXPECT_EQ(w->windowTitle(), "full.txt[*] - Edit CRYVA Answer File");
        EXPECT_EQ(w->windowFilePath(), Doc("full.txt").nativePath());

        c.run(*w);
        EXPECT_EQ(w->IsModified(), c.modified);
        EXPECT_EQ(w->isWindowModified(), c.modified);
    }
}

// Every command that drops the document, from an unmodified and a modified
// document, with each answer to the question.
TEST_F(Document, EveryDroppingCommandAsksFirstWhenTheAnswersAreModified) {
    // Opening other.txt once puts it in the recent list, which the recent-entry command needs.
    const FileItem other = WriteDoc("other.txt", kShort);
    dialogs->files << other;
    Run("FileOpen");  // puts it in the recent list
    const struct {
        const char* command;
        std::function<void()> run;
        // Whether it went on: the document or the application was dropped.
        std::function<bool()> wentOn;
    } commands[] = {
        {"File > New", [&] { Run("FileNewAnswerFile"); },
         [&] { return app.document.isUntitled(); }},
        {"File > Open",
         [&] {
             dialogs->files << other;
             Run("FileOpen");
         },
         [&] { return app.currentFile() == other; }},
        {"a recent entry", [&] { RecentEntry(other)->trigger(); },
         [&] { return app.currentFile() == other; }},
        {"File > Quit", [&] { Run("FileQuit"); }, [&] { return quits > 0; }},
        {"the Quit button",
         [&] { QTest::mouseClick(named<QPushButton>(*w, "cmdQuit"), Qt::LeftButton); },
         [&] { return quits > 0; }},
        {"Escape in a field",
         [&] { QTest::keyClick(named<QLineEdit>(*w, "txtPostEncryptionApp"), Qt::Key_Escape); },
         [&] { return quits > 0; }},
        {"the close box", [&] { w->close(); }, [&] { return quits > 0; }},
    };
    using Choice = Dialogs::SaveChoice;
    // Every command is run from every state, 35 runs in all. goesOn tells whether the document or
    // the application should have been dropped.
    const struct {
        const char* state;
        bool modify;
        std::optional<Choice> answer;  // none: no question is expected
        bool saveFails;
        bool goesOn;
    } states[] = {
        {"unmodified", false, std::nullopt, false, true},
        {"modified, Cancel", true, Choice::Cancel, false, false},
        {"modified, Don't Save", true, Choice::DontSave, false, true},
        {"modified, Save", true, Choice::Save, false, true},
        {"modified, Save refused by the required items", true, Choice::Save, true, false},
    };
    for (const auto& command : commands) {
        for (const auto& state : states) {
            SCOPED_TRACE(std::string(command.command) + ", " + state.state);
            // A fresh a.txt is written for each run, so Read(a) shows only what this run saved.
            const FileItem a = WriteDoc("a.txt", kFileA);
            dialogs->files << a;
            Run("FileOpen");
            ASSERT_EQ(app.currentFile(), a);
            if (state.modify)
                type(named<QLineEdit>(*w, "txtPostEncryptionApp"), "/Applications/Edited.app");
            // Turning silent mode on leaves required items empty, so the chosen Save is refused
            // and the command must not go on.
            if (state.saveFails)
                click(named<QCheckBox>(*w, "chkSilent"));  // user name and password now missing
            dialogs->shown.clear();
            // An answer is queued only when a question is expected, so an unexpected question
            // finds no scripted answer.
            if (state.answer) dialogs->saveChoices << *state.answer;
            quits = 0;
            // The window is shown again, because a quit or close in the run before may have hidden
            // it.
            w->show();

            command.run();
            // The quit request is cleared only after a quit went through, so that the next run's
            // modal loops still wait for their answers.
            if (quits) ClearQuitRequest();

            const auto questions = dialogs->of("save-changes");
            if (!state.answer) {
                EXPECT_TRUE(questions.isEmpty());
            } else {
                ASSERT_EQ(questions.size(), 1);
                EXPECT_EQ(questions[0].message,
                          "Do you want to save the changes you made to a.txt?");
            }
            EXPECT_EQ(command.wentOn(), state.goesOn);
            // Example: "modified, Save refused by the required items" has answer Save and
            // saveFails true, so saved is false. The edited path must not reach a.txt, and exactly
            // one stop dialog must appear.
            const bool saved = state.answer == Choice::Save && !state.saveFails;
            EXPECT_EQ(Read(a).contains("PostEncryptionApp=/Applications/Edited.app"), saved);
            if (!state.goesOn) {
                // Nothing was dropped: the same file, the edit still on screen.
                EXPECT_EQ(app.currentFile(), a);
                EXPECT_EQ(named<QLineEdit>(*w, "txtPostEncryptionApp")->text(),
                          "/Applications/Edited.app");
                EXPECT_TRUE(w->isVisible());
            }
            if (state.saveFails) {
                EXPECT_EQ(dialogs->of("stop").size(), 1);
            }
            // Queued answers and files that were not used are dropped, so they cannot answer the
            // next run's dialogs.
            dialogs->saveChoices.clear();
            dialogs->files.clear();
        }
    }
}

// Each case fills the form, takes one step that triggers rules, and checks that a single undo
// restores the filled state and a redo the stepped state. The undo caption is taken from the
// caption of the box that was clicked.
TEST_F(Document, UndoPutsBackEverythingARuleCascadeChangedAndRedoDoesItAgain) {
    const struct {
        const char* what;
        const char* undoCaption;
        std::function<void(frmMain&)> fill;
        std::function<void(frmMain&)> step;
        std::function<void(frmMain&)> expectAfterStep;
    } cases[] = {
        {"Run Silently turned off after the silent-mode fields were filled",
         "&Undo Run Silently (batch mode)",
         [](frmMain& f) {
             click(named<QCheckBox>(f, "chkSilent"));
             type(named<QLineEdit>(f, "txtUserName"), "labadmin");
             type(named<QLineEdit>(f, "txtpassword"), "s3cret");
             type(named<QLineEdit>(f, "txtPINorPassword"), "2468");
             type(named<QLineEdit>(f, "txtRARarID"), "rr77");
         },
         [](frmMain& f) { click(named<QCheckBox>(f, "chkSilent")); },
         [](frmMain& f) {
             EXPECT_EQ(named<QLineEdit>(f, "txtUserName")->text(), "");
             EXPECT_EQ(named<QLineEdit>(f, "txtpassword")->text(), "");
             EXPECT_FALSE(named<QLineEdit>(f, "txtUserName")->isEnabled());
         }},
        {"Launched by PALIX with encryption and enrollment filled in", "&Undo Launched by PALIX",
         [](frmMain& f) {
             click(named<QCheckBox>(f, "chkSilent"));
             type(named<QLineEdit>(f, "txtUserName"), "labadmin");
             type(named<QLineEdit>(f, "txtpassword"), "s3cret");
             type(named<QLineEdit>(f, "txtPINorPassword"), "2468");
             type(named<QLineEdit>(f, "txtPostEncryptionApp"), "/Applications/Tool.app");
             type(named<QLineEdit>(f, "txtRARarID"), "rr77");
             // Silent mode is turned off again at the end of the fill, leaving the typed fields
             // behind for the step to clear.
             click(
                 named<QCheckBox>(f, "chkSilent"));  // PALIX cannot be on together with silent mode
         },
         [](frmMain& f) { click(named<QCheckBox>(f, "chkPALIXRun")); },
         [](frmMain& f) {
             EXPECT_TRUE(named<QCheckBox>(f, "chkPALIXRun")->isChecked());
             EXPECT_FALSE(named<QCheckBox>(f, "chkEncryption")->isChecked());
             EXPECT_FALSE(named<QCheckBox>(f, "chkEnroll")->isChecked());
             EXPECT_EQ(named<QLineEdit>(f, "txtPINorPassword")->text(), "");
             EXPECT_EQ(named<QLineEdit>(f, "txtRARarID")->text(), "");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs->saveChoices << Dialogs::SaveChoice::DontSave;
        Run("FileNewAnswerFile");
        c.fill(*w);
        const FormHistory::Snapshot before = Form();
        // The answer text is recorded as well, so the test shows that undo restores what a save
        // would write, not only the widgets.
        const QString filled = modRuntimeDetails::BuildAnswerText(w->RecordFromWindow());

        c.step(*w);
        c.expectAfterStep(*w);
        const FormHistory::Snapshot after = Form();
        // Without a real change, the undo comparison below would pass without testing anything.
        ASSERT_NE(after, before);
        EXPECT_EQ(w->EditUndo()->text(), QString::fromUtf8(c.undoCaption));
        EXPECT_TRUE(w->EditUndo()->isEnabled());
        EXPECT_FALSE(w->EditRedo()->isEnabled());

        Press(Qt::Key_Z);           // Cmd+Z
        EXPECT_EQ(Form(), before);  // every value and state, texts emptied by the rules too
        EXPECT_EQ(modRuntimeDetails::BuildAnswerText(w->RecordFromWindow()), filled);
        EXPECT_TRUE(w->EditRedo()->isEnabled());

        // On macOS, Qt maps ControlModifier to the Command key.
        Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);  // Cmd+Shift+Z
        EXPECT_EQ(Form(), after);
        c.expectAfterStep(*w);
    }
}

// Two keystrokes in one field merge into one step, and the box click is a second step, so the
// stack holds 2 commands.
TEST_F(Document, TypingInOneFieldIsOneStepAndUndoingToTheSavedPointClearsTheMark) {
    dialogs->files << WriteDoc("a.txt", kFileA);
    Run("FileOpen");
    EXPECT_FALSE(w->EditUndo()->isEnabled());
    named<QLineEdit>(*w, "txtPostEncryptionApp")->setFocus();
    QTest::keyClicks(named<QLineEdit>(*w, "txtPostEncryptionApp"),
                     "-2");  // two keystrokes, one step
    click(named<QCheckBox>(*w, "chkSupressEncryptionReboot"));
    EXPECT_EQ(Stack()->count(), 2);
    EXPECT_TRUE(w->isWindowModified());

    w->EditUndo()->trigger();
    w->EditUndo()->trigger();
    EXPECT_EQ(named<QLineEdit>(*w, "txtPostEncryptionApp")->text(), "/Applications/Tool.app");
    EXPECT_FALSE(named<QCheckBox>(*w, "chkSupressEncryptionReboot")->isChecked());
    // Undoing back to the opened state reaches the stack's saved point, which clears the mark even
    // though the history is still there.
    EXPECT_FALSE(w->isWindowModified());
    EXPECT_FALSE(w->EditUndo()->isEnabled());

    // A save keeps the history and moves the saved point.
    w->EditRedo()->trigger();
    // The save moves the saved point to the redone state, so undo stays enabled and one undo makes
    // the document modified again.
    Run("FileSave");
    EXPECT_FALSE(w->isWindowModified());
    EXPECT_TRUE(w->EditUndo()->isEnabled());
    w->EditUndo()->trigger();
    EXPECT_TRUE(w->isWindowModified());

    // Opening a file starts a fresh history.
    dialogs->saveChoices << Dialogs::SaveChoice::DontSave;
    dialogs->files << WriteDoc("b.txt", kFileB);
    Run("FileOpen");
    EXPECT_EQ(Stack()->count(), 0);
    EXPECT_FALSE(w->EditUndo()->isEnabled());
}

TEST_F(Document, OpenReadsTheFileOnce) {
    const FileItem a = WriteDoc("a.txt", kFileA);
    dialogs->files << a;
    // readsSoFar counts reads of a path. The difference must be exactly one, so Open reads the
    // file only once to show it and to check what is not kept.
    const quint64 before = FileItem::readsSoFar(a.nativePath());
    Run("FileOpen");
    ASSERT_EQ(app.currentFile(), a);
    EXPECT_EQ(FileItem::readsSoFar(a.nativePath()) - before, 1u);
}

// Both orders are tried, so that values left over from either file would show up in the record or
// the snapshot when the recent entry is opened.
TEST_F(Document, ARecentEntryShowsOnlyItsOwnFilesValues) {
    const FileItem full = WriteDoc("full.txt", kFull);
    const FileItem shortFile = WriteDoc("short.txt", kShort);
    const struct {
        const char* order;
        FileItem first;
        FileItem second;
    } cases[] = {{"short after full", full, shortFile}, {"full after short", shortFile, full}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        // What File > Open alone shows for the second file.
        dialogs->files << c.second;
        Run("FileOpen");
        const RuntimeDetailsStruct alone = w->RecordFromWindow();
        const FormHistory::Snapshot aloneForm = Form();

        dialogs->files << c.first;
        Run("FileOpen");
        RecentEntry(c.second)->trigger();

        EXPECT_EQ(app.currentFile(), c.second);
        EXPECT_EQ(w->RecordFromWindow(), alone);
        EXPECT_EQ(Form(), aloneForm);
    }
    EXPECT_EQ(named<QLineEdit>(*w, "txtUserName")->text(), "labadmin");

    // First thing after start: the keys the file lacks take a new file's
    // values, not those of a half-reset record.
    OpenWindow();
    // After OpenWindow, the recent entry is the first file the new window opens. The boxes for
    // keys that short.txt lacks must be ticked, as a new file has them.
    RecentEntry(shortFile)->trigger();
    EXPECT_EQ(app.currentFile(), shortFile);
    for (QCheckBox* box :
         {named<QCheckBox>(*w, "chkDeleteTemporaryAnswerFile"),
          named<QCheckBox>(*w, "chkCXAffiliated"), named<QCheckBox>(*w, "chkCXPrimaryUser"),
          named<QCheckBox>(*w, "chkCXCorlanWork"), named<QCheckBox>(*w, "chkCXOwned")})
        EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
}

TEST_F(Document, PreviewAndEnrollmentLineChangeNothingOnScreen) {
    click(named<QCheckBox>(*w, "chkSilent"));
    click(named<QCheckBox>(*w, "chkCXMultiUser"));  // the type left at None
    type(named<QLineEdit>(*w, "txtRARarID"), "ab123");
    const FormHistory::Snapshot before = Form();
    const int steps = Stack()->count();

    // The preview writes SharedComputerType=Other while the picker stays at None. The output fills
    // the value in without writing it back to the form and without adding an undo step.
    const auto previews = PreviewsDuring([&] { Run("FileViewasanswerstxt"); });
    ASSERT_EQ(previews.size(), 1);
    EXPECT_TRUE(previews[0].text.contains("\nSharedComputerType=Other\n"));
    EXPECT_TRUE(previews[0].text.contains("\nRARarID=ab123\n"));
    dialogs->files << Doc("enrollment.txt");
    Run("FileGenerateenrollmenttxtfile");

    EXPECT_EQ(Form(), before);
    EXPECT_EQ(named<QComboBox>(*w, "popSharedComputerType")->currentText(), "None");
    EXPECT_EQ(Stack()->count(), steps);
    // The save check still finds the type missing.
    dialogs->files << Doc("answers.txt");
    Run("FileSave");
    ASSERT_EQ(dialogs->of("stop").size(), 1);
    EXPECT_EQ(dialogs->of("stop")[0].title, "Incomplete Data Entered");
    // FileSave is refused before it asks for a name, so the only save dialog is the one the
    // enrollment file asked for.
    EXPECT_TRUE(dialogs->of("save").size() == 1) << "only the enrollment file's dialog";
}

TEST_F(Document, NewFromTemplateLeavesNothingCurrentAndSaveAsTemplateWritesNoSecret) {
    // Silent mode without enrollment: every required item is in the file.
    const QByteArray kTemplate =
        "Silent=True\nEnrollment=False\nEncryption=True\nusername=labadmin\npassword=s3cret\n"
        "PINorPassword=2468\n";
    const FileItem full = WriteDoc("full.txt", kTemplate);
    dialogs->files << full;
    // A template opens as an untitled document with the template's values. The unmodified form and
    // the empty recent list show that the template file is not made current.
    Run("FileNewFromTemplate");
    EXPECT_TRUE(app.document.isUntitled());
    EXPECT_EQ(named<QLineEdit>(*w, "txtUserName")->text(), "labadmin");
    EXPECT_EQ(w->windowTitle(), "Untitled[*] - Edit CRYVA Answer File");
    EXPECT_FALSE(w->IsModified());
    EXPECT_TRUE(RecentEntries().isEmpty());

    // Save asks for a name: the template is never written over by accident.
    type(named<QLineEdit>(*w, "txtPostEncryptionApp"), "/Applications/Lab.app");
    dialogs->files << Doc("lab-pc-2.txt");
    Run("FileSave");
    EXPECT_EQ(dialogs->of("save").size(), 1);
    EXPECT_EQ(Read(full), kTemplate);
    EXPECT_TRUE(Read(Doc("lab-pc-2.txt")).contains("\nPostEncryptionApp=/Applications/Lab.app\n"));

    dialogs->files << Doc("template.txt");
    // The template keeps the user name but blanks the password and the PIN, and the document stays
    // lab-pc-2.txt with its password still on screen.
    Run("FileSaveAsTemplate");
    const QByteArray shared = Read(Doc("template.txt"));
    EXPECT_TRUE(shared.contains("\nusername=labadmin\n"));
    EXPECT_TRUE(shared.contains("\npassword=\n"));
    EXPECT_TRUE(shared.contains("\nPINorPassword=\n"));
    EXPECT_FALSE(shared.contains("s3cret"));
    EXPECT_FALSE(shared.contains("2468"));
    // The document is still the file it was.
    EXPECT_EQ(app.currentFile(), Doc("lab-pc-2.txt"));
    EXPECT_EQ(named<QLineEdit>(*w, "txtpassword")->text(), "s3cret");
}

TEST_F(Document, ASuccessfulSaveSaysWhereInTheStatusBar) {
    dialogs->files << Doc("answers.txt");
    // An untitled document asks for a name, which the queued file answers. The status bar then
    // shows the native path, and the title shows the new name.
    Run("FileSave");
    EXPECT_EQ(w->statusBar()->currentMessage(), "Saved to " + Doc("answers.txt").nativePath());
    EXPECT_EQ(w->windowTitle(), "answers.txt[*] - Edit CRYVA Answer File");
}
}  // namespace
