// Files that reach the window without File > Open: named on the command line,
// dropped on the window, handed over by the system (Open With, the Dock).
#include <QDropEvent>
#include <QFileOpenEvent>
#include <QMimeData>
#include <QUrl>

#include "CommandsFixture.h"
#include "support/Controls.h"

namespace {
using FilesFromAnywhere = CommandsFixture;

// Lets queued openings run.
bool OpenedWithin(const frmMain& window, const App& app, const FileItem& file) {
    // The deadline gives queued openings up to five seconds; each 5 ms wait runs the event loop so
    // they can arrive, and the loop ends as soon as the file is current.
    const QDeadlineTimer deadline(5'000);
    while (app.currentFile() != file && !deadline.hasExpired()) QTest::qWait(5);
    // The result is checked again after the loop, so a timeout gives false; an opening that leaves
    // the window marked modified also counts as not opened.
    return app.currentFile() == file && !window.IsModified();
}

// Drags `urls` over `target` and drops them as a file manager does; true
// when the drag was accepted.
bool Drop(QWidget* target, const QList<QUrl>& urls) {
    // The mime data stays on the stack for both events, which only point at it, so it must outlive
    // them.
    QMimeData data;
    data.setUrls(urls);
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    // A refused drag-enter means the target takes no such URLs, so no drop is sent, as a real drag
    // would stop there.
    if (!enter.isAccepted()) return false;
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}
}  // namespace

TEST_F(FilesFromAnywhere, TheFirstFileNamedAtStartOpensOnceShownAndTheOthersAreTold) {
    const FileItem a = WriteDoc("a.txt", kFileA);
    const FileItem b = WriteDoc("b.txt", kFileB);
    // The fixture's window is thrown away so that a new one can be given the start-up file list
    // before it is first shown.
    w.reset();
    w = std::make_unique<frmMain>(app, SandboxStartup([] { return GroupPick(); }));
    w->OpenWhenShown({a.nativePath(), b.nativePath()});
    EXPECT_TRUE(app.currentFile().isNull()) << "nothing opens before the window is shown";
    showAndStart(*w);
    ASSERT_TRUE(OpenedWithin(*w, app, a));
    EXPECT_EQ(named<QLineEdit>(*w, "txtRARarID")->text(), "rr4711");
    EXPECT_EQ(w->windowFilePath(), a.nativePath());
    const auto notices = dialogs->of("notice");
    // There is exactly one notice, and it names only the file left unopened.
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0].title, "Files Not Opened");
    EXPECT_TRUE(notices[0].message.contains(b.nativePath()));
    EXPECT_FALSE(notices[0].message.contains(a.nativePath()));
    // Only the file that actually opened enters the recent list.
    EXPECT_EQ(RecentEntries(), QStringList{a.nativePath()});
}

TEST_F(FilesFromAnywhere, AFileThatCannotBeOpenedAtStartIsToldAndTheWindowStaysNew) {
    w.reset();
    w = std::make_unique<frmMain>(app, SandboxStartup([] { return GroupPick(); }));
    w->OpenWhenShown({Doc("missing.txt").nativePath()});
    showAndStart(*w);
    // The short wait lets the queued open attempt and its stop dialog run before the checks.
    QTest::qWait(50);
    EXPECT_TRUE(app.currentFile().isNull());
    EXPECT_EQ(dialogs->of("stop").size(), 1);
}

TEST_F(FilesFromAnywhere, AFileDroppedOnTheWindowOrAFieldOpensAsOpenDoes) {
    const FileItem a = WriteDoc("a.txt", kFileA);
    const FileItem b = WriteDoc("b.txt", kFileB);
    EXPECT_FALSE(Drop(named<QWidget>(*w, "content"), {QUrl("https://example.invalid/answers.txt")}))
        << "only local files are taken";
    ASSERT_TRUE(Drop(named<QWidget>(*w, "content"), {QUrl::fromLocalFile(a.nativePath())}));
    ASSERT_TRUE(OpenedWithin(*w, app, a));
    EXPECT_EQ(named<QLineEdit>(*w, "txtRARarID")->text(), "rr4711");

    // A text field takes a dropped file as a file to open, not as its text.
    ASSERT_TRUE(
        Drop(named<QLineEdit>(*w, "txtPostEncryptionApp"), {QUrl::fromLocalFile(b.nativePath())}));
    ASSERT_TRUE(OpenedWithin(*w, app, b));
    // The field stays empty because the drop opened the file instead of inserting its name as
    // text.
    EXPECT_EQ(named<QLineEdit>(*w, "txtPostEncryptionApp")->text(), "");
    EXPECT_TRUE(dialogs->of("notice").isEmpty());
}

TEST_F(FilesFromAnywhere, DroppingOnUnsavedChangesAsksFirstAndCancelKeepsThem) {
    const FileItem a = WriteDoc("a.txt", kFileA);
    // Typing marks the window modified, which makes a dropped file ask about saving first.
    type(named<QLineEdit>(*w, "txtPostEncryptionApp"), "typed");
    ASSERT_TRUE(w->IsModified());
    // The scripted dialogs answer the save-changes question with Cancel, so nothing should open.
    dialogs->saveChoices << Dialogs::SaveChoice::Cancel;
    ASSERT_TRUE(Drop(named<QWidget>(*w, "content"), {QUrl::fromLocalFile(a.nativePath())}));
    QTest::qWait(50);
    EXPECT_EQ(dialogs->of("save-changes").size(), 1);
    EXPECT_TRUE(app.currentFile().isNull());
    EXPECT_EQ(named<QLineEdit>(*w, "txtPostEncryptionApp")->text(), "typed");
}

TEST_F(FilesFromAnywhere, TheSystemsRequestToOpenAFileOpensIt) {
    const FileItem a = WriteDoc("a.txt", kFileA);
    // The request goes to the application object, which is where Qt delivers the system's
    // file-open events, not to the window.
    QFileOpenEvent request(a.nativePath());
    QCoreApplication::sendEvent(QCoreApplication::instance(), &request);
    ASSERT_TRUE(OpenedWithin(*w, app, a));
    EXPECT_EQ(named<QLineEdit>(*w, "txtRARarID")->text(), "rr4711");
}
