#include "editor/GroupPickers.h"

#include <QComboBox>
#include <QEvent>
#include <QSignalBlocker>
#include <QWidget>
#include <functional>

#include "common/Guarded.h"
#include "common/modStrings.h"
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

// Runs a handler on every mouse press on the widget it watches and lets the
// press go on, so that a pop-up menu still opens.
class PressHook : public QObject {
public:
    PressHook(QWidget* watched, std::function<void()> onPress)
        : QObject(watched), m_onPress(std::move(onPress)) {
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
}  // namespace

GroupPickers::GroupPickers(QComboBox* groupMenu, QComboBox* subgroupMenu, QWidget* window)
    : QObject(window), m_groupMenu(groupMenu), m_subgroupMenu(subgroupMenu), m_window(window) {
    setObjectName(QStringLiteral("groupPickers"));
    new PressHook(m_groupMenu, [this] { bringWindowForward(); });
    new PressHook(m_subgroupMenu, [this] { bringWindowForward(); });
    connect(m_groupMenu, &QComboBox::currentIndexChanged, this, &GroupPickers::refillSubgroups);
}

void GroupPickers::showList(const GroupSourceResult& chosen, bool mayPreselect) {
    const QString shownGroup =
        m_groupMenu->currentIndex() >= 0 ? m_groupMenu->currentText() : QString();
    const QString shownSubgroup =
        m_subgroupMenu->currentIndex() >= 0 ? m_subgroupMenu->currentText() : QString();
    // On a failure the rows added so far stay.
    Guarded::Call(QStringLiteral("InitGroups"), [&] {
        m_list = chosen.groups;
        m_listReady = true;
        {
            // Filling an empty menu would select its first row; the menu stays
            // without a selection until a group is known.
            const QSignalBlocker quietGroups(m_groupMenu);
            const QSignalBlocker quietSubgroups(m_subgroupMenu);
            m_groupMenu->clear();
            m_subgroupMenu->clear();
            for (int position = 1; position <= m_list.Count; ++position)
                m_groupMenu->addItem(m_list.g_CxGroups[position].Name);
            m_groupMenu->setCurrentIndex(-1);
        }
        if (mayPreselect)
            preselect(chosen.preselect);
        else
            selectByName(shownGroup, shownSubgroup);
    });
}

void GroupPickers::refillSubgroups() {
    // On a failure the rows added so far stay.
    Guarded::Call(QStringLiteral("cboGroup_Change"), [&] {
        m_subgroupMenu->clear();
        m_subgroupMenu->addItem(kNoSubgroup);
        m_subgroupMenu->setCurrentIndex(-1);  // adding a row to an empty menu selects it
        m_subgroupMenu->setEnabled(false);
        if (m_groupMenu->currentIndex() < 0) return;
        // "Other" and a group the list does not know offer no subgroup choice.
        const QStringList rows = PickerGroups::SubgroupRows(m_list, m_groupMenu->currentText());
        if (rows.isEmpty()) return;
        m_subgroupMenu->setCurrentIndex(0);
        m_subgroupMenu->setEnabled(true);
        m_subgroupMenu->addItems(rows.mid(1));
    });
}

void GroupPickers::preselect(const GroupPick& pick) {
    if (pick.group.isEmpty()) return;
    const int groupRow = firstRowNamed(m_groupMenu, pick.group);
    if (groupRow < 0) return;
    // Selecting the row refills the subgroup menu; a row already selected is
    // refilled too, so that a subgroup chosen before does not outlive this.
    if (m_groupMenu->currentIndex() == groupRow)
        refillSubgroups();
    else
        m_groupMenu->setCurrentIndex(groupRow);
    const int subgroupRow = firstRowNamed(m_subgroupMenu, pick.subgroup);
    if (subgroupRow >= 0) m_subgroupMenu->setCurrentIndex(subgroupRow);
}

void GroupPickers::selectByName(const QString& group, const QString& subgroup) {
    if (!m_listReady) {
        // No list yet: the pickers hold the names as they are, so that they
        // are neither lost nor replaced before the list arrives.
        const QSignalBlocker quietGroups(m_groupMenu);
        const QSignalBlocker quietSubgroups(m_subgroupMenu);
        m_groupMenu->clear();
        m_subgroupMenu->clear();
        if (!modStrings::Trim(group).isEmpty()) m_groupMenu->addItem(group);
        if (!modStrings::Trim(subgroup).isEmpty()) m_subgroupMenu->addItem(subgroup);
        m_groupMenu->setCurrentIndex(m_groupMenu->count() - 1);
        m_subgroupMenu->setCurrentIndex(m_subgroupMenu->count() - 1);
        return;
    }
    m_groupMenu->setCurrentIndex(-1);
    m_subgroupMenu->setCurrentIndex(-1);
    const QString groupKey = nameKey(group);
    const QString subgroupKey = nameKey(subgroup);
    // Every row is visited, so the last match stays selected.
    for (int row = 0; row < m_groupMenu->count(); ++row) {
        if (nameKey(m_groupMenu->itemText(row)) != groupKey) continue;
        m_groupMenu->setCurrentIndex(row);
        for (int sub = 0; sub < m_subgroupMenu->count(); ++sub)
            if (nameKey(m_subgroupMenu->itemText(sub)) == subgroupKey)
                m_subgroupMenu->setCurrentIndex(sub);
    }
}

void GroupPickers::bringWindowForward() {
    // Returning lets the press go on to open the menu.
    Guarded::Call(QStringLiteral("BringWindowToTop"), [&] {
        SystemFunctions::BringWindowToTop(static_cast<qintptr>(m_window->winId()));
    });
}
