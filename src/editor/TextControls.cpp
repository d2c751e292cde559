#include "editor/TextControls.h"

#include <QLineEdit>
#include <QMimeData>
#include <QValidator>

#include "common/modStrings.h"

namespace {
// A validator that never refuses: it rewrites the text instead. The line
// edit applies the rewritten text after every change, typed or set by code.
class SingleLineValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        input = modStrings::ToSingleLine(input);
        return Acceptable;
    }
    void fixup(QString& input) const override { input = modStrings::ToSingleLine(input); }
};

bool holdsNothing(const QMimeData* source) {
    return !source || source->formats().isEmpty();
}
}  // namespace

void KeepOnOneLine(QLineEdit* field) {
    field->setValidator(new SingleLineValidator(field));
}

bool PlainTextArea::canInsertFromMimeData(const QMimeData* source) const {
    return !holdsNothing(source) && QPlainTextEdit::canInsertFromMimeData(source);
}

void PlainTextArea::insertFromMimeData(const QMimeData* source) {
    if (holdsNothing(source)) return;
    QPlainTextEdit::insertFromMimeData(source);
}
