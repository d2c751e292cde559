/*
 * Tests the answer-file preview dialog, frmAnswersTxt, opened over a main window. The Preview
 * fixture gives the owner its answer text and shows it before each test, and each test then builds
 * its own preview with that owner as parent. The tests check the dialog's initial size, layout and
 * theme, its Tab order, and how the text area and OK button follow a resize. They also check that
 * OK or Return hides the dialog and that the next show brings back the owner's text. Pasting or
 * dropping data that holds no text must leave the contents unchanged.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <cstdlib>

#include "app/App.h"
#include "editor/frmAnswersTxt.h"
#include "editor/frmMain.h"

namespace {
class Preview : public ::testing::Test {
protected:
    void SetUp() override {
        // The plain and masked texts are set equal, so the comparisons below hold whichever of the
        // two the preview displays.
        owner.sAnswersContents = "Silent=True\nSilentModeErrorNumber=\n";
        owner.sAnswersMasked = owner.sAnswersContents;
        owner.show();
    }
    // app is declared before owner, so it is built first; frmMain takes it in its constructor.
    App app;
    frmMain owner{app};
};
}  // namespace

TEST_F(Preview, OpensModalWithTheMainWindowsAnswerText) {
    frmAnswersTxt preview(&owner);
    preview.show();
    EXPECT_EQ(preview.windowTitle(), "Answer File Based on Current Values");
    EXPECT_TRUE(preview.isModal());
    // The expected layout keeps 20-pixel margins in the 500x650 dialog. The text area spans x 20
    // to 480 and y 14 to 598. OK sits at 400..480 across and 610..630 down.
    EXPECT_EQ(preview.size(), QSize(500, 650));
    EXPECT_EQ(preview.minimumSize(), QSize(64, 64));
    // The theme's colours, as every other window.
    EXPECT_EQ(preview.palette().color(QPalette::Window),
              QApplication::palette().color(QPalette::Window));
    EXPECT_EQ(preview.txtContents->toPlainText(), owner.sAnswersContents);
    EXPECT_FALSE(preview.txtContents->isReadOnly());
    EXPECT_EQ(preview.txtContents->geometry(), QRect(20, 14, 460, 584));
    EXPECT_EQ(preview.cmdOK->geometry(), QRect(400, 610, 80, 20));
    EXPECT_EQ(preview.cmdOK->text(), "OK");
    EXPECT_TRUE(preview.cmdOK->isDefault());
    EXPECT_EQ(preview.chkShowPasswords->text(), "Show passwords");
    EXPECT_FALSE(preview.chkShowPasswords->isChecked());
    // The check box sits on OK's row, with centres no more than one pixel apart vertically, and
    // lies wholly to the left of OK.
    EXPECT_LE(std::abs(preview.chkShowPasswords->geometry().center().y() -
                       preview.cmdOK->geometry().center().y()),
              1);
    EXPECT_LT(preview.chkShowPasswords->geometry().right(), preview.cmdOK->geometry().left());
}

TEST_F(Preview, TabReachesShowPasswordsAndOkAndReturnCloses) {
    frmAnswersTxt preview(&owner);
    preview.show();
    preview.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
    preview.txtContents->setFocus();
    QStringList chain;
    // Each of the four Tab presses records the widget that had focus. From the text area, Tab
    // moves focus instead of inserting a character, which the assertion after the loop checks.
    for (int i = 0; i < 4; ++i) {
        chain << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(chain, (QStringList{"txtContents", "tabPages", "chkShowPasswords", "cmdOK"}));
    EXPECT_EQ(preview.txtContents->toPlainText(), owner.sAnswersContents) << "Tab typed nothing";
    // Return on the check box: the default button.
    preview.chkShowPasswords->setFocus();
    // Return on the check box closes the dialog because cmdOK is the default button.
    QTest::keyClick(preview.chkShowPasswords, Qt::Key_Return);
    EXPECT_FALSE(preview.isVisible());
}

TEST_F(Preview, TextAreaGrowsAndOkStaysAtTheBottomRight) {
    frmAnswersTxt preview(&owner);
    preview.show();
    preview.resize(700, 900);
    // At 700x900 the margins stay fixed. The text area is 700-40=660 wide and 900-14-52=834 high,
    // and OK moves to x 700-20-80=600, y 900-20-20=860.
    EXPECT_EQ(preview.txtContents->geometry(), QRect(20, 14, 660, 834));
    EXPECT_EQ(preview.cmdOK->geometry(), QRect(600, 860, 80, 20));
}

TEST_F(Preview, OkOrReturnClosesAndTheNextOpeningDiscardsEdits) {
    frmAnswersTxt preview(&owner);
    preview.show();
    // The typed edit is dropped when the dialog closes; showing the same object again gives back
    // the owner's text.
    QTest::keyClicks(preview.txtContents, "edited");
    QTest::mouseClick(preview.cmdOK, Qt::LeftButton);
    EXPECT_FALSE(preview.isVisible());

    preview.show();
    EXPECT_EQ(preview.txtContents->toPlainText(), owner.sAnswersContents);
    preview.cmdOK->setFocus();
    QTest::keyClick(preview.cmdOK, Qt::Key_Return);
    EXPECT_FALSE(preview.isVisible());
}

TEST_F(Preview, PastingOrDroppingNothingDoesNothing) {
    // An empty clipboard, as on X11 right after log-in: data without a format.
    QApplication::clipboard()->setMimeData(new QMimeData);
    frmAnswersTxt preview(&owner);
    preview.show();
    preview.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
    preview.txtContents->setFocus();
    // Three paste routes are tried: Ctrl+V, the paste() slot, and Shift+Insert.
    QTest::keyClick(preview.txtContents, Qt::Key_V, Qt::ControlModifier);
    preview.txtContents->paste();
    QTest::keyClick(preview.txtContents, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(preview.txtContents->toPlainText(), owner.sAnswersContents);

    QMimeData nothing;
    // The text edit receives drops on its viewport, so the event goes there directly.
    QDropEvent drop(QPointF(30, 30), Qt::CopyAction, &nothing, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(preview.txtContents->viewport(), &drop);
    EXPECT_EQ(preview.txtContents->toPlainText(), owner.sAnswersContents);

    // Text on the clipboard still pastes.
    QApplication::clipboard()->setText("X");
    // The cursor moves to the end, so the pasted "X" lands after the existing text.
    preview.txtContents->moveCursor(QTextCursor::End);
    QTest::keyClick(preview.txtContents, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(preview.txtContents->toPlainText(), owner.sAnswersContents + "X");
}
