#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTimer>

#include "answers/modRuntimeDetails.h"
#include "app/AnswerForm.h"
#include "app/App.h"
#include "support/ScriptedDialogs.h"
#include "support/TestFiles.h"

using namespace modRuntimeDetails;

namespace {
// Fills the record from the current file as the main window does.
class FakeForm : public AnswerForm {
public:
    explicit FakeForm(const App& app) : m_app(app) {}
    int fills = 0;
    void FillOutForm() override {
        ++fills;
        if (!m_app.fCurrentFile.isNull()) AssignRuntimeDetails(m_app.fCurrentFile);
    }

private:
    const App& m_app;
};

class AppTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    ScopedDialogs dialogs;
    App app;
    FakeForm form{app};

    void SetUp() override {
        app.setMainWindow(&form);
        RuntimeDetails = RuntimeDetailsStruct{};
    }
    void TearDown() override { RuntimeDetails = RuntimeDetailsStruct{}; }
    FileItem file(const QString& name, const QByteArray& bytes) {
        TestFiles::WriteBytes(dir.filePath(name), bytes);
        return FileItem(dir.filePath(name));
    }
};
}  // namespace

TEST_F(AppTest, ValidFileHoldsTheThreeKeysAnywhereInAnyCase) {
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"silent=true enrollment=false encryption=true", true},
        {"ForceEnrollment=\nSilent=\nForceEncryption=", true},
        {"# Silent=, Enrollment= and Encryption= in a comment", true},
        {"Silent=True\nEnrollment=True\n", false},
        {"Silent =True\nEnrollment=True\nEncryption=True", false},
        {"Enrollment=True\r\nEncryption=True\r\nCXGroup=Silent", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app.ValidateAnswerFile(file("a.txt", c.text)), c.valid) << c.text;
    EXPECT_TRUE(dialogs->shown.isEmpty());
}

TEST_F(AppTest, UnreadableOrEmptyFileShowsTheStopBoxWithItsReason) {
    const FileItem missing(dir.filePath("gone.txt"));
    const struct {
        FileItem file;
        QString message;
    } cases[] = {
        {file("empty.txt", ""), "The file: " + dir.filePath("empty.txt") + " holds no text."},
        {file("blank.txt", " \n\t\r\n"),
         "The file: " + dir.filePath("blank.txt") + " holds no text."},
        {missing, "(modFiles.ReadFile) The file: " + missing.nativePath() + " does not exist."},
        {FileItem(), "(modFiles.ReadFile) The path cannot be NULL"},
    };
    for (const auto& c : cases) {
        dialogs->shown.clear();
        EXPECT_FALSE(app.ValidateAnswerFile(c.file)) << c.file.nativePath().toStdString();
        ASSERT_EQ(dialogs->shown.size(), 1);
        EXPECT_EQ(dialogs->shown[0].kind, "stop");
        EXPECT_EQ(dialogs->shown[0].title, "Unable to Read the File");
        EXPECT_EQ(dialogs->shown[0].message, c.message);
    }
}

TEST_F(AppTest, LoadingAValidFileMakesItCurrentAndFillsTheForm) {
    const FileItem answers =
        file("answers.txt", "Silent=True\nEnrollment=False\nEncryption=True\n");
    app.LoadAnswerFile(answers);
    EXPECT_EQ(app.fCurrentFile, answers);
    EXPECT_EQ(form.fills, 1);
    EXPECT_TRUE(RuntimeDetails.bSilent);
    EXPECT_TRUE(RuntimeDetails.bEncryption);
    EXPECT_FALSE(RuntimeDetails.bEnrollment);
}

TEST_F(AppTest, LoadingAnInvalidFileChangesNothing) {
    const FileItem good =
        file("good.txt", "Silent=True\nEnrollment=True\nEncryption=True\nCXGroup=G1");
    app.LoadAnswerFile(good);
    const RuntimeDetailsStruct before = RuntimeDetails;

    app.LoadAnswerFile(file("bad.txt", "Silent=False\nCXGroup=G2\n"));
    app.LoadAnswerFile(file("empty.txt", ""));
    EXPECT_EQ(app.fCurrentFile, good);
    EXPECT_EQ(form.fills, 1);
    EXPECT_TRUE(RuntimeDetails == before);
    EXPECT_EQ(dialogs->of("stop").size(), 1);
}

TEST_F(AppTest, RecentFileKeepsEarlierValuesForKeysItLacks) {
    ResetRuntimeDetailsToDefaults();
    app.LoadAnswerFile(file("first.txt",
                            "Silent=True\nEnrollment=True\nEncryption=True\n"
                            "username=alice\nCXGroup=First Group\nCXOwned=No\n"));
    const FileItem second = file("second.txt", "silent=false\nenrollment=true\nencryption=false\n");
    app.ExecuteMRUFunction(second);

    EXPECT_EQ(app.fCurrentFile, second);
    EXPECT_EQ(form.fills, 2);
    EXPECT_FALSE(RuntimeDetails.bSilent);
    EXPECT_FALSE(RuntimeDetails.bEncryption);
    EXPECT_EQ(RuntimeDetails.sUserName.text(), "alice");
    EXPECT_EQ(RuntimeDetails.sCXGroup.text(), "First Group");
    EXPECT_EQ(RuntimeDetails.sCXOwned.text(), "No");
}

TEST_F(AppTest, LoadingWithoutAWindowStillSetsTheCurrentFile) {
    app.setMainWindow(nullptr);
    const FileItem answers = file("answers.txt", "Silent=\nEnrollment=\nEncryption=\n");
    app.LoadAnswerFile(answers);
    EXPECT_EQ(app.fCurrentFile, answers);
    EXPECT_EQ(form.fills, 0);
}

TEST_F(AppTest, QuitEndsTheEventLoopWithExitCodeZero) {
    QTimer::singleShot(0, &app, [this] { app.Quit(); });
    // Only reached when Quit does not end the loop: fail instead of hanging.
    QTimer::singleShot(30000, &app, [] { QCoreApplication::exit(99); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_TRUE(app.quitRequested());
}

TEST_F(AppTest, AFileThatIsNotUtf8IsNamedOnceWhenOpenedWithItsLines) {
    const FileItem legacy =
        file("legacy.txt",
             "Silent=True\nEnrollment=True\nEncryption=True\nusername=M\xFCller\n"
             "password=\xA7secret\n");
    EXPECT_TRUE(app.LoadAnswerFile(legacy));
    EXPECT_EQ(RuntimeDetails.sUserName.text(), QStringLiteral(u"M\u00fcller"));
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_EQ(dialogs->shown[0].kind, "caution");
    EXPECT_EQ(dialogs->shown[0].title, "File Read as Latin-1");
    const QString& message = dialogs->shown[0].message;
    EXPECT_TRUE(message.contains(legacy.nativePath()));
    EXPECT_TRUE(message.contains("lines 4, 5 ")) << message.toStdString();
    EXPECT_TRUE(message.contains("will be saved as UTF-8")) << message.toStdString();

    // A UTF-8 file after it says nothing.
    dialogs->shown.clear();
    EXPECT_TRUE(app.LoadAnswerFile(file(
        "utf8.txt", "Silent=True\nEnrollment=True\nEncryption=True\nusername=M\xC3\xBCller\n")));
    EXPECT_TRUE(dialogs->shown.isEmpty());
}
