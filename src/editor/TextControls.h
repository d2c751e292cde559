#pragma once
// Text controls that take in only what they can hold.
#include <QPlainTextEdit>

class QLineEdit;

// Keeps the field's text on one line: CR, LF, the Unicode line and paragraph
// separators and NUL become a blank as they enter, whether typed, pasted,
// dropped or set from a file.
void KeepOnOneLine(QLineEdit* field);

// A plain text area that ignores a paste or drop of nothing. Qt 6.4's text
// control reads the first format of the data it is handed without checking
// that there is one, so an empty clipboard (normal on X11 right after log-in)
// would crash the program on Ctrl+V.
class PlainTextArea : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};
