#pragma once
// A fresh main window per test, shown on the offscreen platform, with dialogs
// answered from a script and the machine's current group under the test's
// control. Check boxes are clicked and fields typed into as a user would.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "StartupDone.h"
#include "answers/modRuntimeDetails.h"
#include "app/App.h"
#include "editor/StartupStatus.h"
#include "editor/frmMain.h"
#include "host/NetworkInterfaces.h"
#include "support/Controls.h"
#include "support/FakeCommandRunner.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolders.h"

// Every program that uses these helpers runs as on a sandboxed machine: no
// network (a window finds no web copy of the group file at once instead of
// asking a name server), temporary folders (the user's own recent-file list is
// never read) and no real commands. Fixtures may install their own doubles.
class SandboxedMachine : public ::testing::Environment {
public:
    void SetUp() override {
        NetworkInterfaces::install(std::make_unique<FixedNetworkInterfaces>(
            QList<NetworkInterfaceInfo>{{"lo", true, true, {"127.0.0.1"}, {}}}));
        m_folders = std::make_unique<TempFolders>();
        m_runner = std::make_unique<ScopedFakeRunner>();
    }
    void TearDown() override {
        m_runner.reset();
        m_folders.reset();
        NetworkInterfaces::install(nullptr);
    }

private:
    std::unique_ptr<TempFolders> m_folders;
    std::unique_ptr<ScopedFakeRunner> m_runner;
};
inline ::testing::Environment* const kSandboxedMachine =
    ::testing::AddGlobalTestEnvironment(new SandboxedMachine);

// A click on the box's indicator (a wide box's middle may lie beyond its caption).
inline void click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}
// Clicks the box when its state differs from `checked`.
inline void setBox(QCheckBox* box, bool checked) {
    if (box->isChecked() != checked) click(box);
}
// Replaces the field's text by typing.
inline void type(QLineEdit* field, const QString& text) {
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}
inline QStringList rows(const QComboBox* menu) {
    QStringList out;
    for (int i = 0; i < menu->count(); ++i) out << menu->itemText(i);
    return out;
}

class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        modRuntimeDetails::RuntimeDetails = {};
        w = std::make_unique<frmMain>(app, SandboxStartup([this] {
                                          ++groupLookups;
                                          return GroupPick{currentGroup, currentSubgroup};
                                      }));
        showAndStart(*w);
        groupLookups = 0;  // count from here on, not the window's own opening
    }
    void TearDown() override {
        w.reset();
        modRuntimeDetails::RuntimeDetails = {};
    }

    // File > New as the user gives it, with the machine's group looked up
    // to the end.
    void newAnswerFile() {
        w->actNewAnswerFile();
        const QDeadlineTimer deadline(20'000);
        while (w->GroupLookupRunning() && !deadline.hasExpired()) QTest::qWait(5);
        EXPECT_FALSE(w->GroupLookupRunning());
    }

    // Gives the window a group list, none selected, as start-up does when
    // the window opens. Each call adds to the groups given before.
    void addGroups(const QList<QPair<QString, QStringList>>& groups) {
        for (const auto& [name, subgroups] : groups)
            if (givenGroups.AddGroup(name))
                for (const QString& subgroup : subgroups) givenGroups.AddSubGroup(subgroup);
        GroupSourceResult chosen;
        chosen.groups = givenGroups;
        w->ShowGroups(chosen);
    }

    // The start-up line in the status bar.
    StartupStatus* startupLine() const { return named<StartupStatus>(*w, "StartupStatus"); }

    ScopedDialogs dialogs;
    App app;
    std::unique_ptr<frmMain> w;
    QString currentGroup;
    QString currentSubgroup;
    int groupLookups = 0;
    LocalGroups givenGroups;
};
