#pragma once
// Secret fields (console password, PIN) show their text masked; an eye button
// at the field's end reveals it while the user wants to read it.
class QLineEdit;

// Masks the field and adds the reveal button, a checkable action named after
// the field with "Reveal" appended.
void MaskWithRevealAction(QLineEdit* field);
