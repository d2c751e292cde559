#include <gtest/gtest.h>
#include <QHostAddress>

#include <chrono>
#include <optional>
#include <thread>

#include "common/WaitLimits.h"
#include "support/QtPrinters.h"
#include "support/TestServer.h"
#include "support/WebScopes.h"
#include "web/HostNames.h"
#include "web/HttpClient.h"
#include "web/modWebComm.h"

using namespace modWebComm;

namespace {
const QString kMarker = QStringLiteral("@---REQUIRED-LINE---BigFix Installer File---@");
const std::string kGroupFile = "  \r\n\t" + kMarker.toStdString() + "\r\nMain Campus\r\n";
const QString kUnknownHost = QStringLiteral("http://cryva-test.invalid/cx_groups.txt");

// Names of this machine resolve; every other name is unknown. With every
// connection sent to 127.0.0.1, no name a test uses is looked up beyond it.
class LoopBackHostNames : public HostNames {
public:
    bool resolves(const QString& name) override {
        return name == QStringLiteral("localhost") || QHostAddress(name).isLoopback();
    }
};

// A plain and a TLS server whose authority the web module trusts, on a machine
// that has a network connection.
class WebCommTest : public ::testing::Test {
protected:
    std::optional<ScopedNetwork> network{std::in_place, true};
    ScopedWebSettings settings{{2, testPki().trustedCaFile, true}};
    ScopedDouble<HostNames, LoopBackHostNames> names;
    TestServer plain;
    TestServer tls{testPki().server};
};

TEST_F(WebCommTest, FetchesThePageAsServedWhateverItsStatus) {
    for (TestServer* server : {&plain, &tls}) {
        server->serve("/cx_groups.txt", {404, kGroupFile, {}});
        const QString url = server->url("/cx_groups.txt");
        SCOPED_TRACE(url.toStdString());
        const QString expected = QString::fromStdString(kGroupFile);
        EXPECT_EQ(GetWebPage(url, kMarker, true), expected);
        EXPECT_EQ(GetWebPageUnfiltered(url, true), expected);
    }
}

TEST_F(WebCommTest, AcceptsThePageOnlyWhenItBeginsWithTheMarker) {
    const std::string marker = kMarker.toStdString();
    const std::string lower = kMarker.toLower().toStdString();
    const struct {
        std::string body;
        bool accepted;
    } cases[] = {
        {marker + "\nGroup", true},
        {"\n\n   " + lower + "\n", true},
        {"\t" + kMarker.toUpper().toStdString() + "whatever follows", true},
        {"# " + marker, false},
        {"<html><body>Not Found</body></html>", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        plain.serve("/page", {200, c.body, {}});
        const QString body = QString::fromStdString(c.body);
        EXPECT_EQ(GetWebPage(plain.url("/page"), kMarker, true), c.accepted ? body : QString());
        EXPECT_EQ(GetWebPageUnfiltered(plain.url("/page"), true), body);
    }
}

TEST_F(WebCommTest, FollowsRelativeRootRelativeAndAbsoluteRedirects) {
    plain.serve("/dir/target.txt", {200, "in dir", {}});
    plain.serve("/top/target.txt", {200, "at top", {}});
    plain.serve("/dir/target2.txt", {200, "second hop", {}});
    tls.serve("/secure.txt", {200, "over tls", {}});
    plain.serve("/dir/relative", {302, "moved", "target.txt"});
    plain.serve("/dir/root", {301, "moved", "/top/target.txt"});
    plain.serve("/dir/absolute", {302, "moved", plain.url("/dir/target.txt").toStdString()});
    plain.serve("/dir/two-hops", {302, "moved", "hop"});
    plain.serve("/dir/hop", {307, "moved", "target2.txt"});
    plain.serve("/dir/to-tls", {302, "moved", tls.url("/secure.txt").toStdString()});
    const struct {
        std::string start;
        QString page;
    } cases[] = {
        {"/dir/relative", "in dir"},     {"/dir/root", "at top"},     {"/dir/absolute", "in dir"},
        {"/dir/two-hops", "second hop"}, {"/dir/to-tls", "over tls"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        EXPECT_EQ(GetWebPageUnfiltered(plain.url(c.start), true), c.page);
    }
    QString url = plain.url("/dir/root");
    EXPECT_TRUE(FollowHTTPRedirect(url));
    EXPECT_EQ(url, plain.url("/top/target.txt"));
}

TEST_F(WebCommTest, RedirectCycleEndsWithAnEmptyResult) {
    plain.serve("/cycle/a", {302, "a", "b"});
    plain.serve("/cycle/b", {302, "b", plain.url("/cycle/a").toStdString()});
    EXPECT_EQ(GetWebPageUnfiltered(plain.url("/cycle/a"), true), QString());
    EXPECT_EQ(GetWebPage(plain.url("/cycle/b"), "a", false), QString());
}

TEST_F(WebCommTest, RedirectToTheSameAddressInOtherLetterCaseEndsTheLoop) {
    plain.serve("/Same.txt", {302, "stays here", plain.url("/SAME.TXT").toStdString()});
    plain.serve("/Also.txt", {302, "stays too", "also.TXT"});
    for (const auto& [path, body] :
         {std::pair{"/Same.txt", "stays here"}, {"/Also.txt", "stays too"}}) {
        SCOPED_TRACE(path);
        QString url = plain.url(path);
        EXPECT_FALSE(FollowHTTPRedirect(url));
        EXPECT_EQ(url, plain.url(path));
        EXPECT_EQ(GetWebPageUnfiltered(plain.url(path), true), body);
    }
    EXPECT_EQ(plain.hits("/SAME.TXT") + plain.hits("/also.TXT"), 0);
}

// "file:", "ftp:" and other schemes are neither requested nor joined to the
// current address as a path; the page that sent the redirect is what comes back.
TEST_F(WebCommTest, RedirectToAnotherSchemeIsNotFollowed) {
    const std::string locations[] = {"file:///etc/passwd", "ftp://127.0.0.1/x",
                                     "gopher://127.0.0.1:70/1", "FILE:etc/passwd",
                                     "javascript:alert(1)"};
    for (const std::string& location : locations) {
        SCOPED_TRACE(location);
        plain.serve("/dir/elsewhere", {302, "moved", location});
        const int before = plain.totalHits() - plain.hits("/dir/elsewhere");
        QString url = plain.url("/dir/elsewhere");
        EXPECT_FALSE(FollowHTTPRedirect(url));
        EXPECT_EQ(url, plain.url("/dir/elsewhere"));
        EXPECT_EQ(GetWebPageUnfiltered(plain.url("/dir/elsewhere"), true), "moved");
        EXPECT_EQ(plain.totalHits() - plain.hits("/dir/elsewhere"), before) << "other paths asked";
    }
    // A path with a colon after its first slash is still a relative location.
    EXPECT_EQ(NextRedirectTarget("http://h/dir/a", "b/c:d").value_or("-"), "http://h/dir/b/c:d");
    EXPECT_EQ(NextRedirectTarget("http://h/dir/a", "HTTPS://h/x").value_or("-"), "HTTPS://h/x");
}

// A server that never ends its body: the transfer stops at the bound of the
// kind of file and counts as failed, instead of filling the memory until the
// time-out.
TEST_F(WebCommTest, ReplyBeyondItsBoundIsAFailedRequest) {
    for (TestServer* server : {&plain, &tls}) {
        SCOPED_TRACE(server->url("/").toStdString());
        server->serve("/endless", {200, kMarker.toStdString() + "\n", {}, true});
        EXPECT_EQ(GetWebPage(server->url("/endless"), kMarker, true), QString());
        EXPECT_EQ(GetWebPageUnfiltered(server->url("/endless"), false, SizeBounds::kVersionFile),
                  QString());
    }
    // Announced or not, a body one byte over the bound is refused, one at the
    // bound is read.
    const std::string atBound(SizeBounds::kVersionFile, 'v');
    plain.serve("/at", {200, atBound, {}});
    plain.serve("/over", {200, atBound + "v", {}});
    EXPECT_EQ(GetWebPageUnfiltered(plain.url("/at"), true, SizeBounds::kVersionFile).size(),
              SizeBounds::kVersionFile);
    EXPECT_EQ(GetWebPageUnfiltered(plain.url("/over"), true, SizeBounds::kVersionFile), QString());
}

// Header lines count against their own bound, whatever the body: a reply
// whose headers pass it is a failed request, for a page as for a redirect probe.
TEST_F(WebCommTest, HeadersBeyondTheirBoundAreAFailedRequest) {
    const std::size_t within = SizeBounds::kReplyHeaders / 2;
    const std::size_t beyond = SizeBounds::kReplyHeaders * 2;  // still under libcurl's own limit
    plain.serve("/target", {200, "arrived", {}});
    for (const auto& [size, passes] : {std::pair{within, true}, {beyond, false}}) {
        SCOPED_TRACE(size);
        plain.serve("/page", {200, "page", {}, false, size});
        plain.serve("/moved", {302, "moved", "/target", false, size});
        EXPECT_EQ(GetWebPageUnfiltered(plain.url("/page"), true), passes ? "page" : "");
        EXPECT_EQ(GetWebPage(plain.url("/page"), "page", true), passes ? "page" : "");
        QString url = plain.url("/moved");
        EXPECT_EQ(FollowHTTPRedirect(url), passes);
        EXPECT_EQ(url, plain.url(passes ? "/target" : "/moved"));
    }
}

TEST_F(WebCommTest, UnknownHostGivesNothing) {
    EXPECT_EQ(IsServerAvailable(kUnknownHost), 1);
    EXPECT_EQ(ResolveUrl(kUnknownHost), kUnknownHost);
    EXPECT_EQ(GetWebPage(kUnknownHost, kMarker, true), QString());
    EXPECT_EQ(GetWebPageUnfiltered(kUnknownHost, false), QString());
}

TEST_F(WebCommTest, TlsRejectsUntrustedAuthoritiesAndOtherHostNames) {
    TestServer rogue(testPki().rogueServer);
    TestServer otherName(testPki().otherNamed);
    for (TestServer* server : {&tls, &rogue, &otherName})
        server->serve("/cx_groups.txt", {200, kGroupFile, {}});
    EXPECT_EQ(GetWebPage(tls.url("/cx_groups.txt"), kMarker, false),
              QString::fromStdString(kGroupFile));
    for (TestServer* server : {&rogue, &otherName}) {
        SCOPED_TRACE(server->url("").toStdString());
        EXPECT_EQ(GetWebPageUnfiltered(server->url("/cx_groups.txt"), false), QString());
        EXPECT_EQ(GetWebPage(server->url("/cx_groups.txt"), kMarker, true), QString());
        EXPECT_EQ(server->totalHits(), 0);
    }
}

TEST_F(WebCommTest, SecureAddressIsNeverDowngraded) {
    plain.serve("/cx_groups.txt", {200, kGroupFile, {}});
    tls.serve("/down", {302, "moved", plain.url("/cx_groups.txt").toStdString()});
    const QString down = tls.url("/down");
    EXPECT_EQ(ResolveUrl(down), down);
    QString url = down;
    EXPECT_FALSE(FollowHTTPRedirect(url));
    EXPECT_EQ(url, down);
    EXPECT_EQ(GetWebPage(down, kMarker, true), QString());
    EXPECT_EQ(GetWebPageUnfiltered(down, true), "moved");

    // The plain server answers this address only over plain HTTP.
    const QString secureToPlainServer =
        QStringLiteral("https://127.0.0.1:%1/cx_groups.txt").arg(plain.port());
    EXPECT_EQ(ResolveUrl(secureToPlainServer), secureToPlainServer);
    EXPECT_EQ(GetWebPageUnfiltered(secureToPlainServer, false), QString());
    EXPECT_EQ(plain.totalHits(), 0);

    // A plain address that only TLS answers has moved up: the secure answer's
    // redirect to a plain address is not followed either.
    const QString upThenDown = QStringLiteral("http://127.0.0.1:%1/down").arg(tls.port());
    EXPECT_EQ(ResolveUrl(upThenDown), down);
    EXPECT_EQ(GetWebPageUnfiltered(upThenDown, true), "moved");
    EXPECT_EQ(plain.totalHits(), 0);
}

TEST_F(WebCommTest, PlainAddressMovesUpWhenOnlyTlsAnswers) {
    tls.serve("/cx_groups.txt", {200, kGroupFile, {}});
    const QString plainToTlsServer =
        QStringLiteral("http://127.0.0.1:%1/cx_groups.txt").arg(tls.port());
    EXPECT_EQ(ResolveUrl(plainToTlsServer), tls.url("/cx_groups.txt"));
    EXPECT_EQ(GetWebPage(plainToTlsServer, kMarker, true), QString::fromStdString(kGroupFile));
}

TEST_F(WebCommTest, IsServerAvailableTellsAnsweredUnresolvedAndSilent) {
    EXPECT_EQ(IsServerAvailable(plain.url("/missing.txt")), 2);  // a 404 is an answer
    EXPECT_EQ(IsServerAvailable(tls.url("/missing.txt")), 2);
    EXPECT_EQ(IsServerAvailable(kUnknownHost), 1);
    EXPECT_EQ(IsServerAvailable(QStringLiteral("http://127.0.0.1:%1/x").arg(closedPort())), 0);
}

TEST_F(WebCommTest, WithoutNetworkNothingIsResolvedOrProbed) {
    plain.serve("/old", {302, "moved", plain.url("/new").toStdString()});
    network.reset();
    network.emplace(false);
    EXPECT_EQ(ResolveUrl(plain.url("/old")), plain.url("/old"));
    EXPECT_EQ(IsServerAvailable(plain.url("/old")), 0);
    EXPECT_EQ(GetWebPageUnfiltered(plain.url("/old"), true), QString());
    EXPECT_EQ(plain.totalHits(), 0);
}

TEST_F(WebCommTest, EmptyAddressGivesNothing) {
    QString url;
    EXPECT_FALSE(FollowHTTPRedirect(url));
    EXPECT_EQ(GetWebPage(url, kMarker, false), QString());
    EXPECT_EQ(GetWebPageUnfiltered(url, false), QString());
}

// Each request of a fetch gives up after the time-out, so the whole fetch ends.
TEST(WebCommTimeout, ServerThatNeverAnswersGivesNothing) {
    ScopedNetwork network(true);
    ScopedWebSettings settings({1, {}, true});
    SilentServer silent;
    EXPECT_EQ(HttpClient::GetPage(silent.url("/cx_groups.txt"), 1, SizeBounds::kGroupFile),
              QString());
    EXPECT_EQ(GetWebPageUnfiltered(silent.url("/cx_groups.txt"), true), QString());
}

// ---- Requests within a thread's wait limits ----

// A fake clock for the deadlines; the requests themselves run in real time.
class WithinWaitLimits : public ::testing::Test {
protected:
    ScopedNetwork network{true};
    ScopedWebSettings settings{{10, {}, true}};
    WaitLimits::TimePoint now{std::chrono::hours(1)};
    WaitLimits limits{[this] { return now; }};
    WaitLimits::Scope scope{limits};
};

TEST_F(WithinWaitLimits, PastTheDeadlineNoRequestIsSent) {
    TestServer server;
    server.serve("/version.txt", {200, "CRYVA_Answer_Version=9", {}});
    limits.setDeadline(now + std::chrono::seconds(25));
    limits.beginStep(now + std::chrono::seconds(8));
    EXPECT_EQ(GetWebPageUnfiltered(server.url("/version.txt"), true), "CRYVA_Answer_Version=9");
    const int answered = server.totalHits();
    EXPECT_GT(answered, 0);

    now += std::chrono::seconds(9);  // past the step's deadline
    EXPECT_EQ(GetWebPageUnfiltered(server.url("/version.txt"), true), "");
    limits.beginStep(now + std::chrono::seconds(60));  // a new step, still within 25 s
    EXPECT_EQ(GetWebPageUnfiltered(server.url("/version.txt"), true), "CRYVA_Answer_Version=9");
    now += std::chrono::seconds(20);  // past the overall deadline
    EXPECT_EQ(GetWebPageUnfiltered(server.url("/version.txt"), true), "");
    EXPECT_EQ(server.totalHits(), 2 * answered);
}

// A request that runs out of time, whether by its own time-out or by the
// step's deadline, gives its host up: no later request of these limits goes
// there, while other hosts are still asked.
TEST_F(WithinWaitLimits, AHostThatLetARequestTimeOutGetsNoFurtherRequest) {
    SilentServer silent;
    TestServer sameHost;
    sameHost.serve("/cx_groups.txt", {200, kGroupFile, {}});
    // The deadline leaves the first request 300 ms of its 10 s.
    limits.beginStep(now + std::chrono::milliseconds(300));
    EXPECT_EQ(GetWebPage(silent.url("/cx_groups.txt"), kMarker, true), "");
    EXPECT_TRUE(limits.gaveUp("127.0.0.1"));

    limits.beginStep();
    EXPECT_EQ(GetWebPage(sameHost.url("/cx_groups.txt"), kMarker, true), "");
    EXPECT_EQ(IsServerAvailable(sameHost.url("/cx_groups.txt")), 0);
    EXPECT_EQ(sameHost.totalHits(), 0);
    // The same server under another name is another host.
    const QString byName = QStringLiteral("http://localhost:%1/cx_groups.txt").arg(sameHost.port());
    EXPECT_EQ(GetWebPage(byName, kMarker, true), QString::fromStdString(kGroupFile));
}

// Cancelling the step ends the request in flight as its time-out would. Were
// the cancel lost, the fetch would wait out its 10 s requests instead.
TEST_F(WithinWaitLimits, CancelEndsTheFetchInFlightAndGivesItsHostUp) {
    SilentServer silent;
    const int step = limits.beginStep();
    std::thread canceller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        limits.cancel(step);
    });
    EXPECT_EQ(GetWebPageUnfiltered(silent.url("/version.txt"), true), "");
    canceller.join();
    EXPECT_TRUE(limits.cancelled());
    EXPECT_TRUE(limits.gaveUp("127.0.0.1"));
}

// ---- Which name IsServerAvailable looks up ----

class ListedHostNames : public HostNames {
public:
    explicit ListedHostNames(QStringList known) : m_known(std::move(known)) {}
    bool resolves(const QString& name) override {
        asked << name;
        return m_known.contains(name);
    }
    QStringList asked;

private:
    QStringList m_known;
};

// The host that the fetch goes to is looked up as it is written; a leading
// "www." alone may be dropped, as a second try.
TEST(IsServerAvailableLookUp, LooksUpTheHostThatIsFetched) {
    ScopedNetwork network(true);
    ScopedWebSettings settings({1, {}, true});
    const struct {
        const char* url;
        QStringList known;
        QStringList asked;
        bool resolved;
    } cases[] = {
        {"http://intranet-www.cryva-test.invalid/g.txt",
         {"intranet-www.cryva-test.invalid"},
         {"intranet-www.cryva-test.invalid"},
         true},
        {"http://intranet-www.cryva-test.invalid/g.txt",
         {"intranet-cryva-test.invalid"},
         {"intranet-www.cryva-test.invalid"},
         false},
        {"https://www.cryva-test.invalid/g.txt",
         {"www.cryva-test.invalid"},
         {"www.cryva-test.invalid"},
         true},
        {"https://www.cryva-test.invalid/g.txt",
         {"cryva-test.invalid"},
         {"www.cryva-test.invalid", "cryva-test.invalid"},
         true},
        {"http://WWW.Cryva-Test.invalid:8080/g.txt",
         {},
         {"www.cryva-test.invalid", "cryva-test.invalid"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto* names = new ListedHostNames(c.known);
        auto previous = HostNames::exchange(std::unique_ptr<HostNames>(names));
        const int result = IsServerAvailable(QString::fromLatin1(c.url));
        EXPECT_EQ(names->asked, c.asked);
        // 1 means the name did not resolve; a resolved name that does not
        // answer (nothing serves these names) gives 0.
        EXPECT_EQ(result, c.resolved ? 0 : 1);
        HostNames::install(std::move(previous));
    }
}

TEST(HasNetworkConnection, NeedsAnInterfaceOtherThanLoopBackThatIsUpWithAnAddress) {
    const NetworkInterfaceInfo loopBack{"lo", true, true, {"127.0.0.1"}, {"::1"}};
    const struct {
        const char* name;
        NetworkInterfaceInfo other;
        bool connected;
    } cases[] = {
        {"up with an IPv4 address", {"en0", true, false, {"192.0.2.10"}, {}}, true},
        {"up with an IPv6 address only", {"en0", true, false, {}, {"2001:db8::1"}}, true},
        {"up without an address", {"en0", true, false, {}, {}}, false},
        {"down with an address", {"en0", false, false, {"192.0.2.10"}, {}}, false},
        {"a second loop-back", {"lo1", true, true, {"127.0.0.2"}, {}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NetworkInterfaces::install(
            std::make_unique<FixedNetworkInterfaces>(QList{loopBack, c.other}));
        EXPECT_EQ(HasNetworkConnection(), c.connected);
    }
    NetworkInterfaces::install(nullptr);
}

TEST(BuildFullUrl, JoinsLocationsToTheCurrentAddress) {
    const struct {
        QString current, location, expected;
    } cases[] = {
        {"http://h.example/dir/file.txt", "other.txt", "http://h.example/dir/other.txt"},
        {"http://h.example/dir/", "x.txt", "http://h.example/dir/x.txt"},
        {"http://h.example", "/a/b", "http://h.example/a/b"},
        {"https://h.example:8443/dir/sub/file.txt", "/a/b", "https://h.example:8443/a/b"},
        {"http://h.example", "x.txt", "http://h.example/x.txt"},
        {"http://h.example/dir/file.txt", "HTTPS://other.example/x", "HTTPS://other.example/x"},
        {" https://h.example/dir/f ", " http://x.example/y\r\n", "http://x.example/y"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.current + " + " + c.location).toStdString());
        EXPECT_EQ(BuildFullUrl(c.current, c.location), c.expected);
    }
}
}  // namespace
