/*
 * Tests the main editor window's starting layout, fonts, tab order, accessible names, size,
 * placement and ways of quitting. The table kControls lists every control's expected kind,
 * caption, place and starting state; the opening test and the resize test both read it. Places are
 * compared in the coordinates of the child widget named "content" through placeInContent, so only
 * the form itself is measured, not the window frame around it. Most tests run on the fixture's
 * window `w`. The MainWindowSize and MainWindowQuit tests build their own App and frmMain, because
 * each needs a fresh application whose quit request it can read.
 */
#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QScreen>
#include <QSet>
#include <cstdlib>
#include <optional>
#include <tuple>

#include "LayoutChecks.h"
#include "MainWindowFixture.h"
#include "app/App.h"
#include "support/Controls.h"

namespace {
// One expected control. checked and visible are optional so that a row asserts them only where
// they matter. A row that sets checked must name a QCheckBox, since the test casts to one and
// reads it without a null check.
struct ControlRow {
    const char* name;
    const char* kind;
    QString caption;  // title, caption, text or the rows of a menu joined by "|"
    QRect place;      // in content-area coordinates
    bool enabled;     // the control's own state, whatever its container's
    // Starting check state. chkEncryption and chkEnroll start checked, and the rules tests rely on
    // that as their defaults.
    std::optional<bool> checked = {};
    // Set only for labels. Every star starts hidden and every caption starts shown, matching a
    // window that opens with chkSilent unchecked.
    std::optional<bool> visible = {};
};

// Reads a caption from the first matching class, tried in this order. Check boxes and push buttons
// match as QAbstractButton. A combo box joins its rows with "|", so the shared-type picker gives
// "None|Kiosk|Lab Computer|Other" and an empty group list gives "". Any other widget gives "?".
QString captionOf(const QWidget* w) {
    if (auto* box = qobject_cast<const QGroupBox*>(w)) return box->title();
    if (auto* button = qobject_cast<const QAbstractButton*>(w)) return button->text();
    if (auto* label = qobject_cast<const QLabel*>(w)) return label->text();
    if (auto* field = qobject_cast<const QLineEdit*>(w)) return field->text();
    if (auto* menu = qobject_cast<const QComboBox*>(w)) {
        QStringList rows;
        for (int i = 0; i < menu->count(); ++i) rows << menu->itemText(i);
        return rows.join('|');
    }
    return "?";
}

// clang-format off
const ControlRow kControls[] = {
    {"grpRuntime", "QGroupBox", "Runtime Directives", {20, 25, 340, 274}, true},
    {"grpEnrollment", "QGroupBox", "Device Enrollment", {372, 25, 376, 477}, true},
    {"grpCRYVA", "QGroupBox", "Whole Disk Encryption", {20, 311, 340, 253}, true},
    {"cmdQuit", "QPushButton", "Quit", {632, 544, 80, 20}, true},
    {"lbStarRequired", "QLabel", "*", {372, 514, 12, 20}, true, {}, true},
    {"lblRequired", "QLabel", "= Required", {386, 514, 206, 20}, true, {}, true},
    {"chkVLR", "QCheckBox", "This is a VLRE computer", {372, 544, 248, 20}, true, false},
    {"chkSilent", "QCheckBox", "Run Silently (batch mode)", {60, 53, 221, 20}, true, false},
    {"chkInstallBigfix", "QCheckBox", "Install Bigfix", {60, 78, 221, 20}, true, false},
    {"chkPALIXRun", "QCheckBox", "Launched by PALIX", {60, 102, 221, 20}, true, false},
    {"chkBigfixRun", "QCheckBox", "Launched by Bigfix", {60, 126, 221, 20}, true, false},
    {"chkDeleteTemporaryAnswerFile", "QCheckBox", "Delete answers.txt when complete", {60, 150, 254, 20}, true, true},
    {"Label1", "QLabel", "Console User Name:", {60, 182, 251, 20}, true, {}, true},
    {"txtUserName", "QLineEdit", "", {60, 205, 251, 22}, false},
    {"Label2", "QLabel", "Console Password:", {60, 233, 251, 20}, true, {}, true},
    {"txtpassword", "QLineEdit", "", {60, 256, 251, 22}, false},
    {"lblStarusername", "QLabel", "*", {40, 202, 12, 20}, true, {}, false},
    {"lblStarpassword", "QLabel", "*", {40, 256, 12, 20}, true, {}, false},
    {"chkEnroll", "QCheckBox", "Run Enrollment", {418, 52, 259, 20}, true, true},
    {"chkForceEnrollment", "QCheckBox", "Require Enrollment", {418, 77, 259, 20}, true, false},
    {"grpUserAnswers", "QGroupBox", "User Answers      ", {379, 109, 365, 376}, false},
    {"txtRARarID", "QLineEdit", "", {540, 125, 186, 22}, true},
    {"Label5", "QLabel", "RARar ID:", {413, 126, 122, 20}, true, {}, true},
    {"Label6", "QLabel", "Bigfix CXGroup:", {413, 161, 122, 20}, true, {}, true},
    {"Label7", "QLabel", "Bigfix CXSubgroup:", {413, 197, 127, 20}, true, {}, true},
    {"chkCXAffiliated", "QCheckBox", "Corlan University Affiliated", {413, 233, 269, 20}, true, true},
    {"chkCXPrimaryUser", "QCheckBox", "Primary User", {413, 258, 269, 20}, true, true},
    {"chkCXMultiUser", "QCheckBox", "Computer used by more than one user", {413, 283, 269, 20}, true, false},
    {"Label8", "QLabel", "Type of Shared Computer", {422, 319, 283, 20}, true, {}, true},
    {"popSharedComputerType", "QComboBox", "None|Kiosk|Lab Computer|Other", {467, 344, 219, 20}, false},
    {"chkCXOwned", "QCheckBox", "Computer was purchased by Corlan", {417, 386, 265, 20}, true, true},
    {"chkCXCorlanWork", "QCheckBox", "Computer used for Corlan work", {417, 410, 265, 20}, true, true},
    {"chkCXProhibited", "QCheckBox", "Computer accesses Prohibited Data", {417, 433, 265, 20}, true, false},
    {"chkCXRestricted", "QCheckBox", "Computer accesses Restricted Data", {417, 456, 265, 20}, true, false},
    {"lblStarSharedComputerType", "QLabel", "*", {439, 344, 12, 20}, true, {}, false},
    {"lblStarRArarID", "QLabel", "*", {393, 126, 12, 20}, true, {}, false},
    {"lblStarCXGroup", "QLabel", "*", {393, 161, 12, 20}, true, {}, false},
    {"lblStarCXSubgroup", "QLabel", "*", {393, 197, 12, 20}, true, {}, false},
    {"cboGroup", "QComboBox", "", {540, 157, 186, 28}, true},
    {"cboSubGroup", "QComboBox", "", {540, 193, 186, 28}, true},
    {"chkEncryption", "QCheckBox", "Configure Encryption", {60, 340, 259, 20}, true, true},
    {"chkForceEncryption", "QCheckBox", "Require Encryption", {60, 363, 259, 20}, true, false},
    {"chkSupressEncryptionReboot", "QCheckBox", "Do not reboot after Encryption", {60, 388, 259, 20}, true, false},
    {"Label4", "QLabel", "Windows Only:", {60, 415, 259, 20}, true, {}, true},
    {"chkCreateBitlockerRecoveryPartition", "QCheckBox", "Create recovery partition if needed ", {60, 436, 259, 20}, true, true},
    {"Label9", "QLabel", "PIN or Password:", {60, 461, 251, 20}, true, {}, true},
    {"txtPINorPassword", "QLineEdit", "", {60, 482, 251, 22}, false},
    {"lblStarPINorPassword", "QLabel", "*", {40, 482, 12, 20}, true, {}, false},
    {"Label3", "QLabel", "Run this app when complete:", {60, 514, 251, 20}, true, {}, true},
    {"txtPostEncryptionApp", "QLineEdit", "", {60, 535, 251, 22}, true},
};
// clang-format on

QRect placeInContent(const frmMain& window, const QWidget* w) {
    // Maps the control's top-left corner into content coordinates and keeps its own size. For
    // example, chkSilent sits at (40, 28) inside grpRuntime, whose corner is at (20, 25), so it is
    // expected at (60, 53).
    return {w->mapTo(named<QWidget>(window, "content"), QPoint()), w->size()};
}

using MainWindowLayout = MainWindowFixture;
}  // namespace

// Walks kControls in order; SCOPED_TRACE puts the row's name on every failure inside the loop.
TEST_F(MainWindowLayout, EveryControlStartsWithItsCaptionPlaceAndState) {
    for (const ControlRow& row : kControls) {
        SCOPED_TRACE(row.name);
        // findChild searches recursively, so controls nested in group boxes are found by object
        // name alone.
        auto* control = w->findChild<QWidget*>(row.name);
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(control->inherits(row.kind)) << control->metaObject()->className();
        EXPECT_EQ(captionOf(control), row.caption);
        EXPECT_EQ(placeInContent(*w, control), row.place);
        // isEnabledTo(parent) ignores the ancestors' state. txtRARarID therefore counts as enabled
        // even though grpUserAnswers, which holds it, starts disabled.
        EXPECT_EQ(control->isEnabledTo(control->parentWidget()), row.enabled);
        if (row.checked) {
            EXPECT_EQ(qobject_cast<QCheckBox*>(control)->isChecked(), *row.checked);
        }
        if (row.visible) {
            EXPECT_EQ(control->isVisible(), *row.visible);
        }
    }
    // The picker starts on row 0, "None". The two group lists start empty, so they have no current
    // row (-1).
    EXPECT_EQ(named<QComboBox>(*w, "popSharedComputerType")->currentIndex(), 0);
    EXPECT_EQ(named<QComboBox>(*w, "cboGroup")->currentIndex(), -1);
    EXPECT_EQ(named<QComboBox>(*w, "cboSubGroup")->currentIndex(), -1);
}

// What the table above cannot see: controls drawn over each other, and
// captions cut off by their control at the default font.
TEST_F(MainWindowLayout, NoControlOverlapsAnotherAndEveryCaptionFits) {
    ExpectNoOverlapAndEveryCaptionFits(*w);
}

// Only direct children of grpUserAnswers are collected.
TEST_F(MainWindowLayout, UserAnswersBoxDisablesEverythingInsideIt) {
    const auto inside =
        named<QGroupBox>(*w, "grpUserAnswers")->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Requiring at least 19 children keeps the loop below from passing vacuously on an empty list.
    ASSERT_GE(inside.size(), 19);
    // isEnabled takes ancestors into account, so every child reads as disabled while the box is
    // disabled.
    for (const QWidget* control : inside)
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    // Enabling the box re-enables only the children whose own flag is set. popSharedComputerType's
    // row says enabled false, so it stays off.
    named<QGroupBox>(*w, "grpUserAnswers")->setEnabled(true);
    EXPECT_TRUE(named<QLineEdit>(*w, "txtRARarID")->isEnabled());
    EXPECT_TRUE(named<QComboBox>(*w, "cboGroup")->isEnabled());
    EXPECT_FALSE(named<QComboBox>(*w, "popSharedComputerType")->isEnabled())
        << "keeps its own disabled state";
}

// Qt passes a parent's font on to children that set none. These checks show that the bold titles
// stay on the boxes and the two section labels, and do not reach the controls inside.
TEST_F(MainWindowLayout, BoldTitlesAndRedStarsDoNotSpillIntoOtherControls) {
    for (QGroupBox* box : {named<QGroupBox>(*w, "grpRuntime"),
                           named<QGroupBox>(*w, "grpEnrollment"), named<QGroupBox>(*w, "grpCRYVA")})
        EXPECT_TRUE(box->font().bold()) << box->objectName().toStdString();
    EXPECT_FALSE(named<QGroupBox>(*w, "grpUserAnswers")->font().bold());
    EXPECT_TRUE(named<QLabel>(*w, "Label4")->font().bold());
    EXPECT_TRUE(named<QLabel>(*w, "Label8")->font().bold());
    for (QWidget* plain : std::initializer_list<QWidget*>{
             named<QCheckBox>(*w, "chkSilent"), named<QLineEdit>(*w, "txtUserName"),
             named<QLabel>(*w, "Label1"), named<QCheckBox>(*w, "chkEnroll"),
             named<QCheckBox>(*w, "chkCXOwned"), named<QLabel>(*w, "Label5"),
             named<QCheckBox>(*w, "chkEncryption"), named<QLabel>(*w, "Label3")})
        EXPECT_FALSE(plain->font().bold()) << plain->objectName().toStdString();

    // A star is any QLabel whose text is exactly "*", wherever it sits. Each one must be bold and
    // red in the Active color group.
    const QColor red(Qt::red);
    for (QLabel* star : w->findChildren<QLabel*>()) {
        if (star->text() != "*") continue;
        SCOPED_TRACE(star->objectName().toStdString());
        EXPECT_TRUE(star->font().bold());
        EXPECT_EQ(star->palette().color(QPalette::Active, QPalette::WindowText), red);
    }
    // The "= Required" note shares the stars' red but not their bold.
    EXPECT_EQ(
        named<QLabel>(*w, "lblRequired")->palette().color(QPalette::Active, QPalette::WindowText),
        red);
    EXPECT_FALSE(named<QLabel>(*w, "lblRequired")->font().bold());
    // Label1 must keep the content area's text color, which shows that the red palette did not
    // spread to ordinary labels.
    EXPECT_EQ(
        named<QLabel>(*w, "Label1")->palette().color(QPalette::Active, QPalette::WindowText),
        named<QWidget>(*w, "content")->palette().color(QPalette::Active, QPalette::WindowText));
}

// Tab follows the window's reading order: the left column top to bottom,
// then the right column, a row's controls left to right. The walk is checked
// against where the controls stand, and against the names as a reader of
// the window would list them.
TEST_F(MainWindowLayout, TabWalksEveryControlInReadingOrder) {
    // The reveal buttons belong to the password fields and follow their fields directly. chkVLR
    // comes before cmdQuit because they share the bottom row of the right column.
    const QStringList expected = {"chkSilent",
                                  "chkInstallBigfix",
                                  "chkPALIXRun",
                                  "chkBigfixRun",
                                  "chkDeleteTemporaryAnswerFile",
                                  "txtUserName",
                                  "txtpassword",
                                  "txtpasswordRevealButton",
                                  "chkEncryption",
                                  "chkForceEncryption",
                                  "chkSupressEncryptionReboot",
                                  "chkCreateBitlockerRecoveryPartition",
                                  "txtPINorPassword",
                                  "txtPINorPasswordRevealButton",
                                  "txtPostEncryptionApp",
                                  "chkEnroll",
                                  "chkForceEnrollment",
                                  "txtRARarID",
                                  "cboGroup",
                                  "cboSubGroup",
                                  "chkCXAffiliated",
                                  "chkCXPrimaryUser",
                                  "chkCXMultiUser",
                                  "popSharedComputerType",
                                  "chkCXOwned",
                                  "chkCXCorlanWork",
                                  "chkCXProhibited",
                                  "chkCXRestricted",
                                  "chkVLR",
                                  "cmdQuit"};
    // Every control enabled, as silent mode with a shared computer has them.
    QSet<QWidget*> focusable;
    // Enables every control so that ones starting disabled still take part in the walk. Widgets
    // whose top-level window is another one are skipped, and a control is counted only if it
    // accepts Tab focus and is visible within this window.
    for (QWidget* control : named<QWidget>(*w, "content")->findChildren<QWidget*>()) {
        if (control->window() != w.get()) continue;
        control->setEnabled(true);
        if ((control->focusPolicy() & Qt::TabFocus) && control->isVisibleTo(w.get()))
            focusable << control;
    }
    // Key clicks only move focus in the active window, so the test waits for activation before
    // sending any.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    EXPECT_EQ(QApplication::focusWidget(), named<QCheckBox>(*w, "chkSilent"))
        << "focus starts on the first control";
    QStringList chain;
    QList<QWidget*> walked;
    // Presses Tab once per focusable control. If each one is visited exactly once, focus ends back
    // on the first control.
    for (int i = 0; i < focusable.size(); ++i) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        chain << focus->objectName();
        walked << focus;
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    EXPECT_EQ(QApplication::focusWidget(), named<QCheckBox>(*w, "chkSilent"))
        << "Tab comes round again";
    // Comparing as a set, with exactly focusable.size() entries walked, proves that no control was
    // skipped or visited twice.
    EXPECT_EQ(QSet<QWidget*>(walked.begin(), walked.end()), focusable) << "every control once";
    EXPECT_EQ(chain, expected);

    // Reading order from the places: the column (the boxes on the left end
    // before the right column begins), then the row, then left to right.
    const int rightColumn =
        named<QGroupBox>(*w, "grpEnrollment")->mapTo(named<QWidget>(*w, "content"), QPoint()).x();
    const QWidget* content = named<QWidget>(*w, "content");
    // The sort key is (in the right column, vertical center, left edge). chkSilent at x 60 falls
    // left of grpEnrollment's x 372, so its first element is false.
    const auto readingKey = [&](QWidget* item) {
        const QRect place(item->mapTo(content, QPoint()), item->size());
        return std::tuple(place.left() >= rightColumn, place.center().y(), place.left());
    };
    for (qsizetype i = 1; i < walked.size(); ++i) {
        const auto [column0, y0, x0] = readingKey(walked[i - 1]);
        const auto [column1, y1, x1] = readingKey(walked[i]);
        // Two controls share a row when they are in the same column and their centers are less
        // than 8 pixels apart. For example, chkVLR and cmdQuit both have their center at y 554.
        const bool sameRow = column0 == column1 && std::abs(y1 - y0) < 8;
        // false sorts before true, so the whole left column comes first. Within a row x must grow,
        // otherwise y must grow. This gives chkVLR (x 372) before cmdQuit (x 632).
        const bool inOrder =
            column0 < column1 || (column0 == column1 && (sameRow ? x0 < x1 : y0 < y1));
        EXPECT_TRUE(inOrder) << chain[i - 1].toStdString() << " before " << chain[i].toStdString();
    }
}

namespace {
// Returns Qt's accessibility interface for the widget, as the accessibility layer sees it.
QAccessibleInterface* accessible(QWidget* w) {
    return QAccessible::queryAccessibleInterface(w);
}
// The name that a screen reader announces. Qt on Linux gives a pop-up menu
// its current row as its own name and names it through its label relation
// instead, so a menu is named by the label that the relation points to.
QString accessibleName(QWidget* w) {
    QAccessibleInterface* control = accessible(w);
    // If the label relation is absent or its first entry is null, the combo box falls back to its
    // own name.
    if (control->role() == QAccessible::ComboBox) {
        const auto labels = control->relations(QAccessible::Label);
        if (!labels.isEmpty() && labels.first().first)
            return labels.first().first->text(QAccessible::Name);
    }
    return control->text(QAccessible::Name);
}
}  // namespace

// Every group box must be announced by its trimmed title. grpUserAnswers' title ends in spaces, so
// it is announced as "User Answers".
TEST_F(MainWindowLayout, EveryControlIsAnnouncedByItsOwnName) {
    QStringList boxTitles;
    for (QGroupBox* box : w->findChildren<QGroupBox*>()) {
        boxTitles << box->title().trimmed();
        EXPECT_EQ(accessibleName(box), box->title().trimmed()) << box->objectName().toStdString();
    }
    QHash<QString, QString> inputNames;  // name -> the input that has it
    for (QWidget* control : named<QWidget>(*w, "content")->findChildren<QWidget*>()) {
        // Only controls in this window that accept Tab focus are checked, the same set the tab
        // walk visits.
        if (control->window() != w.get() || !(control->focusPolicy() & Qt::TabFocus)) continue;
        SCOPED_TRACE(control->objectName().toStdString());
        const QString name = accessibleName(control);
        EXPECT_FALSE(name.trimmed().isEmpty());
        // No control may borrow a group box's title as its own name.
        EXPECT_FALSE(boxTitles.contains(name.trimmed()));
        // Line edits and combo boxes must have distinct names. The hash keeps the first owner of
        // each name so that a clash names both controls.
        if (qobject_cast<QLineEdit*>(control) || qobject_cast<QComboBox*>(control)) {
            EXPECT_FALSE(inputNames.contains(name)) << "also " << inputNames[name].toStdString();
            inputNames[name] = control->objectName();
        }
    }
    // Each input's name must equal its label's text exactly, colon included. A QLabel with that
    // same text must also have the input as its buddy.
    const std::pair<QWidget*, const char*> labelled[] = {
        {named<QLineEdit>(*w, "txtUserName"), "Console User Name:"},
        {named<QLineEdit>(*w, "txtpassword"), "Console Password:"},
        {named<QLineEdit>(*w, "txtRARarID"), "RARar ID:"},
        {named<QComboBox>(*w, "cboGroup"), "Bigfix CXGroup:"},
        {named<QComboBox>(*w, "cboSubGroup"), "Bigfix CXSubgroup:"},
        {named<QComboBox>(*w, "popSharedComputerType"), "Type of Shared Computer"},
        {named<QLineEdit>(*w, "txtPINorPassword"), "PIN or Password:"},
        {named<QLineEdit>(*w, "txtPostEncryptionApp"), "Run this app when complete:"},
    };
    for (const auto& [control, caption] : labelled) {
        EXPECT_EQ(accessibleName(control), caption);
        bool hasBuddy = false;
        for (QLabel* label : w->findChildren<QLabel*>())
            hasBuddy = hasBuddy || (label->buddy() == control && label->text() == caption);
        EXPECT_TRUE(hasBuddy) << caption;
    }
}

// Checking chkSilent enables both secret fields; the PIN field also needs chkEncryption, which
// starts checked.
TEST_F(MainWindowLayout, RevealButtonsAreNamedTogglesAndStarsSayRequired) {
    click(named<QCheckBox>(*w, "chkSilent"));
    for (QLineEdit* field :
         {named<QLineEdit>(*w, "txtpassword"), named<QLineEdit>(*w, "txtPINorPassword")}) {
        SCOPED_TRACE(field->objectName().toStdString());
        // The button is found by the field's name plus "RevealButton", the same names the tab
        // order lists.
        auto* button = w->findChild<QAbstractButton*>(field->objectName() + "RevealButton");
        ASSERT_NE(button, nullptr);
        QAccessibleInterface* reveal = accessible(button);
        EXPECT_EQ(reveal->text(QAccessible::Name), "Show password");
        EXPECT_TRUE(reveal->state().checkable);
        EXPECT_FALSE(reveal->state().checked);
        button->setFocus();
        // Space presses the focused toggle. Its name must switch to "Hide password" and its field
        // must show plain text. A second press masks the field again.
        QTest::keyClick(button, Qt::Key_Space);
        EXPECT_EQ(field->echoMode(), QLineEdit::Normal);
        EXPECT_EQ(reveal->text(QAccessible::Name), "Hide password");
        EXPECT_TRUE(reveal->state().checked);
        QTest::keyClick(button, Qt::Key_Space);
        EXPECT_EQ(field->echoMode(), QLineEdit::Password);
    }

    // A visible star makes its field's description begin by saying that it is
    // required, whichever rule shows or hides it; the help follows.
    const std::pair<QLabel*, QWidget*> stars[] = {
        {named<QLabel>(*w, "lblStarusername"), named<QLineEdit>(*w, "txtUserName")},
        {named<QLabel>(*w, "lblStarpassword"), named<QLineEdit>(*w, "txtpassword")},
        {named<QLabel>(*w, "lblStarRArarID"), named<QLineEdit>(*w, "txtRARarID")},
        {named<QLabel>(*w, "lblStarCXGroup"), named<QComboBox>(*w, "cboGroup")},
        {named<QLabel>(*w, "lblStarCXSubgroup"), named<QComboBox>(*w, "cboSubGroup")},
        {named<QLabel>(*w, "lblStarSharedComputerType"),
         named<QComboBox>(*w, "popSharedComputerType")},
        {named<QLabel>(*w, "lblStarPINorPassword"), named<QLineEdit>(*w, "txtPINorPassword")},
    };
    // Runs silent mode on and then off. setBox comes from the test's support controls.
    for (const bool silent : {true, false}) {
        setBox(named<QCheckBox>(*w, "chkSilent"), silent);
        int shown = 0;
        for (const auto& [star, control] : stars) {
            SCOPED_TRACE(star->objectName().toStdString());
            shown += star->isVisible();
            const QString description = accessible(control)->text(QAccessible::Description);
            // A field's description begins with "Required. " exactly when its star is visible. The
            // length check requires some help text after the prefix.
            EXPECT_EQ(description.startsWith("Required. "), star->isVisible())
                << description.toStdString();
            EXPECT_GT(description.size(), 20) << "the help follows";
        }
        // In silent mode at least one star shows (the user name's, with the default state);
        // outside it, none do.
        EXPECT_EQ(shown > 0, silent);
    }
}

// No fixture here, so the window is built but not shown.
TEST(MainWindowSize, TheWindowHasItsDesignedSizeBeforeItIsShown) {
    App app;
    frmMain window(app);
    // Qt sets WA_Resized once a size has been given explicitly, which is what lets show() keep the
    // designed size.
    EXPECT_TRUE(window.testAttribute(Qt::WA_Resized));
    const QSize before = window.size();
    EXPECT_NE(before, QSize(640, 480));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.size(), before) << "nothing resizes it as it is shown";
    // The content area is 768 by 584, the same size that holds every control in kControls.
    EXPECT_EQ(named<QWidget>(window, "content")->size(), QSize(768, 584));
}

// "[*]" marks where Qt draws the modified mark; the mark is hidden while isWindowModified is
// false.
TEST_F(MainWindowLayout, OpensCentredWithTheFullContentArea) {
    // The document's name, the place of the modified mark, and what the
    // window is for (which the desktop's window lists show).
    EXPECT_EQ(w->windowTitle(), "Untitled[*] - Edit CRYVA Answer File");
    EXPECT_FALSE(w->isWindowModified());
    EXPECT_EQ(named<QWidget>(*w, "content")->size(), QSize(768, 584));
    // The minimum is far below the content size; the resize test shrinks the window to 300 by 200
    // without reaching it.
    EXPECT_EQ(w->minimumSize(), QSize(64, 64));
    // Centred where the screen has room, and never beyond its available area.
    const QRect available = w->screen()->availableGeometry();
    const QRect frame = w->frameGeometry();
    EXPECT_TRUE(available.contains(frame));
    // A difference of up to 1 pixel between the centers is allowed, since halving an odd leftover
    // space rounds.
    const QPoint offset = frame.center() - available.center();
    // Centring is required only along an axis where the frame is smaller than the available area.
    // The containment check above covers the other case.
    if (frame.width() < available.width()) {
        EXPECT_LE(std::abs(offset.x()), 1);
    }
    if (frame.height() < available.height()) {
        EXPECT_LE(std::abs(offset.y()), 1);
    }
}

// Records every table control's place at the opening size, then compares after growing and after
// shrinking. Controls sit at fixed places, so no layout moves them.
TEST_F(MainWindowLayout, GrowingOrShrinkingTheWindowMovesNoControl) {
    QHash<QString, QRect> before;
    for (const ControlRow& row : kControls)
        before[row.name] = placeInContent(*w, w->findChild<QWidget*>(row.name));
    for (const QSize size : {QSize(1200, 860), QSize(300, 200)}) {
        w->resize(size);
        // Lets the posted resize and layout events run before the places are read.
        QCoreApplication::processEvents();
        for (const ControlRow& row : kControls) {
            auto* control = w->findChild<QWidget*>(row.name);
            EXPECT_EQ(placeInContent(*w, control), before[row.name]) << row.name;
        }
    }
}

// The secret fields start masked, and typing into them needs silent mode to enable them.
TEST_F(MainWindowLayout, SecretFieldsAreMaskedUntilRevealed) {
    click(named<QCheckBox>(*w, "chkSilent"));
    for (QLineEdit* field :
         {named<QLineEdit>(*w, "txtpassword"), named<QLineEdit>(*w, "txtPINorPassword")}) {
        SCOPED_TRACE(field->objectName().toStdString());
        EXPECT_EQ(field->echoMode(), QLineEdit::Password);
        type(field, "s3cret pass");
        // Finds the field's reveal action, a QAction child named after the field plus "Reveal".
        // Triggering it toggles the echo mode, and the typed text survives the round trip.
        auto* reveal = field->findChild<QAction*>(field->objectName() + "Reveal");
        ASSERT_NE(reveal, nullptr);
        reveal->trigger();
        EXPECT_EQ(field->echoMode(), QLineEdit::Normal);
        reveal->trigger();
        EXPECT_EQ(field->echoMode(), QLineEdit::Password);
        EXPECT_EQ(field->text(), "s3cret pass");
    }
    // Ordinary fields are never masked.
    EXPECT_EQ(named<QLineEdit>(*w, "txtUserName")->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(named<QLineEdit>(*w, "txtRARarID")->echoMode(), QLineEdit::Normal);
}

// Quitting goes through the application object; every way of leaving the
// window must reach it.
TEST(MainWindowQuit, QuitButtonEscapeAndClosingEndTheApplication) {
    // Each way of leaving gets a fresh App and window, because quitRequested belongs to one App.
    const std::pair<const char*, std::function<void(frmMain&)>> ways[] = {
        {"Quit button", [](frmMain& window) { click(named<QPushButton>(window, "cmdQuit")); }},
        {"Escape", [](frmMain& window) { QTest::keyClick(&window, Qt::Key_Escape); }},
        {"Escape in a text field",
         [](frmMain& window) {
             QTest::keyClick(named<QLineEdit>(window, "txtPostEncryptionApp"), Qt::Key_Escape);
         }},
        {"Escape on a closed list",
         [](frmMain& window) {
             // A disabled widget does not receive key events, so the box and then the picker are
             // enabled to make the closed combo box itself handle Escape.
             named<QGroupBox>(window, "grpUserAnswers")->setEnabled(true);
             named<QComboBox>(window, "popSharedComputerType")->setEnabled(true);
             QTest::keyClick(named<QComboBox>(window, "popSharedComputerType"), Qt::Key_Escape);
         }},
        {"Escape on a check box",
         [](frmMain& window) {
             QTest::keyClick(named<QCheckBox>(window, "chkEnroll"), Qt::Key_Escape);
         }},
        {"close box", [](frmMain& window) { window.close(); }},
    };
    // Every way must leave the application with its quit request set.
    for (const auto& [name, leave] : ways) {
        SCOPED_TRACE(name);
        App app;
        frmMain window(app);
        showAndStart(window);
        window.activateWindow();  // keys reach the window the user works in
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        leave(window);
        EXPECT_TRUE(app.quitRequested());
    }
}

// An open list, menu or dialog takes Escape for itself: it closes, and the
// editor keeps running with every edit.
TEST(MainWindowQuit, EscapeInAnOpenListOrMenuClosesOnlyThatList) {
    // Each entry opens one popup and returns whichever popup is active, or null if none opened.
    const std::pair<const char*, std::function<QWidget*(frmMain&)>> popups[] = {
        {"group list",
         [](frmMain& window) {
             // The group list starts empty, so it gets rows to show before its popup opens.
             named<QComboBox>(window, "cboGroup")->addItems({"G1", "G2"});
             named<QComboBox>(window, "cboGroup")->showPopup();
             return QApplication::activePopupWidget();
         }},
        {"shared computer type",
         [](frmMain& window) {
             // The picker opens only inside enabled user answers. chkSilent is checked before this
             // runs and chkEnroll starts checked, which enables the box; the multi-user box then
             // enables the picker.
             named<QCheckBox>(window, "chkCXMultiUser")->setChecked(true);
             named<QComboBox>(window, "popSharedComputerType")->showPopup();
             return QApplication::activePopupWidget();
         }},
        {"File menu",
         [](frmMain& window) {
             auto* menu = window.findChild<QMenu*>("FileMenu");
             menu->popup(window.mapToGlobal(QPoint(10, 10)));
             return QApplication::activePopupWidget();
         }},
    };
    for (const auto& [name, open] : popups) {
        SCOPED_TRACE(name);
        App app;
        frmMain window(app);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        named<QCheckBox>(window, "chkSilent")->setChecked(true);  // an edit that must survive
        QWidget* popup = open(window);
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
        // Escape goes to the widget that has focus inside the popup, such as a combo box's list,
        // or to the popup itself when nothing inside has focus.
        QWidget* target = popup->focusWidget() ? popup->focusWidget() : popup;
        QTest::keyClick(target, Qt::Key_Escape);
        // QTRY_COMPARE polls until the popup has closed.
        QTRY_COMPARE(QApplication::activePopupWidget(), nullptr);
        EXPECT_FALSE(app.quitRequested());
        EXPECT_TRUE(window.isVisible());
        // The edit made before the popup opened must still be there.
        EXPECT_TRUE(named<QCheckBox>(window, "chkSilent")->isChecked());
    }
}

// Event_CancelClose must return false whichever value it is given. The first call already marks
// the quit request, and a real close event must be accepted.
TEST(MainWindowQuit, ClosingNeverCancelsTheClose) {
    App app;
    frmMain window(app);
    EXPECT_FALSE(window.Event_CancelClose(false));
    EXPECT_TRUE(app.quitRequested());
    EXPECT_FALSE(window.Event_CancelClose(true));
    QCloseEvent close;
    QCoreApplication::sendEvent(&window, &close);
    EXPECT_TRUE(close.isAccepted());
}
