#pragma once
// The preview window: the answer-file text that Save would write, shown in a
// modal window, with the console password and the PIN masked until "Show
// passwords" is ticked. Edits made in it are discarded; nothing reads them
// back. Copying copies what is shown.
#include <QDialog>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QTabBar;
class frmMain;

class frmAnswersTxt : public QDialog {
    Q_OBJECT
public:
    // `owner` supplies the text (its sAnswersContents and sAnswersMasked) and
    // is the parent window.
    explicit frmAnswersTxt(frmMain* owner);

    QPlainTextEdit* txtContents = nullptr;
    QCheckBox* chkShowPasswords = nullptr;
    QPushButton* cmdOK = nullptr;
    // A second page in the text's place: what a run with these answers will
    // do. The tabs below the text switch between the two.
    QPlainTextEdit* txtSummary = nullptr;
    QTabBar* tabPages = nullptr;

    // Puts the main window's answer text into txtContents, masked unless
    // "Show passwords" is ticked.
    void Event_Open();
    void cmdOK_Action();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceControls();

    frmMain* m_owner;
};
