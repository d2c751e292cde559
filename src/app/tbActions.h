#pragma once
// The main window's toolbar: ten items (push buttons and dividers) whose
// objectNames are the item names, text under a 32-pixel icon.
#include <QIcon>
#include <QToolBar>

class tbActions : public QToolBar {
    Q_OBJECT
public:
    explicit tbActions(QWidget* parent = nullptr);

    // The item of that name, null when there is none.
    QAction* Item(const QString& name) const;

    // The picture in the resources folder's file `fileName`, read the first
    // time it is asked for and kept; a null icon when the file is missing or
    // cannot be read. An SVG drawing of the same base name is preferred, so
    // the icon is sharp at any scale.
    static QIcon LoadIcon(const QString& fileName);

signals:
    // A push button was clicked; carries its item name. Dividers send nothing.
    void Action(const QString& itemName);
};
