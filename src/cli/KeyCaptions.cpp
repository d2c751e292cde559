/*
 * Maps answer keys to the captions the window shows beside them, for diff output. Lookup resolves
 * the given key and each table key through FindAnswerKey and compares the resulting positions. A
 * key therefore matches under whatever spellings FindAnswerKey accepts, not just the exact text in
 * the table.
 */
#include "cli/KeyCaptions.h"

#include "answers/modRuntimeDetails.h"

namespace KeyCaptions {
namespace {
// Both strings are plain ASCII literals, read with fromLatin1.
struct Caption {
    const char* key;
    const char* caption;
};

// The window's captions; the keys it has no control for are kept from the
// installer's runs and named for what they record.
constexpr Caption kCaptions[] = {
    {"Silent=", "Run Silently (batch mode)"},
    {"SilentModeErrorNumber=", "Silent mode error number (no control)"},
    {"SilentModeErrorString=", "Silent mode error text (no control)"},
    {"Enrollment=", "Run Enrollment"},
    {"ForceEnrollment=", "Require Enrollment"},
    {"EnrollmentComplete=", "Enrollment complete (no control)"},
    {"UserAbortedEnrollment=", "User aborted enrollment (no control)"},
    {"Encryption=", "Configure Encryption"},
    {"ForceEncryption=", "Require Encryption"},
    {"EncryptionComplete=", "Encryption complete (no control)"},
    {"UserAbortedEncryption=", "User aborted encryption (no control)"},
    {"InstallBigfix=", "Install Bigfix"},
    {"BigfixInstalled=", "Bigfix installed (no control)"},
    {"username=", "Console User Name"},
    {"password=", "Console Password"},
    {"PostEncryptionApp=", "Run this app when complete"},
    {"PALIXrun=", "Launched by PALIX"},
    {"DeleteTemporaryAnswerFile=", "Delete answers.txt when complete"},
    {"RARarID=", "RARar ID"},
    {"CXGroup=", "Bigfix CXGroup"},
    {"CXSubgroup=", "Bigfix CXSubgroup"},
    {"CXAffiliated=", "Corlan University Affiliated"},
    {"CXPrimaryUser=", "Primary User"},
    {"CXMultiUser=", "Computer used by more than one user"},
    {"CXOwned=", "Computer was purchased by Corlan"},
    {"CXCorlanWork=", "Computer used for Corlan work"},
    {"CXProhibited=", "Computer accesses Prohibited Data"},
    {"CXRestricted=", "Computer accesses Restricted Data"},
    {"RunninginVM=", "Running in a virtual machine (no control)"},
    {"SharedNoPrimaryUser=", "Shared, no primary user (no control)"},
    {"SharedResponsibleEmployee=", "Shared, responsible employee (no control)"},
    {"SharedComputerType=", "Type of Shared Computer"},
    {"BigfixRun=", "Launched by Bigfix"},
    {"SupressEncryptionReboot=", "Do not reboot after Encryption"},
    {"PINorPassword=", "PIN or Password"},
    {"CreateBitlockerRecoveryPartition=", "Create recovery partition if needed"},
    {"VLRE=", "This is a VLRE computer"},
};
}  // namespace

// Scans the table linearly, calling FindAnswerKey on each entry. An unknown key, or a known key
// with no entry, returns an empty string. The position >= 0 test stops an unknown key (position
// -1) from matching a table entry that FindAnswerKey also fails to find.
QString Of(const QString& key) {
    const int position = modRuntimeDetails::FindAnswerKey(key);
    for (const Caption& c : kCaptions)
        if (modRuntimeDetails::FindAnswerKey(QString::fromLatin1(c.key)) == position &&
            position >= 0)
            return QString::fromLatin1(c.caption);
    return {};
}
}  // namespace KeyCaptions
