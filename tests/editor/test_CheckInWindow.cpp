// What the window tells about a file: every line of an opened file that a
// save will not keep, and every missing item when a save is refused.
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

#include "CommandsFixture.h"
#include "editor/NotKeptNotice.h"
#include "support/Controls.h"

using modRuntimeDetails::RuntimeDetails;

namespace {
// A comment, an unknown key, a yes/no value that is neither, and a group the
// group list does not hold.
const QByteArray kHandMade =
    "# lab 12\nSilent=Ture\nEnrollment=True\nEncryption=True\nColour=blue\nCXGroup=Nowhere\n";

class CheckInWindow : public CommandsFixture {
protected:
    void SetUp() override {
        CommandsFixture::SetUp();
        GroupSourceResult chosen;
        chosen.groups.LoadAllGroups(QStringLiteral("[CX Groups]\n<Group Library>\n"));
        w->ShowGroups(chosen);
    }
    bool NoticeShown() const {
        return named<NotKeptNotice>(*w, "notKeptNotice")->isVisibleTo(w.get());
    }
};

TEST_F(CheckInWindow, OpenTellsEveryLineNotKeptWithoutABox) {
    const FileItem file = WriteDoc("lab.txt", kHandMade);
    dialogs->files << file;
    Run("FileOpen");

    EXPECT_TRUE(dialogs->of("stop").isEmpty());
    EXPECT_TRUE(dialogs->of("notice").isEmpty()) << "nothing modal before the user asks";
    ASSERT_TRUE(NoticeShown());
    EXPECT_EQ(w->statusBar()->findChild<NotKeptNotice*>(),
              named<NotKeptNotice>(*w, "notKeptNotice"));
    EXPECT_EQ(named<NotKeptNotice>(*w, "notKeptNotice")->lblNotKept->text(),
              "4 lines of this file will not be kept when it is saved");

    QTest::mouseClick(named<NotKeptNotice>(*w, "notKeptNotice")->cmdNotKeptDetails, Qt::LeftButton);
    ASSERT_EQ(dialogs->of("notice").size(), 1);
    const QString details = dialogs->of("notice")[0].details;
    const QStringList lines = details.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4) << details.toStdString();
    EXPECT_TRUE(lines[0].startsWith("line 1: # lab 12")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith("line 2: Silent=Ture")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith("line 5: Colour=blue")) << lines[2].toStdString();
    EXPECT_TRUE(lines[3].contains("\"Nowhere\" is not in the group list"))
        << lines[3].toStdString();
}

TEST_F(CheckInWindow, ACleanFileNewAndASaveLeaveNothingToTell) {
    const FileItem lab = WriteDoc("lab.txt", kHandMade);
    const FileItem clean = WriteDoc("clean.txt", kFileA);
    dialogs->files << lab << clean;
    Run("FileOpen");
    ASSERT_TRUE(NoticeShown());
    Run("FileOpen");
    EXPECT_FALSE(NoticeShown()) << "another file says nothing of the first";

    // A recent entry takes the same road as Open.
    RecentEntry(lab)->trigger();
    ASSERT_TRUE(NoticeShown());
    Run("FileNewAnswerFile");
    EXPECT_FALSE(NoticeShown());

    RecentEntry(lab)->trigger();
    ASSERT_TRUE(NoticeShown());
    Run("FileSave");
    EXPECT_FALSE(NoticeShown()) << "the file now holds what the editor writes";
    // Opened again, the saved file has nothing left to lose.
    RecentEntry(lab)->trigger();
    EXPECT_FALSE(NoticeShown());
}

TEST_F(CheckInWindow, IncompleteDataListsEveryMissingItemAndFocusesTheFirst) {
    const FileItem a = WriteDoc("a.txt", kFileA);
    dialogs->files << a;
    Run("FileOpen");
    setBox(named<QCheckBox>(*w, "chkSilent"), true);
    named<QCheckBox>(*w, "chkEnroll")->setFocus();
    dialogs->shown.clear();

    Run("FileSave");

    ASSERT_EQ(dialogs->shown.size(), 1);
    const ScriptedDialogs::Shown& box = dialogs->shown[0];
    EXPECT_EQ(box.kind, "stop");
    EXPECT_EQ(box.title, "Incomplete Data Entered");
    // The message still names the last missing item in check order.
    EXPECT_EQ(box.message,
              "One or more required items have not been entered (Bigfix CXSubGroup).  "
              "Please try again.");
    EXPECT_EQ(box.details,
              "Console User Name\nConsole Password\nPIN or Password\nBigfix CXGroup\n"
              "Bigfix CXSubGroup");
    EXPECT_EQ(w->focusWidget(), named<QLineEdit>(*w, "txtUserName"));
    EXPECT_EQ(Read(a), kFileA);

    // With the credentials entered, the first missing item is the group.
    named<QLineEdit>(*w, "txtUserName")->setText("admin");
    named<QLineEdit>(*w, "txtpassword")->setText("secret");
    named<QLineEdit>(*w, "txtPINorPassword")->setText("1234");
    Run("FileSave");
    EXPECT_EQ(dialogs->shown.last().details, "Bigfix CXGroup\nBigfix CXSubGroup");
    EXPECT_EQ(w->focusWidget(), named<QComboBox>(*w, "cboGroup"));
}
}  // namespace
