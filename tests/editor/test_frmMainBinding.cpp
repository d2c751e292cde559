/*
 * Tests how the main window copies values between the global RuntimeDetails record and its
 * controls. UpdateWindowFromRuntimeDetails fills the controls from the record, and
 * UpdateRuntimeDetailsFromWindow writes them back. Each test sets one side, calls one direction,
 * then checks the controls or the record. MainWindowFixture supplies the window w, recorded
 * dialogs, the machine's group lookup (currentGroup, groupLookups), newAnswerFile and input
 * helpers. Other tests cover the reset to a new answer file, FillOutForm, opening a file that
 * cannot be read, and line breaks kept out of single-line fields.
 */
#include <QMimeData>

#include "MainWindowFixture.h"
#include "app/App.h"
#include "support/AnswerRecords.h"
#include "support/Controls.h"

using modRuntimeDetails::RuntimeDetails;

namespace {
class Binding : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // These groups fix the picker rows the tests rely on: Physics 0, Library 1, Other 2. For
        // Physics the subgroup rows are "(None)", "Lab 1" and "Lab 2".
        addGroups({{"Physics", {"Lab 1", "Lab 2"}}, {"Library", {}}, {"Other", {}}});
    }
};

// A record unlike the defaults in every bound field, with values in fields
// that have no control.
RuntimeDetailsStruct unusualRecord() {
    // Every bound field differs from its default, so a field that is neither filled nor copied
    // back breaks the round trip. The last four fields have no control.
    RuntimeDetailsStruct r;
    r.bSilent = true;
    r.bInstallBigfix = true;
    r.bDeleteTemporaryAnswerFile = false;
    // The leading and trailing blanks show that neither direction trims the user name or the
    // password.
    r.sUserName = "admin ";
    r.sPassword = " p@ss";
    r.bEnrollment = true;
    r.bForceEnrollment = true;
    r.bEncryption = true;
    r.bForceEncryption = true;
    r.bSupressEncryptionReboot = true;
    r.bCreateBitlockerRecoveryPartition = false;
    r.sPinOrPassword = "2468";
    r.sPostEncryptionApp = "/Applications/Done.app";
    r.sRARarID = "rr42";
    r.sCXGroup = "Physics";
    r.sCXSubgroup = "Lab 2";
    SetUserAnswersAwayFromDefaults(r);
    r.sSharedComputerType = "Lab Computer";
    r.bVLRE = true;
    r.bRunninginVM = true;
    r.bUserAbortedEnrollment = true;
    r.sSharedResponsibleEmployee = "jdoe";
    r.sSilentModeErrorNumber = "12";
    return r;
}
}  // namespace

TEST_F(Binding, FillingFromTheRecordAndCopyingBackKeepsEveryValue) {
    const RuntimeDetailsStruct original = unusualRecord();
    // RuntimeDetails is the global record named by the using declaration at the top.
    RuntimeDetails = original;
    w->UpdateWindowFromRuntimeDetails();

    EXPECT_TRUE(named<QCheckBox>(*w, "chkSilent")->isChecked());
    EXPECT_TRUE(named<QLineEdit>(*w, "txtUserName")->isEnabled());
    EXPECT_TRUE(named<QLabel>(*w, "lblStarPINorPassword")->isVisible());
    EXPECT_TRUE(named<QGroupBox>(*w, "grpUserAnswers")->isEnabled());
    EXPECT_EQ(named<QLineEdit>(*w, "txtUserName")->text(), "admin ");
    EXPECT_EQ(named<QLineEdit>(*w, "txtpassword")->text(), " p@ss");
    EXPECT_EQ(named<QLineEdit>(*w, "txtPINorPassword")->text(), "2468");
    EXPECT_EQ(named<QLineEdit>(*w, "txtRARarID")->text(), "rr42");
    EXPECT_EQ(named<QComboBox>(*w, "cboGroup")->currentText(), "Physics");
    EXPECT_EQ(named<QComboBox>(*w, "cboSubGroup")->currentText(), "Lab 2");
    EXPECT_FALSE(named<QCheckBox>(*w, "chkCXOwned")->isChecked());
    EXPECT_TRUE(named<QCheckBox>(*w, "chkCXProhibited")->isChecked());
    EXPECT_EQ(named<QComboBox>(*w, "popSharedComputerType")->currentText(), "Lab Computer");
    EXPECT_TRUE(named<QCheckBox>(*w, "chkVLR")->isChecked());
    // Filling the VLR box from the record must not raise the question that a user's click raises.
    EXPECT_TRUE(dialogs->shown.isEmpty()) << "the VLRE question is for the user's click only";

    // Wipe the bound fields, keep the others, and copy the window back.
    RuntimeDetails = {};
    // UpdateRuntimeDetailsFromWindow does not write the fields without controls, so they are
    // restored by hand. The equality then tests every bound field.
    RuntimeDetails.bRunninginVM = original.bRunninginVM;
    RuntimeDetails.bUserAbortedEnrollment = original.bUserAbortedEnrollment;
    RuntimeDetails.sSharedResponsibleEmployee = original.sSharedResponsibleEmployee;
    RuntimeDetails.sSilentModeErrorNumber = original.sSilentModeErrorNumber;
    w->UpdateRuntimeDetailsFromWindow();
    EXPECT_EQ(RuntimeDetails, original);
}

TEST_F(Binding, LaunchOptionsAreFilledBeforeTheBoxesTheyUncheckAndCopiedBack) {
    const struct {
        const char* name;
        bool palix;
        bool bigfix;
    } cases[] = {{"launched by PALIX", true, false}, {"launched by Bigfix", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the defaults so the previous case's launch flags do not carry
        // over.
        modRuntimeDetails::ResetRuntimeDetailsToDefaults();
        RuntimeDetails.bPALIXRun = c.palix;
        RuntimeDetails.bBigfixRun = c.bigfix;
        const RuntimeDetailsStruct original = RuntimeDetails;
        w->UpdateWindowFromRuntimeDetails();

        EXPECT_EQ(named<QCheckBox>(*w, "chkPALIXRun")->isChecked(), c.palix);
        EXPECT_EQ(named<QCheckBox>(*w, "chkBigfixRun")->isChecked(), c.bigfix);
        // Checking the launch option unchecks other boxes; the file's own
        // values for them are filled in after it.
        EXPECT_TRUE(named<QCheckBox>(*w, "chkEncryption")->isChecked());
        EXPECT_TRUE(named<QCheckBox>(*w, "chkEnroll")->isChecked());

        // The record's launch flags are inverted, so equality after the copy back proves their
        // values came from the boxes.
        RuntimeDetails.bPALIXRun = !c.palix;
        RuntimeDetails.bBigfixRun = !c.bigfix;
        w->UpdateRuntimeDetailsFromWindow();
        EXPECT_EQ(RuntimeDetails, original);
    }
}

TEST_F(Binding, VlreBoxIsStoredAndUncheckedByTheUser) {
    RuntimeDetails.bVLRE = true;
    w->UpdateWindowFromRuntimeDetails();
    // Unchecking needs no answer. Checking again asks a question, and the queued true answer lets
    // the check stand.
    click(named<QCheckBox>(*w, "chkVLR"));
    w->UpdateRuntimeDetailsFromWindow();
    EXPECT_FALSE(RuntimeDetails.bVLRE);
    dialogs->answers.enqueue(true);
    click(named<QCheckBox>(*w, "chkVLR"));
    w->UpdateRuntimeDetailsFromWindow();
    EXPECT_TRUE(RuntimeDetails.bVLRE);
}

TEST_F(Binding, YesNoAnswersReadLenientlyAndWriteYesOrNo) {
    // Yes is read, in any letter case and with surrounding blanks ignored, only from "1", "yes"
    // and "true"; "Y" and the empty string read as no.
    const std::pair<const char*, bool> cases[] = {
        {"1", true},   {"yes", true}, {"TRUE", true}, {" Yes ", true},
        {"No", false}, {"", false},   {"0", false},   {"Y", false},
    };
    for (const auto& [text, yes] : cases) {
        SCOPED_TRACE(text);
        RuntimeDetails.sCXOwned = text;
        RuntimeDetails.sCXProhibited = text;
        RuntimeDetails.sCXRestricted = text;
        w->UpdateWindowFromRuntimeDetails();
        EXPECT_EQ(named<QCheckBox>(*w, "chkCXOwned")->isChecked(), yes);
        EXPECT_EQ(named<QCheckBox>(*w, "chkCXProhibited")->isChecked(), yes);
        EXPECT_EQ(named<QCheckBox>(*w, "chkCXRestricted")->isChecked(), yes);
        w->UpdateRuntimeDetailsFromWindow();
        const QString written = yes ? "Yes" : "No";
        EXPECT_EQ(RuntimeDetails.sCXOwned.text(), written);
        EXPECT_EQ(RuntimeDetails.sCXProhibited.text(), written);
        EXPECT_EQ(RuntimeDetails.sCXRestricted.text(), written);
    }
}

TEST_F(Binding, SharedComputerTypeIsReadOnlyForASharedComputer) {
    const struct {
        bool multiUser;
        const char* type;
        int row;
    } cases[] = {
        {true, "Kiosk", 1}, {true, " kiosk ", 1}, {true, "LAB COMPUTER", 2}, {true, "Other", 3},
        {true, "", 3},      {true, "Tablet", 3},  {false, "Kiosk", 0},
    };
    // On a shared computer the type is matched ignoring case and blanks: Kiosk gives row 1, Lab
    // Computer row 2, and anything else, even empty, row 3. Without multi-user the picker stays at
    // row 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Each case gets a fresh window so the picker starts from its initial row. Replacing the
        // unique_ptr destroys the previous window.
        w = std::make_unique<frmMain>(app);
        showAndStart(*w);
        RuntimeDetails.bCXMultiUser = c.multiUser;
        RuntimeDetails.sSharedComputerType = c.type;
        w->UpdateWindowFromRuntimeDetails();
        EXPECT_EQ(named<QComboBox>(*w, "popSharedComputerType")->currentIndex(), c.row);
    }
}

// On a shared computer, rows 0 and 3 both store "Other", while rows 1 and 2 store their names.
// Otherwise the record keeps its earlier "Tablet". In every case the picker keeps its row.
TEST_F(Binding, SharedComputerTypeIsWrittenOnlyForASharedComputer) {
    const struct {
        bool multiUser;
        int row;
        const char* stored;
        int rowAfter;
    } cases[] = {
        // The picker shows what it showed: building the record moves nothing.
        {true, 0, "Other", 0}, {true, 1, "Kiosk", 1},   {true, 2, "Lab Computer", 2},
        {true, 3, "Other", 3}, {false, 0, "Tablet", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        w = std::make_unique<frmMain>(app);
        showAndStart(*w);
        // Silent is checked first; in these tests the user-answer group is enabled only with
        // Silent on.
        click(named<QCheckBox>(*w, "chkSilent"));
        setBox(named<QCheckBox>(*w, "chkCXMultiUser"), c.multiUser);
        named<QComboBox>(*w, "popSharedComputerType")->setCurrentIndex(c.row);
        RuntimeDetails.sSharedComputerType = "Tablet";  // what the last file said
        w->UpdateRuntimeDetailsFromWindow();
        EXPECT_EQ(RuntimeDetails.sSharedComputerType.text(), c.stored);
        EXPECT_EQ(named<QComboBox>(*w, "popSharedComputerType")->currentIndex(), c.rowAfter);
    }
}

TEST_F(Binding, GroupAndSubgroupAreSelectedByName) {
    const struct {
        const char* group;
        const char* subgroup;
        int groupRow;
        int subgroupRow;
    } cases[] = {
        {" physics ", "LAB 2 ", 0, 2},  // letter case and blanks ignored
        {"Physics", "", 0, 0},          // "(None)"
        {"Physics", "Lab 9", 0, 0},
        {"Chemistry", "Lab 1", -1, -1},  // not listed: no selection at all
        {"Library", "", 1, 0},
    };
    // "Lab 9" is not a Physics subgroup, so "(None)" is chosen. A group missing from the list
    // leaves both pickers with no selection (-1).
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        RuntimeDetails.sCXGroup = c.group;
        RuntimeDetails.sCXSubgroup = c.subgroup;
        w->UpdateWindowFromRuntimeDetails();
        EXPECT_EQ(named<QComboBox>(*w, "cboGroup")->currentIndex(), c.groupRow);
        EXPECT_EQ(named<QComboBox>(*w, "cboSubGroup")->currentIndex(), c.subgroupRow);
    }
}

TEST_F(Binding, GroupIsSavedOnlyWithEnrollment) {
    click(named<QCheckBox>(*w, "chkSilent"));
    named<QComboBox>(*w, "cboGroup")->setCurrentIndex(0);
    named<QComboBox>(*w, "cboSubGroup")->setCurrentIndex(1);
    w->UpdateRuntimeDetailsFromWindow();
    EXPECT_EQ(RuntimeDetails.sCXGroup.text(), "Physics");
    EXPECT_EQ(RuntimeDetails.sCXSubgroup.text(), "Lab 1");

    named<QComboBox>(*w, "cboSubGroup")->setCurrentIndex(0);
    w->UpdateRuntimeDetailsFromWindow();
    EXPECT_EQ(RuntimeDetails.sCXSubgroup.text(), "") << "(None) means no subgroup";

    named<QComboBox>(*w, "cboSubGroup")->setCurrentIndex(1);
    // Unchecking Enroll, which is checked by default, empties both names in the record though the
    // pickers keep their rows.
    click(named<QCheckBox>(*w, "chkEnroll"));
    EXPECT_EQ(named<QComboBox>(*w, "cboGroup")->currentText(), "Physics")
        << "the pickers keep their selection";
    w->UpdateRuntimeDetailsFromWindow();
    EXPECT_EQ(RuntimeDetails.sCXGroup.text(), "");
    EXPECT_EQ(RuntimeDetails.sCXSubgroup.text(), "");

    click(named<QCheckBox>(*w, "chkEnroll"));
    // With no group selected, both names are written empty even with Enroll checked again.
    named<QComboBox>(*w, "cboGroup")->setCurrentIndex(-1);
    w->UpdateRuntimeDetailsFromWindow();
    EXPECT_EQ(RuntimeDetails.sCXGroup.text(), "");
    EXPECT_EQ(RuntimeDetails.sCXSubgroup.text(), "");
}

TEST_F(Binding, ChoosingAGroupRefillsTheSubgroups) {
    // The group list does not know Chemistry, so it gets the same subgroup rows and state as
    // Other.
    named<QComboBox>(*w, "cboGroup")->addItem("Chemistry");  // a row the group list does not know
    const struct {
        const char* group;
        QStringList subgroupRows;
        bool enabled;
        int selected;
    } cases[] = {
        {"Physics", {"(None)", "Lab 1", "Lab 2"}, true, 0},
        {"Other", {"(None)"}, false, -1},
        {"Library", {"(None)"}, true, 0},
        {"Chemistry", {"(None)"}, false, -1},
    };
    // Physics and Library leave "(None)" selected in an enabled picker. Other and Chemistry
    // disable the picker and leave it with no selection.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        named<QComboBox>(*w, "cboGroup")
            ->setCurrentIndex(named<QComboBox>(*w, "cboGroup")->findText(c.group));
        EXPECT_EQ(rows(named<QComboBox>(*w, "cboSubGroup")), c.subgroupRows);
        // isEnabledTo asks about the picker itself, whether or not grpUserAnswers around it is
        // enabled.
        EXPECT_EQ(named<QComboBox>(*w, "cboSubGroup")
                      ->isEnabledTo(named<QGroupBox>(*w, "grpUserAnswers")),
                  c.enabled);
        EXPECT_EQ(named<QComboBox>(*w, "cboSubGroup")->currentIndex(), c.selected);
    }
}

TEST_F(Binding, FillingKeepsTheLastMatchingRowResetTheFirst) {
    // A second Physics row, at index 3. Filling from the record picks the last matching row; the
    // reset below picks the first, row 0.
    named<QComboBox>(*w, "cboGroup")->addItem("PHYSICS");  // a second row for the same group
    RuntimeDetails.sCXGroup = "physics";
    RuntimeDetails.sCXSubgroup = "lab 1";
    w->UpdateWindowFromRuntimeDetails();
    EXPECT_EQ(named<QComboBox>(*w, "cboGroup")->currentIndex(), 3);
    EXPECT_EQ(named<QComboBox>(*w, "cboSubGroup")->currentText(), "Lab 1");

    // The fixture's lookup answers with these names; newAnswerFile uses them to preselect the
    // pickers.
    currentGroup = "Physics";
    currentSubgroup = "Lab 2";
    newAnswerFile();
    EXPECT_EQ(named<QComboBox>(*w, "cboGroup")->currentIndex(), 0);
    EXPECT_EQ(named<QComboBox>(*w, "cboSubGroup")->currentText(), "Lab 2");
}

// Texts keep their blanks but are cut to the record's widths. For example, 150 'r' become 100, and
// 1100 'a' become 1024.
TEST_F(Binding, TextsAreCopiedAsTypedAndCutToTheRecordWidths) {
    click(named<QCheckBox>(*w, "chkSilent"));
    type(named<QLineEdit>(*w, "txtUserName"), "  admin  ");
    named<QLineEdit>(*w, "txtRARarID")->setText(QString(150, 'r'));
    named<QLineEdit>(*w, "txtPostEncryptionApp")->setText(QString(1100, 'a'));
    w->UpdateRuntimeDetailsFromWindow();
    EXPECT_EQ(RuntimeDetails.sUserName.text(), "  admin  ");
    EXPECT_EQ(RuntimeDetails.sRARarID.text(), QString(100, 'r'));
    EXPECT_EQ(RuntimeDetails.sPostEncryptionApp.text(), QString(1024, 'a'));
}

TEST_F(Binding, ResetPutsEveryControlBackAndPreselectsTheCurrentGroup) {
    RuntimeDetails = unusualRecord();
    w->UpdateWindowFromRuntimeDetails();
    named<QComboBox>(*w, "popSharedComputerType")->setCurrentIndex(1);
    // " library " matches the Library row with case and blanks ignored. One lookup is made,
    // against two in the next test, where the group is not found.
    currentGroup = " library ";
    newAnswerFile();

    EXPECT_EQ(groupLookups, 1);
    EXPECT_EQ(named<QComboBox>(*w, "cboGroup")->currentText(), "Library");
    EXPECT_EQ(named<QComboBox>(*w, "cboSubGroup")->currentText(), "(None)");
    for (QCheckBox* box :
         {named<QCheckBox>(*w, "chkDeleteTemporaryAnswerFile"), named<QCheckBox>(*w, "chkEnroll"),
          named<QCheckBox>(*w, "chkEncryption"),
          named<QCheckBox>(*w, "chkCreateBitlockerRecoveryPartition"),
          named<QCheckBox>(*w, "chkCXAffiliated"), named<QCheckBox>(*w, "chkCXPrimaryUser"),
          named<QCheckBox>(*w, "chkCXOwned"), named<QCheckBox>(*w, "chkCXCorlanWork")})
        EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
    for (QCheckBox* box :
         {named<QCheckBox>(*w, "chkSilent"), named<QCheckBox>(*w, "chkInstallBigfix"),
          named<QCheckBox>(*w, "chkPALIXRun"), named<QCheckBox>(*w, "chkBigfixRun"),
          named<QCheckBox>(*w, "chkForceEnrollment"), named<QCheckBox>(*w, "chkForceEncryption"),
          named<QCheckBox>(*w, "chkSupressEncryptionReboot"),
          named<QCheckBox>(*w, "chkCXMultiUser"), named<QCheckBox>(*w, "chkCXProhibited"),
          named<QCheckBox>(*w, "chkCXRestricted"), named<QCheckBox>(*w, "chkVLR")})
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    for (QLineEdit* field :
         {named<QLineEdit>(*w, "txtUserName"), named<QLineEdit>(*w, "txtpassword"),
          named<QLineEdit>(*w, "txtPINorPassword"), named<QLineEdit>(*w, "txtPostEncryptionApp"),
          named<QLineEdit>(*w, "txtRARarID")})
        EXPECT_EQ(field->text(), "") << field->objectName().toStdString();
    EXPECT_EQ(named<QComboBox>(*w, "popSharedComputerType")->currentIndex(), 0);
    // The rules followed the reset values.
    EXPECT_FALSE(named<QLineEdit>(*w, "txtUserName")->isEnabled());
    EXPECT_FALSE(named<QGroupBox>(*w, "grpUserAnswers")->isEnabled());
    EXPECT_FALSE(named<QLabel>(*w, "lblStarPINorPassword")->isVisible());
    // The reset raises neither a stop nor a question dialog.
    EXPECT_TRUE(dialogs->of("stop").isEmpty());
    EXPECT_TRUE(dialogs->of("question").isEmpty());
}

TEST_F(Binding, ResetAsksTwiceAndKeepsTheGroupsWhenNoneIsKnown) {
    named<QComboBox>(*w, "cboGroup")->setCurrentIndex(0);
    named<QComboBox>(*w, "cboSubGroup")->setCurrentIndex(2);
    newAnswerFile();
    EXPECT_EQ(groupLookups, 2);
    EXPECT_EQ(named<QComboBox>(*w, "cboGroup")->currentText(), "Physics");
    EXPECT_EQ(named<QComboBox>(*w, "cboSubGroup")->currentText(), "Lab 2");

    // Chemistry is not in the group list, so the reset leaves both pickers where they were.
    currentGroup = "Chemistry";  // known to the machine, not to the group list
    newAnswerFile();
    EXPECT_EQ(named<QComboBox>(*w, "cboGroup")->currentText(), "Physics");
    EXPECT_EQ(named<QComboBox>(*w, "cboSubGroup")->currentText(), "Lab 2");
}

TEST_F(Binding, FillOutFormShowsTheDocumentAndAFileThatCannotBeOpenedChangesNothing) {
    // FillOutForm fills from the open document, not from the record as it stands, so chkSilent
    // stays unchecked.
    RuntimeDetails.bSilent = true;  // the record alone is not the document
    w->FillOutForm();
    EXPECT_FALSE(named<QCheckBox>(*w, "chkSilent")->isChecked());

    click(named<QCheckBox>(*w, "chkSilent"));
    // Opening a missing path returns false and changes neither the controls nor the app's current
    // file.
    EXPECT_FALSE(w->OpenFile(FileItem("/nonexistent/answers.txt")));
    EXPECT_TRUE(named<QCheckBox>(*w, "chkSilent")->isChecked());
    EXPECT_TRUE(app.currentFile().isNull());
}

TEST_F(Binding, NoSingleLineFieldEverHoldsALineBreak) {
    // The string is CR, LF, U+2028, U+2029 and NUL. Each becomes one space, so "a"+breaks+"b"
    // reads "a     b" with five spaces.
    const QString breaks = QStringLiteral(u"\r\n\u2028\u2029") + QChar(u'\0');
    click(named<QCheckBox>(*w, "chkSilent"));
    // The group box and the PIN field are enabled directly, so every line edit can take typing and
    // drops.
    named<QGroupBox>(*w, "grpUserAnswers")->setEnabled(true);
    named<QLineEdit>(*w, "txtPINorPassword")->setEnabled(true);
    for (QLineEdit* field : w->findChildren<QLineEdit*>()) {
        SCOPED_TRACE(field->objectName().toStdString());
        // Filled from a file, through the record.
        field->setText("a" + breaks + "b");
        EXPECT_EQ(field->text(), "a     b");
        // Typed: a key that carries a line break as its text.
        field->clear();
        QTest::keyClicks(field, "x");
        // A key with no key code whose text is U+2028; the field turns it into a space between the
        // typed letters.
        QTest::sendKeyEvent(QTest::KeyAction::Click, field, Qt::Key_unknown, QString(QChar(0x2028)),
                            Qt::NoModifier);
        QTest::keyClicks(field, "y");
        EXPECT_EQ(field->text(), "x y");
        // Dropped.
        field->clear();
        QMimeData dropped;
        dropped.setText("c\nd");
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &dropped, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(field, &enter);
        // The drop reaches the field only if the drag-enter was accepted.
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(field, &drop);
        EXPECT_EQ(field->text(), "c d");
    }

    RuntimeDetails = {};
    RuntimeDetails.bSilent = true;
    // A paragraph separator before "Silent=False" must not start a line of its own; the filled
    // field shows one line with a space.
    RuntimeDetails.sUserName = "bob" + QString(QChar(0x2029)) + "Silent=False";
    w->UpdateWindowFromRuntimeDetails();
    EXPECT_EQ(named<QLineEdit>(*w, "txtUserName")->text(), "bob Silent=False");
}
