/*
 * Keeps one entry per attached control, holding its directive position, caption, attach-time
 * caption font and its required and changed flags, and rebuilds the control's tooltip, What's
 * This, accessible description and caption font from that entry through update. The object is
 * installed as event filter twice over: on star labels it follows their own showing and hiding to
 * set the required flag, and on controls it swaps in ContextMenu, whose reset item only emits
 * resetRequested for the window to act on. Entries are found by a linear search on the control
 * pointer, so every change to an entry must end in update.
 */
#include "editor/SettingHelp.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <utility>

#include "answers/Directives.h"

namespace {
// An empty list gives an empty string, which ruleSentences then drops; "Required with: " with
// {"A", "B"} gives "Required with: A, B.".
QString listed(const QString& lead, const QStringList& names) {
    return names.isEmpty() ? QString() : lead + names.join(QStringLiteral(", ")) + u'.';
}

// What the requirement rules say about the directive, one sentence each.
QStringList ruleSentences(int position) {
    // Order of the tooltip's rule paragraphs: excludes, turns off, needs, required with.
    QStringList sentences = {
        listed(QStringLiteral("Cannot be on together with: "), Directives::Excludes(position)),
        listed(QStringLiteral("Choosing it turns off: "), Directives::TurnsOff(position)),
        listed(QStringLiteral("Can be entered with: "), Directives::Needs(position)),
        listed(QStringLiteral("Required with: "), Directives::RequiredWith(position)),
    };
    // Rule kinds with no names leave an empty string here; removing them keeps empty paragraphs
    // out of the tooltip.
    sentences.removeAll(QString());
    return sentences;
}

// A blank new-file value reads "empty", both in the tooltip's "a new file has ..." and in
// DefaultShown's fallback.
QString newFileValue(const Directives::Directive& d) {
    return d.NewFileValue().isEmpty() ? QStringLiteral("empty") : d.NewFileValue();
}
}  // namespace

SettingHelp::SettingHelp(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("settingHelp"));
}

void SettingHelp::Attach(QWidget* control, int position, QWidget* caption, bool resettable) {
    Entry entry;
    entry.control = control;
    entry.position = position;
    entry.caption = caption;
    // update always rebuilds the caption font from this copy, so bold and underline never pile up,
    // and any font set on the caption later is overwritten.
    entry.captionFont = caption ? caption->font() : QFont();
    entry.resettable = resettable;
    // The control must get ContextMenu events for eventFilter to catch them and show ContextMenu
    // instead.
    control->setContextMenuPolicy(Qt::DefaultContextMenu);
    control->installEventFilter(this);
    // Attaching the same control again appends a second entry, but find always returns the first
    // one.
    m_entries.append(entry);
    // The control gets its texts at once, before any change or star is known.
    update(m_entries.last());
}

void SettingHelp::MarkRequiredWhileShown(QLabel* star, QWidget* control) {
    m_stars.append({star, control});
    star->installEventFilter(this);
    // If the control is not attached yet, nothing is recorded; its required flag then waits for
    // the star's next ShowToParent or HideToParent.
    if (Entry* entry = find(control)) {
        // Visibility relative to the parent, so a star not hidden itself counts as shown even
        // while its window is not on screen yet.
        entry->required = star->isVisibleTo(star->parentWidget());
        update(*entry);
    }
}

void SettingHelp::SetChanged(QWidget* control, bool changed) {
    Entry* entry = find(control);
    // Unknown controls are ignored, and an unchanged flag skips the rebuild.
    if (!entry || entry->changed == changed) return;
    entry->changed = changed;
    update(*entry);
}

bool SettingHelp::IsChanged(const QWidget* control) const {
    const Entry* entry = find(control);
    return entry && entry->changed;
}

QList<QWidget*> SettingHelp::Controls() const {
    QList<QWidget*> controls;
    for (const Entry& e : m_entries) controls << e.control;
    return controls;
}

int SettingHelp::DirectiveOf(const QWidget* control) const {
    const Entry* entry = find(control);
    // -1 marks a control that was never attached.
    return entry ? entry->position : -1;
}

QString SettingHelp::DefaultShown(const QWidget* control) const {
    const Entry* entry = find(control);
    if (!entry) return {};
    const Directives::Directive& d = Directives::At(entry->position);
    // Buttons compare the new-file value exactly and case-sensitively: only "True" or "Yes" give
    // "checked", anything else "unchecked".
    if (qobject_cast<const QAbstractButton*>(control))
        return d.NewFileValue() == u"True" || d.NewFileValue() == u"Yes"
                   ? QStringLiteral("checked")
                   : QStringLiteral("unchecked");
    // A combo box reports its first item whatever the new-file value is; an empty one falls
    // through to that value.
    if (auto* menu = qobject_cast<const QComboBox*>(control); menu && menu->count() > 0)
        return menu->itemText(0);
    return newFileValue(d);
}

QMenu* SettingHelp::ContextMenu(QWidget* control) {
    Entry* entry = find(control);
    auto* field = qobject_cast<QLineEdit*>(control);
    // Line edits keep their standard Cut, Copy and Paste items; other controls start from an empty
    // menu. The caller owns the menu, and eventFilter deletes it.
    QMenu* menu = field ? field->createStandardContextMenu() : new QMenu(control);
    menu->setObjectName(QStringLiteral("settingContextMenu"));
    // Unattached or non-resettable controls get the base menu alone, which can be empty.
    if (!entry || !entry->resettable) return menu;
    // A separator only when there are items above it.
    if (!menu->isEmpty()) menu->addSeparator();
    QAction* reset = menu->addAction(QStringLiteral("Reset to Default"));
    reset->setObjectName(QStringLiteral("actResetToDefault"));
    // Greyed while the value matches a new file's or the control is disabled.
    reset->setEnabled(entry->changed && control->isEnabled());
    // If the control is deleted before the item is chosen, the guarded pointer is null and no
    // signal is emitted.
    QPointer<QWidget> target = control;
    connect(reset, &QAction::triggered, this, [this, target] {
        if (target) emit resetRequested(target);
    });
    return menu;
}

bool SettingHelp::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // These arrive when the star itself is shown or hidden, not when its window is.
    if (type == QEvent::ShowToParent || type == QEvent::HideToParent) {
        // Every pair naming this star is updated, so one star can mark several controls.
        for (const auto& [star, control] : m_stars)
            if (star == watched)
                if (Entry* entry = find(control)) {
                    entry->required = type == QEvent::ShowToParent;
                    update(*entry);
                }
    }
    if (type == QEvent::ContextMenu) {
        auto* control = qobject_cast<QWidget*>(watched);
        // Only attached controls get this menu; others keep their own handling.
        if (control && find(control)) {
            QMenu* menu = ContextMenu(control);
            menu->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
            // triggered has already fired during exec, so deleting the menu here does not lose a
            // reset.
            delete menu;
            // Consumed, so the control does not also open its own menu.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

SettingHelp::Entry* SettingHelp::find(const QWidget* control) {
    for (Entry& e : m_entries)
        if (e.control == control) return &e;
    return nullptr;
}

const SettingHelp::Entry* SettingHelp::find(const QWidget* control) const {
    for (const Entry& e : m_entries)
        if (e.control == control) return &e;
    return nullptr;
}

void SettingHelp::update(Entry& e) {
    // A control deleted since Attach leaves a null pointer here, and nothing is written.
    if (!e.control) return;
    const Directives::Directive& d = Directives::At(e.position);
    // A changed check box whose new-file value is "True" gets "Changed from the default
    // (checked).".
    const QString changed = e.changed ? QStringLiteral("Changed from the default (") +
                                            DefaultShown(e.control) + QStringLiteral(").")
                                      : QString();
    const QStringList rules = ruleSentences(e.position);

    // Rich text, so that the tip wraps at a readable width.
    QString tip = QStringLiteral("<p><b>") + d.Caption().toHtmlEscaped() +
                  QStringLiteral("</b></p><p>") + d.Help().toHtmlEscaped() + QStringLiteral("</p>");
    for (const QString& rule : rules) tip += QStringLiteral("<p>") + rule.toHtmlEscaped() + "</p>";
    tip += QStringLiteral("<p>In the file: <code>") + d.Key().toHtmlEscaped() +
           QStringLiteral("</code>; a new file has ") + newFileValue(d).toHtmlEscaped() +
           QStringLiteral(".</p>");
    if (!changed.isEmpty()) tip += QStringLiteral("<p><b>") + changed + QStringLiteral("</b></p>");
    e.control->setToolTip(tip);
    e.control->setWhatsThis(tip);
    // A check box is its own caption, and its texts are set only once.
    if (e.caption && e.caption != e.control) {
        e.caption->setToolTip(tip);
        e.caption->setWhatsThis(tip);
    }

    QStringList description;
    // Plain text for screen readers: "Required." first, then the help, then the change sentence,
    // joined by spaces; the rules and the file key are left out.
    if (e.required) description << QStringLiteral("Required.");
    description << d.Help();
    if (!changed.isEmpty()) description << changed;
    e.control->setAccessibleDescription(description.join(u' '));

    // Bold marks a change; a caption that is bold by design is underlined too.
    if (e.caption) {
        // With changed set, a caption that was bold at attach becomes bold and underlined, and a
        // plain one becomes bold. With changed clear, the attach-time font comes back unchanged.
        QFont font = e.captionFont;
        if (e.changed) {
            if (font.bold()) font.setUnderline(true);
            font.setBold(true);
        }
        e.caption->setFont(font);
    }
}
