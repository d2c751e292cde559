// The start-up sequence without a window: the waits it announces, in the
// order of the group choice and then the version file; the deadlines read
// against a fake clock (look-ups that use up the time leave none for the web);
// and Skip, which ends a wait as its time-out would.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QTest>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "app/Startup.h"
#include "common/WaitLimits.h"
#include "groups/modGrpGlobals.h"
#include "host/NetworkInterfaces.h"
#include "support/TestServer.h"
#include "web/WebSettings.h"
#include "web/modWebComm.h"

using namespace std::chrono_literals;

namespace {
const QString kDelivered =
    QString::fromUtf8(modGrpGlobals::kRequiredLine) + "\n[CX Groups]\n<Group Delivered>\n";

template <class Done>
bool within(Done done, int maxMs = 20'000) {
    const QDeadlineTimer deadline(maxMs);
    while (!done() && !deadline.hasExpired()) QTest::qWait(5);
    return done();
}

// A start-up over scripted look-ups, with what it reports recorded in order.
class StartupSequence : public ::testing::Test {
protected:
    StartupSequence() {
        NetworkInterfaces::install(
            std::make_unique<FixedNetworkInterfaces>(QList<NetworkInterfaceInfo>{
                {"lo", true, true, {"127.0.0.1"}, {}}, {"en0", true, false, {"192.0.2.10"}, {}}}));
        WebSettings::install({10, {}});
        settings.seams.askGroupTool = [this] {
            ++toolRuns;
            if (onTool) onTool();
            return GroupPick{};
        };
        settings.seams.readDeliveredCopy = [] { return kDelivered; };
        settings.seams.localAddresses = [] { return QStringList(); };
        settings.clock = [this] {
            const std::lock_guard lock(clockMutex);
            return now;
        };
    }
    ~StartupSequence() override {
        startup.reset();
        WebSettings::install({});
        NetworkInterfaces::install(nullptr);
    }

    void run() {
        startup = std::make_unique<Startup>(settings);
        QObject::connect(startup.get(), &Startup::waitStarted,
                         [this](StartupWait what, const QString& host) {
                             const char* names[] = {"tool", "group file", "version file"};
                             log << QString::fromLatin1(names[static_cast<int>(what)]) +
                                        (host.isEmpty() ? "" : " " + host);
                             if (onWait) onWait(what);
                         });
        QObject::connect(startup.get(), &Startup::groupsChosen, [this](const StartupGroups& g) {
            log << "groups";
            groups = g;
        });
        QObject::connect(startup.get(), &Startup::versionFetched, [this](const QString& text) {
            log << "version";
            version = text;
        });
        QObject::connect(startup.get(), &Startup::completed, [this] { log << "completed"; });
        startup->start();
        ASSERT_TRUE(within([this] { return startup->finished(); }));
    }
    void advance(std::chrono::milliseconds by) {
        const std::lock_guard lock(clockMutex);
        now += by;
    }

    StartupSettings settings;
    std::unique_ptr<Startup> startup;
    std::mutex clockMutex;
    WaitLimits::TimePoint now{std::chrono::hours(1)};
    std::atomic<int> toolRuns{0};
    std::function<void()> onTool;
    std::function<void(StartupWait)> onWait;
    QStringList log;
    StartupGroups groups;
    QString version;
};

TEST_F(StartupSequence, AnnouncesEachWaitInTheOrderOfTheLookUps) {
    TestServer server;
    server.serve("/version.txt", {200, "CRYVA_Answer_Version=1.0", {}});
    settings.seams.fetchWebCopy = [] { return QString(); };
    settings.groupFileUrl = "https://groups.example.org/cx_groups.txt";
    settings.versionFileUrl = server.url("/version.txt");
    run();
    EXPECT_EQ(log, (QStringList{"tool", "tool", "group file groups.example.org", "tool", "groups",
                                "version file 127.0.0.1", "version", "completed"}));
    EXPECT_EQ(groups.choice.listSource, GroupListSource::DeliveredCopy);
    EXPECT_EQ(groups.choice.webCopyMiss, WebCopyMiss::NoAnswer);
    EXPECT_EQ(version, "CRYVA_Answer_Version=1.0");
}

// Tool runs that take the whole start-up's time (on the fake clock) leave
// none for the web: neither file is asked for, and start-up still completes
// with the delivered copy and no update.
TEST_F(StartupSequence, LookUpsThatUseUpTheTimeLeaveNoneForTheWeb) {
    TestServer server;
    server.serve("/cx_groups.txt", {200, kDelivered.toStdString(), {}});
    server.serve("/version.txt", {200, "CRYVA_Answer_Version=999", {}});
    const QString groupUrl = server.url("/cx_groups.txt");
    settings.seams.fetchWebCopy = [groupUrl] {
        return modWebComm::GetWebPageUnfiltered(groupUrl, true);
    };
    settings.versionFileUrl = server.url("/version.txt");
    onTool = [this] { advance(13s); };  // two runs: 26 s of a 24 s start-up
    run();
    EXPECT_EQ(server.totalHits(), 0);
    EXPECT_EQ(groups.choice.listSource, GroupListSource::DeliveredCopy);
    EXPECT_EQ(version, "");
}

// Both tries of the group file share one deadline: a first try that uses it
// up leaves the second nothing to ask.
TEST_F(StartupSequence, BothTriesOfTheGroupFileShareOneDeadline) {
    TestServer server;
    server.serve("/cx_groups.txt", {200, "no marker", {}});
    const QString groupUrl = server.url("/cx_groups.txt");
    std::atomic<int> tries{0};
    std::atomic<int> hitsAfterFirstTry{-1};
    settings.seams.fetchWebCopy = [&, groupUrl] {
        if (tries++ == 1) hitsAfterFirstTry = server.totalHits();
        const QString page = modWebComm::GetWebPageUnfiltered(groupUrl, true);
        advance(13s);
        return page;
    };
    run();
    EXPECT_EQ(tries, 2);
    EXPECT_GT(hitsAfterFirstTry, 0);
    EXPECT_EQ(server.totalHits(), hitsAfterFirstTry);
    EXPECT_EQ(groups.choice.webCopyMiss, WebCopyMiss::NoAnswer);
}

// Skip during the group tool's wait ends it as a time-out would (no group)
// and the tool is not asked again during this start-up.
TEST_F(StartupSequence, ASkippedGroupToolIsNotAskedAgain) {
    settings.seams.fetchWebCopy = [] { return QString(); };
    onTool = [] {
        // Waits as a hanging tool would, until its wait is ended.
        while (!WaitLimits::active()->expired()) std::this_thread::sleep_for(5ms);
    };
    onWait = [this](StartupWait what) {
        if (what == StartupWait::GroupTool) startup->skip();
    };
    run();
    EXPECT_EQ(toolRuns, 1);
    EXPECT_EQ(
        log, (QStringList{"tool", "group file", "groups", "version file", "version", "completed"}));
    EXPECT_EQ(groups.choice.preselectSource, PreselectionSource::None);
}

// Skip during the group file's wait: the delivered copy, told as skipped.
TEST_F(StartupSequence, ASkippedGroupFileGivesTheDeliveredCopy) {
    SilentServer silent;
    const QString groupUrl = silent.url("/cx_groups.txt");
    settings.seams.fetchWebCopy = [groupUrl] {
        return modWebComm::GetWebPageUnfiltered(groupUrl, true);
    };
    settings.groupFileUrl = groupUrl;
    onWait = [this](StartupWait what) {
        if (what == StartupWait::GroupFile) startup->skip();
    };
    run();
    EXPECT_TRUE(groups.webCopySkipped);
    EXPECT_EQ(groups.choice.listSource, GroupListSource::DeliveredCopy);
}
// A skip that comes as a large web copy arrives ends its reading too (a large
// list takes a while to read), and the delivered copy is then read in full:
// the skip ended the web copy's wait, not the fallback.
TEST_F(StartupSequence, ASkipEndsTheReadingOfALargeWebCopyNotTheDeliveredCopy) {
    const QString marker = QString::fromUtf8(modGrpGlobals::kRequiredLine);
    QString web = marker + "\n[CX Groups]\n";
    QString delivered = web;
    for (int g = 1; g <= 20'000; ++g) {
        web += QStringLiteral("<Group Web %1>\n").arg(g);
        delivered += QStringLiteral("<Group Delivered %1>\n").arg(g);
    }
    settings.seams.readDeliveredCopy = [delivered] { return delivered; };
    settings.seams.fetchWebCopy = [web] {
        // Skip, as the page comes in.
        WaitLimits* limits = WaitLimits::active();
        limits->cancel(limits->currentStep());
        return web;
    };
    run();
    EXPECT_TRUE(groups.webCopySkipped);
    EXPECT_EQ(groups.choice.webCopyMiss, WebCopyMiss::Skipped);
    EXPECT_EQ(groups.choice.listSource, GroupListSource::DeliveredCopy);
    EXPECT_EQ(groups.choice.groups.Count, 20'000);
}
}  // namespace
