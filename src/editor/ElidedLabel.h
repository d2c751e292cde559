#pragma once
// A one-line label for texts of any length: when the text is wider than the
// label it is shown with its middle left out ("Groups: deliv...from host."),
// and the whole text is its tooltip and its accessible name. It asks for its
// whole text's width but lets a layout make it as narrow as a few letters,
// so that beside other texts it shrinks instead of pushing them out.
#include <QLabel>

class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    // Hides QLabel::setText: the text, its tooltip and its accessible name.
    void setText(const QString& text);
    // The text as drawn at the label's present width.
    QString shownText() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
