// The windows under a dark colour scheme: Fusion with a dark palette, as a
// dark desktop theme gives it. Measured in pixels: captions end inside their
// controls, and unticked check boxes stand out from the window.
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <cmath>

#include "LayoutChecks.h"
#include "MainWindowFixture.h"
#include "editor/frmAnswersTxt.h"
#include "support/Controls.h"
#include "support/DarkPalette.h"

namespace {
// WCAG's relative luminance and contrast ratio.
double Luminance(QColor c) {
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
double Contrast(QColor a, QColor b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class DarkTheme : public MainWindowFixture {
protected:
    static void SetUpTestSuite() {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(DarkPalette());
    }
    void SetUp() override {
        MainWindowFixture::SetUp();
        // Every control enabled, so that every caption is drawn in full colour.
        named<QGroupBox>(*w, "grpUserAnswers")->setEnabled(true);
        named<QComboBox>(*w, "popSharedComputerType")->setEnabled(true);
        QCoreApplication::processEvents();
    }
    QImage Form() const {
        QImage image = named<QWidget>(*w, "content")->grab().toImage();
        image.setDevicePixelRatio(1);
        return image.scaled(named<QWidget>(*w, "content")->size(), Qt::IgnoreAspectRatio,
                            Qt::FastTransformation);
    }
    QColor window() const { return QApplication::palette().color(QPalette::Window); }
};
}  // namespace

// No colour of the form is the form's own but the red of the required marks.
TEST_F(DarkTheme, EveryControlTakesItsColoursFromThePalette) {
    const QPalette app = QApplication::palette();
    QList<QWidget*> widgets = named<QWidget>(*w, "content")->findChildren<QWidget*>();
    widgets << w->statusBar()->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        auto* label = qobject_cast<QLabel*>(widget);
        if (label && (label->text() == "*" || label == named<QLabel>(*w, "lblRequired"))) continue;
        SCOPED_TRACE(widget->objectName().toStdString());
        for (const auto role : {QPalette::Window, QPalette::WindowText, QPalette::Base,
                                QPalette::Text, QPalette::Button, QPalette::ButtonText})
            EXPECT_EQ(widget->palette().color(QPalette::Active, role),
                      app.color(QPalette::Active, role))
                << role;
    }
    frmAnswersTxt preview(w.get());
    for (QWidget* widget :
         std::initializer_list<QWidget*>{&preview, preview.txtContents, preview.chkShowPasswords})
        for (const auto role : {QPalette::Window, QPalette::WindowText, QPalette::Base})
            EXPECT_EQ(widget->palette().color(role), app.color(role))
                << widget->objectName().toStdString();
}

// The last columns of every label and check box hold no ink: its caption
// ends before its edge.
TEST_F(DarkTheme, CaptionsEndInsideTheirControls) {
    const QImage form = Form();
    int checked = 0;
    for (const QWidget* control : FormControls(*w)) {
        if (!qobject_cast<const QLabel*>(control) && !qobject_cast<const QCheckBox*>(control))
            continue;
        if (!control->isVisible()) continue;
        SCOPED_TRACE(control->objectName().toStdString());
        const QRect place(control->mapTo(named<QWidget>(*w, "content"), QPoint()), control->size());
        int ink = 0;
        for (int x = place.right() - 1; x <= place.right(); ++x)
            for (int y = place.top(); y <= place.bottom(); ++y)
                ink += Contrast(form.pixelColor(x, y), window()) > 2.0;
        EXPECT_EQ(ink, 0);
        ++checked;
    }
    EXPECT_GE(checked, 25);
    ExpectNoOverlapAndEveryCaptionFits(*w);
}

// An unticked box's square differs clearly from the window around it
// (3:1, the contrast asked of controls' outlines).
TEST_F(DarkTheme, UntickedCheckBoxesStandOutFromTheWindow) {
    int measured = 0;
    for (QCheckBox* box : named<QWidget>(*w, "content")->findChildren<QCheckBox*>()) {
        if (box->isChecked() || !box->isVisible()) continue;
        SCOPED_TRACE(box->objectName().toStdString());
        QStyleOptionButton option;
        option.initFrom(box);
        const QRect indicator =
            box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        QImage image = box->grab().toImage();
        image = image.scaled(box->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        double best = 1.0;
        for (int x = indicator.left(); x <= indicator.right(); ++x)
            for (int y = indicator.top(); y <= indicator.bottom(); ++y)
                if (image.rect().contains(x, y))
                    best = std::max(best, Contrast(image.pixelColor(x, y), window()));
        EXPECT_GE(best, 3.0);
        ++measured;
    }
    EXPECT_GE(measured, 8);
}
