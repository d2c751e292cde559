#pragma once
// The group and subgroup pickers: the group list behind them, the subgroup
// rows that follow the chosen group, selection of rows by name, and bringing
// the window forward when either is pressed. The two pop-ups are the form's
// own controls (they sit in its layout and its undo history); this object
// fills and selects them.
#include <QObject>
#include <QString>

#include "groups/GroupSourceChoice.h"
#include "groups/LocalGroups.h"

class QComboBox;
class QWidget;

class GroupPickers : public QObject {
    Q_OBJECT
public:
    // `window` is brought forward when a picker is pressed.
    GroupPickers(QComboBox* groupMenu, QComboBox* subgroupMenu, QWidget* window);

    // The group list the pickers offer (empty until one is shown).
    const LocalGroups& list() const { return m_list; }
    // True once a group list was shown; until then the pickers hold at most
    // the names a file gave, so that they are not lost.
    bool listReady() const { return m_listReady; }

    // Shows the chosen list: one row per group, none selected. With
    // `mayPreselect` the chosen group is selected; otherwise the names the
    // pickers showed are selected again from the list.
    void showList(const GroupSourceResult& chosen, bool mayPreselect);
    // Selects the first group row and then the first subgroup row matching
    // the names (letter case and surrounding blanks ignored); changes nothing
    // when no group row matches or the pick names no group.
    void preselect(const GroupPick& pick);
    // Selects the last matching group row and, for each, the last matching
    // subgroup row; both pickers end without a selection when no group
    // matches. Before a list is shown, the pickers hold the names as they are.
    void selectByName(const QString& group, const QString& subgroup);

private:
    // The subgroup rows of the chosen group; "(None)" first, disabled and
    // unselected when the group offers no subgroup choice.
    void refillSubgroups();
    void bringWindowForward();

    QComboBox* m_groupMenu;
    QComboBox* m_subgroupMenu;
    QWidget* m_window;
    LocalGroups m_list;
    bool m_listReady = false;
};
