/*
 * Checks how an enrollment line gets its time stamp and console user, and how it is written to a
 * file. The command runner, the list of running applications and the clock are all fakes, each
 * scoped to the test. BuildStampedLine takes an answer record and adds the stamp and the user.
 * Write puts that line into the file and reports success or the error text. The stamp format is
 * checked on its own through TimeStamp.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "Fixtures.h"
#include "enrollment/EnrollmentFile.h"
#include "support/FakeCommandRunner.h"
#include "support/TestFiles.h"

namespace {
QDateTime At(int year, int month, int day, int hour, int minute, int second) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

// These are the keys after the user field, with the values NewAnswerDefaults yields; every pair
// ends with '|', the last one too.
const QString kDefaultsTail =
    "|RARarID=|CX Group=|CX Subgroup=|CX Affiliated=True|CX Primary User=True|"
    "CX Multi-User=False|CX Owned=Yes|CX Corlan Work=True|CX Prohibited=No|CX Restricted=No|"
    "Bigfix Computer ID=|Running in VM=False|Shared No Primary User=False|"
    "Shared Responsible Employee=|Shared Computer Type=|VLRE=False|";

// A console session with the Dock running and "users" printing `users`, and a
// clock fixed at 7 March 2016 09:05:03.
class EnrollmentFileTest : public ::testing::Test {
protected:
    // Each test starts with the "users" command printing one name; a test that needs more names
    // overrides it after SetUp.
    void SetUp() override { runner->setOutput("users", "alice\n"); }
    QString PathOf(const QString& name) const { return QDir(dir.path()).filePath(name); }

    // In these tests the user field is filled only while Dock.app is in this list; see
    // WriteWithoutConsoleUserLeavesThatFieldEmpty.
    ScopedRunningApps apps{{App("Finder.app"), App("Dock.app")}};
    ScopedFakeRunner runner;
    ScopedClock clock{std::make_unique<FixedClock>(At(2016, 3, 7, 9, 5, 3))};
    QTemporaryDir dir;
    const QString expectedLine =
        "CX SEE Set On=3/7/2016 - 9:5:3|CX SEE Logged-In-User=alice" + kDefaultsTail;
};
}  // namespace

// Month, day, hour, minute and second drop their leading zeros, and hours run from 0 to 23:
// 09:05:03 on 7 March gives 3/7/2016 - 9:5:3, and midnight gives 0:0:0.
TEST(EnrollmentTimeStamp, NoLeadingZerosAndA24HourClock) {
    const QList<std::pair<QDateTime, QString>> cases{
        {At(2016, 3, 7, 9, 5, 3), "3/7/2016 - 9:5:3"},
        {At(2016, 12, 25, 23, 59, 59), "12/25/2016 - 23:59:59"},
        {At(2017, 1, 1, 0, 0, 0), "1/1/2017 - 0:0:0"},
        {At(2016, 10, 10, 13, 10, 10), "10/10/2016 - 13:10:10"},
    };
    for (const auto& [at, stamp] : cases) EXPECT_EQ(EnrollmentFile::TimeStamp(at), stamp);
}

TEST_F(EnrollmentFileTest, LineIsStampedWithTheTimeReadOnceAndTheConsoleUser) {
    EXPECT_EQ(EnrollmentFile::BuildStampedLine(NewAnswerDefaults()), expectedLine);

    // CountingClock adds one second per read, so a second read would turn 23:59:59 into 0:0:0 on
    // 26 December; reads == 1 shows the time is read only once.
    int reads = 0;
    ScopedClock counting(std::make_unique<CountingClock>(At(2016, 12, 25, 23, 59, 59), &reads));
    // Names printed on one line are joined by ", " and the trailing newline is dropped: "alice
    // bob\n" gives "alice, bob".
    runner->setOutput("users", "alice bob\n");
    EXPECT_EQ(
        EnrollmentFile::BuildStampedLine(NewAnswerDefaults()),
        "CX SEE Set On=12/25/2016 - 23:59:59|CX SEE Logged-In-User=alice, bob" + kDefaultsTail);
    EXPECT_EQ(reads, 1);
}

TEST_F(EnrollmentFileTest, WriteReplacesTheFileWithOneLineWithoutLineEnd) {
    const QString path = PathOf("enrollment.txt");
    // Neither old line may survive: the file must hold exactly the new line's UTF-8 bytes, with no
    // newline after them.
    TestFiles::WriteBytes(path, "old first line\nold second line\n");

    const EnrollmentFile::WriteOutcome outcome =
        EnrollmentFile::Write(FileItem(path), NewAnswerDefaults());

    EXPECT_TRUE(outcome.written);
    EXPECT_EQ(outcome.error, "");
    EXPECT_EQ(TestFiles::ReadBytes(path), expectedLine.toUtf8());
}

TEST_F(EnrollmentFileTest, WriteWithoutConsoleUserLeavesThatFieldEmpty) {
    // Without Dock.app the user field stays empty, even though "users" still prints alice.
    ScopedRunningApps noDock({App("Finder.app")});
    const QString path = PathOf("new.txt");

    EXPECT_TRUE(EnrollmentFile::Write(FileItem(path), NewAnswerDefaults()).written);
    EXPECT_EQ(TestFiles::ReadBytes(path),
              ("CX SEE Set On=3/7/2016 - 9:5:3|CX SEE Logged-In-User=" + kDefaultsTail).toUtf8());
}

// There are three ways to fail: a file with no write permission, a path whose folder does not
// exist, and an empty path, each with its own error text.
TEST_F(EnrollmentFileTest, FailedWriteReturnsTheErrorAndKeepsTheOldContent) {
    const QString readOnly = PathOf("read-only.txt");
    TestFiles::WriteBytes(readOnly, "old content");
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    const QString inMissingFolder = PathOf("missing/enrollment.txt");

    const QList<std::pair<QString, QString>> cases{
        {readOnly, "(modFiles.WriteFile) Unable to write to the file: " + readOnly +
                       " file is not Writeable or is locked."},
        {inMissingFolder, "(modFiles.WriteFile) Unable to write to the file: " + inMissingFolder +
                              " file is not Writeable or is locked."},
        {"", "(modFiles.WriteFile) The file cannot be NULL"},
    };
    for (const auto& [path, error] : cases) {
        SCOPED_TRACE(path.toStdString());
        const EnrollmentFile::WriteOutcome outcome =
            EnrollmentFile::Write(FileItem(path), NewAnswerDefaults());
        EXPECT_FALSE(outcome.written);
        EXPECT_EQ(outcome.error, error);
        // The stop box names the file and the writer's error.
        EXPECT_TRUE(outcome.failureMessage().contains(path));
        EXPECT_TRUE(outcome.failureMessage().contains(error));
    }
    // A failed write leaves the read-only file's content in place and creates nothing in the
    // missing folder.
    EXPECT_EQ(TestFiles::ReadBytes(readOnly), "old content");
    EXPECT_FALSE(QFile::exists(inMissingFolder));
}
