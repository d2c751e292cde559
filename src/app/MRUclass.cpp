#include "app/MRUclass.h"

#include <QMenu>

#include "recent/MRUAction.h"

MRUclass::MRUclass(const QString& path, QObject* parent) : QAction(parent), m_path(path) {
    // "&" marks an access key in a menu caption; a path shows it as itself.
    setText(QString(path).replace('&', QStringLiteral("&&")));
    setMenuRole(QAction::NoRole);
    connect(this, &QAction::triggered, this, &MRUclass::Chosen);
}

void MRUclass::Chosen() {
    const FileItem file = MRUmodule::EntryToFileItem(m_path);
    if (file.isNull()) return;
    if (MRUAction* target = MRUmodule::mruAction) target->ExecuteMRUFunction(file);
}

MRUMenu::MRUMenu(QMenu* menu) : QObject(menu), m_menu(menu) {}

MRUMenu::~MRUMenu() {
    if (MRUmodule::mruFileOpenRecent == this) MRUmodule::mruFileOpenRecent = nullptr;
}

int MRUMenu::count() const {
    return m_menu ? int(m_menu->actions().size()) : 0;
}

void MRUMenu::removeAt(int index) {
    if (!m_menu || index < 0 || index >= count()) return;
    QAction* entry = m_menu->actions().at(index);
    m_menu->removeAction(entry);
    // The entry may be the one whose choice led here: delete it later.
    entry->setParent(nullptr);
    entry->deleteLater();
}

void MRUMenu::append(const QString& path) {
    if (m_menu) m_menu->addAction(new MRUclass(path, m_menu));
}

void MRUMenu::insertFirst(const QString& path) {
    if (!m_menu) return;
    const QList<QAction*> entries = m_menu->actions();
    m_menu->insertAction(entries.isEmpty() ? nullptr : entries.first(), new MRUclass(path, m_menu));
}
