#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include "common/modFiles.h"
#include "support/TestFiles.h"

using modFiles::ReadFile;
using modFiles::WriteFile;

namespace {
class FilesTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
    FileItem item(const QString& name) const { return FileItem(path(name)); }
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
    // The permission bits, e.g. 0640.
    unsigned mode(const QString& name) const {
        struct stat st {};
        ::stat(QFile::encodeName(path(name)).constData(), &st);
        return st.st_mode & 07777;
    }
    void setMode(const QString& name, unsigned bits) {
        ::chmod(QFile::encodeName(path(name)).constData(), bits);
    }
};

QString notWriteable(const QString& path) {
    return "(modFiles.WriteFile) Unable to write to the file: " + path +
           " file is not Writeable or is locked.";
}
}  // namespace

TEST_F(FilesTest, ReadFileReturnsTheWholeTextTrimmed) {
    TestFiles::WriteBytes(path("a.txt"), "\n  key=value  \r\nsecond line\n\n\n");
    QString error = "stale";
    EXPECT_EQ(ReadFile(item("a.txt"), error), "key=value  \r\nsecond line");
    EXPECT_EQ(error, "");
}

TEST_F(FilesTest, ReadFileFailuresGiveEmptyTextAndTheirError) {
    QString error;
    EXPECT_EQ(ReadFile(FileItem(), error), "");
    EXPECT_EQ(error, "(modFiles.ReadFile) The path cannot be NULL");

    EXPECT_EQ(ReadFile(item("missing.txt"), error), "");
    EXPECT_EQ(error, "(modFiles.ReadFile) The file: " + path("missing.txt") + " does not exist.");

    EXPECT_EQ(ReadFile(FileItem(dir.path()), error), "");
    EXPECT_EQ(error, "(modFiles.ReadFile) Unable to open the file: " + dir.path());
}

TEST_F(FilesTest, ReadFileOfBlankFileIsEmptyWithoutError) {
    TestFiles::WriteBytes(path("blank.txt"), " \r\n\t\n");
    QString error = "stale";
    EXPECT_EQ(ReadFile(item("blank.txt"), error), "");
    EXPECT_EQ(error, "");
}

TEST_F(FilesTest, WriteFileReplacesTheContentExactly) {
    TestFiles::WriteBytes(path("a.txt"), "old content that is longer than the new one\n");
    QString error = "stale";
    const QString text = QString::fromUtf8("  new é\r\nline\n");
    ASSERT_TRUE(WriteFile(item("a.txt"), text, error));
    EXPECT_EQ(error, "");
    EXPECT_EQ(TestFiles::ReadBytes(path("a.txt")), text.toUtf8());
    EXPECT_EQ(entries(), QStringList{"a.txt"});
}

TEST_F(FilesTest, WriteFileCreatesANewFileForItsOwnerOnly) {
    QString error;
    ASSERT_TRUE(WriteFile(item("new.txt"), "password=secret\n", error)) << error.toStdString();
    EXPECT_EQ(TestFiles::ReadBytes(path("new.txt")), "password=secret\n");
    EXPECT_EQ(mode("new.txt"), 0600u);
    EXPECT_EQ(entries(), QStringList{"new.txt"});
}

TEST_F(FilesTest, WriteFileKeepsTheModeOfAnExistingFile) {
    TestFiles::WriteBytes(path("shared.txt"), "old");
    setMode("shared.txt", 0640);
    QString error;
    ASSERT_TRUE(WriteFile(item("shared.txt"), "new", error)) << error.toStdString();
    EXPECT_EQ(TestFiles::ReadBytes(path("shared.txt")), "new");
    EXPECT_EQ(mode("shared.txt"), 0640u);
}

TEST_F(FilesTest, AdministratorWritingAnotherUsersFileKeepsItsOwner) {
    if (geteuid() != 0) GTEST_SKIP() << "needs the administrator";
    TestFiles::WriteBytes(path("theirs.txt"), "old");
    const QByteArray native = QFile::encodeName(path("theirs.txt"));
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
    setMode("ro.txt", 0444);
    QString error;
    EXPECT_FALSE(WriteFile(item("ro.txt"), "new", error));
    EXPECT_EQ(error, notWriteable(path("ro.txt")));
    EXPECT_EQ(TestFiles::ReadBytes(path("ro.txt")), "old\r\ncontent");
    EXPECT_EQ(entries(), QStringList{"ro.txt"});
}

TEST_F(FilesTest, WriteFileLeavesALockedFileAsItWas) {
    TestFiles::WriteBytes(path("locked.txt"), "old content");
    if (!TestFiles::TryLock(path("locked.txt"))) GTEST_SKIP() << "chattr +i is not available here";
    QString error;
    const bool written = WriteFile(item("locked.txt"), "new", error);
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
        TestFiles::FileSizeLimit limit(4);
        if (!limit.ok()) GTEST_SKIP() << "cannot limit the file size here";
        written = WriteFile(item("answers.txt"), "a much longer new content", error);
    }
    EXPECT_FALSE(written);
    EXPECT_TRUE(error.startsWith("(modFiles.WriteFile) ")) << error.toStdString();
    EXPECT_EQ(TestFiles::ReadBytes(path("answers.txt")), "old content");
    EXPECT_EQ(entries(), QStringList{"answers.txt"});
}

TEST_F(FilesTest, WriteFileFailuresLeaveNoFileBehind) {
    QString error;
    EXPECT_FALSE(WriteFile(FileItem(), "x", error));
    EXPECT_EQ(error, "(modFiles.WriteFile) The file cannot be NULL");

    // A folder in a folder that is not there cannot be written to.
    const QString deep = path("no/such/folder/a.txt");
    EXPECT_FALSE(WriteFile(FileItem(deep), "x", error));
    EXPECT_EQ(error, notWriteable(deep));

    // Neither can a folder itself, nor a new file in a read-only folder.
    EXPECT_FALSE(WriteFile(FileItem(dir.path()), "x", error));
    EXPECT_EQ(error, notWriteable(dir.path()));
    QDir(dir.path()).mkdir("ro");
    setMode("ro", 0555);
    EXPECT_FALSE(WriteFile(item("ro/a.txt"), "x", error));
    EXPECT_EQ(error, notWriteable(path("ro/a.txt")));
    EXPECT_TRUE(QDir(path("ro")).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    EXPECT_TRUE(entries().isEmpty());
}

TEST(FileItem, ShellPathEscapesBlanksAndSpecialCharacters) {
    EXPECT_EQ(FileItem("/Applications/My App/cx_groups").shellPath(),
              "/Applications/My\\ App/cx_groups");
    EXPECT_EQ(FileItem("/tmp/a'b$(c);d").shellPath(), "/tmp/a\\'b\\$\\(c\\)\\;d");
}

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
        QList<int> legacyLines{99};
        EXPECT_EQ(ReadFile(item("a.txt"), error, &legacyLines), c.text);
        EXPECT_EQ(legacyLines, c.legacyLines);
        EXPECT_EQ(error, "");
    }
}
