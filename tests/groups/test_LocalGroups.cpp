/*
 * Checks LocalGroups, the list read from the "[CX Groups]" section of a group file. The groups sit
 * at positions 1 to Count of g_CxGroups. Slot 0 is left unused, and each group's SubGroup list
 * begins with an empty placeholder. LoadAllGroups parses text, while ReadGroupFile takes raw bytes
 * and can be told to stop through a callback. g_iFindGroup returns a group's position, or 0 when
 * the name is unknown. AddGroup and AddSubGroup extend the list after reading. The cases fix how
 * the reader treats spelling, duplicates, section ends and malformed entries, and how lookups
 * behave.
 */
#include <gtest/gtest.h>

#include "groups/LocalGroups.h"
#include "support/CaseName.h"

namespace {
// The test's own view of one group: its name and its subgroups without the placeholder.
struct Group {
    QString name;
    QStringList subGroups;
    bool operator==(const Group&) const = default;
};

void PrintTo(const Group& g, std::ostream* os) {
    *os << '{' << g.name.toStdString() << ": " << g.subGroups.join(" | ").toStdString() << '}';
}

// The list as names with their subgroups (placeholder left out), checking the
// shape every filled list must have on the way.
QList<Group> Load(const QString& text) {
    LocalGroups groups;
    groups.LoadAllGroups(text);
    // Slot 0 is unused, so a list of Count groups has Count + 1 slots.
    EXPECT_EQ(groups.g_CxGroups.size(), groups.Count + 1);
    QList<Group> out;
    for (int i = 1; i <= groups.Count; ++i) {
        const LocalGroup& g = groups.g_CxGroups[i];
        // Every group carries at least the placeholder. The continue keeps a broken list from
        // indexing an empty SubGroup.
        EXPECT_FALSE(g.SubGroup.isEmpty());
        if (g.SubGroup.isEmpty()) continue;
        EXPECT_EQ(g.SubGroup[0], QString()) << "placeholder of " << g.Name.toStdString();
        // mid(1) drops the placeholder, so the expected lists name only real subgroups.
        out << Group{g.Name, g.SubGroup.mid(1)};
    }
    return out;
}

struct LoadCase {
    const char* what;
    QString text;
    QList<Group> expected;
};

void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.what;
}

class LoadAllGroupsTest : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadAllGroupsTest, ReadsTheGroupsSection) {
    EXPECT_EQ(Load(GetParam().text), GetParam().expected) << GetParam().what;
}

// Worked examples. "<GroupPhysics>" yields "hysics" because the character after the tag is always
// skipped. In "<Group:Music>" that character is the colon, so the name comes out whole. In "Arts
// and\r\nSciences", CR and LF each become a blank, which gives the two spaces in "Arts and
// Sciences". A later duplicate of a name, compared trimmed and in any case, is dropped together
// with its subgroups.
const LoadCase kLoadCases[] = {
    {"text beginning with the header",
     "[CX Groups]\n<Group Physics>\n<SubGroup Lab 1>\n<SubGroup Lab 2>\n<Group Library>\n",
     {{"Physics", {"Lab 1", "Lab 2"}}, {"Library", {}}}},
    {"marker line, CR LF line ends, several entries on a line, header in other case",
     "@---REQUIRED-LINE---BigFix Installer File---@\r\n[cx groups]\r\n"
     "<Group A><SubGroup a1> <group B>\r\n<GROUP C>\r\n<subgroup c1>\r\n\r\n[IP Addresses]\r\n",
     {{"A", {"a1"}}, {"B", {}}, {"C", {"c1"}}}},
    {"duplicate by letter case and blanks, apart",
     "[CX Groups]\n<Group Physics>\n<SubGroup Lab 1>\n<Group Library>\n"
     "<Group   PHYSICS  >\n<SubGroup Other Lab>\n<Group Music>\n",
     {{"Physics", {"Lab 1"}}, {"Library", {}}, {"Music", {}}}},
    {"duplicate directly after the first, both with subgroups",
     "[CX Groups]\n<Group Physics>\n<SubGroup Lab 1>\n<Group physics>\n<SubGroup X>\n"
     "<SubGroup Y>\n<Group Music>\n<SubGroup Choir>\n",
     {{"Physics", {"Lab 1"}}, {"Music", {"Choir"}}}},
    {"duplicate directly after a group without subgroups",
     "[CX Groups]\n<Group Library>\n<Group  library>\n<SubGroup Stacks>\n<Group Music>\n",
     {{"Library", {}}, {"Music", {}}}},
    {"group without subgroups followed by others",
     "[CX Groups]\n<Group Library>\n<Group Physics>\n<SubGroup Lab 1>\n<Group Music>\n"
     "<Group Art>\n",
     {{"Library", {}}, {"Physics", {"Lab 1"}}, {"Music", {}}, {"Art", {}}}},
    {"empty subgroup names skipped, order kept",
     "[CX Groups]\n<Group A>\n<SubGroup x>\n<SubGroup >\n<SubGroup   >\n<SubGroup y>\n"
     "<Group B>\n",
     {{"A", {"x", "y"}}, {"B", {}}}},
    {"last group's subgroups read as written, trimmed",
     "[CX Groups]\n<Group A>\n<Group Last>\n<SubGroup   Lab  One  >\n<SubGroup\tB>",
     {{"A", {}}, {"Last", {"Lab  One", "B"}}}},
    {"a '[' ends the section",
     "[CX Groups]\n<Group A>\n<SubGroup x>\n[Retired]\n<Group B>\n",
     {{"A", {"x"}}}},
    {"a '[' inside a line ends the section",
     "[CX Groups]\n<Group A> [old] <Group B>\n",
     {{"A", {}}}},
    {"no separator after the tag loses the name's first character",
     "[CX Groups]\n<GroupPhysics>\n<SubGroupLab 1>\n<Group:Music>\n",
     {{"hysics", {"ab 1"}}, {"Music", {}}}},
    {"a group entry without a name is passed over",
     "[CX Groups]\n<Group >\n<Group A>\n",
     {{"A", {}}}},
    {"subgroups after a nameless group entry end the reading",
     "[CX Groups]\n<Group A>\n<Group >\n<SubGroup x>\n<Group B>\n",
     {{"A", {}}}},
    {"text where a group entry is expected ends the reading",
     "[CX Groups]\n<Group A>\nsee also <Group B>\n",
     {{"A", {}}}},
    {"a line break counts as a blank, also inside a header or a name",
     "[CX\nGroups]\r\n<Group Arts and\r\nSciences>\n<SubGroup Lab\n1>\n",
     {{"Arts and  Sciences", {"Lab 1"}}}},
    {"only the first header's section is read, up to the next '['",
     "x [CX Groups]\n <Group A> \n[Other]\nz [cx groups]\n<Group B>",
     {{"A", {}}}},
    {"the character right after the header is skipped unseen",
     "[CX Groups]x<Group A>\n",
     {{"A", {}}}},
    {"so an entry right after the header is not read", "[CX Groups]<Group A>\n<Group B>\n", {}},
    {"a header with nothing after it", "text [CX Groups]", {}},
    {"no groups section", "[IP Addresses]\n<I 192.0.2.0-192.0.2.255> <Group A>\n", {}},
    {"empty text", "", {}},
    {"empty groups section", "[CX Groups]\n\n[IP Addresses]\n", {}},
};

// Names each instance from its description.
INSTANTIATE_TEST_SUITE_P(Cases, LoadAllGroupsTest, ::testing::ValuesIn(kLoadCases),
                         [](const auto& info) { return CaseName(info.param.what); });

// The file's bytes are UTF-8, or Latin-1 when they are not valid UTF-8; names
// outside ASCII are kept and found in any letter case.
TEST(LocalGroupsRead, ReadsUtf8AndLatin1Files) {
    LocalGroups utf8;
    ASSERT_TRUE(
        utf8.ReadGroupFile("[CX Groups]\n<Group M\xc3\xbcnchen>\n<SubGroup Caf\xc3\xa9>\n"));
    EXPECT_EQ(utf8.g_CxGroups[1].Name, QString::fromUtf8("M\xc3\xbcnchen"));
    EXPECT_EQ(utf8.g_CxGroups[1].SubGroup, (QStringList{"", QString::fromUtf8("Caf\xc3\xa9")}));
    // The lookup uses the upper-case form of the name's non-ASCII letter, so case folding has to
    // reach beyond ASCII.
    EXPECT_EQ(utf8.g_iFindGroup(QString::fromUtf8("M\xc3\x9cNCHEN")), 1);

    LocalGroups latin1;
    // The lone high byte is not valid UTF-8, so the bytes are read as Latin-1 and give the same
    // name as the UTF-8 file.
    ASSERT_TRUE(latin1.ReadGroupFile("[CX Groups]\n<Group M\xfcnchen>\n"));
    EXPECT_EQ(latin1.g_CxGroups[1].Name, QString::fromUtf8("M\xc3\xbcnchen"));
}

// A large list asks whether to stop at least once per 256 KiB it reads; told
// to stop, it gives up at once and leaves the list empty.
TEST(LocalGroupsRead, ALargeListAsksToStopOftenAndStopsAtOnce) {
    // 50 000 groups with five subgroups each come to a few megabytes, so the check below asks for
    // about twenty calls at least.
    QByteArray file = "[CX Groups]\n";
    for (int g = 1; g <= 50'000; ++g) {
        file += "<Group Group " + QByteArray::number(g) + ">\n";
        for (int s = 1; s <= 5; ++s) file += "<SubGroup Room " + QByteArray::number(s) + ">\n";
    }
    int asked = 0;
    LocalGroups whole;
    ASSERT_TRUE(whole.ReadGroupFile(file, [&] {
        ++asked;
        // Returning false tells the reader to go on.
        return false;
    }));
    EXPECT_EQ(whole.Count, 50'000);
    // Integer division gives the number of whole 256 KiB blocks in the file, the fewest calls
    // allowed.
    EXPECT_GE(asked, file.size() / (256 * 1024)) << file.size() << " bytes";

    asked = 0;
    LocalGroups stopped;
    // Returning true on the second call stops the read. ReadGroupFile then returns false and the
    // callback is not asked again.
    EXPECT_FALSE(stopped.ReadGroupFile(file, [&] { return ++asked == 2; }));
    EXPECT_EQ(asked, 2);
    // After a stop, no partly read list is kept: the count is zero and lookups find nothing.
    EXPECT_EQ(stopped.Count, 0);
    EXPECT_EQ(stopped.g_iFindGroup("Group 1"), 0);
}

TEST(LocalGroupsFind, FindsEveryGroupByTrimmedNameInAnyCaseUpToTheLast) {
    LocalGroups groups;
    // "Music Hall" is used below to show that a lookup needs the whole name, not just its start.
    groups.LoadAllGroups("[CX Groups]\n<Group Physics>\n<Group Library>\n<Group Music Hall>\n");
    ASSERT_EQ(groups.Count, 3);
    EXPECT_EQ(groups.g_iFindGroup("Physics"), 1);
    EXPECT_EQ(groups.g_iFindGroup("LIBRARY"), 2);
    EXPECT_EQ(groups.g_iFindGroup("  music hall\t"), 3);
    EXPECT_EQ(groups.g_iFindGroup("Music"), 0);
    // An empty name, and a list that was never filled, both give 0.
    EXPECT_EQ(groups.g_iFindGroup(""), 0);
    EXPECT_EQ(LocalGroups().g_iFindGroup("Physics"), 0);
}

TEST(LocalGroupsFind, KeepsTheFirstOfEveryNameInALargeList) {
    QString text = "[CX Groups]\n";
    // The second loop repeats every name in another case with extra blanks. Only the first
    // spelling, with subgroup "first", may survive.
    for (int i = 1; i <= 3000; ++i) text += QString("<Group Group %1>\n<SubGroup first>\n").arg(i);
    for (int i = 1; i <= 3000; ++i)
        text += QString("<Group  GROUP %1 >\n<SubGroup second>\n").arg(i);
    LocalGroups groups;
    groups.LoadAllGroups(text);
    ASSERT_EQ(groups.Count, 3000);
    for (int i = 1; i <= 3000; ++i) {
        // A lowercase lookup must find each first copy at its original position, so the duplicates
        // neither shift nor replace entries.
        ASSERT_EQ(groups.g_iFindGroup(QString("group %1").arg(i)), i);
        ASSERT_EQ(groups.g_CxGroups[i].SubGroup, (QStringList{"", "first"}));
    }
    EXPECT_EQ(groups.g_iFindGroup("Group 3001"), 0);
}

TEST(LocalGroupsFind, AddGroupRefusesAKnownNameAndKeepsPositions) {
    LocalGroups groups;
    // The name is stored trimmed, so the next call's "PHYSICS" counts as a known name and is
    // refused.
    EXPECT_TRUE(groups.AddGroup(" Physics "));
    EXPECT_FALSE(groups.AddGroup("PHYSICS"));
    EXPECT_TRUE(groups.AddGroup("Library"));
    EXPECT_EQ(groups.Count, 2);
    EXPECT_EQ(groups.g_CxGroups[1].Name, "Physics");
    // A group added this way starts with only the placeholder subgroup.
    EXPECT_EQ(groups.g_CxGroups[2].SubGroup, QStringList{QString()});
}

TEST(LocalGroupsFind, GroupsAddedAfterReadingAFileJoinTheList) {
    LocalGroups groups;
    groups.LoadAllGroups("[CX Groups]\n<Group Physics>\n<SubGroup Lab 1>\n");
    // Names read from the file take part in the duplicate check too.
    EXPECT_FALSE(groups.AddGroup(" physics "));
    ASSERT_TRUE(groups.AddGroup("Library"));
    // The subgroup goes to the group added last, "Library" at position 2.
    groups.AddSubGroup("Stacks");
    EXPECT_EQ(groups.g_iFindGroup("LIBRARY"), 2);
    EXPECT_EQ(groups.g_CxGroups[1].SubGroup, (QStringList{"", "Lab 1"}));
    EXPECT_EQ(groups.g_CxGroups[2].SubGroup, (QStringList{"", "Stacks"}));
    // A copy keeps everything and looks names up on its own.
    const LocalGroups copy = groups;
    // Emptying the original after copying shows that the copy's lookup does not depend on it.
    groups = LocalGroups();
    EXPECT_EQ(copy.g_iFindGroup("physics"), 1);
    EXPECT_EQ(copy.g_CxGroups[2].Name, "Library");
    EXPECT_EQ(groups.Count, 0);
}
}  // namespace
