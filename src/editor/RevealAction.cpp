#include "editor/RevealAction.h"

#include <QAction>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolButton>

namespace {
// A plain eye, crossed out while the text is shown; drawn here so that the
// button looks the same whatever icon theme the desktop has.
QIcon eyeIcon(bool crossed) {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink(90, 90, 90);
    painter.setPen(QPen(ink, 2.5));
    QPainterPath outline;
    outline.moveTo(3, 16);
    outline.quadTo(16, 2, 29, 16);
    outline.quadTo(16, 30, 3, 16);
    painter.drawPath(outline);
    painter.setBrush(ink);
    painter.drawEllipse(QPointF(16, 16), 4.5, 4.5);
    if (crossed) painter.drawLine(6, 27, 26, 5);
    return QIcon(pixmap);
}

void showRevealed(QLineEdit* field, QAction* action, bool revealed) {
    field->setEchoMode(revealed ? QLineEdit::Normal : QLineEdit::Password);
    action->setIcon(eyeIcon(revealed));
    const QString name = revealed ? QObject::tr("Hide password") : QObject::tr("Show password");
    action->setText(name);
    action->setToolTip(name);
}

// The button that the field made for the action.
QToolButton* buttonOf(QLineEdit* field, QAction* action) {
    for (QToolButton* button : field->findChildren<QToolButton*>())
        if (button->defaultAction() == action) return button;
    return nullptr;
}
}  // namespace

QAbstractButton* MaskWithRevealAction(QLineEdit* field) {
    auto* action = new QAction(field);
    action->setObjectName(field->objectName() + QStringLiteral("Reveal"));
    action->setCheckable(true);
    field->addAction(action, QLineEdit::TrailingPosition);
    showRevealed(field, action, false);
    QToolButton* button = buttonOf(field, action);
    if (button) {
        button->setObjectName(field->objectName() + QStringLiteral("RevealButton"));
        // The field's own buttons take no focus by default; this one must be
        // reachable without a mouse.
        button->setFocusPolicy(Qt::TabFocus);
        button->setAccessibleName(action->text());
    }
    QObject::connect(action, &QAction::toggled, field, [field, action, button](bool revealed) {
        showRevealed(field, action, revealed);
        if (button) button->setAccessibleName(action->text());
    });
    return button;
}
