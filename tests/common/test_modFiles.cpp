/*
 * Exercises modFiles::ReadFile and WriteFile on real files in a temporary folder, checking the
 * returned text or success flag and the exact message each failure leaves in the error
 * out-parameter. Reading is bounded by SizeBounds and limited to regular files. Writing replaces
 * the whole content through a temporary copy, keeps the old mode and owner, refuses links the
 * protected-links rule would not follow, and writes in place when the folder refuses the copy.
 * Tests that need the administrator, a kernel limit or another process either run the code in a
 * child through TestFiles::RunInChild or skip themselves.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>
#include <cstring>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "common/SizeBounds.h"
#include "common/modFiles.h"
#include "support/QtPrinters.h"
#include "support/TestFiles.h"

using modFiles::ReadFile;
using modFiles::WriteFile;

namespace {
// Each test gets a fresh temporary folder, removed with the fixture; the helpers build paths
// inside it and inspect what the code under test leaves there.
class FilesTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
    FileItem item(const QString& name) const { return FileItem(path(name)); }
    // Lists regular and hidden files only, so a left-over dot-prefixed copy from a save shows up
    // while folders do not.
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
    // The permission bits, e.g. 0640.
    unsigned mode(const QString& name) const {
        // Zero-initialised so that a failed stat yields mode 0 rather than unset bytes.
        struct stat st {};
        ::stat(QFile::encodeName(path(name)).constData(), &st);
        // The mask keeps the permission, set-id and sticky bits and drops the file-type bits.
        return st.st_mode & 07777;
    }
    void setMode(const QString& name, unsigned bits) {
        ::chmod(QFile::encodeName(path(name)).constData(), bits);
    }
};

// The C library's text for an errno value, in the local encoding, which WriteFile quotes in
// parentheses.
QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// The message the tests expect for each refusal to write: a read-only or locked file, a missing
// parent folder, a folder as target, or a new file in a read-only folder.
QString notWriteable(const QString& path) {
    return "(modFiles.WriteFile) Unable to write to the file: " + path +
           " file is not Writeable or is locked.";
}
}  // namespace

TEST_F(FilesTest, ReadFileReturnsTheWholeTextTrimmed) {
    // The leading newline and spaces and the trailing blank lines go, while the inner CR LF and
    // the blanks after the value stay: trimming applies to the whole text only.
    TestFiles::WriteBytes(path("a.txt"), "\n  key=value  \r\nsecond line\n\n\n");
    // Starting from a stale value shows that a successful read clears the error instead of leaving
    // it.
    QString error = "stale";
    EXPECT_EQ(ReadFile(item("a.txt"), error), "key=value  \r\nsecond line");
    EXPECT_EQ(error, "");
}

TEST_F(FilesTest, ReadFileFailuresGiveEmptyTextAndTheirError) {
    QString error;
    // A default FileItem has no path and is reported before any file-system check is made.
    EXPECT_EQ(ReadFile(FileItem(), error), "");
    EXPECT_EQ(error, "(modFiles.ReadFile) The path cannot be NULL");

    EXPECT_EQ(ReadFile(item("missing.txt"), error), "");
    EXPECT_EQ(error, "(modFiles.ReadFile) The file: " + path("missing.txt") + " does not exist.");

    // A folder exists but is refused with the same not-a-regular-file reason as FIFOs and devices.
    EXPECT_EQ(ReadFile(FileItem(dir.path()), error), "");
    EXPECT_EQ(error, "(modFiles.ReadFile) Unable to open the file: " + dir.path() +
                         " (it is not a regular file)");
}

// Only regular files within their bound are read; a FIFO without a writer
// used to block the reader for ever and /dev/zero to fill the memory.
TEST_F(FilesTest, ReadingRefusesAtOnceWhatIsNotARegularFileWithinItsBound) {
    // Opening a FIFO with no writer for reading blocks, so the type check has to come before any
    // open.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
    // The link points at a character device, so the check must look at the target's type rather
    // than the link's.
    ASSERT_TRUE(QFile::link("/dev/zero", path("zero")));
    ASSERT_TRUE(QFile::link(path("fifo"), path("to-fifo")));
    QFile big(path("big.txt"));
    // Resizing past the end makes a file one byte over the bound without writing its content.
    ASSERT_TRUE(big.open(QIODevice::WriteOnly) && big.resize(SizeBounds::kAnswerFile + 1));
    big.close();
    const QString notRegular = " (it is not a regular file)";
    const QString tooLarge = " (it is larger than 1 MB, the most a file of its kind may hold)";
    const struct {
        const char* name;
        QString reason;
    } cases[] = {
        {"fifo", notRegular}, {"to-fifo", notRegular}, {"zero", notRegular}, {"big.txt", tooLarge}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_EQ(ReadFile(item(c.name), error), "");
        EXPECT_EQ(error, "(modFiles.ReadFile) Unable to open the file: " + path(c.name) + c.reason);
    }
    // The bound itself is allowed.
    ASSERT_TRUE(big.open(QIODevice::ReadWrite) && big.resize(SizeBounds::kAnswerFile));
    big.close();
    QString error;
    // The file holds only zero bytes, which trimming leaves alone, so the text has one character
    // per byte and the bound itself is inclusive.
    EXPECT_EQ(ReadFile(item("big.txt"), error).size(), SizeBounds::kAnswerFile);
    EXPECT_EQ(error, "");
}

TEST_F(FilesTest, UnreadableFileGivesTheSystemsReason) {
    TestFiles::WriteBytes(path("secret.txt"), "x");
    // Mode 0 removes every permission; the folder is opened to 0755 so only the file itself is
    // unreadable.
    setMode("secret.txt", 0);
    setMode(".", 0755);
    // The read runs in a child process whose exit code carries the result: 0 when the message ends
    // with the system's text for EACCES.
    const int code = TestFiles::RunInChild(
        [&] {
            QString error;
            ReadFile(item("secret.txt"), error);
            return error == "(modFiles.ReadFile) Unable to open the file: " + path("secret.txt") +
                                " (" + QString::fromLocal8Bit(std::strerror(EACCES)) + ")"
                       ? 0
                       : 1;
        },
        true);
    EXPECT_EQ(code, 0);
}

TEST_F(FilesTest, ReadFileOfBlankFileIsEmptyWithoutError) {
    // Whitespace only: trimming leaves nothing, and an empty result from an existing file is not
    // an error.
    TestFiles::WriteBytes(path("blank.txt"), " \r\n\t\n");
    QString error = "stale";
    EXPECT_EQ(ReadFile(item("blank.txt"), error), "");
    EXPECT_EQ(error, "");
}

TEST_F(FilesTest, WriteFileReplacesTheContentExactly) {
    // The old content is longer than the new, so any tail left by an in-place overwrite would show
    // in the byte comparison.
    TestFiles::WriteBytes(path("a.txt"), "old content that is longer than the new one\n");
    QString error = "stale";
    // Leading blanks, a non-ASCII letter and CR LF must reach the file unchanged as UTF-8:
    // WriteFile does no trimming or line-end conversion.
    const QString text = QString::fromUtf8("  new é\r\nline\n");
    ASSERT_TRUE(WriteFile(item("a.txt"), text, error));
    EXPECT_EQ(error, "");
    EXPECT_EQ(TestFiles::ReadBytes(path("a.txt")), text.toUtf8());
    // Only the target remains, so no temporary copy is left beside it.
    EXPECT_EQ(entries(), QStringList{"a.txt"});
}

TEST_F(FilesTest, WriteFileCreatesANewFileForItsOwnerOnly) {
    QString error;
    ASSERT_TRUE(WriteFile(item("new.txt"), "password=secret\n", error)) << error.toStdString();
    EXPECT_EQ(TestFiles::ReadBytes(path("new.txt")), "password=secret\n");
    // A file that did not exist is created readable and writable by its owner only.
    EXPECT_EQ(mode("new.txt"), 0600u);
    EXPECT_EQ(entries(), QStringList{"new.txt"});
}

TEST_F(FilesTest, WriteFileKeepsTheModeOfAnExistingFile) {
    TestFiles::WriteBytes(path("shared.txt"), "old");
    // 0640 differs from what a new file gets, so a match shows the old mode was carried over to
    // the replacement.
    setMode("shared.txt", 0640);
    QString error;
    ASSERT_TRUE(WriteFile(item("shared.txt"), "new", error)) << error.toStdString();
    EXPECT_EQ(TestFiles::ReadBytes(path("shared.txt")), "new");
    EXPECT_EQ(mode("shared.txt"), 0640u);
}

TEST_F(FilesTest, AdministratorWritingAnotherUsersFileKeepsItsOwner) {
    // Handing a file to another user needs the administrator, so other users skip this test.
    if (geteuid() != 0) GTEST_SKIP() << "needs the administrator";
    TestFiles::WriteBytes(path("theirs.txt"), "old");
    const QByteArray native = QFile::encodeName(path("theirs.txt"));
    // The file belongs to another user id; after the save its owner and group must still be that
    // id, not the administrator's.
    ASSERT_EQ(::chown(native.constData(), 65534, 65534), 0);
    setMode("theirs.txt", 0644);
    QString error;
    ASSERT_TRUE(WriteFile(item("theirs.txt"), "new", error)) << error.toStdString();
    struct stat st {};
    ::stat(native.constData(), &st);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    EXPECT_EQ(mode("theirs.txt"), 0644u);
}

TEST_F(FilesTest, WriteFileLeavesAReadOnlyFileAsItWas) {
    TestFiles::WriteBytes(path("ro.txt"), "old\r\ncontent");
    // Read-only for everyone: the save must fail, keep the content byte for byte, and leave
    // nothing beside the file.
    setMode("ro.txt", 0444);
    QString error;
    EXPECT_FALSE(WriteFile(item("ro.txt"), "new", error));
    EXPECT_EQ(error, notWriteable(path("ro.txt")));
    EXPECT_EQ(TestFiles::ReadBytes(path("ro.txt")), "old\r\ncontent");
    EXPECT_EQ(entries(), QStringList{"ro.txt"});
}

TEST_F(FilesTest, WriteFileLeavesALockedFileAsItWas) {
    TestFiles::WriteBytes(path("locked.txt"), "old content");
    // TryLock makes the file immutable; where that cannot be done the test is skipped.
    if (!TestFiles::TryLock(path("locked.txt"))) GTEST_SKIP() << "chattr +i is not available here";
    QString error;
    const bool written = WriteFile(item("locked.txt"), "new", error);
    // The state is captured first and the lock lifted at once, so the temporary folder can be
    // removed whatever the expectations find.
    const QByteArray after = TestFiles::ReadBytes(path("locked.txt"));
    const QStringList left = entries();
    TestFiles::Unlock(path("locked.txt"));

    EXPECT_FALSE(written);
    EXPECT_EQ(error, notWriteable(path("locked.txt")));
    EXPECT_EQ(after, "old content");
    EXPECT_EQ(left, QStringList{"locked.txt"});
}

TEST_F(FilesTest, AWriteThatFailsHalfwayKeepsTheOldContent) {
    TestFiles::WriteBytes(path("answers.txt"), "old content");
    QString error;
    bool written = true;
    {
        // The 4-byte limit holds only inside this block, and the new text is longer, so the write
        // fails part-way with EFBIG.
        TestFiles::FileSizeLimit limit(4);
        if (!limit.ok()) GTEST_SKIP() << "cannot limit the file size here";
        written = WriteFile(item("answers.txt"), "a much longer new content", error);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(error, "(modFiles.WriteFile) Unable to write the text to the file: " +
                         path("answers.txt") + " (" + systemReason(EFBIG) + ")");
    // The old content and the folder are untouched although the write failed half-done, because
    // the new text goes into a copy first.
    EXPECT_EQ(TestFiles::ReadBytes(path("answers.txt")), "old content");
    EXPECT_EQ(entries(), QStringList{"answers.txt"});
}

TEST_F(FilesTest, WriteFileFailuresLeaveNoFileBehind) {
    QString error;
    // Unlike ReadFile's wording, WriteFile reports a missing path as a NULL file.
    EXPECT_FALSE(WriteFile(FileItem(), "x", error));
    EXPECT_EQ(error, "(modFiles.WriteFile) The file cannot be NULL");

    // A folder in a folder that is not there cannot be written to.
    const QString deep = path("no/such/folder/a.txt");
    // A missing parent folder gives the general not-writeable message, not a missing-file one.
    EXPECT_FALSE(WriteFile(FileItem(deep), "x", error));
    EXPECT_EQ(error, notWriteable(deep));

    // Neither can a folder itself, nor a new file in a read-only folder.
    EXPECT_FALSE(WriteFile(FileItem(dir.path()), "x", error));
    EXPECT_EQ(error, notWriteable(dir.path()));
    QDir(dir.path()).mkdir("ro");
    setMode("ro", 0555);
    EXPECT_FALSE(WriteFile(item("ro/a.txt"), "x", error));
    EXPECT_EQ(error, notWriteable(path("ro/a.txt")));
    // The read-only folder must stay empty: no temporary copy and no new file may be left in it.
    EXPECT_TRUE(QDir(path("ro")).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    EXPECT_TRUE(entries().isEmpty());
}

// Saving onto a FIFO or a device (or a link to one) used to rename a regular
// file over it.
TEST_F(FilesTest, WritingRefusesWhatIsNotARegularFileAndTouchesNothing) {
    // The FIFO has no reader, so it would block any attempt to open it for writing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0666), 0);
    ASSERT_TRUE(QFile::link(path("fifo"), path("to-fifo")));
    QStringList names{"fifo", "to-fifo"};
    // A device node of the test's own (never a link to the system's, which a
    // broken writer would replace for the whole machine).
    if (::mknod(QFile::encodeName(path("null")).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
        // Reached only where mknod succeeded; elsewhere only the FIFO cases run.
        ASSERT_TRUE(QFile::link(path("null"), path("to-null")));
        names << "null"
              << "to-null";
    }
    // System entries are listed too, so FIFOs, device nodes and links take part in the
    // before-and-after comparison.
    const QStringList before =
        QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        QString error;
        EXPECT_FALSE(WriteFile(item(name), "password=secret\n", error));
        EXPECT_EQ(error,
                  "(modFiles.WriteFile) The file: " + path(name) + " is not a regular file.");
    }
    EXPECT_EQ(QDir(dir.path())
                  .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
              before);
    struct stat st {};
    // The FIFO is still a FIFO, so no regular file was renamed over it.
    ASSERT_EQ(::stat(QFile::encodeName(path("fifo")).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// A link in a world-writable sticky folder (like /tmp) is followed only when
// it is the saving user's or the folder owner's, as the kernel's
// protected-links rule has it; a link the user made keeps working.
TEST_F(FilesTest, LinksAreFollowedOnlyWhereTheProtectedLinksRuleWould) {
    // Giving a link another owner needs the administrator.
    if (geteuid() != 0) GTEST_SKIP() << "giving a link to another user needs the administrator";
    QDir(dir.path()).mkdir("shared");
    QDir(dir.path()).mkdir("private");
    // 01777 is world-writable with the sticky bit, like /tmp; in 0755 only the owner may write.
    setMode("shared", 01777);
    setMode("private", 0755);
    // Each case sets the owner of the link and of the folder; followed says whether the save may
    // write through the link.
    const struct {
        const char* folder;
        unsigned linkOwner;
        unsigned folderOwner;
        bool followed;
    } cases[] = {
        {"shared", TestFiles::kOtherUser, 0, false},                     // planted by another user
        {"shared", 0, 0, true},                                          // the user's own link
        {"shared", TestFiles::kOtherUser, TestFiles::kOtherUser, true},  // the folder's owner's
        {"private", TestFiles::kOtherUser, 0, true},  // a folder others may not write
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " link of " + std::to_string(c.linkOwner) +
                     ", folder of " + std::to_string(c.folderOwner));
        // The target is reset each round so that a case that wrote through the link cannot affect
        // the next one.
        TestFiles::WriteBytes(path("victim.txt"), "their text");
        setMode("victim.txt", 0644);
        const QString link = path(QString(c.folder) + "/answers.txt");
        QFile::remove(link);
        ASSERT_TRUE(QFile::link(path("victim.txt"), link));
        // lchown changes the link itself, not the file it points to, because the rule looks at who
        // owns the link.
        ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), c.linkOwner, c.linkOwner), 0);
        // The folder's owner matters too: a link owned by the folder's owner is followed even when
        // it is not the saving user's.
        ASSERT_EQ(::chown(QFile::encodeName(path(c.folder)).constData(), c.folderOwner, 0), 0);
        QString error;
        EXPECT_EQ(WriteFile(FileItem(link), "password=secret\n", error), c.followed);
        EXPECT_EQ(TestFiles::ReadBytes(path("victim.txt")),
                  c.followed ? "password=secret\n" : "their text");
        // Whether it was followed or not, the link stays a link: the save writes through it and
        // never replaces it.
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        // A write through the link keeps the target's 0644.
        EXPECT_EQ(mode("victim.txt"), 0644u);
        if (!c.followed) {
            EXPECT_EQ(error, "(modFiles.WriteFile) The file: " + link +
                                 " is a symbolic link in the shared folder " + path(c.folder) +
                                 " that belongs to another user; it is not followed.");
        }
    }
}

// The rule holds for every link of the path, not only its last name: a link
// to a folder planted in a sticky shared folder by another user is not
// followed, wherever in the path (or in the chain of links) it is met; the
// user's own folder link still is.
TEST_F(FilesTest, FolderLinksInThePathFollowTheProtectedLinksRule) {
    if (geteuid() != 0) GTEST_SKIP() << "giving a link to another user needs the administrator";
    QDir(dir.path()).mkdir("victim");
    QDir(dir.path()).mkdir("sticky");
    QDir(dir.path()).mkdir("private");
    setMode("sticky", 01777);
    setMode("private", 0755);
    // lchown so that the links themselves, not their targets, get the other user's id.
    const auto own = [&](const QString& name, unsigned owner) {
        ASSERT_EQ(::lchown(QFile::encodeName(path(name)).constData(), owner, owner), 0);
    };
    own("victim", TestFiles::kOtherUser);
    ASSERT_TRUE(QFile::link(path("victim"), path("sticky/planted")));
    own("sticky/planted", TestFiles::kOtherUser);
    // Made by the test's own user, so this sticky-folder link is the user's own and is followed.
    ASSERT_TRUE(QFile::link(path("victim"), path("sticky/mine")));
    // The user's own link in a private folder, leading through the planted one.
    ASSERT_TRUE(QFile::link("../sticky/planted", path("private/hop")));
    // The third case reaches the planted link through the relative link in the private folder, so
    // the rule must be checked for every link in the chain.
    const struct {
        const char* path;
        bool followed;
    } cases[] = {
        {"sticky/planted/answers.txt", false},
        {"sticky/mine/answers.txt", true},
        {"private/hop/answers.txt", false},
        {"sticky/planted/new.txt", false},  // nor is a new file made there
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The target is reset and any new.txt removed each round, so each case starts from the
        // same files.
        TestFiles::WriteBytes(path("victim/answers.txt"), "their text");
        own("victim/answers.txt", TestFiles::kOtherUser);
        QFile::remove(path("victim/new.txt"));
        QString error;
        EXPECT_EQ(WriteFile(item(c.path), "password=secret\n", error), c.followed)
            << error.toStdString();
        const QString name = QFileInfo(c.path).fileName();
        // A refused file must not have been written: an existing one keeps its text and a new one
        // does not appear, giving empty bytes.
        const QByteArray expected =
            c.followed ? "password=secret\n" : (name == "answers.txt" ? "their text" : "");
        EXPECT_EQ(TestFiles::ReadBytes(path("victim/" + name)), expected);
        if (!c.followed) {
            EXPECT_EQ(error, "(modFiles.WriteFile) The file: " + path(c.path) +
                                 " lies behind the symbolic link planted in the shared folder " +
                                 path("sticky") +
                                 ", which belongs to another user; it is not followed.");
        }
    }
    // The planted link itself is left in place.
    EXPECT_TRUE(QFileInfo(path("sticky/planted")).isSymLink());
}

// A save killed while it writes (here by the file-size limit's SIGXFSZ)
// leaves the old file and no copy of the new text beside it.
TEST_F(FilesTest, AKilledSaveLeavesNoCopyBehind) {
    TestFiles::WriteBytes(path("answers.txt"), "old content");
    // Run in a child because the file-size limit kills the process; only its exit code comes back.
    const int code = TestFiles::RunInChild([&] {
        // A core limit of 0 keeps the killed child from leaving a core file.
        rlimit none{0, 0};
        ::setrlimit(RLIMIT_CORE, &none);
        // 4096 bytes is far below the 64 KB text, so the limit is crossed part-way through the
        // write.
        rlimit small{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &small);
        // The default action makes crossing the limit terminate the process instead of returning
        // EFBIG to the write.
        std::signal(SIGXFSZ, SIG_DFL);
        QString error;
        WriteFile(item("answers.txt"), "password=" + QString(64 * 1024, u's'), error);
        return 0;
    });
    // The exit code shows the child was killed by SIGXFSZ and did not return 0 from the lambda.
    EXPECT_EQ(code, 128 + SIGXFSZ);
    EXPECT_EQ(entries(), QStringList{"answers.txt"});
    EXPECT_EQ(TestFiles::ReadBytes(path("answers.txt")), "old content");
}

// Where no unnamed file can be had, a kill between naming the copy and
// renaming it leaves ".answers.txt.cryva-XXXXXX": the next save of that file
// removes the user's own copies, and nothing else.
TEST_F(FilesTest, TheNextSaveRemovesCopiesLeftByAKilledOne) {
    TestFiles::WriteBytes(path("answers.txt"), "old");
    // Names close to a copy of this file that must survive: a random part of another length,
    // another file's copy, no leading dot, and another suffix.
    const QStringList kept{".answers.txt.cryva-long123", ".other.txt.cryva-Ab12Cd",
                           "answers.txt.cryva-Ab12Cd", "answers.txt.backup"};
    // The one extra name matches the copy pattern exactly and is the copy the save must remove.
    for (const QString& name : kept + QStringList{".answers.txt.cryva-Ab12Cd"})
        TestFiles::WriteBytes(path(name), "password=old");
    QStringList expected = kept + QStringList{"answers.txt"};
    // Only as the administrator can a matching copy be given to another user; it must survive,
    // since only the saving user's own copies are removed.
    if (geteuid() == 0) {
        TestFiles::WriteBytes(path(".answers.txt.cryva-Theirs"), "theirs");
        ::chown(QFile::encodeName(path(".answers.txt.cryva-Theirs")).constData(),
                TestFiles::kOtherUser, TestFiles::kOtherUser);
        expected.append(".answers.txt.cryva-Theirs");
    }
    QString error;
    ASSERT_TRUE(WriteFile(item("answers.txt"), "new", error)) << error.toStdString();
    // Both lists are sorted so that the comparison does not depend on listing order.
    expected.sort();
    QStringList left = entries();
    left.sort();
    EXPECT_EQ(left, expected);
}

// A folder that refuses the temporary copy (a shared read-only folder) does
// not stop the save of a file the user may write: it is written in place.
TEST_F(FilesTest, AWritableFileInAReadOnlyFolderIsWrittenInPlace) {
    QDir(dir.path()).mkdir("ro");
    TestFiles::WriteBytes(path("ro/answers.txt"), "old content, longer than the new");
    const QByteArray file = QFile::encodeName(path("ro/answers.txt"));
    // The temporary folder is opened to 0755 so the child can reach the file inside ro.
    setMode(".", 0755);
    if (geteuid() == 0) ::chown(file.constData(), TestFiles::kOtherUser, TestFiles::kOtherUser);
    ::chmod(file.constData(), 0600);
    // In 0555 no entry can be created or renamed in the folder, so a copy-and-rename save is
    // impossible there.
    setMode("ro", 0555);
    const int code = TestFiles::RunInChild(
        [&] {
            QString error;
            const bool written = WriteFile(item("ro/answers.txt"), "new", error);
            // A new file cannot be made there at all.
            QString newError;
            // With no way to create an entry in the folder, a file that does not exist cannot be
            // saved there at all.
            const bool created = WriteFile(item("ro/new.txt"), "new", newError);
            return written && error.isEmpty() && !created ? 0 : 1;
        },
        true);
    // The folder is made writable again so that it can be checked and removed.
    setMode("ro", 0755);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(TestFiles::ReadBytes(path("ro/answers.txt")), "new");
    EXPECT_EQ(QDir(path("ro")).entryList(QDir::Files | QDir::Hidden), QStringList{"answers.txt"});
    // Writing in place keeps the file's 0600.
    EXPECT_EQ(mode("ro/answers.txt"), 0600u);
}

TEST(FileItem, ShellPathEscapesBlanksAndSpecialCharacters) {
    // A blank is escaped with a backslash.
    EXPECT_EQ(FileItem("/Applications/My App/cx_groups").shellPath(),
              "/Applications/My\\ App/cx_groups");
    // Each of the quote, dollar, both parentheses and the semicolon gets its own backslash.
    EXPECT_EQ(FileItem("/tmp/a'b$(c);d").shellPath(), "/tmp/a\\'b\\$\\(c\\)\\;d");
}

// Bytes that are not valid UTF-8 make the whole file decode as Latin-1. The list receives the
// 1-based numbers of the lines with a byte above 127, counted before trimming: the mixed case has
// two leading empty lines, so its lines are 3 and 4. Valid UTF-8, with or without a byte-order
// mark, gives no numbers.
TEST_F(FilesTest, ReadFileTakesAFileThatIsNotUtf8AsLatin1AndNamesItsLines) {
    const struct {
        QByteArray bytes;
        QString text;
        QList<int> legacyLines;
    } cases[] = {
        {"a=1\nusername=M\xFC"
         "ller\r\n\r\npassword=\xA7\xE4\rend",
         QStringLiteral(u"a=1\nusername=M\u00fcller\r\n\r\npassword=\u00a7\u00e4\rend"),
         {2, 4}},
        // A mixed file is read as Latin-1 throughout, its UTF-8 line too.
        {"\n\nx=\xC3\xA9\ny=\xE9", QStringLiteral(u"x=\u00c3\u00a9\ny=\u00e9"), {3, 4}},
        {"\xEF\xBB\xBFx=\xC3\xA9\n", QStringLiteral(u"x=\u00e9"), {}},
        {"x=\xC3\xA9\xE2\x82\xAC", QStringLiteral(u"x=\u00e9\u20ac"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        TestFiles::WriteBytes(path("a.txt"), c.bytes);
        QString error;
        // Seeded with 99 to show that the list is replaced, not appended to.
        QList<int> legacyLines{99};
        EXPECT_EQ(ReadFile(item("a.txt"), error, SizeBounds::kAnswerFile, &legacyLines), c.text);
        EXPECT_EQ(legacyLines, c.legacyLines);
        EXPECT_EQ(error, "");
    }
}
