/*
 * Checks modLogging::LogMessage with a fixed clock, so every entry's time stamp is predictable.
 * SetUp points the three log paths into a temporary folder, and TearDown restores every
 * process-wide setting a test may change: the paths, the on switch and the display hook. stamp()
 * builds the expected prefix from the system locale's short date and long time.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include "common/Clock.h"
#include "common/modLogging.h"
#include "support/TestFiles.h"

namespace {
class LoggingTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    const QDateTime at{QDate(2011, 3, 4), QTime(13, 5, 9)};
    QString logFile = dir.filePath("log.txt");
    QString errorFile = dir.filePath("errors.txt");
    QString successFile = dir.filePath("successes.txt");

    // The clock is installed before any logging so that each stamp shows the fixed moment.
    void SetUp() override {
        Clock::install(std::make_unique<FixedClock>(at));
        modLogging::sLogFile = logFile;
        modLogging::sLogFileError = errorFile;
        modLogging::sLogFileSuccess = successFile;
    }
    // These settings are process-wide, so leaving them set would carry over into later tests.
    void TearDown() override {
        Clock::install(nullptr);
        modLogging::sLogFile.clear();
        modLogging::sLogFileError.clear();
        modLogging::sLogFileSuccess.clear();
        modLogging::bDoLog = true;
        modLogging::ShowEntry = nullptr;
    }
    QString stamp() const {
        const QLocale locale = QLocale::system();
        return "[" + locale.toString(at.date(), QLocale::ShortFormat) + " - " +
               locale.toString(at.time(), QLocale::LongFormat) + "] ";
    }
    static QString read(const QString& path) {
        return QString::fromUtf8(TestFiles::ReadBytes(path));
    }
};
}  // namespace

TEST_F(LoggingTest, EntryIsStampActionMarkerSuccessMarkerAndText) {
    // Between stamp and text come the action's marker and then the success marker. Action 0 gives
    // a blank, action 1 "(Do)" and action 2 "(undo)". Action 3 and success 3 each give the error
    // marker, and action 4 and success 4 each give the success marker.
    const struct {
        int action;
        int success;
        QString between;
    } cases[] = {
        {0, 0, " "},
        {0, 3, " !ERROR--->"},
        {1, 0, "(Do)"},
        {2, 4, "(undo)Success ->"},
        {3, 3, "!ERROR--->!ERROR--->"},
        {4, 0, "Success ->"},
    };
    QString expected;
    for (const auto& c : cases) {
        modLogging::LogMessage(c.action, c.success, "text");
        expected += stamp() + c.between + "text\n";
    }
    EXPECT_EQ(read(logFile), expected);
}

TEST_F(LoggingTest, ErrorsAndSuccessesAlsoGoToTheirOwnFiles) {
    // Success codes 3 and 4 also copy the entry into the error or success file; the main log still
    // gets all three entries.
    modLogging::LogMessage(0, 0, "plain");
    modLogging::LogMessage(0, 3, "failed");
    modLogging::LogMessage(0, 4, "worked");
    EXPECT_EQ(read(errorFile), stamp() + " !ERROR--->failed\n");
    EXPECT_EQ(read(successFile), stamp() + " Success ->worked\n");
    EXPECT_EQ(read(logFile).count('\n'), 3);
}

TEST_F(LoggingTest, CloseBannerReplacesTheEntry) {
    // Action 6 writes a banner without a stamp in place of the usual entry, its parts joined by
    // carriage returns.
    modLogging::LogMessage(6, 0, "10.6");
    EXPECT_EQ(read(logFile),
              QString(60, '-') + "\r10.6 End OSX Version\r" + QString(60, '=') + "\n");
}

TEST_F(LoggingTest, WritesNothingWhenOffOrTheFileIsReadOnly) {
    modLogging::bDoLog = false;
    modLogging::LogMessage(0, 3, "off");
    EXPECT_FALSE(QFile::exists(logFile));
    EXPECT_FALSE(QFile::exists(errorFile));

    modLogging::bDoLog = true;
    TestFiles::WriteBytes(logFile, "kept\n");
    // Only the owner may read and nobody may write, so the entry is dropped without an error and
    // the earlier content stays.
    QFile::setPermissions(logFile, QFileDevice::ReadOwner);
    modLogging::LogMessage(0, 0, "dropped");
    EXPECT_EQ(read(logFile), "kept\n");
}

TEST_F(LoggingTest, ShowFlagHandsTheEntryToTheWindow) {
    QStringList shown;
    modLogging::ShowEntry = [&](const QString& entry) { shown << entry; };
    modLogging::LogMessage(0, 0, "quiet");
    // Only the call with the show flag reaches ShowEntry, and the entry it hands over has no
    // trailing newline.
    modLogging::LogMessage(0, 0, "loud", true);
    EXPECT_EQ(shown, QStringList{stamp() + " loud"});
}
