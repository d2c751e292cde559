#include "answers/modRuntimeDetails.h"

#include <exception>
#include <utility>

#include "common/Folders.h"
#include "common/modFiles.h"
#include "common/modLogging.h"
#include "common/modStrings.h"

namespace modRuntimeDetails {
namespace {
using Record = RuntimeDetailsStruct;
using Store = void (*)(Record&, const QString&);

template <bool Record::*Field>
void flag(Record& r, const QString& value) {
    r.*Field = modStrings::stnGetBinaryValue(value);
}

template <auto Field>
void text(Record& r, const QString& value) {
    r.*Field = value;  // cut to the field's width on assignment
}

void pinOrPassword(Record& r, const QString& value) {
    r.sPinOrPassword = modStrings::Trim(value);
}

// Only an explicit "True" sets it; any other value leaves it as it was.
void userAbortedEnrollment(Record& r, const QString& value) {
    if (modStrings::Trim(value).compare(u"True", Qt::CaseInsensitive) == 0)
        r.bUserAbortedEnrollment = true;
}

struct Key {
    const char* key;
    Store store;
};

// Every answer key, in the record's order. No key begins another, so at most
// one matches a line.
const Key kKeys[] = {
    {"Silent=", flag<&Record::bSilent>},
    {"SilentModeErrorNumber=", text<&Record::sSilentModeErrorNumber>},
    {"SilentModeErrorString=", text<&Record::sSilentModeErrorString>},
    {"Enrollment=", flag<&Record::bEnrollment>},
    {"ForceEnrollment=", flag<&Record::bForceEnrollment>},
    {"EnrollmentComplete=", flag<&Record::bEnrollmentComplete>},
    {"UserAbortedEnrollment=", userAbortedEnrollment},
    {"Encryption=", flag<&Record::bEncryption>},
    {"ForceEncryption=", flag<&Record::bForceEncryption>},
    {"EncryptionComplete=", flag<&Record::bEncryptionComplete>},
    {"UserAbortedEncryption=", flag<&Record::bUserAbortedEncryption>},
    {"InstallBigfix=", flag<&Record::bInstallBigfix>},
    {"BigfixInstalled=", flag<&Record::bBigfixInstalled>},
    {"username=", text<&Record::sUserName>},
    {"password=", text<&Record::sPassword>},
    {"PostEncryptionApp=", text<&Record::sPostEncryptionApp>},
    {"PALIXrun=", flag<&Record::bPALIXRun>},
    {"DeleteTemporaryAnswerFile=", flag<&Record::bDeleteTemporaryAnswerFile>},
    {"RARarID=", text<&Record::sRARarID>},
    {"CXGroup=", text<&Record::sCXGroup>},
    {"CXSubgroup=", text<&Record::sCXSubgroup>},
    {"CXAffiliated=", flag<&Record::bCXAffiliated>},
    {"CXPrimaryUser=", flag<&Record::bCXPrimaryUser>},
    {"CXMultiUser=", flag<&Record::bCXMultiUser>},
    {"CXOwned=", text<&Record::sCXOwned>},
    {"CXCorlanWork=", flag<&Record::bCXCorlanWork>},
    {"CXProhibited=", text<&Record::sCXProhibited>},
    {"CXRestricted=", text<&Record::sCXRestricted>},
    {"RunninginVM=", flag<&Record::bRunninginVM>},
    {"SharedNoPrimaryUser=", flag<&Record::bSharedNoPrimaryUser>},
    {"SharedResponsibleEmployee=", text<&Record::sSharedResponsibleEmployee>},
    {"SharedComputerType=", text<&Record::sSharedComputerType>},
    {"BigfixRun=", flag<&Record::bBigfixRun>},
    {"SupressEncryptionReboot=", flag<&Record::bSupressEncryptionReboot>},
    {"PINorPassword=", pinOrPassword},
    {"CreateBitlockerRecoveryPartition=", flag<&Record::bCreateBitlockerRecoveryPartition>},
    {"VLRE=", flag<&Record::bVLRE>},
};

void assignLine(const QString& line) {
    for (const Key& k : kKeys) {
        const QLatin1StringView key(k.key);
        if (line.startsWith(key, Qt::CaseInsensitive)) {
            k.store(RuntimeDetails, line.mid(key.size()));
            return;
        }
    }
}

QString yesNo(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// The answer file's lines as key and value, in the order they are written.
// An empty key stands for an empty line.
QList<std::pair<QString, QString>> answerLines(const Record& r) {
    return {
        {"Silent=", yesNo(r.bSilent)},
        {"SilentModeErrorNumber=", {}},
        {"SilentModeErrorString=", {}},
        {"InstallBigfix=", yesNo(r.bInstallBigfix)},
        {"PALIXrun=", yesNo(r.bPALIXRun)},
        {"BigfixRun=", yesNo(r.bBigfixRun)},
        {"DeleteTemporaryAnswerFile=", yesNo(r.bDeleteTemporaryAnswerFile)},
        {"username=", r.sUserName},
        {"password=", r.sPassword},
        {"BigfixInstalled=", yesNo(r.bBigfixInstalled)},
        {"VLRE=", yesNo(r.bVLRE)},
        {{}, {}},
        {"Enrollment=", yesNo(r.bEnrollment)},
        {"ForceEnrollment=", yesNo(r.bForceEnrollment)},
        {"EnrollmentComplete=", yesNo(r.bEnrollmentComplete)},
        {"UserAbortedEnrollment=", yesNo(r.bUserAbortedEnrollment)},
        {{}, {}},
        {"Encryption=", yesNo(r.bEncryption)},
        {"ForceEncryption=", yesNo(r.bForceEncryption)},
        {"EncryptionComplete=", yesNo(r.bEncryptionComplete)},
        {"UserAbortedEncryption=", yesNo(r.bUserAbortedEncryption)},
        {"SupressEncryptionReboot=", yesNo(r.bSupressEncryptionReboot)},
        {"CreateBitlockerRecoveryPartition=", yesNo(r.bCreateBitlockerRecoveryPartition)},
        {"PINorPassword=", r.sPinOrPassword},
        {"PostEncryptionApp=", r.sPostEncryptionApp},
        {{}, {}},
        {"RARarID=", r.sRARarID},
        {"CXGroup=", r.sCXGroup},
        {"CXSubgroup=", r.sCXSubgroup},
        {"CXAffiliated=", yesNo(r.bCXAffiliated)},
        {"CXPrimaryUser=", yesNo(r.bCXPrimaryUser)},
        {"CXMultiUser=", yesNo(r.bCXMultiUser)},
        {"CXOwned=", r.sCXOwned},
        {"CXCorlanWork=", yesNo(r.bCXCorlanWork)},
        {"CXProhibited=", r.sCXProhibited},
        {"CXRestricted=", r.sCXRestricted},
        {"SharedNoPrimaryUser=", yesNo(r.bSharedNoPrimaryUser)},
        {"SharedResponsibleEmployee=", r.sSharedResponsibleEmployee},
        {"SharedComputerType=", r.sSharedComputerType},
        {"RunninginVM=", yesNo(r.bRunninginVM)},
    };
}

bool isSecret(const QString& key) {
    return key == u"password=" || key == u"PINorPassword=";
}

void trace(const QString& text) {
    modLogging::LogMessage(modLogging::kPlain, modLogging::kNone, text);
}
void traceError(const QString& text) {
    modLogging::LogMessage(modLogging::kPlain, modLogging::kFailed, text);
}

// The shared folder's "Corlan" folder, created on demand (a file standing in
// its place is deleted first). Null when no shared folder can be had.
FileItem corlanFolder() {
    const FileItem shared = Folders::current().sharedApplicationSupport();
    if (shared.isNull()) return {};
    if (!shared.exists()) shared.createFolder();
    const FileItem corlan = shared.child(QStringLiteral("Corlan"));
    if (corlan.exists() && !corlan.isFolder()) corlan.remove();
    if (!corlan.exists()) corlan.createFolder();
    return corlan;
}

// "answers.txt" in the Corlan folder, or null when that folder is missing.
// An existing file becomes the target of the next write.
FileItem answerFileIn(const FileItem& corlan) {
    if (!corlan.isFolder()) {
        trace("Application Data/Corlan does not exist.");
        return {};
    }
    const FileItem answers = corlan.child(QStringLiteral("answers.txt"));
    if (answers.exists()) {
        trace("Application Data/Corlan/answers.txt exists = " + answers.shellPath());
        fRuntimeDetailsFile = answers;
    } else {
        trace("Application Data/Corlan/answers.txt does not exist.");
    }
    return answers;
}
}  // namespace

void AssignRuntimeDetails(const FileItem& file) {
    try {
        trace("AssignRuntimeDetails.  File = " + file.nativePath());
        for (const QString& line : modStrings::LoadFileContentsIntoArray(file))
            assignLine(modStrings::Trim(line));
    } catch (const std::exception&) {
        traceError("Exception Error in AssignRuntimeDetails.  File = " + file.nativePath());
    }
}

QString BuildAnswerOutput() {
    QString output;
    QString traced;
    for (const auto& [key, value] : answerLines(RuntimeDetails)) {
        output += key + value + modStrings::kLf;
        traced += key + (isSecret(key) ? QStringLiteral("****") : value) + QStringLiteral(", ");
    }
    trace("BuildAnswerOutput Output string = " + traced);
    return output;
}

bool HasAnswerFileKeys(const QString& text) {
    for (const char* key : {"Silent=", "Enrollment=", "Encryption="})
        if (!text.contains(QLatin1StringView(key), Qt::CaseInsensitive)) return false;
    return true;
}

void ResetRuntimeDetailsToDefaults() {
    trace("ResetRuntimeDetailsToDefaults");
    Record r;
    r.bEnrollment = true;
    r.bEncryption = true;
    r.bDeleteTemporaryAnswerFile = true;
    r.bCXAffiliated = true;
    r.bCXPrimaryUser = true;
    r.sCXOwned = "Yes";
    r.bCXCorlanWork = true;
    r.sCXProhibited = "No";
    r.sCXRestricted = "No";
    r.bCreateBitlockerRecoveryPartition = true;
    RuntimeDetails = r;
}

WriteOutcome WriteToRuntimeDataFile() {
    WriteOutcome outcome;
    try {
        trace("WriteToRuntimeDataFile");
        trace("Write all data to answer file.");
        const QString output = BuildAnswerOutput();
        QString error;
        if (modFiles::WriteFile(fRuntimeDetailsFile, output, error)) {
            outcome.written = true;
            outcome.file = fRuntimeDetailsFile;
            return outcome;
        }
        outcome.firstError = error;
        traceError("Error writing to data to answer file: " + error);
        // Fall back to the machine-wide answer file.
        for (int attempt = 1; attempt <= 5; ++attempt) {
            trace("Try again (#" + QString::number(attempt) + ")");
            const FileItem target = GetAnswerPath();
            if (target.isNull()) {
                traceError("Error writing to data to answer file: GetAnswerPath returned nil");
                continue;
            }
            if (modFiles::WriteFile(target, output, error)) {
                outcome.written = true;
                outcome.file = target;
                return outcome;
            }
            traceError("Error writing to data to answer file: " + error);
        }
    } catch (const std::exception&) {
        traceError("Exception Error in WriteToRuntimeDataFile");
    }
    return outcome;
}

FileItem GetAnswerPath() {
    try {
        trace("GetAnswerPath");
        const FileItem corlan = corlanFolder();
        if (!corlan.isNull()) return answerFileIn(corlan);
        // No shared folder could be had: seed the machine-wide answer file
        // from one beside the application, then look once more.
        const FileItem beside =
            Folders::current().applicationParent().child(QStringLiteral("answers.txt"));
        if (beside.exists()) {
            const FileItem target = corlanFolder();
            if (target.isFolder()) beside.copyTo(target.child(QStringLiteral("answers.txt")));
        }
        return answerFileIn(corlanFolder());
    } catch (const std::exception&) {
        traceError("Exception Error in GetAnswerPath");
        return {};
    }
}
}  // namespace modRuntimeDetails
