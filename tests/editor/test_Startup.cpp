// Start-up on the real main window against loop-back servers: the window is
// drawn before anything is waited for, the start-up line tells what is waited
// for, Skip ends a wait as its time-out would, start-up completes without a
// click within its deadlines, only the pickers wait for it, and the line
// finally says where the groups came from. Deadlines are
// shortened here; no test measures time.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include "StartupDone.h"
#include "answers/modRuntimeDetails.h"
#include "app/App.h"
#include "app/tbActions.h"
#include "editor/NotKeptNotice.h"
#include "editor/StartupStatus.h"
#include "editor/frmMain.h"
#include "groups/modGrpGlobals.h"
#include "host/NetworkInterfaces.h"
#include "support/Controls.h"
#include "support/FakeCommandRunner.h"
#include "support/QtPrinters.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolders.h"
#include "support/TestFiles.h"
#include "support/TestServer.h"
#include "web/WebSettings.h"
#include "web/modWebComm.h"

using namespace std::chrono_literals;

namespace {
const QStringList kDeliveredGroups = {"Arts and Sciences", "Library", "Engineering", "Other"};
const std::string kWebCopy = std::string(modGrpGlobals::kRequiredLine) +
                             "\n[CX Groups]\n<Group Web Group>\n<SubGroup Web Lab>\n";

QStringList rows(const QComboBox* menu) {
    QStringList out;
    for (int i = 0; i < menu->count(); ++i) out << menu->itemText(i);
    return out;
}

// Lets the event loop run until `done` holds (at most `maxMs`).
template <class Done>
bool within(Done done, int maxMs = 20'000) {
    const QDeadlineTimer deadline(maxMs);
    while (!done() && !deadline.hasExpired()) QTest::qWait(5);
    return done();
}

// Notes the first paint of a widget, and what had happened by then.
class PaintWatch : public QObject {
public:
    PaintWatch(QWidget* watched, std::function<void()> atFirstPaint)
        : m_atFirstPaint(std::move(atFirstPaint)) {
        watched->installEventFilter(this);
    }
    std::atomic<bool> painted{false};

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted.exchange(true)) m_atFirstPaint();
        return false;
    }

private:
    std::function<void()> m_atFirstPaint;
};

// A main window over the delivered copy in a temporary Resources folder, on a
// machine with a network connection and no address in any range, with the
// group tool and the web under the test's control and an application object.
class StartupWindow : public ::testing::Test {
protected:
    StartupWindow() {
        TestFiles::WriteBytes(
            folders.resources().child("cx_groups.txt").nativePath(),
            TestFiles::ReadBytes(QStringLiteral(EDITOR_FIXTURES_DIR "/cx_groups.txt")));
        NetworkInterfaces::install(
            std::make_unique<FixedNetworkInterfaces>(QList<NetworkInterfaceInfo>{
                {"lo", true, true, {"127.0.0.1"}, {}}, {"en0", true, false, {"192.0.2.25"}, {}}}));
        WebSettings::install({2, {}});
    }
    ~StartupWindow() override {
        w.reset();
        WebSettings::install({});
        NetworkInterfaces::install(nullptr);
        modRuntimeDetails::RuntimeDetails = {};
    }

    // The window before it opens, fetching its group file from `groupUrl` and
    // its version file from `versionUrl`.
    void create(const QString& groupUrl, const QString& versionUrl) {
        StartupSettings s = StartupSettings::Real();
        // The group tool as `tool` answers when it is asked.
        s.seams.askGroupTool = [this] { return tool(); };
        s.seams.fetchWebCopy = [groupUrl] {
            return GroupFileCopy(modWebComm::GetWebPageUnfiltered(groupUrl, true));
        };
        s.seams.localAddresses = [] { return QStringList{"192.0.2.25"}; };
        s.groupFileUrl = groupUrl;
        s.versionFileUrl = versionUrl;
        s.installerUrl = "https://www.example.com/Editor.pkg";
        s.groupFileDeadline = groupFileDeadline;
        s.versionFileDeadline = versionFileDeadline;
        s.wholeDeadline = wholeDeadline;
        s.hardBound = hardBound;
        w = std::make_unique<frmMain>(app, s);
    }
    // The group tool: counts its runs and knows `toolGroup` (no subgroup).
    // Tests replace it before the window starts or before File > New.
    std::function<GroupPick()> tool = [this] {
        ++toolRuns;
        return toolGroup.isEmpty() ? GroupPick() : GroupPick{toolGroup, QString()};
    };
    StartupStatus* startupLine() const { return named<StartupStatus>(*w, "StartupStatus"); }
    QString line() const { return startupLine()->text(); }
    bool waiting() const { return startupLine()->cmdSkip->isVisible(); }
    // Only the pickers wait for start-up: the form, the file commands and the
    // ways out can be used all along.
    void expectUsable() {
        for (QWidget* control : {static_cast<QWidget*>(named<QGroupBox>(*w, "grpRuntime")),
                                 static_cast<QWidget*>(named<QGroupBox>(*w, "grpEnrollment")),
                                 static_cast<QWidget*>(named<QGroupBox>(*w, "grpCRYVA")),
                                 static_cast<QWidget*>(named<QCheckBox>(*w, "chkVLR"))})
            EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
        for (QAction* command :
             {w->FileOpen(), w->FileSave(), w->FileNewAnswerFile(), w->FileOpenRecent(),
              named<tbActions>(*w, "tbActions1")->Item("tiOpen"),
              named<tbActions>(*w, "tbActions1")->Item("tiSave")})
            EXPECT_TRUE(command->isEnabled()) << command->objectName().toStdString();
        EXPECT_TRUE(named<QPushButton>(*w, "cmdQuit")->isEnabled());
        EXPECT_TRUE(w->FileQuit()->isEnabled());
        EXPECT_TRUE(named<tbActions>(*w, "tbActions1")->Item("tiHelp")->isEnabled());
    }

    TempFolders folders;
    ScopedFakeRunner runner;
    ScopedDialogs dialogs;
    App app;
    std::unique_ptr<frmMain> w;
    QString toolGroup;
    std::atomic<int> toolRuns{0};
    std::chrono::milliseconds groupFileDeadline = 12s;
    std::chrono::milliseconds versionFileDeadline = 8s;
    std::chrono::milliseconds wholeDeadline = 24s;
    std::chrono::milliseconds hardBound = 25s;
};

TEST_F(StartupWindow, TheWindowIsDrawnBeforeAnyCommandOrRequestRuns) {
    TestServer server;
    server.serve("/cx_groups.txt", {200, kWebCopy, {}});
    create(server.url("/cx_groups.txt"), server.url("/version.txt"));
    int requestsAtFirstPaint = -1;
    PaintWatch watch(named<QWidget>(*w, "content"),
                     [&] { requestsAtFirstPaint = server.totalHits(); });
    bool paintedAtFirstRun = false;
    tool = [&] {
        if (toolRuns++ == 0) paintedAtFirstRun = watch.painted;
        return GroupPick();
    };
    w->show();
    ASSERT_TRUE(startupCompletes(*w));

    // Until the first paint no request has reached the server.
    EXPECT_EQ(requestsAtFirstPaint, 0);
    EXPECT_TRUE(paintedAtFirstRun);
    EXPECT_EQ(named<QWidget>(*w, "content")->size(), QSize(768, 584));
    EXPECT_GT(server.hits("/cx_groups.txt"), 0);
    EXPECT_EQ(rows(named<QComboBox>(*w, "cboGroup")), QStringList{"Web Group"});
    expectUsable();
}

// A server that accepts and never answers: the line names the wait and counts
// its seconds, the form waits, and Skip gives the delivered groups at once
// (the version file on the same host is not asked for again).
TEST_F(StartupWindow, SkipEndsTheWaitForTheGroupFileAsATimeOutWould) {
    SilentServer silent;
    WebSettings::install({60, {}});  // only Skip can end these waits
    groupFileDeadline = versionFileDeadline = 60s;
    wholeDeadline = 120s;
    hardBound = 121s;
    create(silent.url("/cx_groups.txt"), silent.url("/version.txt"));
    w->show();
    ASSERT_TRUE(within([&] { return line().startsWith("Fetching the group list"); }));
    EXPECT_TRUE(QRegularExpression(R"(^Fetching the group list from 127\.0\.0\.1\.\.\. \d+ s$)")
                    .match(line())
                    .hasMatch())
        << line().toStdString();
    EXPECT_TRUE(waiting());
    expectUsable();
    EXPECT_TRUE(rows(named<QComboBox>(*w, "cboGroup")).isEmpty());

    QTest::mouseClick(startupLine()->cmdSkip, Qt::LeftButton);
    ASSERT_TRUE(startupCompletes(*w));
    EXPECT_EQ(rows(named<QComboBox>(*w, "cboGroup")), kDeliveredGroups);
    EXPECT_EQ(line(),
              "Groups: delivered copy (skipped). Group preselected from the network ranges.");
    EXPECT_EQ(named<QComboBox>(*w, "cboGroup")->currentText(), "Arts and Sciences");
    EXPECT_FALSE(waiting());
    expectUsable();
    EXPECT_TRUE(dialogs->shown.isEmpty());
}

TEST_F(StartupWindow, SkipOfTheVersionFileOffersNoUpdate) {
    TestServer groups;
    groups.serve("/cx_groups.txt", {200, kWebCopy, {}});
    SilentServer silent;  // reached as "localhost", another host than the group server's
    WebSettings::install({60, {}});
    versionFileDeadline = 60s;
    wholeDeadline = 120s;
    hardBound = 121s;
    const QString version = silent.url("/version.txt").replace("127.0.0.1", "localhost");
    create(groups.url("/cx_groups.txt"), version);
    w->show();
    ASSERT_TRUE(
        within([&] { return line().startsWith("Checking localhost for a newer version"); }));
    // The pickers are filled before the version file is waited for.
    EXPECT_EQ(rows(named<QComboBox>(*w, "cboGroup")), QStringList{"Web Group"});
    QTest::mouseClick(startupLine()->cmdSkip, Qt::LeftButton);
    ASSERT_TRUE(startupCompletes(*w));
    EXPECT_TRUE(dialogs->shown.isEmpty());
    EXPECT_FALSE(app.quitRequested());
    EXPECT_EQ(line(), "Groups: web copy from 127.0.0.1. No group preselected.");
}

// Without a click: a host that lets one request time out gets no further
// request, and the deadlines end the rest; start-up completes and says why.
TEST_F(StartupWindow, CompletesWithoutAClickWhenTheServerNeverAnswers) {
    SilentServer silent;
    WebSettings::install({1, {}});
    create(silent.url("/cx_groups.txt"), silent.url("/version.txt"));
    w->show();
    ASSERT_TRUE(startupCompletes(*w));
    EXPECT_EQ(rows(named<QComboBox>(*w, "cboGroup")), kDeliveredGroups);
    EXPECT_EQ(line(),
              "Groups: delivered copy (no answer from 127.0.0.1). Group preselected from the "
              "network ranges.");
    expectUsable();
}

// Two servers that never answer under different names, each request allowed
// far longer than the whole start-up: the whole deadline ends it.
TEST_F(StartupWindow, TheWholeDeadlineBoundsStartUp) {
    SilentServer groupsServer;
    SilentServer versionServer;
    WebSettings::install({60, {}});
    groupFileDeadline = versionFileDeadline = 60s;
    wholeDeadline = 1500ms;
    hardBound = 60s;
    create(groupsServer.url("/cx_groups.txt"),
           versionServer.url("/version.txt").replace("127.0.0.1", "localhost"));
    toolGroup = "Library";
    w->show();
    ASSERT_TRUE(startupCompletes(*w));
    EXPECT_EQ(line(),
              "Groups: delivered copy (no answer from 127.0.0.1). Group preselected by the group "
              "tool.");
    EXPECT_EQ(named<QComboBox>(*w, "cboGroup")->currentText(), "Library");
}

// Should the worker itself hang (here: a group tool that does not return), the
// window still completes start-up at its bound, with the delivered copy.
TEST_F(StartupWindow, AHungWorkerDoesNotHoldTheWindowPastItsBound) {
    hardBound = 300ms;
    create(QString(), QString());
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    tool = [&] {
        std::unique_lock lock(mutex);
        released.wait(lock, [&] { return release; });
        return GroupPick();
    };
    w->show();
    ASSERT_TRUE(startupCompletes(*w));
    EXPECT_EQ(rows(named<QComboBox>(*w, "cboGroup")), kDeliveredGroups);
    EXPECT_EQ(line(),
              "Groups: delivered copy (start-up took too long). Group preselected from the "
              "network ranges.");
    expectUsable();
    {
        const std::lock_guard lock(mutex);
        release = true;
    }
    released.notify_all();
    w.reset();  // the worker ends before the look-up it runs goes out of scope
}

TEST_F(StartupWindow, TheLineSaysWhichCopyFilledThePickersAndWhatPreselected) {
    const struct {
        const char* what;
        std::string groupFile;  // "" serves nothing (404 page)
        QString tool;
        QString expected;
    } cases[] = {
        {"web copy, tool", kWebCopy, "Web Group",
         "Groups: web copy from 127.0.0.1. Group preselected by the group tool."},
        {"no marker, ranges", "[CX Groups]\n<Group Impostor>\n", "",
         "Groups: delivered copy (no marker in the web copy). Group preselected from the network "
         "ranges."},
        {"marker without groups, tool", std::string(modGrpGlobals::kRequiredLine) + "\n", "Library",
         "Groups: delivered copy (no groups in the web copy). Group preselected by the group "
         "tool."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestServer server;
        server.serve("/cx_groups.txt", {200, c.groupFile, {}});
        toolGroup = c.tool;
        create(server.url("/cx_groups.txt"), QString());
        w->show();
        ASSERT_TRUE(startupCompletes(*w));
        EXPECT_EQ(line(), c.expected);
        EXPECT_EQ(named<QComboBox>(*w, "cboGroup")->currentText(),
                  c.tool.isEmpty() ? "Arts and Sciences" : c.tool);
    }
}

// The update question still comes after the pickers are filled; Yes opens the
// download and ends the application.
TEST_F(StartupWindow, TheUpdateQuestionComesAfterThePickersAreFilled) {
    class Recording : public ScriptedDialogs {
    public:
        std::function<void()> onQuestion;
        bool AskYesNo(QWidget* parent, const QString& title, const QString& message) override {
            if (onQuestion) onQuestion();
            return ScriptedDialogs::AskYesNo(parent, title, message);
        }
    };
    auto* recording = new Recording;
    auto previous = Dialogs::exchange(std::unique_ptr<Dialogs>(recording));
    TestServer server;
    server.serve("/version.txt", {200, "CRYVA_Answer_Version=999.0", {}});
    create(QString(), server.url("/version.txt"));
    QStringList rowsAtQuestion;
    recording->onQuestion = [&] { rowsAtQuestion = rows(named<QComboBox>(*w, "cboGroup")); };
    recording->answers.enqueue(true);
    w->show();
    ASSERT_TRUE(startupCompletes(*w));
    EXPECT_EQ(rowsAtQuestion, kDeliveredGroups);
    EXPECT_EQ(recording->of("question").size(), 1);
    EXPECT_EQ(recording->openedUrls, QStringList{"https://www.example.com/Editor.pkg"});
    EXPECT_TRUE(app.quitRequested());
    Dialogs::install(std::move(previous));
}

// A file opened while the group list is still on its way keeps the group it
// names: the preselection is for a new document only.
TEST_F(StartupWindow, AFileOpenedWhileStartUpWaitsKeepsItsGroup) {
    const struct {
        const char* group;
        const char* shown;  // "" when the list has no such group
    } cases[] = {{"engineering", "Engineering"}, {"Visiting Scholars", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        SilentServer silent;
        WebSettings::install({60, {}});
        groupFileDeadline = versionFileDeadline = 60s;
        wholeDeadline = 120s;
        hardBound = 121s;
        create(silent.url("/cx_groups.txt"), silent.url("/version.txt"));
        w->show();
        ASSERT_TRUE(within([&] { return line().startsWith("Fetching the group list"); }));

        const QString path = folders.root() + "/lab.txt";
        TestFiles::WriteBytes(path, QByteArray("Silent=True\nEnrollment=True\nEncryption=False\n"
                                               "username=admin\npassword=pw\nCXGroup=") +
                                        c.group + "\nRARarID=rr1\n");
        ASSERT_TRUE(w->OpenFile(FileItem(path)));
        EXPECT_EQ(named<QComboBox>(*w, "cboGroup")->currentText(),
                  c.group);  // held until the list is there
        EXPECT_EQ(w->RecordFromWindow().sCXGroup.text(), c.group);

        QTest::mouseClick(startupLine()->cmdSkip, Qt::LeftButton);
        ASSERT_TRUE(within([&] { return w->StartupComplete() || !waiting(); }));
        ASSERT_TRUE(
            within([&] { return rows(named<QComboBox>(*w, "cboGroup")) == kDeliveredGroups; }));
        QTest::mouseClick(startupLine()->cmdSkip, Qt::LeftButton);  // the version file
        ASSERT_TRUE(startupCompletes(*w));

        EXPECT_EQ(named<QComboBox>(*w, "cboGroup")->currentText(), QString::fromLatin1(c.shown));
        EXPECT_FALSE(w->IsModified());
        // A group the list lacks is told, as for a file opened later.
        EXPECT_EQ(named<NotKeptNotice>(*w, "notKeptNotice")->isVisibleTo(w.get()), *c.shown == 0);
        w.reset();
    }
}

// File > New looks the machine's group up in a worker: a group tool that
// never answers leaves the window working, and the line offers Skip.
TEST_F(StartupWindow, NewWithAToolThatNeverAnswersLeavesTheWindowResponsive) {
    create(QString(), QString());
    w->show();
    ASSERT_TRUE(startupCompletes(*w));
    std::mutex mutex;
    std::condition_variable released;
    bool hang = true;
    tool = [&] {
        std::unique_lock lock(mutex);
        released.wait(lock, [&] { return !hang; });
        return GroupPick();
    };

    w->actNewAnswerFile();

    ASSERT_TRUE(within([&] { return line().startsWith("Asking the group tool"); }));
    EXPECT_TRUE(waiting());
    EXPECT_TRUE(w->GroupLookupRunning());
    QTest::mouseClick(named<QCheckBox>(*w, "chkSilent"), Qt::LeftButton, {},
                      QPoint(8, named<QCheckBox>(*w, "chkSilent")->height() / 2));
    QTest::keyClicks(named<QLineEdit>(*w, "txtUserName"), "typed meanwhile");
    EXPECT_EQ(named<QLineEdit>(*w, "txtUserName")->text(), "typed meanwhile");
    {
        const std::lock_guard lock(mutex);
        hang = false;
    }
    released.notify_all();
    ASSERT_TRUE(within([&] { return !w->GroupLookupRunning(); }));
    // The answer came after the user's edits: nothing of theirs is replaced.
    EXPECT_EQ(named<QLineEdit>(*w, "txtUserName")->text(), "typed meanwhile");
}

// Quitting while start-up waits ends the application and stops the worker.
TEST_F(StartupWindow, TheWindowCanBeClosedWhileStartUpWaits) {
    SilentServer silent;
    WebSettings::install({60, {}});
    groupFileDeadline = versionFileDeadline = 60s;
    wholeDeadline = 120s;
    hardBound = 121s;
    create(silent.url("/cx_groups.txt"), silent.url("/version.txt"));
    w->show();
    ASSERT_TRUE(within([&] { return waiting(); }));
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(app.quitRequested());
    w.reset();  // cancels the wait and ends the worker
}
}  // namespace
