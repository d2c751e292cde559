/*
 * Checks the App object. ValidateAnswerFile accepts a file only when it holds all three mode keys.
 * LoadAnswerFile loads a valid file into the document, while an unreadable file raises a stop box
 * and a non-UTF-8 one a caution box. A recent entry is handed to the window through openRequested,
 * and Quit ends the event loop. ScopedDialogs keeps each dialog the app raises in dialogs->shown
 * as kind, title and message, so the tests can read them instead of showing them. The fixture
 * blanks the global RuntimeDetails around each test, and file() writes bytes into the temporary
 * directory and returns them as a FileItem.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTimer>

#include "answers/modRuntimeDetails.h"
#include "app/App.h"
#include "support/ScriptedDialogs.h"
#include "support/TestFiles.h"

using namespace modRuntimeDetails;

namespace {
class AppTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Declared before app, so it is built before app and destroyed after it, and it covers every
    // dialog app raises.
    ScopedDialogs dialogs;
    App app;

    void SetUp() override { RuntimeDetails = RuntimeDetailsStruct{}; }
    void TearDown() override { RuntimeDetails = RuntimeDetailsStruct{}; }
    // Overwrites any file of the same name, so a loop can reuse "a.txt".
    FileItem file(const QString& name, const QByteArray& bytes) {
        TestFiles::WriteBytes(dir.filePath(name), bytes);
        return FileItem(dir.filePath(name));
    }
};
}  // namespace

// A key counts wherever "Silent=", "Enrollment=" or "Encryption=" appears in any case, even inside
// "ForceEnrollment=" or a comment. "Silent =" does not count, and "CXGroup=Silent" holds the word
// without the '='.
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
    // A readable file that fails the check raises no dialog.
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

TEST_F(AppTest, LoadingAValidFileMakesItTheDocumentReadOntoANewFilesValues) {
    const FileItem answers =
        file("answers.txt", "Silent=True\nEnrollment=False\nEncryption=True\n");
    // readsSoFar counts the reads of a path, so the difference gives the reads caused by the load
    // alone.
    const quint64 readsBefore = FileItem::readsSoFar(answers.nativePath());
    EXPECT_TRUE(app.LoadAnswerFile(answers));
    // Checked, read and looked through for lines a save drops: one read.
    EXPECT_EQ(FileItem::readsSoFar(answers.nativePath()) - readsBefore, 1u);
    EXPECT_EQ(app.currentFile(), answers);
    const RuntimeDetailsStruct& saved = app.document.saved();
    EXPECT_TRUE(saved.bSilent);
    EXPECT_TRUE(saved.bEncryption);
    EXPECT_FALSE(saved.bEnrollment);
    // Keys the file lacks take a new file's values.
    EXPECT_TRUE(saved.bDeleteTemporaryAnswerFile);
    EXPECT_EQ(saved.sCXOwned.text(), "Yes");
}

TEST_F(AppTest, LoadingAnInvalidFileChangesNothing) {
    const FileItem good =
        file("good.txt", "Silent=True\nEnrollment=True\nEncryption=True\nCXGroup=G1");
    app.LoadAnswerFile(good);
    const RuntimeDetailsStruct before = app.document.saved();

    // Only the empty file raises a stop box. A file that lacks the keys fails without one, as in
    // the test above.
    EXPECT_FALSE(app.LoadAnswerFile(file("bad.txt", "Silent=False\nCXGroup=G2\n")));
    EXPECT_FALSE(app.LoadAnswerFile(file("empty.txt", "")));
    EXPECT_EQ(app.currentFile(), good);
    // After a failed load, the saved record and the current file are still those of the good file.
    EXPECT_TRUE(app.document.saved() == before);
    EXPECT_EQ(dialogs->of("stop").size(), 1);
}

TEST_F(AppTest, ARecentEntryIsHandedToTheWindowToOpen) {
    // The window opens it as File > Open does (asking about unsaved changes
    // first); the application object opens nothing by itself.
    QList<FileItem> requested;
    QObject::connect(&app, &App::openRequested, [&](const FileItem& f) { requested << f; });
    const FileItem second = file("second.txt", "silent=false\nenrollment=true\nencryption=false\n");
    // Nothing is loaded here: the entry only goes out through openRequested.
    app.ExecuteMRUFunction(second);
    EXPECT_EQ(requested, QList<FileItem>{second});
    EXPECT_TRUE(app.currentFile().isNull());
}

TEST_F(AppTest, QuitEndsTheEventLoopWithExitCodeZero) {
    // A zero timeout runs once the event loop starts, so Quit is called from inside exec.
    QTimer::singleShot(0, &app, [this] { app.Quit(); });
    // Only reached when Quit does not end the loop: fail instead of hanging.
    QTimer::singleShot(30000, &app, [] { QCoreApplication::exit(99); });
    // QCoreApplication::exec returns the code the loop was ended with, 0 from Quit or 99 from the
    // fallback.
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_TRUE(app.quitRequested());
}

TEST_F(AppTest, AFileThatIsNotUtf8IsNamedOnceWhenOpenedWithItsLines) {
    const FileItem legacy =
        file("legacy.txt",
             "Silent=True\nEnrollment=True\nEncryption=True\nusername=M\xFCller\n"
             "password=\xA7secret\n");
    EXPECT_TRUE(app.LoadAnswerFile(legacy));
    EXPECT_EQ(app.document.saved().sUserName.text(), QStringLiteral(u"M\u00fcller"));
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_EQ(dialogs->shown[0].kind, "caution");
    EXPECT_EQ(dialogs->shown[0].title, "File Read as Latin-1");
    const QString& message = dialogs->shown[0].message;
    EXPECT_TRUE(message.contains(legacy.nativePath()));
    EXPECT_TRUE(message.contains("lines 4, 5 ")) << message.toStdString();
    EXPECT_TRUE(message.contains("will be saved as UTF-8")) << message.toStdString();

    // A UTF-8 file after it says nothing.
    dialogs->shown.clear();
    // A valid UTF-8 file loads without any dialog.
    EXPECT_TRUE(app.LoadAnswerFile(file(
        "utf8.txt", "Silent=True\nEnrollment=True\nEncryption=True\nusername=M\xC3\xBCller\n")));
    EXPECT_TRUE(dialogs->shown.isEmpty());
}
