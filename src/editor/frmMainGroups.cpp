// The group and subgroup pickers: filling them from the group directory when
// the window opens, the subgroup refill on every change of the group,
// selection of rows by name, and bringing the window forward when either is
// pressed.
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QSignalBlocker>
#include <exception>
#include <functional>

#include "answers/AnswerFileCheck.h"
#include "app/App.h"
#include "common/Guarded.h"
#include "common/modStrings.h"
#include "editor/FormHistory.h"
#include "editor/frmMain.h"
#include "groups/GroupSourceChoice.h"
#include "groups/PickerGroups.h"
#include "host/SystemFunctions.h"

namespace {
using PickerGroups::kNoSubgroup;

// Names match whatever their letter case and surrounding blanks.
QString nameKey(const QString& name) {
    return modStrings::Trim(name).toUpper();
}

int firstRowNamed(const QComboBox* menu, const QString& name) {
    const QString key = nameKey(name);
    for (int row = 0; row < menu->count(); ++row)
        if (nameKey(menu->itemText(row)) == key) return row;
    return -1;
}

const QString kPressHookName = QStringLiteral("mousePressHook");

// Runs a handler on every mouse press on the widget it watches and lets the
// press go on, so that a pop-up menu still opens.
class PressHook : public QObject {
public:
    PressHook(QWidget* watched, std::function<void()> onPress)
        : QObject(watched), m_onPress(std::move(onPress)) {
        setObjectName(kPressHookName);
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) m_onPress();
        return false;
    }

private:
    std::function<void()> m_onPress;
};

// Makes the application frontmost. Bringing it forward means showing the main
// window on top and giving it the focus, through the hook the window installed
// when it was built.
void bringToFront(QWidget* window) {
    Guarded::Call(QStringLiteral("BringWindowToTop"), [&] {
        SystemFunctions::BringWindowToTop(static_cast<qintptr>(window->winId()));
    });
}

void hookPresses(QWidget* menu, std::function<void()> onPress) {
    if (!menu || menu->findChild<QObject*>(kPressHookName, Qt::FindDirectChildrenOnly)) return;
    new PressHook(menu, std::move(onPress));
}
}  // namespace

GroupSourceSeams frmMain::GroupSources() const {
    GroupSourceSeams seams = GroupSourceSeams::Real();
    seams.askGroupTool = nullptr;
    if (CurrentGroupsLookup)
        seams.askGroupTool = [lookup = CurrentGroupsLookup] {
            GroupPick pick;
            lookup(pick.group, pick.subgroup);
            return pick;
        };
    seams.fetchWebCopy = WebGroupFileLookup;
    return seams;
}

void frmMain::InitGroups(QComboBox* groupMenu, QComboBox* subgroupMenu,
                         const GroupSourceResult& chosen) {
    hookPresses(groupMenu, [this] { cboGroup_MouseDown(); });
    hookPresses(subgroupMenu, [this] { cboSubGroup_MouseDown(); });
    // What the pickers show until now (a group an opened file names) is
    // chosen again from the list; the preselection applies only while no
    // file was opened and the user has chosen no group.
    const QString shownGroup =
        groupMenu->currentIndex() >= 0 ? groupMenu->currentText() : QString();
    const QString shownSubgroup =
        subgroupMenu->currentIndex() >= 0 ? subgroupMenu->currentText() : QString();
    const bool wasModified = IsModified();
    // On a failure the rows added so far stay.
    Guarded::Call(QStringLiteral("InitGroups"), [&] {
        GroupList = chosen.groups;
        const bool heldNames = !m_groupListReady;
        m_groupListReady = true;
        {
            // Filling an empty menu would select its first row; the menu stays
            // without a selection until a group is known.
            const QSignalBlocker quietGroups(groupMenu);
            const QSignalBlocker quietSubgroups(subgroupMenu);
            if (heldNames) {
                groupMenu->clear();
                subgroupMenu->clear();
            }
            for (int position = 1; position <= GroupList.Count; ++position)
                groupMenu->addItem(GroupList.g_CxGroups[position].Name);
            groupMenu->setCurrentIndex(-1);
        }
        if (MayPreselect())
            PreselectGroup(chosen.preselect);
        else
            SelectGroupsByName(shownGroup, shownSubgroup);
    });
    // The program's own doing: neither a step of the user's nor a change of
    // an unmodified document.
    if (m_history) m_history->rebase();
    if (!wasModified) m_app.document.setSaved(RecordFromWindow());
    const AnswerFileCheck::GroupChoices groups = PickerGroups::Choices(GroupList);
    m_app.document.recheck(&groups);
    ShowNotKept();
    UpdateModified();
}

void frmMain::cboGroup_Change() {
    // On a failure the rows added so far stay.
    Guarded::Call(QStringLiteral("cboGroup_Change"), [&] {
        cboSubGroup->clear();
        cboSubGroup->addItem(kNoSubgroup);
        cboSubGroup->setCurrentIndex(-1);  // adding a row to an empty menu selects it
        cboSubGroup->setEnabled(false);
        if (cboGroup->currentIndex() < 0) return;
        // "Other" and a group the list does not know offer no subgroup choice.
        const QStringList rows = PickerGroups::SubgroupRows(GroupList, cboGroup->currentText());
        if (rows.isEmpty()) return;
        cboSubGroup->setCurrentIndex(0);
        cboSubGroup->setEnabled(true);
        cboSubGroup->addItems(rows.mid(1));
    });
}

void frmMain::PreselectGroup(const GroupPick& pick) {
    if (!pick.group.isEmpty()) PreselectGroup(pick.group, pick.subgroup);
}

void frmMain::PreselectGroup(const QString& group, const QString& subgroup) {
    const int groupRow = firstRowNamed(cboGroup, group);
    if (groupRow < 0) return;
    // Selecting the row refills the subgroup menu; a row already selected is
    // refilled too, so that a subgroup chosen before does not outlive this.
    if (cboGroup->currentIndex() == groupRow)
        cboGroup_Change();
    else
        cboGroup->setCurrentIndex(groupRow);
    const int subgroupRow = firstRowNamed(cboSubGroup, subgroup);
    if (subgroupRow >= 0) cboSubGroup->setCurrentIndex(subgroupRow);
}

void frmMain::SelectGroupsByName(const QString& group, const QString& subgroup) {
    if (!m_groupListReady) {
        // No list yet: the pickers hold the names as they are, so that they
        // are neither lost nor replaced before the list arrives.
        const QSignalBlocker quietGroups(cboGroup);
        const QSignalBlocker quietSubgroups(cboSubGroup);
        cboGroup->clear();
        cboSubGroup->clear();
        if (!modStrings::Trim(group).isEmpty()) cboGroup->addItem(group);
        if (!modStrings::Trim(subgroup).isEmpty()) cboSubGroup->addItem(subgroup);
        cboGroup->setCurrentIndex(cboGroup->count() - 1);
        cboSubGroup->setCurrentIndex(cboSubGroup->count() - 1);
        return;
    }
    cboGroup->setCurrentIndex(-1);
    cboSubGroup->setCurrentIndex(-1);
    const QString groupKey = nameKey(group);
    const QString subgroupKey = nameKey(subgroup);
    // Every row is visited, so the last match stays selected.
    for (int row = 0; row < cboGroup->count(); ++row) {
        if (nameKey(cboGroup->itemText(row)) != groupKey) continue;
        cboGroup->setCurrentIndex(row);
        for (int sub = 0; sub < cboSubGroup->count(); ++sub)
            if (nameKey(cboSubGroup->itemText(sub)) == subgroupKey)
                cboSubGroup->setCurrentIndex(sub);
    }
}

// Returning lets the press go on to open the menu.
void frmMain::cboGroup_MouseDown() {
    bringToFront(this);
}

void frmMain::cboSubGroup_MouseDown() {
    bringToFront(this);
}
