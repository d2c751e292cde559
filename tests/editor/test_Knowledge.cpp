// Knowing each setting in the window: its help where it is set, the marks of
// values changed from a new file's with Reset to Default, the problems listed
// as the user edits, and the summary beside the preview.
#include <QAccessible>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>

#include "MainWindowFixture.h"
#include "answers/Directives.h"
#include "editor/FormHistory.h"
#include "editor/ProblemsPanel.h"
#include "editor/SettingHelp.h"
#include "editor/frmAnswersTxt.h"
#include "support/Controls.h"
#include "support/QtPrinters.h"
#include "support/TestFiles.h"

namespace {
using Knowledge = MainWindowFixture;

// Reads the text a screen reader announces as the control's description; the help text and the
// "Changed from the default" mark are checked through it, apart from the tooltip.
QString description(QWidget* control) {
    return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Description);
}

// Returns changed controls in the order of SettingHelp::Controls(), not in the order they were
// edited, so the expected lists below must follow that order.
QStringList changedControls(frmMain& w) {
    QStringList changed;
    const SettingHelp* help = named<SettingHelp>(w, "settingHelp");
    for (QWidget* control : help->Controls())
        if (help->IsChanged(control)) changed << control->objectName();
    return changed;
}

// For every directive that has a control, finds the control by name inside "content". The
// description must carry the directive's help, and the tooltip its key and caption. What's This
// must equal the tooltip.
TEST_F(Knowledge, EveryInputCarriesItsHelpForTheEyeAndTheScreenReader) {
    int controls = 0;
    for (int i = 0; i < Directives::Count(); ++i) {
        const Directives::Directive& d = Directives::At(i);
        if (!d.HasControl()) continue;
        SCOPED_TRACE(d.key);
        QWidget* control =
            named<QWidget>(*w, "content")->findChild<QWidget*>(QString::fromLatin1(d.control));
        ASSERT_NE(control, nullptr);
        ++controls;
        EXPECT_TRUE(description(control).contains(d.Help())) << description(control).toStdString();
        EXPECT_TRUE(control->toolTip().contains(d.Key()));
        // The caption is compared HTML-escaped because the tooltip is rich text.
        EXPECT_TRUE(control->toolTip().contains(d.Caption().toHtmlEscaped()));
        EXPECT_EQ(control->whatsThis(), control->toolTip());
    }
    // Pins the number of directives with a control; adding or removing one must change this count.
    EXPECT_EQ(controls, 27);
    // The rules are told beside the help.
    EXPECT_TRUE(named<QCheckBox>(*w, "chkPALIXRun")
                    ->toolTip()
                    .contains("Choosing it turns off: Configure Encryption, Run Enrollment, "
                              "Require Enrollment."));
    // The key a label stands for is shown in its tooltip too.
    EXPECT_TRUE(named<QLabel>(*w, "Label1")->toolTip().contains("username="));

    QAction* whatsThis = w->MenuItem("HelpWhatsThis");
    ASSERT_NE(whatsThis, nullptr);
    EXPECT_EQ(whatsThis->text(), "&What's This?");
    EXPECT_EQ(whatsThis->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F1));
    // What's This must be the first action of the Help menu, reached with Shift+F1.
    EXPECT_EQ(w->HelpMenu()->menu()->actions().first(), whatsThis);
}

// Each case starts from a new file's defaults, changes some fields and expects exactly those
// controls to be marked. Case 4 marks the combo box itself; its bold and underlined caption is
// checked separately on Label8.
TEST_F(Knowledge, CaptionsOfValuesChangedFromANewFileAreBold) {
    struct Case {
        const char* name;
        void (*change)(RuntimeDetailsStruct&);
        QStringList changed;
    };
    const Case cases[] = {
        {"a new file", [](RuntimeDetailsStruct&) {}, {}},
        {"silent with console account",
         [](RuntimeDetailsStruct& r) {
             r.bSilent = true;
             r.sUserName = "admin";
             r.sPassword = "pw";
         },
         {"chkSilent", "txtUserName", "txtpassword"}},
        {"no encryption, the file kept, not bought by Corlan",
         [](RuntimeDetailsStruct& r) {
             r.bEncryption = false;
             r.bDeleteTemporaryAnswerFile = false;
             r.sCXOwned = "No";
         },
         {"chkEncryption", "chkDeleteTemporaryAnswerFile", "chkCXOwned"}},
        {"a shared kiosk",
         [](RuntimeDetailsStruct& r) {
             r.bCXMultiUser = true;
             r.sSharedComputerType = "Kiosk";
         },
         {"chkCXMultiUser", "popSharedComputerType"}},
        // Written as "Yes" all the same: the window shows no change.
        {"a yes written in lower case", [](RuntimeDetailsStruct& r) { r.sCXOwned = "yes"; }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilding from the defaults for each case keeps a change from an earlier case from
        // leaking into the next.
        RuntimeDetailsStruct record = modRuntimeDetails::DefaultRuntimeDetails();
        c.change(record);
        modRuntimeDetails::RuntimeDetails = record;
        // The window is filled from the record first, and only then are the marks recomputed, so
        // they reflect this case's values.
        w->UpdateWindowFromRuntimeDetails();
        w->RefreshKnowledge();
        EXPECT_EQ(changedControls(*w), c.changed);
        for (QWidget* control : named<SettingHelp>(*w, "settingHelp")->Controls()) {
            const bool changed = c.changed.contains(control->objectName());
            EXPECT_EQ(description(control).contains("Changed from the default"), changed)
                << control->objectName().toStdString();
            // Only check boxes carry the bold mark on the control itself; other kinds are checked
            // through their description.
            if (auto* box = qobject_cast<QCheckBox*>(control)) {
                EXPECT_EQ(box->font().bold(), changed) << box->objectName().toStdString();
            }
        }
        const bool kiosk = c.changed.contains("popSharedComputerType");
        EXPECT_EQ(named<QLabel>(*w, "Label8")->font().underline(), kiosk)
            << "bold by design: underlined too";
        // The combo box tooltip names the default it differs from, here (None).
        EXPECT_EQ(named<QComboBox>(*w, "popSharedComputerType")
                      ->toolTip()
                      .contains("Changed from the default (None)."),
                  kiosk);
    }
}

TEST_F(Knowledge, ResetToDefaultIsOneUndoStepWithTheRulesRunAsForAClick) {
    setBox(named<QCheckBox>(*w, "chkSilent"), true);
    type(named<QLineEdit>(*w, "txtUserName"), "admin");
    EXPECT_TRUE(named<QCheckBox>(*w, "chkSilent")->font().bold());
    // The undo stack count is taken after the two edits, so the reset must add exactly one step.
    QUndoStack* steps = w->History()->stack();
    const int before = steps->count();

    std::unique_ptr<QMenu> menu(
        named<SettingHelp>(*w, "settingHelp")->ContextMenu(named<QCheckBox>(*w, "chkSilent")));
    auto* reset = menu->findChild<QAction*>("actResetToDefault");
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ(reset->text(), "Reset to Default");
    // Asserted because triggering a disabled action would do nothing and the checks below would
    // fail for the wrong reason.
    ASSERT_TRUE(reset->isEnabled());
    reset->trigger();
    EXPECT_FALSE(named<QCheckBox>(*w, "chkSilent")->isChecked());
    // The silent-mode rule ran: the console fields are emptied and closed.
    EXPECT_EQ(named<QLineEdit>(*w, "txtUserName")->text(), QString());
    EXPECT_FALSE(named<QLineEdit>(*w, "txtUserName")->isEnabled());
    EXPECT_FALSE(named<QCheckBox>(*w, "chkSilent")->font().bold());
    EXPECT_EQ(steps->count(), before + 1);
    // A single undo restores both the box and the user name the rule had emptied.
    steps->undo();
    EXPECT_TRUE(named<QCheckBox>(*w, "chkSilent")->isChecked());
    EXPECT_EQ(named<QLineEdit>(*w, "txtUserName")->text(), "admin");

    // A field goes back to empty as one step of its own; an unchanged setting
    // offers nothing to reset, and a field keeps its Cut, Copy and Paste.
    std::unique_ptr<QMenu> fieldMenu(
        named<SettingHelp>(*w, "settingHelp")->ContextMenu(named<QLineEdit>(*w, "txtUserName")));
    // More than two actions means the field's own edit actions are kept beside Reset to Default.
    EXPECT_GT(fieldMenu->actions().size(), 2);
    // Pushing this step after the undo discards the undone one from QUndoStack, so the count stays
    // at before + 1.
    fieldMenu->findChild<QAction*>("actResetToDefault")->trigger();
    EXPECT_EQ(named<QLineEdit>(*w, "txtUserName")->text(), QString());
    EXPECT_TRUE(named<QCheckBox>(*w, "chkSilent")->isChecked());
    EXPECT_EQ(steps->count(), before + 1) << "the undone step is replaced by the reset";
    EXPECT_EQ(steps->undoText(), "Reset Console User Name");
    std::unique_ptr<QMenu> unchanged(named<SettingHelp>(*w, "settingHelp")
                                         ->ContextMenu(named<QCheckBox>(*w, "chkForceEnrollment")));
    // The action is still present for an unchanged setting, only disabled.
    EXPECT_FALSE(unchanged->findChild<QAction*>("actResetToDefault")->isEnabled());
}

// The problems button is hidden while nothing is wrong. Each edit, including undo, recounts the
// problems and rewrites the list.
TEST_F(Knowledge, TheProblemsListFollowsEveryEditAndLeadsToTheField) {
    ProblemsButton* count = named<ProblemsButton>(*w, "cmdProblems");
    EXPECT_FALSE(count->isVisible()) << "nothing is shown while there are no problems";
    setBox(named<QCheckBox>(*w, "chkSilent"), true);
    ASSERT_TRUE(count->isVisible());
    // User name, password, PIN, group, subgroup and RARar ID.
    EXPECT_EQ(count->text(), "6 problems");
    QTest::mouseClick(count, Qt::LeftButton);
    ProblemsList* list = count->List();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(list->lstProblems->count(), 6);
    EXPECT_EQ(list->lstProblems->item(0)->text(),
              "missing required item \"Console User Name\" (required in silent mode)");

    // Activating the entry puts the keyboard on its field.
    w->activateWindow();
    // Item 2 is the third required field, the PIN; itemActivated is emitted directly, as a
    // double-click or Enter would. processEvents lets the focus change happen before it is
    // checked.
    emit list->lstProblems->itemActivated(list->lstProblems->item(2));
    QApplication::processEvents();
    EXPECT_TRUE(named<QLineEdit>(*w, "txtPINorPassword")->hasFocus());

    type(named<QLineEdit>(*w, "txtUserName"), "admin");
    EXPECT_EQ(count->text(), "5 problems");
    EXPECT_EQ(list->lstProblems->count(), 5);
    // The same name as password is only a warning.
    type(named<QLineEdit>(*w, "txtpassword"), "admin");
    // A warning is counted apart from the problems, so the total stays at five rows.
    EXPECT_EQ(count->text(), "4 problems, 1 warning");
    // With five rows, index 4 is the last one: the warning is listed after the problems.
    EXPECT_TRUE(list->lstProblems->item(4)->text().startsWith("Warning: "));
    w->History()->stack()->undo();
    EXPECT_EQ(count->text(), "5 problems") << "undo is followed too";

    setBox(named<QCheckBox>(*w, "chkSilent"), false);
    EXPECT_FALSE(count->isVisible());
    // Even while the button is hidden, the list keeps a single row saying there is nothing wrong.
    EXPECT_EQ(list->lstProblems->item(0)->text(), "No problems.");
}

TEST_F(Knowledge, AConflictOfTheOpenedFileIsListedUntilItIsSaved) {
    QTemporaryDir dir;
    const QString path = dir.filePath("answers.txt");
    // PALIXrun together with Enrollment and Encryption is the combination the chkPALIXRun rule
    // forbids, so the file opens with a conflict.
    TestFiles::WriteBytes(path,
                          "Silent=False\nEnrollment=True\nEncryption=True\n"
                          "PALIXrun=True\nBigfixRun=True\n");
    ASSERT_TRUE(w->OpenFile(FileItem(path)));
    QStringList kinds;
    for (const Problems::Problem& p : w->CurrentProblems()) kinds << p.kind;
    EXPECT_TRUE(kinds.contains("settings-conflict")) << kinds.join(", ").toStdString();
    EXPECT_TRUE(named<ProblemsButton>(*w, "cmdProblems")->isVisible());
    // After saving, the conflict is no longer listed and the button hides again.
    ASSERT_TRUE(w->Save());
    EXPECT_EQ(w->CurrentProblems().size(), 0);
    EXPECT_FALSE(named<ProblemsButton>(*w, "cmdProblems")->isVisible());
}

TEST_F(Knowledge, ThePreviewHasASummaryTab) {
    setBox(named<QCheckBox>(*w, "chkSilent"), true);
    setBox(named<QCheckBox>(*w, "chkDeleteTemporaryAnswerFile"), false);
    type(named<QLineEdit>(*w, "txtPINorPassword"), "4711");
    QString summary;
    bool textShownFirst = false;
    // actViewAsAnswersTXT blocks while the preview is modal. A zero-interval timer still fires
    // inside that modal loop; it inspects the dialog, switches tabs and clicks OK, which ends the
    // call.
    QTimer watcher;
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* preview = qobject_cast<frmAnswersTxt*>(QApplication::activeModalWidget());
        if (!preview) return;
        // The plain text tab must be the one shown when the preview opens.
        textShownFirst = preview->txtContents->isVisible() && !preview->txtSummary->isVisible();
        EXPECT_EQ(preview->tabPages->tabText(1), "Summary");
        preview->tabPages->setCurrentIndex(1);
        // The summary is read only when its tab is really showing. If the switch failed, it stays
        // empty and the startsWith check below fails.
        if (preview->txtSummary->isVisible() && !preview->txtContents->isVisible())
            summary = preview->txtSummary->toPlainText();
        QTest::mouseClick(preview->cmdOK, Qt::LeftButton);
    });
    watcher.start();
    w->actViewAsAnswersTXT();
    watcher.stop();
    EXPECT_TRUE(textShownFirst);
    EXPECT_TRUE(summary.startsWith("Runs without asking questions (silent mode).\n"))
        << summary.toStdString();
    EXPECT_TRUE(summary.contains("Keeps this answer file after the run.\n"));
    EXPECT_TRUE(summary.contains("Warning: The file keeps the PIN or password in plain text"));
    // The summary warns about the stored PIN but never shows its value.
    EXPECT_FALSE(summary.contains("4711"));
}
}  // namespace
