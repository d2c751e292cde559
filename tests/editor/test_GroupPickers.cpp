// The group and subgroup pickers on the real main window: where their rows come
// from, the preselection of the machine's group (the group tool first, the
// network ranges when it knows none), the subgroup refill, New, and the press
// that brings the window forward.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QTest>
#include <functional>
#include <memory>
#include <string>

#include "StartupDone.h"
#include "answers/modRuntimeDetails.h"
#include "app/App.h"
#include "editor/frmMain.h"
#include "groups/modGrpGlobals.h"
#include "host/NetworkInterfaces.h"
#include "host/RunningApplications.h"
#include "support/CaseName.h"
#include "support/Controls.h"
#include "support/FakeCommandRunner.h"
#include "support/QtPrinters.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolders.h"
#include "support/TestFiles.h"
#include "support/TestServer.h"
#include "web/modWebComm.h"

namespace {
// The delivered copy beside these tests and what the pickers make of it.
const QStringList kFixtureGroups = {"Arts and Sciences", "Library", "Engineering", "Other"};
const QStringList kArtsRows = {"(None)", "Physics", "Chemistry", "Biology"};
const QStringList kEngineeringRows = {"(None)", "Computer Science", "Electrical Engineering"};

// A web copy that shares no group with the delivered one.
const QString kWebCopy = QString::fromUtf8(modGrpGlobals::kRequiredLine) +
                         "\n[CX Groups]\n<Group Web Group>\n<SubGroup Web Lab>\n";
const QStringList kWebGroups = {"Web Group"};

QStringList rows(const QComboBox* menu) {
    QStringList out;
    for (int i = 0; i < menu->count(); ++i) out << menu->itemText(i);
    return out;
}

// Whether the menu itself is enabled: the box around the user answers stays
// disabled until silent enrollment is chosen.
bool ownEnabled(const QComboBox* menu) {
    return menu->isEnabledTo(menu->parentWidget());
}

// The selected row's text, or "" when nothing is selected.
QString selected(const QComboBox* menu) {
    return menu->currentIndex() < 0 ? QString() : menu->currentText();
}

QByteArray deliveredCopy() {
    return TestFiles::ReadBytes(QStringLiteral(EDITOR_FIXTURES_DIR "/cx_groups.txt"));
}

// What the group tool prints for a known group.
QString toolOutput(const QString& group, const QString& subgroup) {
    return "\"BigFix group and subgroup\"\n\"" + group + "\"\n\"" + subgroup + "\"\n";
}

// A window over the delivered copy in a temporary Resources folder, the OS
// version 10.9.5 (so "cx_groups" is the tool), a tool that knows no group, and
// a machine whose only address is the loop-back one.
class PickerWindow : public ::testing::Test {
protected:
    PickerWindow() {
        TestFiles::WriteBytes(folders.resources().child("cx_groups.txt").nativePath(),
                              deliveredCopy());
        runner->setOutput("/usr/bin/sw_vers", "10.9.5\n", {"-productVersion"});
        setAddresses({});
    }
    ~PickerWindow() override {
        w.reset();
        NetworkInterfaces::install(nullptr);
        modRuntimeDetails::RuntimeDetails = {};
    }

    QString toolPath() const { return folders.resources().child("cx_groups").nativePath(); }
    void toolReports(const QString& group, const QString& subgroup) {
        runner->setOutput(toolPath(), toolOutput(group, subgroup), {"GetGroups"});
    }
    int toolRuns() { return runner->calls.count(toolPath() + " GetGroups"); }
    void setAddresses(const QStringList& ipv4) {
        NetworkInterfaces::install(
            std::make_unique<FixedNetworkInterfaces>(QList<NetworkInterfaceInfo>{
                {"lo", true, true, {"127.0.0.1"}, {}}, {"en0", true, false, ipv4, {}}}));
    }

    // The window before it opens; `web` answers for the web copy, `tool`
    // (when given) for the group tool.
    void create(
        std::function<QString()> web = [] { return QString(); },
        std::function<GroupPick()> tool = nullptr) {
        StartupSettings settings = SandboxStartup(std::move(tool));
        settings.seams.fetchWebCopy = [this, web] {
            ++webFetches;
            return GroupFileCopy(web());
        };
        w = std::make_unique<frmMain>(app, settings);
    }
    void open(std::function<QString()> web = [] { return QString(); }) {
        create(std::move(web));
        showAndStart(*w);
    }
    void choose(const QString& groupRow) {
        const int row = named<QComboBox>(*w, "cboGroup")->findText(groupRow);
        ASSERT_GE(row, 0) << groupRow.toStdString();
        named<QComboBox>(*w, "cboGroup")->setCurrentIndex(row);
    }

    TempFolders folders;
    ScopedFakeRunner runner;
    ScopedDialogs dialogs;
    App app;
    std::unique_ptr<frmMain> w;
    int webFetches = 0;
};

// ---- Where the rows come from ----

struct SourceCase {
    const char* what;
    QStringList webAnswers;  // one per fetch; missing answers are ""
    bool privateCopy;
    QStringList groupRows;
    int fetches;
};

void PrintTo(const SourceCase& c, std::ostream* os) {
    *os << c.what;
}

class PickerSources : public PickerWindow, public ::testing::WithParamInterface<SourceCase> {};

TEST_P(PickerSources, FillTheGroupMenuInFileOrderWithNothingSelected) {
    const SourceCase& c = GetParam();
    if (!c.privateCopy) QFile::remove(folders.resources().child("cx_groups.txt").nativePath());
    int fetch = 0;
    open([&] { return c.webAnswers.value(fetch++); });

    EXPECT_EQ(rows(named<QComboBox>(*w, "cboGroup")), c.groupRows);
    EXPECT_EQ(webFetches, c.fetches);
    EXPECT_EQ(w->GroupList().Count, c.groupRows.size());
    // Nobody knows the machine's group: no row chosen, the subgroup menu as created.
    EXPECT_EQ(named<QComboBox>(*w, "cboGroup")->currentIndex(), -1);
    EXPECT_EQ(named<QComboBox>(*w, "cboSubGroup")->count(), 0);
    EXPECT_TRUE(ownEnabled(named<QComboBox>(*w, "cboSubGroup")));
}

const SourceCase kSourceCases[] = {
    {"web copy unavailable twice gives the delivered copy", {}, true, kFixtureGroups, 2},
    {"blank web text counts as none", {" \n", "\t"}, true, kFixtureGroups, 2},
    {"web copy wins over the delivered copy", {kWebCopy}, true, kWebGroups, 1},
    {"web copy on the second try", {"", kWebCopy}, true, kWebGroups, 2},
    {"no copy anywhere leaves the menu empty", {}, false, {}, 2},
};

INSTANTIATE_TEST_SUITE_P(Cases, PickerSources, ::testing::ValuesIn(kSourceCases),
                         [](const auto& info) { return CaseName(info.param.what); });

TEST_F(PickerWindow, ServedPageWithoutTheMarkerLineIsIgnoredForTheDeliveredCopy) {
    struct Case {
        const char* what;
        std::string page;
        QStringList groupRows;
    } cases[] = {
        {"no marker line", "[CX Groups]\n<Group Impostor>\n", kFixtureGroups},
        {"marker line after blanks", "\n  " + kWebCopy.toStdString(), kWebGroups},
    };
    // A connected machine, at an address outside every range.
    setAddresses({"192.0.2.200"});
    for (const Case& c : cases) {
        TestServer server;
        server.serve("/cx_groups.txt", {200, c.page, {}});
        const QString url = server.url("/cx_groups.txt");
        open([url] { return modWebComm::GetWebPageUnfiltered(url, true); });
        EXPECT_EQ(rows(named<QComboBox>(*w, "cboGroup")), c.groupRows) << c.what;
        EXPECT_GT(server.hits("/cx_groups.txt"), 0) << c.what;
    }
}

// ---- Preselection of the machine's group ----

struct PreselectCase {
    const char* what;
    QString toolGroup;
    QString toolSubgroup;
    QString group;  // selected row, "" for none
    QStringList subgroupRows;
    QString subgroup;  // selected row, "" for none
    bool subgroupEnabled;
};

void PrintTo(const PreselectCase& c, std::ostream* os) {
    *os << c.what;
}

class ToolPreselection : public PickerWindow,
                         public ::testing::WithParamInterface<PreselectCase> {};

TEST_P(ToolPreselection, SelectsTheToolsGroupAndSubgroupWhenTheListHasThem) {
    const PreselectCase& c = GetParam();
    toolReports(c.toolGroup, c.toolSubgroup);
    // An address in the Arts and Sciences range: the tool's answer outranks it.
    setAddresses({"192.0.2.10"});
    open();

    EXPECT_EQ(rows(named<QComboBox>(*w, "cboGroup")), kFixtureGroups);
    EXPECT_EQ(selected(named<QComboBox>(*w, "cboGroup")), c.group);
    EXPECT_EQ(rows(named<QComboBox>(*w, "cboSubGroup")), c.subgroupRows);
    EXPECT_EQ(selected(named<QComboBox>(*w, "cboSubGroup")), c.subgroup);
    EXPECT_EQ(ownEnabled(named<QComboBox>(*w, "cboSubGroup")), c.subgroupEnabled);
    EXPECT_EQ(toolRuns(), 1);  // a group on the first ask needs no second
}

const PreselectCase kPreselectCases[] = {
    {"group and subgroup in other letter case and with blanks", "arts AND sciences", " CHEMISTRY ",
     "Arts and Sciences", kArtsRows, "Chemistry", true},
    {"group without subgroups", "Library", "", "Library", {"(None)"}, "(None)", true},
    {"subgroup the group lacks leaves None", "Engineering", "Robotics", "Engineering",
     kEngineeringRows, "(None)", true},
    {"Other never offers subgroups", "OTHER", "Lab 1", "Other", {"(None)"}, "", false},
    {"group not in the file selects nothing", "Visiting Scholars", "Lab 1", "", {}, "", true},
};

INSTANTIATE_TEST_SUITE_P(Cases, ToolPreselection, ::testing::ValuesIn(kPreselectCases),
                         [](const auto& info) { return CaseName(info.param.what); });

TEST_F(PickerWindow, WithoutAToolGroupTheNetworkRangesGuess) {
    // The private address is filtered out; the public one lies in the
    // Engineering range.
    setAddresses({"10.1.2.3", "203.0.113.25"});
    open();

    EXPECT_EQ(selected(named<QComboBox>(*w, "cboGroup")), "Engineering");
    EXPECT_EQ(rows(named<QComboBox>(*w, "cboSubGroup")), kEngineeringRows);
    EXPECT_EQ(selected(named<QComboBox>(*w, "cboSubGroup")), "Computer Science");
    EXPECT_EQ(toolRuns(), 3);  // twice before the guess, once after
}

TEST_F(PickerWindow, TheToolsLaterAnswerReplacesTheGuess) {
    setAddresses({"203.0.113.25"});
    int asks = 0;
    create([] { return QString(); },
           [&] {
               return ++asks == 3 ? GroupPick{"library", ""} : GroupPick();
           });
    showAndStart(*w);

    EXPECT_EQ(asks, 3);
    EXPECT_EQ(selected(named<QComboBox>(*w, "cboGroup")), "Library");
    EXPECT_EQ(rows(named<QComboBox>(*w, "cboSubGroup")), QStringList{"(None)"});
    EXPECT_EQ(selected(named<QComboBox>(*w, "cboSubGroup")), "(None)");
}

// ---- The user's choice of group ----

struct ChoiceCase {
    const char* what;
    QString groupRow;
    QStringList subgroupRows;
    QString subgroup;  // selected row, "" for none
    bool subgroupEnabled;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << c.what;
}

class GroupChoice : public PickerWindow, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(GroupChoice, RefillsTheSubgroupMenu) {
    const ChoiceCase& c = GetParam();
    // Another group's subgroups are showing when the choice is made.
    toolReports("Engineering", "Computer Science");
    open();
    named<QComboBox>(*w, "cboGroup")->addItem("Visiting Scholars");  // a row the group list lacks

    choose(c.groupRow);

    EXPECT_EQ(rows(named<QComboBox>(*w, "cboSubGroup")), c.subgroupRows);
    EXPECT_EQ(selected(named<QComboBox>(*w, "cboSubGroup")), c.subgroup);
    EXPECT_EQ(ownEnabled(named<QComboBox>(*w, "cboSubGroup")), c.subgroupEnabled);
}

const ChoiceCase kChoiceCases[] = {
    {"group with subgroups lists them in file order", "Arts and Sciences", kArtsRows, "(None)",
     true},
    {"group without subgroups offers None only", "Library", {"(None)"}, "(None)", true},
    {"Other offers nothing", "Other", {"(None)"}, "", false},
    {"row the list does not know offers nothing", "Visiting Scholars", {"(None)"}, "", false},
};

INSTANTIATE_TEST_SUITE_P(Cases, GroupChoice, ::testing::ValuesIn(kChoiceCases),
                         [](const auto& info) { return CaseName(info.param.what); });

// ---- New ----

TEST_F(PickerWindow, NewSelectsTheMachinesGroupAgain) {
    struct Case {
        const char* what;
        QString toolGroup;  // "" prints nothing
        QString toolSubgroup;
        QString group;
        QString subgroup;
    } cases[] = {
        {"the tool's group and subgroup", "ARTS and sciences", "physics", "Arts and Sciences",
         "Physics"},
        {"the chosen group again, its subgroup unknown", "Engineering", "", "Engineering",
         "(None)"},
        {"no group keeps the user's choice", "", "", "Engineering", "Electrical Engineering"},
        {"a group not in the file keeps the user's choice", "Visiting Scholars", "", "Engineering",
         "Electrical Engineering"},
    };
    for (const Case& c : cases) {
        toolReports("Arts and Sciences", "Chemistry");
        open();
        ASSERT_EQ(selected(named<QComboBox>(*w, "cboGroup")), "Arts and Sciences") << c.what;
        choose("Engineering");
        named<QComboBox>(*w, "cboSubGroup")
            ->setCurrentIndex(
                named<QComboBox>(*w, "cboSubGroup")->findText("Electrical Engineering"));

        runner->setOutput(
            toolPath(), c.toolGroup.isEmpty() ? QString() : toolOutput(c.toolGroup, c.toolSubgroup),
            {"GetGroups"});
        modRuntimeDetails::ResetRuntimeDetailsToDefaults();
        const int runsBefore = toolRuns();
        // File > New looks the group up in a worker, the window answering.
        w->actNewAnswerFile();
        const QDeadlineTimer deadline(20'000);
        while (w->GroupLookupRunning() && !deadline.hasExpired()) QTest::qWait(5);

        // A tool that knows no group is asked a second time.
        EXPECT_EQ(toolRuns() - runsBefore, c.toolGroup.isEmpty() ? 2 : 1) << c.what;
        EXPECT_EQ(selected(named<QComboBox>(*w, "cboGroup")), c.group) << c.what;
        EXPECT_EQ(selected(named<QComboBox>(*w, "cboSubGroup")), c.subgroup) << c.what;
    }
}

// ---- Bringing the window forward ----

class PressOnPickers : public PickerWindow {
protected:
    PressOnPickers() {
        toolReports("Arts and Sciences", "Physics");
        RunningApplications::install(nullptr);  // the real list: this process
        RunningApplications::activateHook = nullptr;
        open();
        named<QCheckBox>(*w, "chkSilent")
            ->setChecked(true);  // silent enrollment enables the user answers
    }
    ~PressOnPickers() override { RunningApplications::activateHook = nullptr; }

    // Presses the menu; true when the press went on to open its list.
    static bool pressOpens(QComboBox* menu) {
        QTest::mousePress(menu, Qt::LeftButton, {}, menu->rect().center());
        const bool opened = menu->view()->isVisible();
        menu->hidePopup();
        return opened;
    }
};

TEST_F(PressOnPickers, EitherMenuBringsTheApplicationForwardAndStillOpens) {
    int activations = 0;
    RunningApplications::activateHook = [&] { ++activations; };
    for (QComboBox* menu :
         {named<QComboBox>(*w, "cboGroup"), named<QComboBox>(*w, "cboSubGroup")}) {
        const int before = activations;
        ASSERT_TRUE(menu->isEnabled()) << menu->objectName().toStdString();
        EXPECT_TRUE(pressOpens(menu)) << menu->objectName().toStdString();
        EXPECT_EQ(activations, before + 1) << menu->objectName().toStdString();
    }
}

TEST_F(PressOnPickers, ThePressGoesThroughTheWindowsHookThatActivatesTheMainWindow) {
    EXPECT_TRUE(pressOpens(named<QComboBox>(*w, "cboGroup")));
    ASSERT_TRUE(RunningApplications::activateHook);

    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    RunningApplications::activateHook();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
}
}  // namespace
