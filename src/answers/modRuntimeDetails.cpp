#include "answers/modRuntimeDetails.h"

#include <array>
#include <exception>
#include <iterator>
#include <type_traits>
#include <utility>

#include "common/Folders.h"
#include "common/modFiles.h"
#include "common/modLogging.h"
#include "common/modStrings.h"

namespace modRuntimeDetails {
namespace {
using Record = RuntimeDetailsStruct;
using Outcome = LineReading::Outcome;
using Store = Outcome (*)(Record&, const QString&);

// Whether the value says yes or no in one of the ways the reader knows
// ("1", "TRUE" and "YES" read as true, their opposites and nothing as false).
bool understoodAsYesOrNo(const QString& value) {
    const QString trimmed = modStrings::Trim(value);
    for (const char* known : {"TRUE", "FALSE", "YES", "NO", "1", "0", ""})
        if (trimmed.compare(QLatin1StringView(known), Qt::CaseInsensitive) == 0) return true;
    return false;
}

template <bool Record::*Field>
Outcome flag(Record& r, const QString& value) {
    r.*Field = modStrings::stnGetBinaryValue(value);
    return understoodAsYesOrNo(value) ? Outcome::Stored : Outcome::NotUnderstood;
}

template <auto Field>
Outcome text(Record& r, const QString& value) {
    r.*Field = value;  // cut to the field's width on assignment
    return (r.*Field).text().size() == value.size() ? Outcome::Stored : Outcome::Cut;
}

// A yes/no answer held as text: stored as written; the window reads it as
// Yes or No.
template <auto Field>
Outcome yesNoText(Record& r, const QString& value) {
    const Outcome stored = text<Field>(r, value);
    if (stored != Outcome::Stored) return stored;
    return understoodAsYesOrNo(value) ? Outcome::Stored : Outcome::NotUnderstood;
}

Outcome pinOrPassword(Record& r, const QString& value) {
    const QString trimmed = modStrings::Trim(value);
    r.sPinOrPassword = trimmed;
    return r.sPinOrPassword.text().size() == trimmed.size() ? Outcome::Stored : Outcome::Cut;
}

// Only an explicit "True" sets it; any other value leaves it as it was.
Outcome userAbortedEnrollment(Record& r, const QString& value) {
    if (modStrings::Trim(value).compare(u"True", Qt::CaseInsensitive) != 0)
        return Outcome::LeftUnchanged;
    r.bUserAbortedEnrollment = true;
    return Outcome::Stored;
}

template <auto Field>
constexpr int widthOf() {
    return std::remove_reference_t<decltype(std::declval<Record>().*Field)>::kWidth;
}

struct Key {
    const char* key;
    Store store;
    int width;  // bytes of a text field; 0 for a boolean
};

// Every answer key, in the record's order. No key begins another, so at most
// one matches a line.
const Key kKeys[] = {
    {"Silent=", flag<&Record::bSilent>, 0},
    {"SilentModeErrorNumber=", text<&Record::sSilentModeErrorNumber>,
     widthOf<&Record::sSilentModeErrorNumber>()},
    {"SilentModeErrorString=", text<&Record::sSilentModeErrorString>,
     widthOf<&Record::sSilentModeErrorString>()},
    {"Enrollment=", flag<&Record::bEnrollment>, 0},
    {"ForceEnrollment=", flag<&Record::bForceEnrollment>, 0},
    {"EnrollmentComplete=", flag<&Record::bEnrollmentComplete>, 0},
    {"UserAbortedEnrollment=", userAbortedEnrollment, 0},
    {"Encryption=", flag<&Record::bEncryption>, 0},
    {"ForceEncryption=", flag<&Record::bForceEncryption>, 0},
    {"EncryptionComplete=", flag<&Record::bEncryptionComplete>, 0},
    {"UserAbortedEncryption=", flag<&Record::bUserAbortedEncryption>, 0},
    {"InstallBigfix=", flag<&Record::bInstallBigfix>, 0},
    {"BigfixInstalled=", flag<&Record::bBigfixInstalled>, 0},
    {"username=", text<&Record::sUserName>, widthOf<&Record::sUserName>()},
    {"password=", text<&Record::sPassword>, widthOf<&Record::sPassword>()},
    {"PostEncryptionApp=", text<&Record::sPostEncryptionApp>,
     widthOf<&Record::sPostEncryptionApp>()},
    {"PALIXrun=", flag<&Record::bPALIXRun>, 0},
    {"DeleteTemporaryAnswerFile=", flag<&Record::bDeleteTemporaryAnswerFile>, 0},
    {"RARarID=", text<&Record::sRARarID>, widthOf<&Record::sRARarID>()},
    {"CXGroup=", text<&Record::sCXGroup>, widthOf<&Record::sCXGroup>()},
    {"CXSubgroup=", text<&Record::sCXSubgroup>, widthOf<&Record::sCXSubgroup>()},
    {"CXAffiliated=", flag<&Record::bCXAffiliated>, 0},
    {"CXPrimaryUser=", flag<&Record::bCXPrimaryUser>, 0},
    {"CXMultiUser=", flag<&Record::bCXMultiUser>, 0},
    {"CXOwned=", yesNoText<&Record::sCXOwned>, widthOf<&Record::sCXOwned>()},
    {"CXCorlanWork=", flag<&Record::bCXCorlanWork>, 0},
    {"CXProhibited=", yesNoText<&Record::sCXProhibited>, widthOf<&Record::sCXProhibited>()},
    {"CXRestricted=", yesNoText<&Record::sCXRestricted>, widthOf<&Record::sCXRestricted>()},
    {"RunninginVM=", flag<&Record::bRunninginVM>, 0},
    {"SharedNoPrimaryUser=", flag<&Record::bSharedNoPrimaryUser>, 0},
    {"SharedResponsibleEmployee=", text<&Record::sSharedResponsibleEmployee>,
     widthOf<&Record::sSharedResponsibleEmployee>()},
    {"SharedComputerType=", text<&Record::sSharedComputerType>,
     widthOf<&Record::sSharedComputerType>()},
    {"BigfixRun=", flag<&Record::bBigfixRun>, 0},
    {"SupressEncryptionReboot=", flag<&Record::bSupressEncryptionReboot>, 0},
    {"PINorPassword=", pinOrPassword, widthOf<&Record::sPinOrPassword>()},
    {"CreateBitlockerRecoveryPartition=", flag<&Record::bCreateBitlockerRecoveryPartition>, 0},
    {"VLRE=", flag<&Record::bVLRE>, 0},
};
constexpr int kKeyCount = static_cast<int>(std::size(kKeys));

// Every key ends with its only equals sign, so a line begins with a key
// exactly when its text up to the first equals sign is that key, letter case
// ignored. Keys are looked up among those of the same length.
int keyOfLine(QStringView line) {
    constexpr qsizetype kLongest = 64;
    static const auto byLength = [] {
        std::array<QList<int>, kLongest> keys;
        for (int i = 0; i < kKeyCount; ++i) keys[qstrlen(kKeys[i].key)].append(i);
        return keys;
    }();
    const qsizetype length = line.indexOf(u'=') + 1;
    if (length <= 0 || length >= kLongest) return -1;
    const QStringView name = line.first(length);
    for (const int key : byLength[length])
        if (name.compare(QLatin1StringView(kKeys[key].key), Qt::CaseInsensitive) == 0) return key;
    return -1;
}

LineReading assignLine(Record& record, const QString& line) {
    const int key = keyOfLine(line);
    if (key < 0) return {};
    LineReading reading;
    reading.key = key;
    reading.value = line.mid(qsizetype(qstrlen(kKeys[key].key)));
    reading.outcome = kKeys[key].store(record, reading.value);
    return reading;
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
        ReadAnswerLines(modStrings::LoadFileContentsIntoArray(file), RuntimeDetails);
    } catch (const std::exception&) {
        traceError("Exception Error in AssignRuntimeDetails.  File = " + file.nativePath());
    }
}

QList<LineReading> ReadAnswerLines(const QStringList& lines, RuntimeDetailsStruct& record) {
    QList<LineReading> readings;
    readings.reserve(lines.size());
    for (const QString& line : lines) readings.append(assignLine(record, modStrings::Trim(line)));
    return readings;
}

int AnswerKeyCount() {
    return kKeyCount;
}

QString AnswerKey(int key) {
    return key >= 0 && key < kKeyCount ? QString::fromLatin1(kKeys[key].key) : QString();
}

int AnswerKeyWidth(int key) {
    return key >= 0 && key < kKeyCount ? kKeys[key].width : 0;
}

int FindAnswerKey(const QString& key) {
    return key.endsWith(u'=') && key.count(u'=') == 1 ? keyOfLine(key) : -1;
}

QString MissingAnswerFileKey(const QString& text) {
    for (const char* key : {"Silent=", "Enrollment=", "Encryption="})
        if (!text.contains(QLatin1StringView(key), Qt::CaseInsensitive))
            return QString::fromLatin1(key);
    return {};
}

bool IsSecretKey(int key) {
    return isSecret(AnswerKey(key));
}

QString BuildAnswerOutput() {
    return BuildAnswerText(RuntimeDetails);
}

QStringList AnswerTextLines(const RuntimeDetailsStruct& record) {
    QStringList lines;
    for (const auto& [key, value] : answerLines(record))
        lines << key + modStrings::ToSingleLine(value);
    return lines;
}

QString BuildAnswerText(const RuntimeDetailsStruct& record) {
    QString output;
    QString traced;
    for (const auto& [key, rawValue] : answerLines(record)) {
        // A line break inside a value would start a line of its own, which
        // the installer would read as a further answer: whatever reached the
        // record, every value stays on its key's line.
        const QString value = modStrings::ToSingleLine(rawValue);
        output += key + value + modStrings::kLf;
        traced += key + (isSecret(key) ? QStringLiteral("****") : value) + QStringLiteral(", ");
    }
    trace("BuildAnswerOutput Output string = " + traced);
    return output;
}

QString MaskedAnswerText(const RuntimeDetailsStruct& record) {
    QString output;
    for (const auto& [key, rawValue] : answerLines(record)) {
        const QString value = modStrings::ToSingleLine(rawValue);
        // One bullet per character (not per UTF-16 unit), as a masked field.
        output += key + (isSecret(key) ? QString(value.toUcs4().size(), QChar(0x2022)) : value) +
                  modStrings::kLf;
    }
    return output;
}

void ResetRuntimeDetailsToDefaults() {
    trace("ResetRuntimeDetailsToDefaults");
    RuntimeDetails = DefaultRuntimeDetails();
}

RuntimeDetailsStruct DefaultRuntimeDetails() {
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
    return r;
}

RuntimeDetailsStruct WithoutSecrets(const RuntimeDetailsStruct& record) {
    Record r = record;
    r.sPassword = QString();
    r.sPinOrPassword = QString();
    return r;
}

WriteOutcome WriteToRuntimeDataFile() {
    return WriteAnswerFile(RuntimeDetails, fRuntimeDetailsFile);
}

WriteOutcome WriteAnswerFile(const RuntimeDetailsStruct& record, const FileItem& target) {
    WriteOutcome outcome;
    try {
        trace("WriteToRuntimeDataFile");
        trace("Write all data to answer file.");
        const QString output = BuildAnswerText(record);
        QString error;
        if (modFiles::WriteFile(target, output, error)) {
            outcome.written = true;
            outcome.file = target;
            return outcome;
        }
        outcome.firstError = error;
        traceError("Error writing to data to answer file: " + error);
        // Fall back to the machine-wide answer file.
        for (int attempt = 1; attempt <= 5; ++attempt) {
            trace("Try again (#" + QString::number(attempt) + ")");
            const FileItem fallback = GetAnswerPath();
            if (fallback.isNull()) {
                traceError("Error writing to data to answer file: GetAnswerPath returned nil");
                continue;
            }
            if (modFiles::WriteFile(fallback, output, error)) {
                outcome.written = true;
                outcome.file = fallback;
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
