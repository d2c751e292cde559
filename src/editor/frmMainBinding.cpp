// Moving values between the controls and the answer records. The controls
// are the working copy; a command that needs the answers (save, preview,
// enrollment line) builds the record from them as they are.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScopedValueRollback>

#include "answers/AnswerFileCheck.h"
#include "answers/modRuntimeDetails.h"
#include "app/App.h"
#include "common/modStrings.h"
#include "editor/GroupPickers.h"
#include "editor/NotKeptNotice.h"
#include "editor/frmMain.h"
#include "groups/PickerGroups.h"

using modRuntimeDetails::RuntimeDetails;

namespace {
// Rows of the shared-computer picker.
enum SharedComputerRow { kNone = 0, kKiosk = 1, kLabComputer = 2, kOther = 3 };

QString yesNo(bool checked) {
    return checked ? QStringLiteral("Yes") : QStringLiteral("No");
}

bool sameText(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

int sharedComputerRow(const QString& type) {
    const QString trimmed = modStrings::Trim(type);
    if (sameText(trimmed, QStringLiteral("Kiosk"))) return kKiosk;
    if (sameText(trimmed, QStringLiteral("Lab Computer"))) return kLabComputer;
    return kOther;
}
}  // namespace

void frmMain::FillOutForm() {
    RuntimeDetails = m_app.document.saved();
    UpdateWindowFromRuntimeDetails();
    ShowNotKept();
}

void frmMain::ShowNotKept() {
    // Told at once, without a box: what of this file the next save drops.
    if (m_app.document.isUntitled())
        notKeptNotice->Clear();
    else
        notKeptNotice->ShowNotes(m_app.currentFile().nativePath(), m_app.document.notKept());
}

void frmMain::UpdateWindowFromRuntimeDetails() {
    // Each change of a check box runs its rule handler, so the order matters:
    // the runtime boxes first, then enrollment and encryption, then the texts
    // that those handlers may have emptied.
    const RuntimeDetailsStruct& r = RuntimeDetails;
    chkSilent->setChecked(r.bSilent);
    chkInstallBigfix->setChecked(r.bInstallBigfix);
    chkPALIXRun->setChecked(r.bPALIXRun);
    chkBigfixRun->setChecked(r.bBigfixRun);
    chkDeleteTemporaryAnswerFile->setChecked(r.bDeleteTemporaryAnswerFile);
    txtUserName->setText(r.sUserName);
    txtpassword->setText(r.sPassword);

    chkEnroll->setChecked(r.bEnrollment);
    chkForceEnrollment->setChecked(r.bForceEnrollment);
    chkEncryption->setChecked(r.bEncryption);
    chkForceEncryption->setChecked(r.bForceEncryption);
    chkSupressEncryptionReboot->setChecked(r.bSupressEncryptionReboot);
    chkCreateBitlockerRecoveryPartition->setChecked(r.bCreateBitlockerRecoveryPartition);
    txtPINorPassword->setText(r.sPinOrPassword);
    txtPostEncryptionApp->setText(r.sPostEncryptionApp);
    txtRARarID->setText(r.sRARarID);

    m_pickers->selectByName(r.sCXGroup, r.sCXSubgroup);

    chkCXAffiliated->setChecked(r.bCXAffiliated);
    chkCXPrimaryUser->setChecked(r.bCXPrimaryUser);
    chkCXMultiUser->setChecked(r.bCXMultiUser);
    chkCXOwned->setChecked(modStrings::stnGetBinaryValue(r.sCXOwned));
    chkCXCorlanWork->setChecked(r.bCXCorlanWork);
    chkCXProhibited->setChecked(modStrings::stnGetBinaryValue(r.sCXProhibited));
    chkCXRestricted->setChecked(modStrings::stnGetBinaryValue(r.sCXRestricted));
    if (r.bCXMultiUser)
        popSharedComputerType->setCurrentIndex(sharedComputerRow(r.sSharedComputerType));

    // The file's choice was confirmed when it was made; the question guards
    // the user's own click only.
    const QScopedValueRollback<bool> quiet(m_askVlreQuestion, false);
    chkVLR->setChecked(r.bVLRE);
}

void frmMain::UpdateRuntimeDetailsFromWindow() {
    // The window stays as it is: what is shown is what is used.
    RuntimeDetails = RecordOnto(RuntimeDetails);
}

RuntimeDetailsStruct frmMain::RecordFromWindow() const {
    // Values the window does not show are the document's.
    return RecordOnto(m_app.document.saved());
}

RuntimeDetailsStruct frmMain::RecordOnto(RuntimeDetailsStruct r) const {
    r.bSilent = chkSilent->isChecked();
    r.bInstallBigfix = chkInstallBigfix->isChecked();
    r.bPALIXRun = chkPALIXRun->isChecked();
    r.bBigfixRun = chkBigfixRun->isChecked();
    r.bDeleteTemporaryAnswerFile = chkDeleteTemporaryAnswerFile->isChecked();
    r.sUserName = txtUserName->text();
    r.sPassword = txtpassword->text();
    r.bEnrollment = chkEnroll->isChecked();
    r.bForceEnrollment = chkForceEnrollment->isChecked();
    r.bEncryption = chkEncryption->isChecked();
    r.bForceEncryption = chkForceEncryption->isChecked();
    r.bSupressEncryptionReboot = chkSupressEncryptionReboot->isChecked();
    r.bCreateBitlockerRecoveryPartition = chkCreateBitlockerRecoveryPartition->isChecked();
    r.sPinOrPassword = txtPINorPassword->text();
    r.sPostEncryptionApp = txtPostEncryptionApp->text();
    r.sRARarID = txtRARarID->text();

    // Without enrollment the installer gets no group, whatever the pickers show.
    const bool enroll = chkEnroll->isChecked();
    r.sCXGroup = enroll ? cboGroup->currentText() : QString();
    const QString subgroup = enroll ? cboSubGroup->currentText() : QString();
    r.sCXSubgroup = sameText(subgroup, QStringLiteral("(None)")) ? QString() : subgroup;

    r.bCXAffiliated = chkCXAffiliated->isChecked();
    r.bCXPrimaryUser = chkCXPrimaryUser->isChecked();
    r.bCXMultiUser = chkCXMultiUser->isChecked();
    r.sCXOwned = yesNo(chkCXOwned->isChecked());
    r.bCXCorlanWork = chkCXCorlanWork->isChecked();
    r.sCXProhibited = yesNo(chkCXProhibited->isChecked());
    r.sCXRestricted = yesNo(chkCXRestricted->isChecked());
    // A single-user computer keeps the type it had.
    if (r.bCXMultiUser) r.sSharedComputerType = SharedComputerTypeFromWindow();
    r.bVLRE = chkVLR->isChecked();
    return r;
}

QString frmMain::SharedComputerTypeFromWindow() const {
    switch (popSharedComputerType->currentIndex()) {
        case kKiosk:
            return QStringLiteral("Kiosk");
        case kLabComputer:
            return QStringLiteral("Lab Computer");
        default:
            // A shared computer always has a type: anything unchosen is "Other".
            return QStringLiteral("Other");
    }
}

void frmMain::ResetWindow() {
    chkSilent->setChecked(false);
    chkInstallBigfix->setChecked(false);
    chkPALIXRun->setChecked(false);
    chkBigfixRun->setChecked(false);
    chkDeleteTemporaryAnswerFile->setChecked(true);
    txtUserName->clear();
    txtpassword->clear();
    chkEnroll->setChecked(true);
    chkForceEnrollment->setChecked(false);
    chkEncryption->setChecked(true);
    chkForceEncryption->setChecked(false);
    chkSupressEncryptionReboot->setChecked(false);
    chkCreateBitlockerRecoveryPartition->setChecked(true);
    txtPINorPassword->clear();
    txtPostEncryptionApp->clear();
    txtRARarID->clear();
    // The pickers keep their choice until the machine's group, looked up
    // again in a worker (StartupController), replaces it.

    chkCXAffiliated->setChecked(true);
    chkCXPrimaryUser->setChecked(true);
    chkCXMultiUser->setChecked(false);
    chkCXOwned->setChecked(true);
    chkCXCorlanWork->setChecked(true);
    chkCXProhibited->setChecked(false);
    chkCXRestricted->setChecked(false);
    popSharedComputerType->setCurrentIndex(kNone);
    chkVLR->setChecked(false);
}
