/*
 * Wraps Fusion in a proxy style that draws each check box indicator as Fusion does, then adds a
 * one-pixel frame over it whenever the palette's window colour is dark. KeepIndicatorsVisible
 * hands that style to the check boxes under a root, and only when the application style is Fusion.
 */
#include "editor/VisibleIndicators.h"

#include <QApplication>
#include <QCheckBox>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>

namespace {
// A per-channel linear mix with aShare of `a`: at 0.6, white text on a black window gives grey at
// 0.6. Alpha is not mixed, so the result is opaque.
QColor Blend(const QColor& a, const QColor& b, double aShare) {
    return QColor::fromRgbF(float(a.redF() * aShare + b.redF() * (1 - aShare)),
                            float(a.greenF() * aShare + b.greenF() * (1 - aShare)),
                            float(a.blueF() * aShare + b.blueF() * (1 - aShare)));
}

class IndicatorFrameStyle : public QProxyStyle {
public:
    IndicatorFrameStyle() : QProxyStyle(QStringLiteral("fusion")) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (element != PE_IndicatorCheckBox) return;
        const QColor window = option->palette.color(QPalette::Window);
        // Lightness runs from 0 to 255, so 128 splits light from dark.
        if (window.lightness() >= 128) return;  // light schemes: Fusion's frame shows
        painter->save();
        // Without antialiasing the line falls on whole pixels; the -1 adjustments keep the right
        // and bottom edges inside the indicator's rect.
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setBrush(Qt::NoBrush);
        painter->setPen(Blend(option->palette.color(QPalette::WindowText), window, 0.6));
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
};
}  // namespace

void KeepIndicatorsVisible(QWidget* root) {
    // A null root or any other style leaves the boxes untouched.
    if (!root ||
        QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        return;
    auto* style = new IndicatorFrameStyle;
    style->setParent(root);  // lives as long as the boxes that use it
    // Only boxes that exist at this call get the style; boxes added later keep theirs.
    for (QCheckBox* box : root->findChildren<QCheckBox*>()) box->setStyle(style);
}
