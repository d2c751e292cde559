#pragma once
// The entries of the File menu's "OpenRecent" submenu.
#include <QAction>
#include <QPointer>

#include "recent/MRUmodule.h"

class QMenu;

// One recent entry. Its path is the stored text, exactly; choosing it opens
// that file through the application's MRUAction.
class MRUclass : public QAction {
    Q_OBJECT
public:
    explicit MRUclass(const QString& path, QObject* parent = nullptr);
    QString Path() const { return m_path; }

private:
    void Chosen();
    QString m_path;
};

// The list's view of a QMenu: its entries are MRUclass items. It lives as a
// child of the menu and detaches itself from the list when the menu goes.
class MRUMenu : public QObject, public RecentMenu {
    Q_OBJECT
public:
    explicit MRUMenu(QMenu* menu);
    ~MRUMenu() override;

    int count() const override;
    void removeAt(int index) override;
    void append(const QString& path) override;
    void insertFirst(const QString& path) override;

private:
    QPointer<QMenu> m_menu;
};
