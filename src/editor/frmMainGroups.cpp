// The group and subgroup pickers: the subgroup refill on every change of the
// group, and selection of rows by name.
#include <QComboBox>
#include <exception>

#include "common/modStrings.h"
#include "editor/frmMain.h"

namespace {
const QString kNoSubgroup = QStringLiteral("(None)");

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
}  // namespace

void frmMain::InitGroups(QComboBox*, QComboBox*) {}

void frmMain::cboGroup_Change() {
    try {
        cboSubGroup->clear();
        cboSubGroup->addItem(kNoSubgroup);
        cboSubGroup->setCurrentIndex(-1);  // adding a row to an empty menu selects it
        cboSubGroup->setEnabled(false);
        if (cboGroup->currentIndex() < 0) return;
        const QString name = modStrings::Trim(cboGroup->currentText());
        // "Other" stands for any group not listed; it has no subgroups.
        if (name.compare(QStringLiteral("Other"), Qt::CaseInsensitive) == 0) return;
        const int position = GroupList.g_iFindGroup(name);
        if (position == 0) return;
        cboSubGroup->setCurrentIndex(0);
        cboSubGroup->setEnabled(true);
        cboSubGroup->addItems(GroupList.g_CxGroups[position].SubGroup.mid(1));
    } catch (const std::exception&) {
        // The rows added so far stay.
    }
}

void frmMain::PreselectGroup(const QString& group, const QString& subgroup) {
    const int groupRow = firstRowNamed(cboGroup, group);
    if (groupRow < 0) return;
    cboGroup->setCurrentIndex(groupRow);  // refills the subgroup menu
    const int subgroupRow = firstRowNamed(cboSubGroup, subgroup);
    if (subgroupRow >= 0) cboSubGroup->setCurrentIndex(subgroupRow);
}

void frmMain::SelectGroupsByName(const QString& group, const QString& subgroup) {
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

// Placeholder bodies; the group pickers' mouse handlers replace them.
void frmMain::cboGroup_MouseDown() {}
void frmMain::cboSubGroup_MouseDown() {}
