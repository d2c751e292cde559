/*
 * Tests how the answer record is saved and where it goes, through shared globals. Those globals
 * are RuntimeDetails, the target fRuntimeDetailsFile and modLogging::sLogFile, which the fixture
 * points at a trace file so tests can count logged lines. WriteToRuntimeDataFile tries the chosen
 * target and falls back to answers.txt in a folder under the shared application-support folder. It
 * gives up after five failed retries and reports whether it wrote, the file written and the first
 * error. GetAnswerPath builds that machine-wide path, making folders as needed. Folders::install
 * swaps the folder provider so a test can withhold the shared folder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "answers/modRuntimeDetails.h"
#include "common/Folders.h"
#include "common/modLogging.h"
#include "support/TempFolders.h"
#include "support/TestFiles.h"

using namespace modRuntimeDetails;

namespace {
// Folders whose shared folder cannot be had for the first `missing` asks.
class MissingSharedFolder : public FoldersUnder {
public:
    // Returns a null FileItem for the first `missing` calls, then the real shared folder. With
    // 1000, the folder never appears within a test; with 1, it appears on the second ask.
    MissingSharedFolder(const QString& root, int missing)
        : FoldersUnder(root), m_missing(missing) {}
    FileItem sharedApplicationSupport() const override {
        if (m_missing > 0) {
            --m_missing;
            return {};
        }
        return FoldersUnder::sharedApplicationSupport();
    }

private:
    // Mutable because the override is const, yet each call must count down.
    mutable int m_missing;
};

class StorageTest : public ::testing::Test {
protected:
    TempFolders folders;
    QString log = folders.root() + "/trace.log";

    // The globals are reset on both sides of every test, so a target or log path left by one test
    // cannot reach the next. The group value makes the saved record differ from the defaults.
    void SetUp() override {
        ResetRuntimeDetailsToDefaults();
        RuntimeDetails.sCXGroup = "Saved Group";
        fRuntimeDetailsFile = FileItem();
        modLogging::sLogFile = log;
    }
    void TearDown() override {
        modLogging::sLogFile.clear();
        fRuntimeDetailsFile = FileItem();
        RuntimeDetails = RuntimeDetailsStruct{};
    }
    FileItem machineWide() const { return folders.shared().child("Corlan").child("answers.txt"); }
    QString path(const FileItem& f) const { return f.nativePath(); }
    QStringList traceLines() const {
        return QString::fromUtf8(TestFiles::ReadBytes(log)).split('\n', Qt::SkipEmptyParts);
    }
    // Counts lines that end with the text, so whatever prefix the log puts before each message
    // does not matter.
    int traced(const QString& text) const {
        int n = 0;
        for (const QString& line : traceLines()) n += line.endsWith(text);
        return n;
    }
    // The exact message the file writer gives for a file it cannot write. firstError is compared
    // with it.
    QString notWriteable(const FileItem& f) const {
        return "(modFiles.WriteFile) Unable to write to the file: " + f.nativePath() +
               " file is not Writeable or is locked.";
    }
};
}  // namespace

TEST_F(StorageTest, WritableTargetIsWrittenOnceAndNothingElse) {
    const FileItem chosen = folders.file("chosen.txt");
    fRuntimeDetailsFile = chosen;
    const WriteOutcome outcome = WriteToRuntimeDataFile();
    EXPECT_TRUE(outcome.written);
    EXPECT_EQ(outcome.file, chosen);
    EXPECT_EQ(outcome.firstError, "");
    EXPECT_EQ(TestFiles::ReadBytes(path(chosen)), BuildAnswerOutput().toUtf8());
    // The shared folder stays empty, so no fallback file was made, and no retry was traced.
    EXPECT_TRUE(QDir(path(folders.shared())).isEmpty());
    EXPECT_EQ(traced("Try again (#1)"), 0);
}

TEST_F(StorageTest, UnwritableTargetFallsBackToTheMachineWideFile) {
    const FileItem chosen = folders.file("chosen.txt");
    // The chosen file is made unwritable in two ways: read-only permissions, or the immutable flag
    // when chattr is available. The machine-wide file is removed before each round, so both rounds
    // start without it.
    for (const bool lock : {false, true}) {
        QFile::remove(path(machineWide()));
        TestFiles::WriteBytes(path(chosen), "old answers");
        if (lock && !TestFiles::TryLock(path(chosen))) {
            GTEST_SKIP() << "chattr +i is not available here";
        }
        if (!lock) QFile::setPermissions(path(chosen), QFileDevice::ReadOwner);
        fRuntimeDetailsFile = chosen;

        const WriteOutcome outcome = WriteToRuntimeDataFile();
        // The chosen file is read before Unlock, so the check sees what the write left while the
        // lock held.
        const QByteArray kept = TestFiles::ReadBytes(path(chosen));
        if (lock) TestFiles::Unlock(path(chosen));

        EXPECT_TRUE(outcome.written) << lock;
        EXPECT_EQ(outcome.file, machineWide()) << lock;
        EXPECT_EQ(outcome.firstError, notWriteable(chosen)) << lock;
        EXPECT_EQ(kept, "old answers") << lock;
        EXPECT_EQ(TestFiles::ReadBytes(path(machineWide())), BuildAnswerOutput().toUtf8()) << lock;
        // Write permission is restored so that the next round's WriteBytes can replace the file.
        QFile::setPermissions(path(chosen), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    // Each round traces "Try again (#1)" once: the fallback to the machine-wide file is the first
    // retry, and it succeeds, so there is never a second.
    EXPECT_EQ(traced("Try again (#1)"), 2);
    EXPECT_EQ(traced("Try again (#2)"), 0);
}

// Both the chosen file and the machine-wide file are read-only. Every retry therefore fails
// against the machine-wide file, and neither file's contents change.
TEST_F(StorageTest, GivesUpAfterFiveFailedAttempts) {
    const FileItem chosen = folders.file("chosen.txt");
    TestFiles::WriteBytes(path(chosen), "old answers");
    QFile::setPermissions(path(chosen), QFileDevice::ReadOwner);
    folders.shared().child("Corlan").createFolder();
    TestFiles::WriteBytes(path(machineWide()), "machine answers");
    QFile::setPermissions(path(machineWide()), QFileDevice::ReadOwner);
    fRuntimeDetailsFile = chosen;

    const WriteOutcome outcome = WriteToRuntimeDataFile();
    EXPECT_FALSE(outcome.written);
    // After five failures the outcome names no file, but firstError still holds the error from the
    // first target.
    EXPECT_TRUE(outcome.file.isNull());
    EXPECT_EQ(outcome.firstError, notWriteable(chosen));
    EXPECT_EQ(TestFiles::ReadBytes(path(chosen)), "old answers");
    EXPECT_EQ(TestFiles::ReadBytes(path(machineWide())), "machine answers");
    // Each of the retry markers #1 to #5 is traced exactly once and #6 never, so the loop stops
    // after five retries.
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(traced(QString("Try again (#%1)").arg(n)), 1) << n;
    EXPECT_EQ(traced("Try again (#6)"), 0);
    EXPECT_EQ(traced("Error writing to data to answer file: " + notWriteable(machineWide())), 5);
    // The existing machine-wide file became the target of the next write.
    EXPECT_EQ(fRuntimeDetailsFile, machineWide());
}

// The shared folder is withheld for all 1000 asks. With no target set, since SetUp nulled it, the
// first write fails on a null file and each of the five retries finds no path.
TEST_F(StorageTest, WithoutAnyPlaceEveryRetryReportsNoTarget) {
    Folders::install(std::make_unique<MissingSharedFolder>(folders.root(), 1000));
    const WriteOutcome outcome = WriteToRuntimeDataFile();
    EXPECT_FALSE(outcome.written);
    EXPECT_EQ(outcome.firstError, "(modFiles.WriteFile) The file cannot be NULL");
    EXPECT_EQ(traced("Error writing to data to answer file: GetAnswerPath returned nil"), 5);
}

// With the shared folder removed, GetAnswerPath makes the folders again and returns the path
// without creating the file. It leaves the target null while the file does not exist. Once the
// file exists, it sets the target and logs its shell path.
TEST_F(StorageTest, GetAnswerPathCreatesTheFoldersAndPointsAtAnExistingFile) {
    QDir(path(folders.shared())).removeRecursively();
    const FileItem first = GetAnswerPath();
    EXPECT_EQ(first, machineWide());
    EXPECT_TRUE(folders.shared().child("Corlan").isFolder());
    EXPECT_FALSE(machineWide().exists());
    EXPECT_TRUE(fRuntimeDetailsFile.isNull());
    EXPECT_EQ(traced("Application Data/Corlan/answers.txt does not exist."), 1);

    TestFiles::WriteBytes(path(machineWide()), "x");
    EXPECT_EQ(GetAnswerPath(), machineWide());
    EXPECT_EQ(fRuntimeDetailsFile, machineWide());
    EXPECT_EQ(traced("Application Data/Corlan/answers.txt exists = " + machineWide().shellPath()),
              1);
}

// A plain file standing where the folder should be is replaced by a folder of that name.
TEST_F(StorageTest, GetAnswerPathReplacesAFileNamedCorlanWithAFolder) {
    const FileItem corlan = folders.shared().child("Corlan");
    TestFiles::WriteBytes(path(corlan), "not a folder");
    EXPECT_EQ(GetAnswerPath(), machineWide());
    EXPECT_TRUE(corlan.isFolder());
}

TEST_F(StorageTest, GetAnswerPathIsNullWhenTheCorlanFolderCannotBeMade) {
    const FileItem corlan = folders.shared().child("Corlan");
    TestFiles::WriteBytes(path(corlan), "not a folder");
    // The immutable flag stops the file from being replaced, so the folder cannot be made and the
    // path is null.
    if (!TestFiles::TryLock(path(corlan))) GTEST_SKIP() << "chattr +i is not available here";
    const FileItem found = GetAnswerPath();
    // Read before Unlock, while the lock still holds.
    const bool stillFile = !corlan.isFolder() && corlan.exists();
    TestFiles::Unlock(path(corlan));
    EXPECT_TRUE(found.isNull());
    EXPECT_TRUE(stillFile);
    EXPECT_EQ(traced("Application Data/Corlan does not exist."), 1);
}

// An answers.txt in the application's parent folder is copied into the shared folder, once there
// is a shared folder to copy into. The original stays in place.
TEST_F(StorageTest, MissingSharedFolderIsSeededFromTheApplicationsFolder) {
    const FileItem beside = folders.applicationParent().child("answers.txt");
    TestFiles::WriteBytes(path(beside), "Silent=True");

    // No shared folder at all: nothing to return, the file beside the
    // application is left alone.
    Folders::install(std::make_unique<MissingSharedFolder>(folders.root(), 1000));
    EXPECT_TRUE(GetAnswerPath().isNull());
    EXPECT_TRUE(fRuntimeDetailsFile.isNull());

    // The shared folder turns up on the second ask: the file is copied there.
    Folders::install(std::make_unique<MissingSharedFolder>(folders.root(), 1));
    EXPECT_EQ(GetAnswerPath(), machineWide());
    EXPECT_EQ(fRuntimeDetailsFile, machineWide());
    EXPECT_EQ(TestFiles::ReadBytes(path(machineWide())), "Silent=True");
    EXPECT_EQ(TestFiles::ReadBytes(path(beside)), "Silent=True");
}

// Every test program keeps the machine's own folders in a temporary folder
// (tests/support/SandboxFolders.h): a save that falls back without a
// fixture's folders still never reaches the real machine-wide folder.
TEST(MachineFoldersInTests, TheFallbackLiesInATemporaryFolderWithoutAFixture) {
    // The trailing slash makes the prefix test reject a sibling folder whose name only begins like
    // the temporary folder. canonicalPath resolves links on both sides before they are compared.
    const QString temp = QDir(QDir::tempPath()).canonicalPath() + "/";
    const FileItem target = GetAnswerPath();
    ASSERT_FALSE(target.isNull());
    EXPECT_TRUE(QDir(target.parent().nativePath()).canonicalPath().startsWith(temp))
        << target.nativePath().toStdString();
    EXPECT_TRUE(Folders::current().userPreferences().nativePath().startsWith(QDir::tempPath()))
        << Folders::current().userPreferences().nativePath().toStdString();
    // No fixture TearDown runs here, so the target that GetAnswerPath may set is cleared by hand.
    fRuntimeDetailsFile = FileItem();
}
