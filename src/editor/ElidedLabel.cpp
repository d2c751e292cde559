/*
 * A QLabel that keeps its whole plain text in QLabel, the tooltip and the accessible name, but
 * draws it elided in the middle to fit the label's contents width.
 */
#include "editor/ElidedLabel.h"

#include <QPainter>
#include <QStyle>

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void ElidedLabel::setText(const QString& text) {
    QLabel::setText(text);
    setToolTip(text);
    setAccessibleName(text);
}

QString ElidedLabel::shownText() const {
    // The width of contentsRect excludes the frame and margins, so the elided text fits the area
    // paintEvent draws into.
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width());
}

QSize ElidedLabel::minimumSizeHint() const {
    const QSize full = QLabel::minimumSizeHint();
    // The minimum width is the smaller of the full text's minimum and the width of "Abc…yz", so
    // short texts never ask for more than they need.
    return {std::min(full.width(), fontMetrics().horizontalAdvance(QStringLiteral("Abc\u2026yz"))),
            full.height()};
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(),
                          QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), shownText(), foregroundRole());
}
