#pragma once
// The application object's view of the main window.
class AnswerForm {
public:
    virtual ~AnswerForm() = default;
    // Reads App::fCurrentFile into the answer record and fills the controls.
    virtual void FillOutForm() = 0;
};
