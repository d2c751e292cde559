/*
 * Checks the group globals in four areas. GetCurrentGroups asks sw_vers for the system version,
 * picks cx_groups or the older CXGroups.com from the resources folder, makes the tool executable,
 * runs it and takes the group and subgroup from its three lines. GetPrivateGroupFileBytes reads
 * the group file copy in the resources folder and refuses a FIFO or an oversized file. The group
 * sources pass over a web copy without the required marker in favour of the delivered copy. The
 * delivered group file's ranges and groups must agree with each other.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include <sys/stat.h>

#include "common/SizeBounds.h"
#include "groups/GroupSourceChoice.h"
#include "groups/IpAddresses.h"
#include "groups/LocalGroups.h"
#include "groups/modGrpGlobals.h"
#include "host/NetworkInterfaces.h"
#include "support/CaseName.h"
#include "support/FakeCommandRunner.h"
#include "support/TempFolders.h"
#include "support/TestFiles.h"
#include "support/TestServer.h"
#include "web/modWebComm.h"

namespace {
const QString kSwVers = "/usr/bin/sw_vers";

struct ToolCase {
    const char* what;
    QString version;  // output of sw_vers
    QString toolName;
    QString output;  // output of the tool
    QString group;   // expected; "Keep" and "Me" are the values passed in
    QString subgroup;
};

void PrintTo(const ToolCase& c, std::ostream* os) {
    *os << c.what;
}

class GetCurrentGroupsTest : public ::testing::TestWithParam<ToolCase> {};

TEST_P(GetCurrentGroupsTest, RunsTheToolForTheVersionAndReadsItsThreeLines) {
    const ToolCase& c = GetParam();
    // Supplies the resources folder where the tool is looked up.
    TempFolders folders;
    // Commands go to a fake runner that returns the outputs set here and records every call in
    // order.
    ScopedFakeRunner runner;
    runner->setOutput(kSwVers, c.version, {"-productVersion"});
    const QString tool = folders.resources().child(c.toolName).nativePath();
    runner->setOutput(tool, c.output, {"GetGroups"});

    // Starting values that cases with unusable output expect to find unchanged.
    QString group = "Keep", subgroup = "Me";
    modGrpGlobals::GetCurrentGroups(group, subgroup);

    EXPECT_EQ(group, c.group) << c.what;
    EXPECT_EQ(subgroup, c.subgroup) << c.what;
    // The version query comes first, then the permission change, then the tool run, and each is
    // made exactly once.
    EXPECT_EQ(runner->calls, (QStringList{kSwVers + " -productVersion",
                                          "chmod u+rwx,g+rx,a+rx " + tool, tool + " GetGroups"}))
        << c.what;
}

const QString kThreeLines = "\"BigFix group and subgroup\"\n\"Physics\"\n\"Lab 1\"\n";

// Worked example: "10.10" is before "10.6" when compared as text, but its second field, 10, is
// above 6, so the newer cx_groups runs. The shell-init line must be dropped before counting, or
// the output would have four lines and be refused.
const ToolCase kToolCases[] = {
    {"quotes stripped", "10.6.8\n", "cx_groups", kThreeLines, "Physics", "Lab 1"},
    {"10.5 runs the older tool", "10.5.8\n", "CXGroups.com", kThreeLines, "Physics", "Lab 1"},
    {"10.10 compares as a number", "10.10\n", "cx_groups", kThreeLines, "Physics", "Lab 1"},
    {"no version runs the older tool", "", "CXGroups.com", kThreeLines, "Physics", "Lab 1"},
    {"CR LF lines, blanks and no quotes", "10.9.5", "cx_groups",
     "  heading\r\n  Library \r\n\"\"\r\n", "Library", ""},
    {"shell start-up errors dropped", "10.7.5", "cx_groups",
     "shell-init: error retrieving current directory\n" + kThreeLines, "Physics", "Lab 1"},
    {"two lines leave the values", "10.6.8", "cx_groups", "heading\n\"Physics\"\n", "Keep", "Me"},
    {"four lines leave the values", "10.6.8", "cx_groups", kThreeLines + "\"extra\"\n", "Keep",
     "Me"},
    {"no output leaves the values", "10.6.8", "cx_groups", "", "Keep", "Me"},
};

INSTANTIATE_TEST_SUITE_P(Cases, GetCurrentGroupsTest, ::testing::ValuesIn(kToolCases),
                         [](const auto& info) { return CaseName(info.param.what); });

QByteArray DeliveredGroupFile() {
    return TestFiles::ReadBytes(CRYVA_DELIVERED_GROUP_FILE);
}

// The non-empty lines of a section of a file written one entry a line: after
// the header, up to the next "[".
QStringList SectionLines(const QString& text, const QString& header) {
    // Without the header the section is empty.
    const qsizetype at = text.indexOf(header);
    if (at < 0) return {};
    const qsizetype start = at + header.size();
    const qsizetype end = text.indexOf(u'[', start);
    QStringList lines;
    // When no "[" follows, end is -1 and mid takes the rest of the text.
    for (const QString& line : text.mid(start, end < 0 ? -1 : end - start).split(u'\n'))
        if (!line.trimmed().isEmpty()) lines << line.trimmed();
    return lines;
}

TEST(GetPrivateGroupFileBytes, ReadsTheCopyInTheResourcesFolder) {
    TempFolders folders;
    // Nothing has been written yet, so the result starts empty.
    EXPECT_TRUE(modGrpGlobals::GetPrivateGroupFileBytes().isEmpty());
    const QByteArray content = DeliveredGroupFile();
    ASSERT_FALSE(content.isEmpty());
    TestFiles::WriteBytes(folders.resources().child("cx_groups.txt").nativePath(), content);
    EXPECT_EQ(modGrpGlobals::GetPrivateGroupFileBytes(), content);
}

// A delivered copy that is a FIFO or larger than a group file may be gives
// nothing at once, so the window still appears.
TEST(GetPrivateGroupFileBytes, GivesNothingForAFifoOrAnOversizedCopy) {
    TempFolders folders;
    const QString path = folders.resources().child("cx_groups.txt").nativePath();
    // Reading a FIFO that has no writer would wait, so this checks that the copy is refused before
    // any reading.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    EXPECT_TRUE(modGrpGlobals::GetPrivateGroupFileBytes().isEmpty());
    QFile::remove(path);
    QFile big(path);
    ASSERT_TRUE(big.open(QIODevice::WriteOnly) && big.write(DeliveredGroupFile()) > 0 &&
                big.resize(SizeBounds::kGroupFile + 1));
    big.close();
    EXPECT_TRUE(modGrpGlobals::GetPrivateGroupFileBytes().isEmpty());
}

// The web copy as the group sources fetch it, from a local server.
TEST(WebGroupFile, APageWithoutTheMarkerIsPassedOverForTheDeliveredCopy) {
    // One loopback and one documentation-block interface. These are removed again by the
    // install(nullptr) at the end.
    NetworkInterfaces::install(std::make_unique<FixedNetworkInterfaces>(QList<NetworkInterfaceInfo>{
        {"lo", true, true, {"127.0.0.1"}, {}}, {"en0", true, false, {"192.0.2.10"}, {}}}));
    TempFolders folders;
    TestFiles::WriteBytes(folders.resources().child("cx_groups.txt").nativePath(),
                          DeliveredGroupFile());
    TestServer server;
    // The served page has groups but lacks the required marker line.
    server.serve("/cx_groups.txt", {200, "[CX Groups]\n<Group Impostor>\n", {}});

    GroupSourceSeams seams = GroupSourceSeams::Real();
    const QString url = server.url("/cx_groups.txt");
    // The web copy is fetched from the local server, and the tool source is switched off so that
    // only the web and delivered copies compete.
    seams.fetchWebCopy = [url] { return modWebComm::GetWebBytesUnfiltered(url, true); };
    seams.askGroupTool = {};
    GroupSourceChoice choice = GroupSourceChoice::FillList(seams);
    choice.runAll();
    const GroupSourceResult& result = choice.result();
    EXPECT_EQ(result.webCopyMiss, WebCopyMiss::NoMarker);
    EXPECT_EQ(result.listSource, GroupListSource::DeliveredCopy);
    // The page's group must not leak in, and the delivered file's "Library" must be present.
    EXPECT_EQ(result.groups.g_iFindGroup("Impostor"), 0);
    EXPECT_NE(result.groups.g_iFindGroup("Library"), 0);
    // At least one hit shows the web copy was really fetched and then refused, not skipped.
    EXPECT_GT(server.hits("/cx_groups.txt"), 0);
    NetworkInterfaces::install(nullptr);
}

// The group file delivered with the application: every range names a listed
// group and, where it names one, a subgroup of that group, and lies in the
// documentation address blocks.
TEST(DeliveredGroupFile, IsConsistentAndUsesDocumentationAddressesOnly) {
    const QString text = QString::fromUtf8(DeliveredGroupFile());
    // The delivered file has to open with the marker that a web copy is checked for.
    ASSERT_TRUE(text.startsWith(QString::fromUtf8(modGrpGlobals::kRequiredLine)));
    LocalGroups groups;
    groups.LoadAllGroups(text);
    EXPECT_GE(groups.Count, 10);
    ASSERT_NE(groups.g_iFindGroup("Other"), 0);
    // Size 1 means "Other" holds only the placeholder.
    EXPECT_EQ(groups.g_CxGroups[groups.g_iFindGroup("Other")].SubGroup.size(), 1);
    // No entry of the groups section is lost or repeated.
    EXPECT_EQ(SectionLines(text, "[CX Groups]").join(' ').count("<Group "), groups.Count);

    // Every range, read here from its line: the ranges do not overlap, so
    // the guess for either bound is the range itself.
    const QRegularExpression entry(
        R"(<I ([0-9.]+)-([0-9.]+)> <Group ([^>]+)>(?: <SubGroup ([^>]+)>)?)");
    int count = 0;
    const QStringList blocks{"192.0.2.", "198.51.100.", "203.0.113."};
    for (const QString& line : SectionLines(text, "[IP Addresses]")) {
        const QRegularExpressionMatch r = entry.match(line);
        ASSERT_TRUE(r.hasMatch()) << line.toStdString();
        ++count;
        const QString low = r.captured(1), high = r.captured(2);
        const QString group = r.captured(3), subgroup = r.captured(4);
        const int g = groups.g_iFindGroup(group);
        ASSERT_NE(g, 0) << group.toStdString();
        if (!subgroup.isEmpty()) {
            EXPECT_TRUE(groups.g_CxGroups[g].SubGroup.contains(subgroup)) << subgroup.toStdString();
        }
        const QString block = low.left(low.lastIndexOf('.') + 1);
        EXPECT_TRUE(blocks.contains(block)) << low.toStdString();
        EXPECT_TRUE(high.startsWith(block)) << high.toStdString();
        EXPECT_LE(low.mid(block.size()).toInt(), high.mid(block.size()).toInt());
        for (const QString& bound : {low, high}) {
            QString guessed, guessedSub;
            EXPECT_TRUE(
                IpAddresses::GuessGroup(DeliveredGroupFile(), {bound}, guessed, guessedSub));
            EXPECT_EQ(guessed, group) << bound.toStdString();
            EXPECT_EQ(guessedSub, subgroup) << bound.toStdString();
        }
    }
    EXPECT_GE(count, 10);
}
}  // namespace
