// Requirement rules: the check boxes' change handlers keep incompatible launch
// options apart and enable, empty and star the fields that silent mode needs;
// RequiredDataEntered refuses a save while a required field is empty.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <exception>

#include "app/Dialogs.h"
#include "editor/frmMain.h"

void frmMain::chkSilent_Action() {
    SetupRequirements();
}
void frmMain::chkEnroll_Action() {
    SetupRequirements();
}
void frmMain::chkEncryption_Action() {
    SetupRequirements();
}
void frmMain::chkForceEnrollment_Action() {}

void frmMain::chkInstallBigfix_Action() {
    // Installing Bigfix makes no sense when the installer was launched by it
    // or by PALIX.
    if (chkBigfixRun->isChecked()) chkInstallBigfix->setChecked(false);
    if (chkPALIXRun->isChecked()) chkInstallBigfix->setChecked(false);
}

void frmMain::chkPALIXRun_Action() {
    if (chkSilent->isChecked()) chkPALIXRun->setChecked(false);
    if (chkBigfixRun->isChecked()) chkPALIXRun->setChecked(false);
    if (!chkPALIXRun->isChecked()) return;
    for (QCheckBox* box :
         {chkInstallBigfix, chkSilent, chkBigfixRun, chkEncryption, chkEnroll, chkForceEnrollment})
        box->setChecked(false);
}

void frmMain::chkBigfixRun_Action() {
    if (chkSilent->isChecked()) chkBigfixRun->setChecked(false);
    if (chkPALIXRun->isChecked()) chkBigfixRun->setChecked(false);
    if (!chkBigfixRun->isChecked()) return;
    for (QCheckBox* box : {chkPALIXRun, chkSilent, chkInstallBigfix}) box->setChecked(false);
}

void frmMain::chkCXMultiUser_Action() {
    if (chkCXMultiUser->isChecked()) {
        popSharedComputerType->setEnabled(true);
        lblStarSharedComputerType->show();
    } else {
        popSharedComputerType->setCurrentIndex(0);
        popSharedComputerType->setEnabled(false);
        lblStarSharedComputerType->hide();
    }
}

void frmMain::chkVLR_Action() {
    if (!chkVLR->isChecked() || !m_askVlreQuestion) return;
    const QString message = QStringLiteral(
        "VLRE is a special case for clients that have received special "
        "authorization from ISO.\n\n"
        "Are you SURE that you want to designate this as a VLRE computer?");
    if (!Dialogs::current().AskYesNo(this, QStringLiteral("Are you Sure?"), message))
        chkVLR->setChecked(false);
}

void frmMain::SetupRequirements() {
    const bool silent = chkSilent->isChecked();
    if (silent) {
        // Silent mode wins over both launch options.
        chkPALIXRun->setChecked(false);
        chkBigfixRun->setChecked(false);
    } else {
        txtpassword->clear();
        txtUserName->clear();
    }
    lblStarusername->setVisible(silent);
    txtUserName->setEnabled(silent);
    lblStarpassword->setVisible(silent);
    txtpassword->setEnabled(silent);
    SetupEncryptionRequirements(silent);
    SetupEnrollmentRequirements(silent);
}

void frmMain::SetupEncryptionRequirements(bool silent) {
    lblStarPINorPassword->hide();
    txtPINorPassword->setEnabled(false);
    if (chkEncryption->isChecked()) {
        txtPostEncryptionApp->setEnabled(true);
        if (silent) {
            lblStarPINorPassword->show();
            txtPINorPassword->setEnabled(true);
        }
    } else {
        txtPINorPassword->clear();
        txtPINorPassword->setEnabled(false);
        txtPostEncryptionApp->clear();
        txtPostEncryptionApp->setEnabled(false);
    }
}

void frmMain::SetupEnrollmentRequirements(bool silent) {
    grpUserAnswers->setEnabled(false);
    popSharedComputerType->setEnabled(false);
    const bool enroll = chkEnroll->isChecked();
    if (enroll && silent) {
        grpUserAnswers->setEnabled(true);
        if (chkCXMultiUser->isChecked()) popSharedComputerType->setEnabled(true);
    }
    if (!enroll) {
        txtRARarID->clear();
        chkCXMultiUser->setChecked(false);
    }
    for (QLabel* star : {lblStarRArarID, lblStarCXGroup, lblStarCXSubgroup})
        star->setVisible(enroll && silent);
}

bool frmMain::RequiredDataEntered(QString& missingItem) {
    try {
        if (!chkSilent->isChecked()) return true;
        const bool encrypt = chkEncryption->isChecked();
        const bool enroll = chkEnroll->isChecked();
        // Blanks count as an entry: only a field without any character is empty.
        const struct {
            bool required;
            bool missing;
            const char* label;
        } checks[] = {
            {encrypt, txtUserName->text().isEmpty(), "Console User Name"},
            {encrypt, txtpassword->text().isEmpty(), "Console Password"},
            {encrypt, txtPINorPassword->text().isEmpty(), "PIN or Password"},
            {enroll, cboGroup->currentIndex() < 0, "Bigfix CXGroup"},
            {enroll, cboSubGroup->currentIndex() < 0, "Bigfix CXSubGroup"},
            {enroll, txtRARarID->text().isEmpty(), "RARar ID"},
            {enroll && chkCXMultiUser->isChecked(), popSharedComputerType->currentIndex() == 0,
             "Type of Shared Computer"},
        };
        bool result = true;
        for (const auto& check : checks) {
            if (!check.required || !check.missing) continue;
            result = false;
            missingItem = QString::fromLatin1(check.label);
        }
        return result;
    } catch (const std::exception&) {
        return true;
    }
}
