#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QMenu>
#include <functional>

#include "app/MRUclass.h"
#include "recent/MRUAction.h"
#include "support/TempFolders.h"

namespace {
// Records what a chosen entry asks to open, and optionally reacts as the
// application does (adding or removing the path).
class RecordingAction : public MRUAction {
public:
    QList<FileItem> opened;
    std::function<void(const FileItem&)> then;
    void ExecuteMRUFunction(const FileItem& file) override {
        opened << file;
        if (then) then(file);
    }
};

class RecentEntries : public ::testing::Test {
protected:
    void SetUp() override {
        MRUmodule::SetMRUPersistKey("edu.example.cryva.test.MRUtest");
        MRUmodule::mruAction = &action;
        QDir(folders.root()).mkpath("answers");
    }
    void TearDown() override {
        MRUmodule::mruAction = nullptr;
        MRUmodule::mruFileOpenRecent = nullptr;
        MRUmodule::MRU.clear();
        MRUmodule::mNext = 0;
    }
    QString InAnswers(const QString& name) const { return folders.root() + "/answers/" + name; }
    static QStringList Paths(const QMenu& menu) {
        QStringList paths;
        for (QAction* a : menu.actions()) {
            auto* entry = qobject_cast<MRUclass*>(a);
            paths << (entry ? entry->Path() : QStringLiteral("<not an entry>"));
        }
        return paths;
    }
    static void DeleteRemovedEntries() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TempFolders folders;
    RecordingAction action;
};

TEST_F(RecentEntries, ChoosingAnEntryOpensTheFileItNames) {
    // A POSIX path keeps its ":"; the file itself need not exist.
    const QString path = InAnswers("R&D: answers.txt");
    MRUclass entry(path);
    EXPECT_EQ(entry.Path(), path);
    EXPECT_EQ(entry.text(), InAnswers("R&&D: answers.txt"));

    entry.trigger();

    ASSERT_EQ(action.opened.size(), 1);
    EXPECT_EQ(action.opened.first().nativePath(), path);
}

TEST_F(RecentEntries, NothingHappensWhenNoFileItemCanBeMade) {
    for (const QString& path : {folders.root() + "/gone/answers.txt", QStringLiteral("answers.txt"),
                                QStringLiteral("NoSuchVolume-7f3a:answers:a.txt")}) {
        MRUclass entry(path);
        entry.trigger();
    }
    EXPECT_TRUE(action.opened.isEmpty());
}

TEST_F(RecentEntries, TheSubmenuFollowsTheListWhileEntriesAreChosen) {
    QMenu* menu = new QMenu;
    MRUmodule::SetRecentMernuItem(new MRUMenu(menu));
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) MRUmodule::MruAdd(InAnswers(name));
    ASSERT_EQ(Paths(*menu),
              (QStringList{InAnswers("c.txt"), InAnswers("b.txt"), InAnswers("a.txt")}));

    // A file that opens moves to the top; the menu is rebuilt while the
    // chosen entry is still running.
    action.then = [](const FileItem& f) { MRUmodule::MruAdd(f.nativePath()); };
    menu->actions().last()->trigger();
    DeleteRemovedEntries();
    EXPECT_EQ(Paths(*menu),
              (QStringList{InAnswers("a.txt"), InAnswers("c.txt"), InAnswers("b.txt")}));

    // A file that is gone fails to open and its entry is removed.
    action.then = [](const FileItem& f) { MRUmodule::MruDelete(f.nativePath()); };
    menu->actions().at(1)->trigger();
    DeleteRemovedEntries();
    EXPECT_EQ(Paths(*menu), (QStringList{InAnswers("a.txt"), InAnswers("b.txt")}));

    // The list lets go of a menu that is destroyed.
    delete menu;
    EXPECT_EQ(MRUmodule::mruFileOpenRecent, nullptr);
    MRUmodule::MruAdd(InAnswers("d.txt"));
    EXPECT_EQ(MRUmodule::MRU.first(), InAnswers("d.txt"));
}
}  // namespace
