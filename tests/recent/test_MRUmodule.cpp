/*
 * Tests the recent-file module. It keeps a list of paths in the global MRU, mirrors that list into
 * a menu through the RecentMenu interface, and stores it one path per line in a file named by the
 * persist key under the preferences folder. The fixture clears the module's globals, then sets the
 * key and the menu and loads the list, as the window does when it opens. TempFolders points the
 * preferences folder into a temporary folder. The tests cover order, case-insensitive matching,
 * the size cap, reading rules, refused file kinds, deletion, failed writes and caught exceptions,
 * and they end with the conversion of classic colon paths.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <QDir>
#include <QFile>
#include <csignal>
#include <functional>

#include <sys/stat.h>
#include <stdexcept>

#include "common/SizeBounds.h"
#include "recent/MRUmodule.h"
#include "support/TempFolders.h"
#include "support/TestFiles.h"

using namespace MRUmodule;

namespace {
// Serves both as the persist key and as the file name under preferences, as ListPath shows.
const QString kKey = QStringLiteral("edu.example.cryva.test.MRUtest");

// The submenu as a plain list of entry texts.
class FakeMenu : public RecentMenu {
public:
    // The menu's contents in order, compared directly with MRU.
    QStringList entries;
    int count() const override { return int(entries.size()); }
    void removeAt(int index) override { entries.removeAt(index); }
    void append(const QString& path) override { entries.append(path); }
    void insertFirst(const QString& path) override { entries.prepend(path); }
};

// A menu that fails while entries are added to it.
class BrokenMenu : public FakeMenu {
public:
    // Throws on the first append, so a refresh fails partway through filling the menu.
    void append(const QString&) override { throw std::runtime_error("menu gone"); }
};

// Clears every module global that the tests read, so no state carries over between tests. It runs
// at the start of each Open and in TearDown.
void ResetModule() {
    MRU.clear();
    mNext = 0;
    mruFileOpenRecent = nullptr;
    sMRUPersitKey.clear();
    bError = false;
    sError.clear();
}

// Paths("ten", 3) gives "/ten/file1.txt", "/ten/file2.txt" and "/ten/file3.txt".
QStringList Paths(const QString& prefix, int count) {
    QStringList paths;
    for (int i = 1; i <= count; ++i) paths << QStringLiteral("/%1/file%2.txt").arg(prefix).arg(i);
    return paths;
}

// The list as the window sets it up when it opens.
class RecentList : public ::testing::Test {
protected:
    void SetUp() override { Open(menu); }
    void TearDown() override { ResetModule(); }

    // The key is set before the menu and before MruGetList and MruRefresh read the stored list.
    void Open(RecentMenu& into) {
        ResetModule();
        SetMRUPersistKey(kKey);
        SetRecentMernuItem(&into);
        MruGetList();
        MruRefresh();
    }
    QString ListPath() const { return folders.preferences().child(kKey).nativePath(); }
    void WriteList(const QByteArray& bytes) { TestFiles::WriteBytes(ListPath(), bytes); }
    QByteArray Stored() const { return TestFiles::ReadBytes(ListPath()); }
    void AddAll(const QStringList& paths) {
        for (const QString& p : paths) MruAdd(p);
    }
    static QStringList Reversed(QStringList list) {
        std::reverse(list.begin(), list.end());
        return list;
    }

    TempFolders folders;
    FakeMenu menu;
};

// The newest entry comes first, mNext equals the entry count, and every stored line ends with
// '\n', the last one included.
TEST_F(RecentList, AddedPathsComeFirstAndAreStoredOnePerLine) {
    AddAll({"/a/one.txt", "/b/two.txt", "/c/three.txt"});

    const QStringList expected{"/c/three.txt", "/b/two.txt", "/a/one.txt"};
    EXPECT_EQ(MRU, expected);
    EXPECT_EQ(menu.entries, expected);
    EXPECT_EQ(mNext, 3);
    EXPECT_EQ(Stored(), "/c/three.txt\n/b/two.txt\n/a/one.txt\n");
    EXPECT_FALSE(bError);
}

TEST_F(RecentList, AddingAListedPathMovesTheStoredEntryToTheTop) {
    struct Case {
        const char* added;
        const char* why;
    };
    const Case cases[] = {
        {"/Data/Answers/Third.txt", "same text"},
        {"/data/answers/THIRD.TXT", "differs only in letter case"},
        {"  /Data/Answers/Third.txt ", "blanks around"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The file is rewritten before each case, so every case starts from the same three
        // entries.
        WriteList("/Data/Answers/First.txt\n/Data/Answers/Second.txt\n/Data/Answers/Third.txt\n");

        MruAdd(QString::fromUtf8(c.added));

        // The listed text moves, letter case included; nothing is added.
        const QStringList expected{"/Data/Answers/Third.txt", "/Data/Answers/First.txt",
                                   "/Data/Answers/Second.txt"};
        EXPECT_EQ(MRU, expected);
        EXPECT_EQ(menu.entries, expected);
        EXPECT_EQ(Stored(),
                  "/Data/Answers/Third.txt\n/Data/Answers/First.txt\n"
                  "/Data/Answers/Second.txt\n");
    }
}

// The adds stop at ten entries. An eleventh drops /ten/file1.txt, the oldest entry, so the list
// stays at ten.
TEST_F(RecentList, TheEleventhPathDropsTheOldest) {
    const QStringList ten = Paths("ten", 10);
    AddAll(ten);
    ASSERT_EQ(MRU, Reversed(ten));

    MruAdd("/new/eleventh.txt");

    QStringList expected = Reversed(ten).mid(0, 9);
    expected.prepend("/new/eleventh.txt");
    EXPECT_EQ(MRU, expected);
    EXPECT_EQ(menu.entries, expected);
    EXPECT_EQ(QString::fromUtf8(Stored()).split('\n', Qt::SkipEmptyParts), expected);
    EXPECT_FALSE(MRU.contains("/ten/file1.txt"));
}

// Eleven stored entries plus one add give eleven, not ten: only the last stored entry is dropped
// to make room.
TEST_F(RecentList, AFileOfElevenEntriesStaysAtEleven) {
    const QStringList eleven = Paths("kept", 11);
    WriteList(eleven.join('\n').toUtf8() + '\n');

    MruAdd("/new/one.txt");

    QStringList expected = eleven.mid(0, 10);
    expected.prepend("/new/one.txt");
    EXPECT_EQ(MRU, expected);
    EXPECT_EQ(menu.entries, expected);
}

TEST_F(RecentList, ReadingTheFile) {
    struct Case {
        const char* why;
        QByteArray content;
        QStringList expected;
    };
    const QStringList fifteen = Paths("many", 15);
    const Case cases[] = {
        {"fifteen lines yield eleven", fifteen.join('\n').toUtf8() + '\n', fifteen.mid(0, 11)},
        {"an empty line ends the list", "/a.txt\n/b.txt\n\n/c.txt\n", {"/a.txt", "/b.txt"}},
        {"a blank line ends the list", "/a.txt\n   \t\n/c.txt\n", {"/a.txt"}},
        {"lines are trimmed, CR LF accepted",
         "  /a b.txt \r\n\t/c.txt\r\n",
         {"/a b.txt", "/c.txt"}},
        {"no line end after the last line", "/a.txt\n/b.txt", {"/a.txt", "/b.txt"}},
        {"CR alone ends a line", "/a.txt\r/b.txt\r/c.txt\r", {"/a.txt", "/b.txt", "/c.txt"}},
        {"mixed line ends", "/a.txt\r\n/b.txt\r/c.txt\n", {"/a.txt", "/b.txt", "/c.txt"}},
        {"CR CR is an empty line", "/a.txt\r\r/b.txt", {"/a.txt"}},
        {"empty file", "", {}},
    };
    // mNext must match the number of entries read in each case, including zero for the empty file.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        WriteList(c.content);
        MruRefresh();
        EXPECT_EQ(MRU, c.expected);
        EXPECT_EQ(menu.entries, c.expected);
        EXPECT_EQ(mNext, c.expected.size());
    }
}

// A list that is a FIFO (nobody writes it) or a device, or larger than its
// bound, gives an empty list at once instead of blocking the window.
TEST_F(RecentList, AListThatIsNotARegularFileWithinItsBoundGivesAnEmptyList) {
    // mkfifo needs the path as bytes in the file system's encoding.
    const QByteArray list = QFile::encodeName(ListPath());
    const std::function<bool()> makers[] = {
        [&] { return ::mkfifo(list.constData(), 0600) == 0; },
        [&] { return QFile::link("/dev/zero", ListPath()); },
        [&] {
            QFile big(ListPath());
            return big.open(QIODevice::WriteOnly) && big.write("/a.txt\n") > 0 &&
                   big.resize(SizeBounds::kRecentList + 1);
        },
    };
    for (const auto& make : makers) {
        QFile::remove(ListPath());
        ASSERT_TRUE(make());
        // The stale entry shows the menu is emptied even when the file is refused.
        menu.entries = {"/stale.txt"};
        MruRefresh();
        EXPECT_TRUE(MRU.isEmpty());
        EXPECT_TRUE(menu.entries.isEmpty());
    }
}

// A missing file is an empty list, not an error, so bError stays false.
TEST_F(RecentList, AMissingFileGivesAnEmptyList) {
    menu.entries = {"/stale.txt"};
    MruRefresh();
    EXPECT_TRUE(MRU.isEmpty());
    EXPECT_TRUE(menu.entries.isEmpty());
    EXPECT_FALSE(bError);
}

// The delete matches "/only/Answers.txt" despite its different letter case. Removing the last
// entry deletes the file itself.
TEST_F(RecentList, DeletingTheLastEntryRemovesTheFileAndEmptiesTheMenu) {
    MruAdd("/only/Answers.txt");
    ASSERT_TRUE(QFile::exists(ListPath()));

    MruDelete("/ONLY/answers.txt");

    EXPECT_FALSE(QFile::exists(ListPath()));
    EXPECT_TRUE(MRU.isEmpty());
    EXPECT_TRUE(menu.entries.isEmpty());
    EXPECT_EQ(mNext, 0);
}

// Deleting a path that is not listed leaves the file byte for byte. Only the first
// case-insensitive match is removed, so "/A.TXT" stays.
TEST_F(RecentList, DeleteRemovesOnlyTheFirstMatch) {
    WriteList("/a.txt\n/b.txt\n/A.TXT\n");

    MruDelete("/nowhere.txt");
    EXPECT_EQ(Stored(), "/a.txt\n/b.txt\n/A.TXT\n");

    MruDelete("/a.txt");
    EXPECT_EQ(Stored(), "/b.txt\n/A.TXT\n");
    EXPECT_EQ(menu.entries, (QStringList{"/b.txt", "/A.TXT"}));
}

// An empty path, a blank path, and paths holding LF or CR are all refused, and the stored list
// stays unchanged.
TEST_F(RecentList, AnEmptyOrMultiLinePathIsNotAdded) {
    AddAll({"/a.txt", "/b.txt"});
    for (const QString& bad : {QString(), QStringLiteral("  \t"), QStringLiteral("/x\n/y.txt"),
                               QStringLiteral("/x\r.txt")}) {
        MruAdd(bad);
        EXPECT_EQ(Stored(), "/b.txt\n/a.txt\n") << bad.toStdString();
    }
}

TEST_F(RecentList, TheListSurvivesARestart) {
    AddAll({"/first.txt", "/second.txt"});

    FakeMenu afterRestart;
    // Open clears the module and reads the file again, as a restart would, so the list must come
    // back from the file alone.
    Open(afterRestart);

    EXPECT_EQ(MRU, (QStringList{"/second.txt", "/first.txt"}));
    EXPECT_EQ(afterRestart.entries, MRU);
    EXPECT_EQ(mNext, 2);
}

TEST_F(RecentList, AChangeMadeToTheFileOutsideShowsUpWithTheNextAdd) {
    MruAdd("/mine.txt");
    WriteList("/theirs.txt\n");

    // The add reads the file again before it inserts, so the entry written from outside stays
    // below the re-added path.
    MruAdd("/mine.txt");

    EXPECT_EQ(MRU, (QStringList{"/mine.txt", "/theirs.txt"}));
}

TEST_F(RecentList, AFailedWriteKeepsThePreviousList) {
    AddAll({"/a.txt", "/b.txt"});
    const QByteArray before = Stored();
    QStringList afterAdd, menuAfterAdd;
    {
        // A four-byte file size limit makes every write fail until the scope ends. The test is
        // skipped where such a limit cannot be set.
        TestFiles::FileSizeLimit limit(4);
        if (!limit.ok()) GTEST_SKIP() << "cannot limit the file size here";
        MruAdd("/c.txt");
        afterAdd = MRU;
        menuAfterAdd = menu.entries;
        MruDelete("/a.txt");
    }

    EXPECT_TRUE(bError);
    // Both the add and the delete fail. The file keeps its earlier bytes, and the error names the
    // file that could not be created.
    EXPECT_TRUE(sError.startsWith("Unable to create ")) << sError.toStdString();
    EXPECT_EQ(Stored(), before);
    // The list is reloaded from the file, so it is the previous one too.
    EXPECT_EQ(afterAdd, (QStringList{"/b.txt", "/a.txt"}));
    EXPECT_EQ(menuAfterAdd, afterAdd);
    EXPECT_EQ(MRU, afterAdd);
    // Only the list file remains in preferences, so the failed writes leave no other file behind.
    EXPECT_EQ(QDir(folders.preferences().nativePath()).entryList(QDir::Files), QStringList{kKey});
}

TEST_F(RecentList, AnErrorInsideIsRecordedAndDoesNotEscape) {
    WriteList("/a.txt\n");
    BrokenMenu broken;
    SetRecentMernuItem(&broken);

    // The menu's exception is caught inside MruAdd and recorded in bError and sError, not thrown
    // to the caller.
    EXPECT_NO_THROW(MruAdd("/b.txt"));

    EXPECT_TRUE(bError);
    EXPECT_EQ(sError, "Exception Error in MRUclass.Refresh # 0(menu gone)");
    // The list itself was still stored.
    EXPECT_EQ(Stored(), "/b.txt\n/a.txt\n");
}

// The startup volume's name, matched without regard to letter case, maps to "/". Any other volume,
// or any volume when the startup name is empty, goes under /Volumes.
TEST(RecentEntryPath, ClassicPathsBecomePosixPaths) {
    struct Case {
        const char* classic;
        const char* startup;
        const char* posix;
    };
    const Case cases[] = {
        {"Macintosh HD:Users:me:answers.txt", "Macintosh HD", "/Users/me/answers.txt"},
        {"MACINTOSH HD:Users:me:answers.txt", "Macintosh HD", "/Users/me/answers.txt"},
        {"Backup:answers.txt", "Macintosh HD", "/Volumes/Backup/answers.txt"},
        {"Macintosh HD:x.txt", "", "/Volumes/Macintosh HD/x.txt"},
        // "/" inside a classic name is ":" in the POSIX name.
        {"Backup:2024/05:a.txt", "Macintosh HD", "/Volumes/Backup/2024:05/a.txt"},
        // Each extra ":" climbs one folder; a trailing one marks a folder.
        {"Backup:a:b::c.txt", "Macintosh HD", "/Volumes/Backup/a/c.txt"},
        {"Backup:a:", "Macintosh HD", "/Volumes/Backup/a"},
        // Relative, or above the volume: no path.
        {":a:b.txt", "Macintosh HD", ""},
        {"Backup::b.txt", "Macintosh HD", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassicPathToPosix(c.classic, c.startup), QString::fromUtf8(c.posix))
            << c.classic;
}

// Only the entry's parent folder must exist. Relative paths, empty entries and classic paths on a
// missing volume give an empty item.
TEST(RecentEntryPath, AnEntryBecomesAFileItemOnlyWhenItsFolderExists) {
    TempFolders folders;
    const QString root = folders.root();
    QDir(root).mkpath("odd:name");
    struct Case {
        QString entry;
        QString expected;  // empty: no file item
    };
    const Case cases[] = {
        // A POSIX path keeps its ":" (the file itself need not exist).
        {root + "/odd:name/answers:v2.txt", root + "/odd:name/answers:v2.txt"},
        {root + "/missing-folder/answers.txt", {}},
        {"answers.txt", {}},
        {{}, {}},
        {"NoSuchVolume-7f3a:folder:answers.txt", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EntryToFileItem(c.entry).nativePath(), c.expected) << c.entry.toStdString();
}
}  // namespace
