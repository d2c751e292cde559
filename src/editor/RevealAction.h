#pragma once
// Secret fields (console password, PIN) show their text masked; an eye button
// at the field's end reveals it while the user wants to read it.
class QAbstractButton;
class QLineEdit;

// Masks the field and adds the reveal button: a checkable action named after
// the field with "Reveal" appended, shown as a toggle button that Tab reaches
// and that is announced as "Show password" or "Hide password". Returns that
// button.
QAbstractButton* MaskWithRevealAction(QLineEdit* field);
