#pragma once
// The main window's toolbar: ten items (push buttons and dividers), text
// under a 32-pixel icon. The buttons are the window's command actions
// (WindowCommands), which the menus show too; the toolbar knows each item by
// its own name ("tiSave", the dividers "ToolItem1" to "ToolItem3").
#include <QHash>
#include <QIcon>
#include <QPointer>
#include <QToolBar>

class WindowCommands;

class tbActions : public QToolBar {
    Q_OBJECT
public:
    // The buttons are the actions of `commands`.
    explicit tbActions(WindowCommands& commands, QWidget* parent = nullptr);

    // The item of that name (letter case aside), null when there is none.
    QAction* Item(const QString& name) const;

    // The picture in the resources folder's file `fileName`, read the first
    // time it is asked for and kept; a null icon when the file is missing or
    // cannot be read. An SVG drawing of the same base name is preferred, so
    // the icon is sharp at any scale.
    static QIcon LoadIcon(const QString& fileName);

private:
    // Keyed by the item name in lower case.
    QHash<QString, QPointer<QAction>> m_items;
};
