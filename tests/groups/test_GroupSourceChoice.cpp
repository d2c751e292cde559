// The choice of the group list and the preselection, on scripted look-ups: the
// order of the fallbacks (web copy, delivered copy; group tool, network ranges,
// the tool once more) and what the result says about where each came from.
#include <gtest/gtest.h>

#include "groups/GroupSourceChoice.h"
#include "groups/modGrpGlobals.h"
#include "support/CaseName.h"
#include "support/QtPrinters.h"

namespace {
using Step = GroupSourceChoice::Step;

// A copy must contain this required line to count as a web copy; a page without it gives
// WebCopyMiss::NoMarker.
const QString kMarker = QString::fromUtf8(modGrpGlobals::kRequiredLine);
// Both copies put 203.0.113.0/24 in a group of their own, so the guess shows
// which copy's ranges it read.
const QString kWebCopy = kMarker +
                         "\n[CX Groups]\n<Group Web Group>\n<SubGroup Web Lab>\n"
                         "[IP Addresses]\n<I 203.0.113.0-203.0.113.255> <Group Web Group> "
                         "<SubGroup Web Lab>\n";
// Two groups, and a range that names a group but no subgroup, so a guess from this copy preselects
// Delivered Group with an empty subgroup.
const QString kDeliveredCopy = kMarker +
                               "\n[CX Groups]\n<Group Delivered Group>\n<Group Other>\n"
                               "[IP Addresses]\n<I 203.0.113.0-203.0.113.255> "
                               "<Group Delivered Group>\n";
// A groups section without the marker line.
const QString kNoMarker = "[CX Groups]\n<Group Impostor>\n";
const QStringList kInRange = {"203.0.113.25"};

// Look-ups answered from lists, one answer per call ("" once they run out),
// each call written to a shared log.
struct ScriptedSources {
    QStringList toolAnswers;  // "group|subgroup"
    QStringList webAnswers;
    QString delivered;
    QStringList addresses;
    // Every seam call, in order, logged as "tool", "web", "delivered" or "addresses"; the count
    // for each name picks that seam's next scripted answer.
    QStringList calls;

    GroupSourceSeams seams() {
        GroupSourceSeams s;
        // The answer index is the number of earlier tool calls, counted before this call is
        // logged, so the first call takes toolAnswers[0]; past the end, value() gives "" and both
        // group and subgroup come back empty.
        s.askGroupTool = [this] {
            const QStringList parts = toolAnswers.value(count("tool")).split('|');
            calls << "tool";
            return GroupPick{parts.value(0), parts.value(1)};
        };
        // Web answers are taken the same way: the index is counted before logging, and "" is
        // returned once the list runs out.
        s.fetchWebCopy = [this] {
            const QString answer = webAnswers.value(count("web"));
            calls << "web";
            return answer;
        };
        // The delivered copy and the addresses are the same on every call.
        s.readDeliveredCopy = [this] {
            calls << "delivered";
            return delivered;
        };
        s.localAddresses = [this] {
            calls << "addresses";
            return addresses;
        };
        return s;
    }
    int count(const QString& call) const { return static_cast<int>(calls.count(call)); }
};

// The group table is 1-based: entries 1 to Count are read, and index 0 is not.
QStringList groupNames(const LocalGroups& groups) {
    QStringList names;
    for (int i = 1; i <= groups.Count; ++i) names << groups.g_CxGroups[i].Name;
    return names;
}

// The inputs come first, then the expected call log, list source, web-copy miss, group names and
// preselection.
struct FillCase {
    const char* what;
    QStringList toolAnswers;
    QStringList webAnswers;
    QString delivered;
    QStringList addresses;
    // Expected.
    QStringList calls;
    GroupListSource list;
    WebCopyMiss miss;
    QStringList groups;
    QString group;
    QString subgroup;
    PreselectionSource source;
};

// Lets gtest print a failing case as its description.
void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.what;
}

class FillList : public ::testing::TestWithParam<FillCase> {};

// Runs every step with no stop and compares the whole call log, so an extra, missing or reordered
// look-up fails. The cases trace this order: the tool is asked, and asked again only if it gave no
// group. The web copy is fetched, and fetched again only after a miss. The delivered copy is read
// only after two misses. If the tool never named a group, the addresses are read and the tool is
// asked a last time.
TEST_P(FillList, TriesTheSourcesInOrderAndSaysWhereEachCameFrom) {
    const FillCase& c = GetParam();
    ScriptedSources sources{c.toolAnswers, c.webAnswers, c.delivered, c.addresses, {}};
    GroupSourceChoice choice = GroupSourceChoice::FillList(sources.seams());
    // Called with no callback, runAll runs to the end and returns true.
    EXPECT_TRUE(choice.runAll());

    const GroupSourceResult& r = choice.result();
    EXPECT_TRUE(choice.done());
    EXPECT_EQ(sources.calls, c.calls);
    EXPECT_EQ(r.listSource, c.list);
    EXPECT_EQ(r.webCopyMiss, c.miss);
    EXPECT_EQ(groupNames(r.groups), c.groups);
    EXPECT_EQ(r.preselect.group, c.group);
    EXPECT_EQ(r.preselect.subgroup, c.subgroup);
    EXPECT_EQ(r.preselectSource, c.source);
}

// Names keep the copy's order and letter case; the lowercased page yields "web group".
const QStringList kWebGroups = {"Web Group"};
// The miss reported is the second try's: NoMarker then "" gives NoAnswer. A late tool answer
// outranks the range guess. With no copy at all, the list is empty but its source still reads
// DeliveredCopy.
const QStringList kDeliveredGroups = {"Delivered Group", "Other"};
using L = GroupListSource;
using M = WebCopyMiss;
using P = PreselectionSource;

// Each case: the tool's answers, the web's answers, the delivered copy, the
// machine's addresses; then the look-ups made in order, where the list came
// from, why the web copy was not used, the list, and the preselection.
// clang-format off
const FillCase kFillCases[] = {
    {"tool knows the group at once, web copy on the first try",
     {"Tool Group|Tool Lab"}, {kWebCopy}, kDeliveredCopy, kInRange,
     {"tool", "web"},
     L::WebCopy, M::None, kWebGroups, "Tool Group", "Tool Lab", P::GroupTool},
    {"tool knows the group on the second ask",
     {"", "Tool Group|"}, {kWebCopy}, kDeliveredCopy, kInRange,
     {"tool", "tool", "web"},
     L::WebCopy, M::None, kWebGroups, "Tool Group", "", P::GroupTool},
    {"web copy on the second try",
     {"Tool Group|"}, {"", kWebCopy}, kDeliveredCopy, {},
     {"tool", "web", "web"},
     L::WebCopy, M::None, kWebGroups, "Tool Group", "", P::GroupTool},
    {"marker line after blanks and in other letter case counts",
     {"Tool Group|"}, {"\n  " + kWebCopy.toLower()}, kDeliveredCopy, {},
     {"tool", "web"},
     L::WebCopy, M::None, {"web group"}, "Tool Group", "", P::GroupTool},
    {"no answer twice gives the delivered copy",
     {"Tool Group|"}, {}, kDeliveredCopy, {},
     {"tool", "web", "web", "delivered"},
     L::DeliveredCopy, M::NoAnswer, kDeliveredGroups, "Tool Group", "", P::GroupTool},
    {"blank text counts as no answer",
     {"Tool Group|"}, {" \n", "\t"}, kDeliveredCopy, {},
     {"tool", "web", "web", "delivered"},
     L::DeliveredCopy, M::NoAnswer, kDeliveredGroups, "Tool Group", "", P::GroupTool},
    {"pages without the marker line give the delivered copy",
     {"Tool Group|"}, {kNoMarker, kNoMarker}, kDeliveredCopy, {},
     {"tool", "web", "web", "delivered"},
     L::DeliveredCopy, M::NoMarker, kDeliveredGroups, "Tool Group", "", P::GroupTool},
    // A copy with the marker but no group is no web copy (it would leave the
    // pickers empty): the delivered copy fills them.
    {"marker but an empty groups section gives the delivered copy",
     {"Tool Group|"}, {kMarker + "\n[CX Groups]\n[IP Addresses]\n", kMarker + "\n"},
     kDeliveredCopy, {},
     {"tool", "web", "web", "delivered"},
     L::DeliveredCopy, M::NoGroups, kDeliveredGroups, "Tool Group", "", P::GroupTool},
    {"marker but cut off before the first group, then a full copy",
     {"Tool Group|"}, {kMarker + "\n[CX Groups]\n<Gro", kWebCopy}, kDeliveredCopy, {},
     {"tool", "web", "web"},
     L::WebCopy, M::None, kWebGroups, "Tool Group", "", P::GroupTool},
    {"the second try's miss is the one told",
     {"Tool Group|"}, {kNoMarker, ""}, kDeliveredCopy, {},
     {"tool", "web", "web", "delivered"},
     L::DeliveredCopy, M::NoAnswer, kDeliveredGroups, "Tool Group", "", P::GroupTool},
    {"no tool group: the web copy's ranges guess, then the tool once more",
     {}, {kWebCopy}, kDeliveredCopy, kInRange,
     {"tool", "tool", "web", "addresses", "tool"},
     L::WebCopy, M::None, kWebGroups, "Web Group", "Web Lab", P::NetworkRanges},
    {"no tool group and no web copy: the delivered copy's ranges guess",
     {}, {}, kDeliveredCopy, kInRange,
     {"tool", "tool", "web", "web", "delivered", "addresses", "tool"},
     L::DeliveredCopy, M::NoAnswer, kDeliveredGroups, "Delivered Group", "", P::NetworkRanges},
    {"the tool's last answer outranks the guess",
     {"", "", "late group|Late Lab"}, {kWebCopy}, kDeliveredCopy, kInRange,
     {"tool", "tool", "web", "addresses", "tool"},
     L::WebCopy, M::None, kWebGroups, "late group", "Late Lab", P::GroupTool},
    {"an address in no range preselects nothing",
     {}, {kWebCopy}, kDeliveredCopy, {"192.0.2.200", "not an address"},
     {"tool", "tool", "web", "addresses", "tool"},
     L::WebCopy, M::None, kWebGroups, "", "", P::None},
    {"no copy anywhere leaves the list empty",
     {}, {}, "", kInRange,
     {"tool", "tool", "web", "web", "delivered", "addresses", "tool"},
     L::DeliveredCopy, M::NoAnswer, {}, "", "", P::None},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, FillList, ::testing::ValuesIn(kFillCases),
                         [](const auto& info) { return CaseName(info.param.what); });

// LookUpCurrentGroup asks only the tool, at most twice. The web, delivered and address seams are
// scripted to answer, yet never show up in the log. The list stays NotChosen and empty.
TEST(LookUpCurrentGroup, AsksOnlyTheToolAndAgainWhenItKnowsNone) {
    struct Case {
        const char* what;
        QStringList toolAnswers;
        QStringList calls;
        QString group;
        PreselectionSource source;
    } cases[] = {
        {"known at once", {"Library|"}, {"tool"}, "Library", P::GroupTool},
        {"known on the second ask",
         {"", "Library|Desk"},
         {"tool", "tool"},
         "Library",
         P::GroupTool},
        {"never known", {}, {"tool", "tool"}, "", P::None},
    };
    for (const Case& c : cases) {
        ScriptedSources sources{c.toolAnswers, {kWebCopy}, kDeliveredCopy, kInRange, {}};
        GroupSourceChoice lookup = GroupSourceChoice::LookUpCurrentGroup(sources.seams());
        lookup.runAll();
        EXPECT_EQ(sources.calls, c.calls) << c.what;
        EXPECT_EQ(lookup.result().preselect.group, c.group) << c.what;
        EXPECT_EQ(lookup.result().preselectSource, c.source) << c.what;
        EXPECT_EQ(lookup.result().listSource, GroupListSource::NotChosen) << c.what;
        EXPECT_EQ(lookup.result().groups.Count, 0) << c.what;
    }
}

// The callback sees each step before it runs, and refusing one stops there. runAll then returns
// false and nextStep stays at the refused step, so a later runAll resumes from it.
TEST(GroupSourceChoiceSteps, RunOneAtATimeAndStopWhereTheCallerSays) {
    ScriptedSources sources{{}, {"", kWebCopy}, kDeliveredCopy, kInRange, {}};
    GroupSourceChoice choice = GroupSourceChoice::FillList(sources.seams());
    QList<Step> seen;
    EXPECT_FALSE(choice.runAll([&](Step next) {
        seen << next;
        return next != Step::FetchWebCopyAgain;
    }));
    EXPECT_EQ(seen, (QList<Step>{Step::AskGroupTool, Step::AskGroupToolAgain, Step::FetchWebCopy,
                                 Step::FetchWebCopyAgain}));
    // The run stopped before the second web fetch: the tool was asked twice because it has no
    // answers, and one web fetch came back empty.
    EXPECT_EQ(sources.calls, (QStringList{"tool", "tool", "web"}));
    EXPECT_EQ(choice.nextStep(), Step::FetchWebCopyAgain);

    seen.clear();
    EXPECT_TRUE(choice.runAll([&](Step next) {
        seen << next;
        return true;
    }));
    // The second fetch finds the copy, so the delivered copy is never read; the guess and the last
    // tool ask follow because the tool named no group.
    EXPECT_EQ(seen, (QList<Step>{Step::FetchWebCopyAgain, Step::GuessFromNetworkRanges,
                                 Step::AskGroupToolLast}));
    EXPECT_EQ(choice.result().listSource, GroupListSource::WebCopy);
    choice.runNextStep();  // nothing left to run
    // The six calls are tool, tool, web, web, addresses, tool; the extra runNextStep adds none.
    EXPECT_EQ(sources.calls.size(), 6);
}

TEST(GroupSourceChoiceSteps, SkippingTheWebCopyReadsTheDeliveredOneAndSaysSo) {
    // Skipping before the first fetch means no web call at all; skipping before the second leaves
    // the one empty fetch already made.
    for (const Step skipAt : {Step::FetchWebCopy, Step::FetchWebCopyAgain}) {
        ScriptedSources sources{{"Library|"}, {"", kWebCopy}, kDeliveredCopy, {}, {}};
        GroupSourceChoice choice = GroupSourceChoice::FillList(sources.seams());
        choice.runAll([&](Step next) { return next != skipAt; });
        // skipWebCopy jumps straight to the delivered copy and marks the miss Skipped, while the
        // tool's preselection is kept.
        choice.skipWebCopy();
        EXPECT_EQ(choice.nextStep(), Step::ReadDeliveredCopy);
        choice.runAll();

        EXPECT_EQ(sources.count("web"), skipAt == Step::FetchWebCopy ? 0 : 1);
        EXPECT_EQ(choice.result().listSource, GroupListSource::DeliveredCopy);
        EXPECT_EQ(choice.result().webCopyMiss, WebCopyMiss::Skipped);
        EXPECT_EQ(groupNames(choice.result().groups), kDeliveredGroups);
        EXPECT_EQ(choice.result().preselect.group, "Library");
    }
}

// Outside the web steps the skip is ignored: the run still starts with the tool, and the finished
// result still shows the web copy with no miss.
TEST(GroupSourceChoiceSteps, SkipOutsideTheWebStepsChangesNothing) {
    ScriptedSources sources{{"Library|"}, {kWebCopy}, kDeliveredCopy, {}, {}};
    GroupSourceChoice choice = GroupSourceChoice::FillList(sources.seams());
    choice.skipWebCopy();  // before the tool has been asked
    EXPECT_EQ(choice.nextStep(), Step::AskGroupTool);
    choice.runAll();
    choice.skipWebCopy();  // after the end
    EXPECT_EQ(choice.result().listSource, GroupListSource::WebCopy);
    EXPECT_EQ(choice.result().webCopyMiss, WebCopyMiss::None);
}

// An empty GroupSourceSeams has no functions, so each look-up counts as finding nothing. The list
// falls back to the delivered copy, which is empty, with NoAnswer and no preselection.
TEST(GroupSourceChoiceSteps, MissingSeamsCountAsLookUpsThatFoundNothing) {
    GroupSourceChoice choice = GroupSourceChoice::FillList(GroupSourceSeams{});
    EXPECT_TRUE(choice.runAll());
    EXPECT_EQ(choice.result().listSource, GroupListSource::DeliveredCopy);
    EXPECT_EQ(choice.result().webCopyMiss, WebCopyMiss::NoAnswer);
    EXPECT_EQ(choice.result().groups.Count, 0);
    EXPECT_EQ(choice.result().preselectSource, PreselectionSource::None);

    // Without a web look-up there is no second try.
    ScriptedSources sources{{"Library|"}, {}, kDeliveredCopy, {}, {}};
    GroupSourceSeams seams = sources.seams();
    // With only the web seam unset, the run goes from the single FetchWebCopy step straight to the
    // delivered copy.
    seams.fetchWebCopy = nullptr;
    GroupSourceChoice noWeb = GroupSourceChoice::FillList(seams);
    QList<Step> seen;
    noWeb.runAll([&](Step next) {
        seen << next;
        return true;
    });
    EXPECT_FALSE(seen.contains(Step::FetchWebCopyAgain));
    EXPECT_EQ(noWeb.result().listSource, GroupListSource::DeliveredCopy);
}
// A reading given up (a skip or a deadline while a large copy is read): the
// web copy counts as skipped and the delivered copy fills the list; a
// delivered copy given up leaves the list empty.
TEST(GroupSourceChoiceSteps, AReadingGivenUpCountsAsASkippedWebCopyOrAnEmptyList) {
    // The large copy is a marker line followed by 10,000 groups.
    QString large = kMarker + "\n[CX Groups]\n";
    for (int g = 1; g <= 10'000; ++g) large += QStringLiteral("<Group Web %1>\n").arg(g);
    for (const bool largeIsWeb : {true, false}) {
        SCOPED_TRACE(largeIsWeb ? "web copy given up" : "delivered copy given up");
        // Each seam sets stopping to true from inside the look-up that returns the large copy, so
        // the stop check is already true while that copy is read; the other seam sets it back to
        // false.
        bool stopping = false;
        GroupSourceSeams seams;
        seams.fetchWebCopy = [&] {
            stopping = largeIsWeb;
            return largeIsWeb ? large : QString();
        };
        seams.readDeliveredCopy = [&] {
            stopping = !largeIsWeb;
            return largeIsWeb ? kDeliveredCopy : large;
        };
        GroupSourceChoice choice = GroupSourceChoice::FillList(seams);
        choice.setStop([&] { return stopping; });
        choice.runAll();
        // Either way the list source is DeliveredCopy. In the delivered case, two empty web
        // answers give NoAnswer, and the abandoned delivered copy leaves no groups.
        EXPECT_EQ(choice.result().listSource, GroupListSource::DeliveredCopy);
        EXPECT_EQ(choice.result().webCopyMiss,
                  largeIsWeb ? WebCopyMiss::Skipped : WebCopyMiss::NoAnswer);
        EXPECT_EQ(groupNames(choice.result().groups),
                  largeIsWeb ? kDeliveredGroups : QStringList());
    }
}
}  // namespace
