/*
 * Tests UpdateCheck::InstalledVersionOK against a local TestServer that serves a version file, and
 * tests OfferUpdate directly with file text. Start-up goes on (true) unless a newer version is
 * published and the user answers yes; then the installer URL is opened and the result is false.
 * ScriptedDialogs records the questions shown and the URLs opened, and answers each question from
 * its queue.
 */
#include <gtest/gtest.h>

#include <optional>

#include "BuildConfig.h"
#include "app/App.h"
#include "app/UpdateCheck.h"
#include "common/SizeBounds.h"
#include "support/QtPrinters.h"
#include "support/ScriptedDialogs.h"
#include "support/TestServer.h"
#include "support/WebScopes.h"
#include "web/Versions.h"

namespace {
const QString kInstaller = QStringLiteral("https://www.example.com/cryva/Editor.pkg");
// The running version is built from BuildConfig's three parts. kNewer adds one to the bug-fix
// part, so a running 2.1.4 gives 2.1.5.
const QString kRunning = QStringLiteral("%1.%2.%3")
                             .arg(BuildConfig::kVersionMajor)
                             .arg(BuildConfig::kVersionMinor)
                             .arg(BuildConfig::kVersionBugFix);
const QString kNewer = QStringLiteral("%1.%2.%3")
                           .arg(BuildConfig::kVersionMajor)
                           .arg(BuildConfig::kVersionMinor)
                           .arg(BuildConfig::kVersionBugFix + 1);

QString expectedMessage(const QString& published) {
    return "There is a new version of the CRYVA Answer File Editor installer available.\n\n"
           "You are running version " +
           kRunning + " but version " + published +
           " has been released.\n\nDo you want to download the new version?";
}

class UpdateCheckTest : public ::testing::Test {
protected:
    // Each check fetches /version.txt from this fixture's server.
    bool check() { return UpdateCheck::InstalledVersionOK(server.url("/version.txt"), kInstaller); }
    void publish(const QString& text) {
        server.serve("/version.txt", {200, text.toStdString(), {}});
    }

    ScopedNetwork network{true};
    ScopedWebSettings settings{{2, {}}};
    TestServer server;
    ScopedDialogs dialogs;
    App app;
};

TEST_F(UpdateCheckTest, StartUpGoesOnWithoutQuestionUnlessANewerVersionIsPublished) {
    const struct {
        const char* name;
        std::optional<QString> file;
    } cases[] = {
        {"no file", std::nullopt},
        {"key only", QStringLiteral("CRYVA_Answer_Version=")},
        {"key and blanks only", QStringLiteral("\n  CRYVA_Answer_Version=  \n\n")},
        {"key after other text", "Latest release\nCRYVA_Answer_Version=" + kNewer},
        {"equal version", "CRYVA_Answer_Version=" + kRunning},
        {"older version", QStringLiteral("CRYVA_Answer_Version=0.9")},
        // A version file is one line: one beyond its bound is a failed request.
        {"newer version in an oversized file",
         "CRYVA_Answer_Version=" + kNewer + "\n" + QString(SizeBounds::kVersionFile, u'#')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.file) publish(*c.file);
        EXPECT_TRUE(check());
        EXPECT_TRUE(dialogs->shown.isEmpty());
        EXPECT_TRUE(dialogs->openedUrls.isEmpty());
    }
    // This proves that the requests reached the server, rather than every case passing on a failed
    // connection.
    EXPECT_GT(server.hits("/version.txt"), 0);
}

TEST_F(UpdateCheckTest, UnreachableServerLetsStartUpGoOn) {
    publish("CRYVA_Answer_Version=" + kNewer);
    // The request cannot connect, which must count as no answer, even though a newer version is
    // published.
    const QString closed = QStringLiteral("http://127.0.0.1:%1/version.txt").arg(closedPort());
    EXPECT_TRUE(UpdateCheck::InstalledVersionOK(closed, kInstaller));
    EXPECT_TRUE(dialogs->shown.isEmpty());
}

TEST_F(UpdateCheckTest, YesOpensTheInstallerDownloadAndEndsTheApplication) {
    publish("CRYVA_Answer_Version=" + kNewer);
    // A queued true stands for answering Yes to the question.
    dialogs->answers.enqueue(true);
    EXPECT_FALSE(check());
    ASSERT_EQ(dialogs->of("question").size(), 1);
    EXPECT_EQ(dialogs->of("question").at(0).title, "New Installer Available");
    EXPECT_EQ(dialogs->of("question").at(0).message, expectedMessage(kNewer));
    EXPECT_EQ(dialogs->openedUrls, QStringList{kInstaller});
}

TEST_F(UpdateCheckTest, NoLetsStartUpGoOnWithALowerCaseKeyAmongBlankLines) {
    // The key is lower case, with CR LF line ends, blank lines and spaces around the value, and it
    // is still recognised.
    publish("\r\n\r\n  cryva_answer_version= " + kNewer + " \r\n\r\n");
    dialogs->answers.enqueue(false);
    EXPECT_TRUE(check());
    ASSERT_EQ(dialogs->of("question").size(), 1);
    EXPECT_EQ(dialogs->of("question").at(0).message, expectedMessage(kNewer));
    EXPECT_TRUE(dialogs->openedUrls.isEmpty());
}
// A version file whose version runs to 60 KB and holds terminal escapes asks
// a question of sensible width with none of them.
TEST_F(UpdateCheckTest, TheQuestionShowsAShortCleanVersion) {
    // The version holds ESC and 60 × 1024 = 61440 'x' characters. ShownVersion must cut it to
    // kShownVersionLength and drop the escape.
    const QString published = kNewer + " \x1b[2J" + QString(60 * 1024, u'x');
    dialogs->answers.enqueue(false);
    EXPECT_TRUE(UpdateCheck::OfferUpdate("CRYVA_Answer_Version=" + published, kInstaller));
    ASSERT_EQ(dialogs->of("question").size(), 1);
    EXPECT_EQ(dialogs->of("question").at(0).message,
              expectedMessage(Versions::ShownVersion(published)));
    EXPECT_EQ(Versions::ShownVersion(published).size(), Versions::kShownVersionLength);
    EXPECT_FALSE(dialogs->of("question").at(0).message.contains(QChar(0x1b)));
}
}  // namespace
