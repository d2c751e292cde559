#pragma once
// Checks on the form's arrangement that hold at any font and scale: no
// control drawn over another, and every caption inside its control.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>

#include "editor/frmMain.h"
#include "support/Controls.h"

// The form's own controls: on the content area or in one of its boxes.
inline QList<const QWidget*> FormControls(const frmMain& window) {
    QList<const QWidget*> controls;
    const QWidget* content = named<QWidget>(window, "content");
    for (const QWidget* child : content->findChildren<QWidget*>()) {
        const QWidget* parent = child->parentWidget();
        if (parent == content || qobject_cast<const QGroupBox*>(parent)) controls << child;
    }
    return controls;
}

inline void ExpectNoOverlapAndEveryCaptionFits(const frmMain& window) {
    const QList<const QWidget*> controls = FormControls(window);
    ASSERT_GE(controls.size(), 50);
    const auto place = [&](const QWidget* w) {
        return QRect(w->mapTo(named<QWidget>(window, "content"), QPoint()), w->size());
    };
    for (qsizetype i = 0; i < controls.size(); ++i) {
        const QRect a = place(controls[i]);
        EXPECT_TRUE(QRect(QPoint(), named<QWidget>(window, "content")->size()).contains(a))
            << controls[i]->objectName().toStdString() << " leaves the form";
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            const QRect b = place(controls[j]);
            if (!a.intersects(b)) continue;
            EXPECT_TRUE(a.contains(b) || b.contains(a))
                << controls[i]->objectName().toStdString() << " overlaps "
                << controls[j]->objectName().toStdString();
        }
    }
    for (const QWidget* control : controls) {
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_EQ(control->font().family(), QApplication::font().family());
        EXPECT_EQ(control->font().pointSizeF(), QApplication::font().pointSizeF());
        const QFontMetrics metrics(control->font());
        if (auto* box = qobject_cast<const QGroupBox*>(control)) {
            EXPECT_LE(metrics.horizontalAdvance(box->title()), box->width());
        } else if (qobject_cast<const QLabel*>(control) ||
                   qobject_cast<const QAbstractButton*>(control)) {
            // The size a label, box or button asks for holds its whole caption.
            EXPECT_LE(control->sizeHint().width(), control->width());
            EXPECT_LE(metrics.height(), control->height());
        }
    }
}
