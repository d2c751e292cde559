// File > Generate enrollment.txt file on the real main window: the save
// dialog, the line written from the answer record, the current answer file
// kept, and the stop box for a file that cannot be written.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

#include "MainWindowFixture.h"
#include "app/App.h"
#include "common/Clock.h"
#include "enrollment/EnrollmentFile.h"
#include "host/RunningApplications.h"
#include "support/Controls.h"
#include "support/FakeCommandRunner.h"
#include "support/TestFiles.h"

using modRuntimeDetails::RuntimeDetails;

namespace {
// The stamp for 7 March 2016 09:05:03 and alice at the console.
const QString kStamped = "CX SEE Set On=3/7/2016 - 9:5:3|CX SEE Logged-In-User=alice";
const QString kNewAnswerLine =
    kStamped +
    "|RARarID=|CX Group=|CX Subgroup=|CX Affiliated=True|CX Primary User=True|"
    "CX Multi-User=False|CX Owned=Yes|CX Corlan Work=True|CX Prohibited=No|CX Restricted=No|"
    "Bigfix Computer ID=|Running in VM=False|Shared No Primary User=False|"
    "Shared Responsible Employee=|Shared Computer Type=|VLRE=False|";
const QByteArray kAnswers = "Silent=False\nEnrollment=True\nEncryption=True\n";

class ThrowingClock : public Clock {
public:
    QDateTime now() const override { throw std::runtime_error("clock unavailable"); }
};

// A console session (the Dock running, "users" printing alice), a fixed clock
// and an application object whose current file the command borrows. The
// runner and the list are in place before the window opens.
class EnrollmentCommand : public MainWindowFixture {
protected:
    EnrollmentCommand() {
        runner->setOutput("users", "alice\n");
        RunningApplications::install(std::make_unique<FixedRunningApplications>(
            QList<RunningProcess>{{10, QString("Finder.app")}, {11, QString("Dock.app")}}));
        Clock::install(std::make_unique<FixedClock>(QDateTime(QDate(2016, 3, 7), QTime(9, 5, 3))));
    }
    ~EnrollmentCommand() override {
        Clock::install(nullptr);
        RunningApplications::install(nullptr);
    }

    QString pathOf(const QString& name) const { return QDir(dir.path()).filePath(name); }
    FileItem fileOf(const QString& name) const { return FileItem(pathOf(name)); }
    // Runs the command with the save dialog answering `chosen` (null cancels).
    void generate(const FileItem& chosen) {
        if (!chosen.isNull()) dialogs->files.enqueue(chosen);
        w->actGenerateEnrollmentFile();
    }

    ScopedFakeRunner runner;
    QTemporaryDir dir;
};
}  // namespace

TEST_F(EnrollmentCommand, TheLineHoldsWhatTheWindowShowsSavedOrNot) {
    newAnswerFile();
    // Typed a moment ago, neither saved nor previewed (the user answers open
    // up in silent mode).
    click(named<QCheckBox>(*w, "chkSilent"));
    type(named<QLineEdit>(*w, "txtRARarID"), "ab123");
    click(named<QCheckBox>(*w, "chkCXAffiliated"));
    const RuntimeDetailsStruct before = RuntimeDetails;

    generate(fileOf("enrollment.txt"));

    const QList<ScriptedDialogs::Shown> saves = dialogs->of("save");
    ASSERT_EQ(saves.size(), 1);
    EXPECT_EQ(saves[0].title, "Save File");
    EXPECT_EQ(saves[0].message, "Save enrollment.txt File");
    EXPECT_EQ(saves[0].suggestedName, "enrollment.txt");
    EXPECT_EQ(saves[0].filter, "Answer File (*.txt)");
    // Exactly the one line, without a line end.
    QString expected = kNewAnswerLine;
    expected.replace("|RARarID=|", "|RARarID=ab123|")
        .replace("|CX Affiliated=True|", "|CX Affiliated=False|");
    EXPECT_EQ(TestFiles::ReadBytes(pathOf("enrollment.txt")), expected.toUtf8());
    // Building the line changes nothing: not the record, not the window.
    EXPECT_EQ(RuntimeDetails, before);
    EXPECT_EQ(named<QLineEdit>(*w, "txtRARarID")->text(), "ab123");
    EXPECT_TRUE(w->IsModified());
    EXPECT_TRUE(dialogs->of("stop").isEmpty());
}

TEST_F(EnrollmentCommand, RightAfterStartTheLineHasTheNewFilesValues) {
    generate(fileOf("enrollment.txt"));
    EXPECT_EQ(TestFiles::ReadBytes(pathOf("enrollment.txt")), kNewAnswerLine.toUtf8());
}

TEST_F(EnrollmentCommand, ReplacesTheChosenFileAndKeepsTheCurrentAnswerFile) {
    modRuntimeDetails::ResetRuntimeDetailsToDefaults();
    struct Case {
        const char* what;
        QString current;  // "" for a new, unsaved answer file
        QString chosen;
    };
    const QList<Case> cases{
        {"new file, nothing open", "", "new.txt"},
        {"existing file, an answer file open", "answers.txt", "old-enrollment.txt"},
        {"the open answer file itself", "answers.txt", "answers.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestFiles::WriteBytes(pathOf("answers.txt"), kAnswers);
        TestFiles::WriteBytes(pathOf("old-enrollment.txt"), "first old line\nsecond old line\n");
        QFile::remove(pathOf("new.txt"));
        const FileItem current = c.current.isEmpty() ? FileItem() : fileOf(c.current);
        if (current.isNull())
            app.document.reset();
        else
            app.document.open(current);

        generate(fileOf(c.chosen));

        EXPECT_EQ(TestFiles::ReadBytes(pathOf(c.chosen)), kNewAnswerLine.toUtf8());
        EXPECT_EQ(app.currentFile(), current);
        if (c.chosen != "answers.txt") {
            EXPECT_EQ(TestFiles::ReadBytes(pathOf("answers.txt")), kAnswers);
        }
    }
    EXPECT_TRUE(dialogs->of("stop").isEmpty());
}

TEST_F(EnrollmentCommand, CancelChangesNothing) {
    TestFiles::WriteBytes(pathOf("answers.txt"), kAnswers);
    app.document.open(fileOf("answers.txt"));

    generate(FileItem());

    EXPECT_EQ(dialogs->shown.size(), 1);  // the save dialog only
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"answers.txt"});
    EXPECT_EQ(TestFiles::ReadBytes(pathOf("answers.txt")), kAnswers);
    EXPECT_EQ(app.currentFile(), fileOf("answers.txt"));
}

TEST_F(EnrollmentCommand, FailedWriteShowsAStopBoxAndKeepsTheOldContent) {
    const QString target = pathOf("enrollment.txt");
    TestFiles::WriteBytes(target, "old content");
    QFile::setPermissions(
        target, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);  // 0444
    TestFiles::WriteBytes(pathOf("answers.txt"), kAnswers);
    app.document.open(fileOf("answers.txt"));

    generate(FileItem(target));

    const QList<ScriptedDialogs::Shown> stops = dialogs->of("stop");
    ASSERT_EQ(stops.size(), 1);
    EXPECT_EQ(stops[0].title, EnrollmentFile::kWriteFailureTitle);
    EXPECT_TRUE(stops[0].message.contains(target)) << stops[0].message.toStdString();
    EXPECT_TRUE(stops[0].message.contains("not Writeable or is locked"))
        << stops[0].message.toStdString();
    EXPECT_EQ(TestFiles::ReadBytes(target), "old content");
    EXPECT_EQ(app.currentFile(), fileOf("answers.txt"));
}

TEST_F(EnrollmentCommand, ErrorWhileBuildingTheLineIsReportedAndRestoresTheCurrentFile) {
    Clock::install(std::make_unique<ThrowingClock>());
    TestFiles::WriteBytes(pathOf("answers.txt"), kAnswers);
    app.document.open(fileOf("answers.txt"));

    generate(fileOf("enrollment.txt"));

    const QList<ScriptedDialogs::Shown> stops = dialogs->of("stop");
    ASSERT_EQ(stops.size(), 1);
    EXPECT_EQ(stops[0].title, EnrollmentFile::kWriteFailureTitle);
    EXPECT_TRUE(stops[0].message.contains(pathOf("enrollment.txt")));
    EXPECT_TRUE(stops[0].message.contains("clock unavailable"));
    EXPECT_FALSE(QFile::exists(pathOf("enrollment.txt")));
    EXPECT_EQ(app.currentFile(), fileOf("answers.txt"));
}
