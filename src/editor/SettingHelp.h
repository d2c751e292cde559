#pragma once
// What the window tells about each setting where it is set: the help text of
// its directive (tooltip, What's This and accessible description), whether
// it is required (after its red star), whether its value differs from a new
// file's (caption in bold, "Changed from the default (X)") and a context menu
// with "Reset to Default". The texts come from the directive catalogue and
// the requirement rules; the window decides what is changed and what a reset
// does.
#include <QFont>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QLabel;
class QMenu;
class QWidget;

class SettingHelp : public QObject {
    Q_OBJECT
public:
    explicit SettingHelp(QObject* parent = nullptr);

    // `control` sets the directive at `position`; `caption` is the widget
    // whose text names it (the control itself for a check box, else its
    // label). `resettable` offers "Reset to Default" in its context menu.
    void Attach(QWidget* control, int position, QWidget* caption, bool resettable = true);
    // The control's description starts with "Required." while the star shows.
    void MarkRequiredWhileShown(QLabel* star, QWidget* control);
    // Marks the control as changed from a new file's value, or not.
    void SetChanged(QWidget* control, bool changed);

    bool IsChanged(const QWidget* control) const;
    QList<QWidget*> Controls() const;
    int DirectiveOf(const QWidget* control) const;
    // The value a new file gives the control, in the window's words:
    // "checked", "unchecked", "empty", "None".
    QString DefaultShown(const QWidget* control) const;

    // The control's context menu: its own items (a field's Cut, Copy, Paste)
    // and "Reset to Default", enabled while the control is changed.
    QMenu* ContextMenu(QWidget* control);

signals:
    void resetRequested(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QPointer<QWidget> control;
        int position = -1;
        QPointer<QWidget> caption;
        QFont captionFont;
        bool resettable = true;
        bool required = false;
        bool changed = false;
    };
    Entry* find(const QWidget* control);
    const Entry* find(const QWidget* control) const;
    void update(Entry& entry);

    QList<Entry> m_entries;
    QList<std::pair<QPointer<QLabel>, QPointer<QWidget>>> m_stars;
};
