/*
 * The catalogue of answer-file directives, each joining its key, control, caption, kind, width,
 * who sets it, new-file value and help to a store function and a write function. A store function
 * reads one value onto the record and reports an Outcome: Stored, Cut, NotUnderstood or
 * LeftUnchanged. A write function gives the text a save writes for that key. Lookups go by
 * position (At), key (Find) or control (FindControl). NewFileRecord runs every store on its
 * new-file value, and IsChanged compares written forms against that record. Excludes, TurnsOff,
 * Needs and RequiredWith turn the requirement rules into lists of captions for the help.
 */
#include "answers/Directives.h"

#include <functional>
#include <iterator>
#include <type_traits>
#include <utility>

#include "answers/AnswerFileCheck.h"
#include "common/modStrings.h"

namespace Directives {
// The file's form for flags, used by writeFlag, by KindName and as the only value that sets
// UserAbortedEnrollment.
QString TrueFalseText(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// The form of the Yes/No directives; KindName shows it as "Yes/No".
QString YesNoText(bool value) {
    return value ? QStringLiteral("Yes") : QStringLiteral("No");
}

bool MeansYes(const QString& value) {
    return modStrings::stnGetBinaryValue(value);
}

// The value is trimmed and compared without regard to case, so " no " matches "NO". An empty or
// blank value counts as no, so "Enrollment=" with nothing after it is understood as a no, not as
// an unknown value.
bool MeansNo(const QString& value) {
    const QString trimmed = modStrings::Trim(value);
    for (const char* no : {"FALSE", "NO", "0", ""})
        if (trimmed.compare(QLatin1StringView(no), Qt::CaseInsensitive) == 0) return true;
    return false;
}

namespace {
using RequirementRules::Field;
using RequirementRules::Setting;

// Whether the value says yes or no in one of the ways the reader knows.
bool understoodAsYesOrNo(const QString& value) {
    // Tells a Stored outcome from NotUnderstood for the flag and Yes/No directives.
    return MeansYes(value) || MeansNo(value);
}

// One instantiation per bool member; the member pointer is a template argument, so the table can
// hold a plain function pointer.
template <bool Record::*Field>
Outcome flag(Record& r, const QString& value) {
    // A value that is not understood still changes the flag: MeansYes was false for it, so the
    // flag becomes false, and the outcome only reports that.
    r.*Field = MeansYes(value);
    return understoodAsYesOrNo(value) ? Outcome::Stored : Outcome::NotUnderstood;
}

// Field is a pointer to a fixed-width text member whose type offers text() and kWidth.
template <auto Field>
Outcome text(Record& r, const QString& value) {
    r.*Field = value;  // cut to the field's width on assignment
    // A cut is found by length: if the stored text is shorter than the value given, assignment
    // dropped characters, and the outcome is Cut instead of Stored.
    return (r.*Field).text().size() == value.size() ? Outcome::Stored : Outcome::Cut;
}

// A yes/no answer held as text: stored as written; the window reads it as
// Yes or No.
template <auto Field>
Outcome yesNoText(Record& r, const QString& value) {
    // A cut outranks the yes/no check, so a value that was both cut and not understood is reported
    // only as Cut.
    const Outcome stored = text<Field>(r, value);
    if (stored != Outcome::Stored) return stored;
    return understoodAsYesOrNo(value) ? Outcome::Stored : Outcome::NotUnderstood;
}

// Blanks around the value are dropped before storing, and the length check compares against the
// trimmed value, so dropping blanks alone never counts as a cut.
Outcome pinOrPassword(Record& r, const QString& value) {
    const QString trimmed = modStrings::Trim(value);
    r.sPinOrPassword = trimmed;
    return r.sPinOrPassword.text().size() == trimmed.size() ? Outcome::Stored : Outcome::Cut;
}

// Only an explicit "True" sets it; any other value leaves it as it was.
Outcome userAbortedEnrollment(Record& r, const QString& value) {
    // Trimmed and compared without regard to case, so " true " sets it. "Yes" or "1" give
    // LeftUnchanged, and no value can clear a flag that is already set.
    if (modStrings::Trim(value).compare(TrueFalseText(true), Qt::CaseInsensitive) != 0)
        return Outcome::LeftUnchanged;
    r.bUserAbortedEnrollment = true;
    return Outcome::Stored;
}

// Always written as True or False, so a file's "Yes" or "1" comes back as "True" after a save.
template <bool Record::*Field>
QString writeFlag(const Record& r) {
    return TrueFalseText(r.*Field);
}

template <auto Field>
QString writeText(const Record& r) {
    // Writes the text as stored, which after a cut or a trimmed PIN differs from what the file
    // held.
    return (r.*Field).text();
}

// Whatever a file held, these are written empty.
QString writeNothing(const Record&) {
    // Used by both silent-mode error keys, so IsChanged never counts them and a save drops
    // whatever they held.
    return {};
}

template <auto Field>
constexpr int widthOf() {
    // Reads kWidth from the member's declared type at compile time, so the table's width column
    // follows the record's declaration.
    return std::remove_reference_t<decltype(std::declval<Record>().*Field)>::kWidth;
}

// The requirement rules' field a directive's control stands for.
struct FieldOfKey {
    const char* key;
    Field field;
};
// All six map to the single user-answers field. fieldOf looks here only after kFields, and
// CXMultiUser= sits in kFields, so it has its own rules.
constexpr FieldOfKey kUserAnswers[] = {
    {"CXAffiliated=", Field::UserAnswers}, {"CXPrimaryUser=", Field::UserAnswers},
    {"CXOwned=", Field::UserAnswers},      {"CXCorlanWork=", Field::UserAnswers},
    {"CXProhibited=", Field::UserAnswers}, {"CXRestricted=", Field::UserAnswers},
};

// Short names that keep the table's rows on fewer lines.
constexpr auto A = SetBy::Administrator;
constexpr auto I = SetBy::Installer;
constexpr auto TF = Kind::TrueFalse;

// Expands to two table entries, the store and the write function for the same member.
#define FLAG(name) flag<&Record::name>, writeFlag<&Record::name>
#define WIDTH(name) widthOf<&Record::name>()
#define TEXT(name) text<&Record::name>, writeText<&Record::name>
// Appended to the help of directives without a control; it is a string literal, so it joins the
// neighbouring literals at compile time.
#define KEPT_BY_INSTALLER \
    "No control in the editor: a value the file brings is kept and written back."

// Every directive, in the record's order. No key begins another, so at most
// one matches a line. Help texts say what the setting is for and what the
// editor does with it; the settings a directive excludes, turns off or needs
// are added from the requirement rules where the help is shown.
const Directive kDirectives[] = {
    {"Silent=", "chkSilent", "Run Silently (batch mode)", TF, 0, A, "False",
     "When on, the installer runs without asking questions (batch mode). Only in this mode "
     "can the console user name and password, the PIN or password and the user answers be "
     "entered, and only then are they required.",
     FLAG(bSilent)},
    {"SilentModeErrorNumber=", "", "Silent mode error number", Kind::Text,
     widthOf<&Record::sSilentModeErrorNumber>(), I, "",
     "No control in the editor. The editor always writes this key with nothing after it, "
     "whatever the file held.",
     text<&Record::sSilentModeErrorNumber>, writeNothing},
    {"SilentModeErrorString=", "", "Silent mode error text", Kind::Text,
     widthOf<&Record::sSilentModeErrorString>(), I, "",
     "No control in the editor. The editor always writes this key with nothing after it, "
     "whatever the file held.",
     text<&Record::sSilentModeErrorString>, writeNothing},
    {"Enrollment=", "chkEnroll", "Run Enrollment", TF, 0, A, "True",
     "Enrols the computer in the organisation's device registry. In silent mode it opens the "
     "user answers below; turned off, the RARar ID is emptied and the file gets no group or "
     "subgroup.",
     FLAG(bEnrollment)},
    {"ForceEnrollment=", "chkForceEnrollment", "Require Enrollment", TF, 0, A, "False",
     "Requires enrollment rather than only running it. The editor ties it to no other "
     "setting.",
     FLAG(bForceEnrollment)},
    {"EnrollmentComplete=", "", "Enrollment complete", TF, 0, I, "False", KEPT_BY_INSTALLER,
     FLAG(bEnrollmentComplete)},
    {"UserAbortedEnrollment=", "", "User aborted enrollment", TF, 0, I, "False",
     KEPT_BY_INSTALLER " Only the value True sets it when a file is read; any other value "
                       "leaves it as it was.",
     userAbortedEnrollment, writeFlag<&Record::bUserAbortedEnrollment>},
    {"Encryption=", "chkEncryption", "Configure Encryption", TF, 0, A, "True",
     "Sets up whole disk encryption. Turned off, the PIN or password and the app to run when "
     "complete are emptied.",
     FLAG(bEncryption)},
    {"ForceEncryption=", "chkForceEncryption", "Require Encryption", TF, 0, A, "False",
     "Requires encryption rather than only configuring it. The editor ties it to no other "
     "setting.",
     FLAG(bForceEncryption)},
    {"EncryptionComplete=", "", "Encryption complete", TF, 0, I, "False", KEPT_BY_INSTALLER,
     FLAG(bEncryptionComplete)},
    {"UserAbortedEncryption=", "", "User aborted encryption", TF, 0, I, "False", KEPT_BY_INSTALLER,
     FLAG(bUserAbortedEncryption)},
    {"InstallBigfix=", "chkInstallBigfix", "Install Bigfix", TF, 0, A, "False",
     "Installs the BigFix endpoint agent.", FLAG(bInstallBigfix)},
    {"BigfixInstalled=", "", "Bigfix installed", TF, 0, I, "False", KEPT_BY_INSTALLER,
     FLAG(bBigfixInstalled)},
    {"username=", "txtUserName", "Console User Name", Kind::Text, WIDTH(sUserName), A, "",
     "The user name of the console account. Leaving silent mode empties it.", TEXT(sUserName)},
    {"password=", "txtpassword", "Console Password", Kind::Secret, WIDTH(sPassword), A, "",
     "The password of the console account, written into the file as plain text. Leaving "
     "silent mode empties it.",
     TEXT(sPassword)},
    {"PostEncryptionApp=", "txtPostEncryptionApp", "Run this app when complete", Kind::Text,
     WIDTH(sPostEncryptionApp), A, "",
     "An application to run when the run is complete. Turning encryption off empties it.",
     TEXT(sPostEncryptionApp)},
    {"PALIXrun=", "chkPALIXRun", "Launched by PALIX", TF, 0, A, "False",
     "Says that the installer was launched by PALIX.", FLAG(bPALIXRun)},
    {"DeleteTemporaryAnswerFile=", "chkDeleteTemporaryAnswerFile",
     "Delete answers.txt when complete", TF, 0, A, "True",
     "Deletes this answer file when the run is complete. When off, the file stays on the "
     "computer with everything written in it, the console password and the PIN included.",
     FLAG(bDeleteTemporaryAnswerFile)},
    {"RARarID=", "txtRARarID", "RARar ID", Kind::Text, WIDTH(sRARarID), A, "",
     "The user's RARar ID for the enrollment; it also goes into the enrollment line. Turning "
     "enrollment off empties it.",
     TEXT(sRARarID)},
    {"CXGroup=", "cboGroup", "Bigfix CXGroup", Kind::Text, WIDTH(sCXGroup), A, "",
     "The BigFix group, chosen from the group list. Without enrollment the file gets no "
     "group.",
     TEXT(sCXGroup)},
    {"CXSubgroup=", "cboSubGroup", "Bigfix CXSubgroup", Kind::Text, WIDTH(sCXSubgroup), A, "",
     "The BigFix subgroup of the chosen group; \"(None)\" writes no subgroup. Without "
     "enrollment the file gets none.",
     TEXT(sCXSubgroup)},
    {"CXAffiliated=", "chkCXAffiliated", "Corlan University Affiliated", TF, 0, A, "True",
     "Answers whether the user is affiliated with the organisation. It goes into the "
     "enrollment line.",
     FLAG(bCXAffiliated)},
    {"CXPrimaryUser=", "chkCXPrimaryUser", "Primary User", TF, 0, A, "True",
     "Answers whether the user is the computer's primary user. It goes into the enrollment "
     "line.",
     FLAG(bCXPrimaryUser)},
    {"CXMultiUser=", "chkCXMultiUser", "Computer used by more than one user", TF, 0, A, "False",
     "Answers whether more than one user uses the computer. When on, the type of shared "
     "computer is chosen; turned off, that type goes back to None.",
     FLAG(bCXMultiUser)},
    {"CXOwned=", "chkCXOwned", "Computer was purchased by Corlan", Kind::YesNo,
     widthOf<&Record::sCXOwned>(), A, "Yes",
     "Answers whether the organisation purchased the computer, written as Yes or No. It goes "
     "into the enrollment line.",
     yesNoText<&Record::sCXOwned>, writeText<&Record::sCXOwned>},
    {"CXCorlanWork=", "chkCXCorlanWork", "Computer used for Corlan work", TF, 0, A, "True",
     "Answers whether the computer is used for the organisation's work. It goes into the "
     "enrollment line.",
     FLAG(bCXCorlanWork)},
    {"CXProhibited=", "chkCXProhibited", "Computer accesses Prohibited Data", Kind::YesNo,
     widthOf<&Record::sCXProhibited>(), A, "No",
     "Answers whether the computer accesses prohibited data, written as Yes or No. It goes "
     "into the enrollment line.",
     yesNoText<&Record::sCXProhibited>, writeText<&Record::sCXProhibited>},
    {"CXRestricted=", "chkCXRestricted", "Computer accesses Restricted Data", Kind::YesNo,
     widthOf<&Record::sCXRestricted>(), A, "No",
     "Answers whether the computer accesses restricted data, written as Yes or No. It goes "
     "into the enrollment line.",
     yesNoText<&Record::sCXRestricted>, writeText<&Record::sCXRestricted>},
    {"RunninginVM=", "", "Running in a virtual machine", TF, 0, I, "False",
     "Records that the computer is a virtual machine; it goes into the enrollment "
     "line. " KEPT_BY_INSTALLER,
     FLAG(bRunninginVM)},
    {"SharedNoPrimaryUser=", "", "Shared, no primary user", TF, 0, I, "False",
     "Records a shared computer without a primary user; it goes into the enrollment "
     "line. " KEPT_BY_INSTALLER,
     FLAG(bSharedNoPrimaryUser)},
    {"SharedResponsibleEmployee=", "", "Shared, responsible employee", Kind::Text,
     WIDTH(sSharedResponsibleEmployee), I, "",
     "The employee responsible for a shared computer; it goes into the enrollment "
     "line. " KEPT_BY_INSTALLER,
     TEXT(sSharedResponsibleEmployee)},
    {"SharedComputerType=", "popSharedComputerType", "Type of Shared Computer", Kind::Text,
     WIDTH(sSharedComputerType), A, "",
     "Kiosk, Lab Computer or Other, for a computer used by more than one user; a shared "
     "computer left at None is written as Other. A single-user computer keeps the type the "
     "file had.",
     TEXT(sSharedComputerType)},
    {"BigfixRun=", "chkBigfixRun", "Launched by Bigfix", TF, 0, A, "False",
     "Says that the installer was launched by BigFix.", FLAG(bBigfixRun)},
    {"SupressEncryptionReboot=", "chkSupressEncryptionReboot", "Do not reboot after Encryption", TF,
     0, A, "False",
     "The computer is not rebooted after the encryption is set up. The editor ties it to no "
     "other setting.",
     FLAG(bSupressEncryptionReboot)},
    {"PINorPassword=", "txtPINorPassword", "PIN or Password", Kind::Secret,
     widthOf<&Record::sPinOrPassword>(), A, "",
     "The PIN or password of the disk encryption, written into the file as plain text. Blanks "
     "around it are dropped when a file is read.",
     pinOrPassword, writeText<&Record::sPinOrPassword>},
    {"CreateBitlockerRecoveryPartition=", "chkCreateBitlockerRecoveryPartition",
     "Create recovery partition if needed ", TF, 0, A, "True",
     "Windows only: creates a recovery partition for the encryption if one is needed.",
     FLAG(bCreateBitlockerRecoveryPartition)},
    {"VLRE=", "chkVLR", "This is a VLRE computer", TF, 0, A, "False",
     "Designates a VLRE computer, a special case for clients that have received special "
     "authorization from ISO; checking it asks for confirmation. It goes into the enrollment "
     "line.",
     FLAG(bVLRE)},
};
#undef FLAG
#undef TEXT
#undef WIDTH
#undef KEPT_BY_INSTALLER

// The bound At and Find loop to, taken from the table so adding a row needs no other change.
constexpr int kCount = static_cast<int>(std::size(kDirectives));

// The written file, line by line; "" for an empty line.
constexpr const char* kWriterOrder[] = {
    "Silent=",
    "SilentModeErrorNumber=",
    "SilentModeErrorString=",
    "InstallBigfix=",
    "PALIXrun=",
    "BigfixRun=",
    "DeleteTemporaryAnswerFile=",
    "username=",
    "password=",
    "BigfixInstalled=",
    "VLRE=",
    "",
    "Enrollment=",
    "ForceEnrollment=",
    "EnrollmentComplete=",
    "UserAbortedEnrollment=",
    "",
    "Encryption=",
    "ForceEncryption=",
    "EncryptionComplete=",
    "UserAbortedEncryption=",
    "SupressEncryptionReboot=",
    "CreateBitlockerRecoveryPartition=",
    "PINorPassword=",
    "PostEncryptionApp=",
    "",
    "RARarID=",
    "CXGroup=",
    "CXSubgroup=",
    "CXAffiliated=",
    "CXPrimaryUser=",
    "CXMultiUser=",
    "CXOwned=",
    "CXCorlanWork=",
    "CXProhibited=",
    "CXRestricted=",
    "SharedNoPrimaryUser=",
    "SharedResponsibleEmployee=",
    "SharedComputerType=",
    "RunninginVM=",
};

// The only directives SettingOf accepts, and the candidates Excludes checks. They are matched by
// the key AnswerFileCheck::SettingKey gives, so every key must equal the table's key exactly.
constexpr Setting kSettings[] = {
    Setting::Silent,     Setting::InstallBigfix, Setting::PALIXRun,        Setting::BigfixRun,
    Setting::Encryption, Setting::Enrollment,    Setting::ForceEnrollment,
};

// Fields matched by FieldKey. The user-answers box has key "" and so is absent; its directives go
// through kUserAnswers instead.
constexpr Field kFields[] = {
    Field::ConsoleUserName,   Field::ConsolePassword, Field::PinOrPassword,
    Field::PostEncryptionApp, Field::CXGroup,         Field::CXSubgroup,
    Field::RARarID,           Field::CXMultiUser,     Field::SharedComputerType,
};

// `field` is set only when true is returned; kFields wins over kUserAnswers for a key in both.
bool fieldOf(int position, Field& field) {
    const QString key = At(position).Key();
    for (const Field f : kFields)
        if (AnswerFileCheck::FieldKey(f) == key) {
            field = f;
            return true;
        }
    for (const FieldOfKey& answer : kUserAnswers)
        if (key == QLatin1StringView(answer.key)) {
            field = answer.field;
            return true;
        }
    return false;
}

// The modes the rules open and require fields by, with their captions.
struct Mode {
    bool Record::*flag;
    const char* key;
};
// The four flags modesNeeded switches. The key fetches the caption shown in the list.
constexpr Mode kModes[] = {
    {&Record::bSilent, "Silent="},
    {&Record::bEncryption, "Encryption="},
    {&Record::bEnrollment, "Enrollment="},
    {&Record::bCXMultiUser, "CXMultiUser="},
};

// The modes without which `holds` is false for a record with every mode on.
QStringList modesNeeded(const std::function<bool(const Record&)>& holds) {
    // Built from a new-file record, so every value the modes do not touch is a new file's.
    Record all = NewFileRecord();
    for (const Mode& m : kModes) all.*m.flag = true;
    QStringList needed;
    // If the rule fails even with every mode on, no single mode is to blame, and the list is
    // empty, as for a field that needs nothing.
    if (!holds(all)) return needed;
    // One mode off at a time: a mode is listed when turning it off alone makes `holds` false. If a
    // field opens only with Silent= and Encryption= both on, the list is their two captions.
    for (const Mode& m : kModes) {
        Record without = all;
        without.*m.flag = false;
        if (!holds(without)) needed << At(Find(QString::fromLatin1(m.key))).Caption();
    }
    return needed;
}
}  // namespace

// Trimmed because table captions may carry blanks; the recovery-partition caption ends with a
// space.
QString Directive::Caption() const {
    return QString::fromUtf8(caption).trimmed();
}

int Count() {
    return kCount;
}

// Any position out of range, -1 from Find included, gives the first directive. Callers that must
// know whether a key exists check Find's result themselves.
const Directive& At(int position) {
    return kDirectives[position >= 0 && position < kCount ? position : 0];
}

int Find(const QString& key) {
    // "Silent" and "silent=" both find Silent=. The whole key is compared, so a key that only ends
    // another, as "Encryption=" ends "ForceEncryption=", never matches it.
    const QString withEquals = key.endsWith(u'=') ? key : key + u'=';
    for (int i = 0; i < kCount; ++i)
        if (withEquals.compare(QLatin1StringView(kDirectives[i].key), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Control names are compared with case, and directives for which HasControl is false are skipped.
int FindControl(const QString& control) {
    for (int i = 0; i < kCount; ++i)
        if (kDirectives[i].HasControl() && control == QLatin1StringView(kDirectives[i].control))
            return i;
    return -1;
}

QList<int> WriterLines() {
    QList<int> lines;
    // -1 marks an empty line of the written file, the same value Find gives for a key not in the
    // table.
    for (const char* key : kWriterOrder) lines << (*key ? Find(QString::fromLatin1(key)) : -1);
    return lines;
}

// The width appears only for the text kinds; flags and Yes/No show their two forms.
QString KindName(Kind kind, int width) {
    switch (kind) {
        case Kind::TrueFalse:
            return TrueFalseText(true) + u'/' + TrueFalseText(false);
        case Kind::YesNo:
            return YesNoText(true) + u'/' + YesNoText(false);
        case Kind::Text:
            return QStringLiteral("text, %1 bytes").arg(width);
        case Kind::Secret:
            return QStringLiteral("secret text, %1 bytes").arg(width);
    }
    // Reached only by a value outside the listed kinds.
    return {};
}

QString KindName(const Directive& directive) {
    return KindName(directive.kind, directive.width);
}

QString SetByName(SetBy setBy) {
    // Any value other than Administrator is named installer.
    return setBy == SetBy::Administrator ? QStringLiteral("administrator")
                                         : QStringLiteral("installer");
}

Record NewFileRecord() {
    Record record;
    // Outcomes are ignored; new-file values pass through the same store functions as a file's, so
    // cutting and trimming apply to them too.
    for (const Directive& d : kDirectives) d.store(record, d.NewFileValue());
    return record;
}

bool IsChanged(const Record& record, int position) {
    // Built once, on the first call. Written forms are compared, so a writeNothing directive never
    // counts as changed, and a flag read from "Yes" equals one read from "True".
    static const Record fresh = NewFileRecord();
    const Directive& d = At(position);
    return d.written(record) != d.written(fresh);
}

QList<int> Changed(const Record& record) {
    QList<int> changed;
    // Positions come out in ascending order, the table's order.
    for (int i = 0; i < kCount; ++i)
        if (IsChanged(record, i)) changed << i;
    return changed;
}

QString ShownValue(const Directive& directive, const QString& value) {
    // An empty secret stays empty, so a reader can see that no secret is set without seeing a set
    // one.
    return directive.IsSecret() && !value.isEmpty() ? QStringLiteral("****") : value;
}

// `setting` is set only when true is returned; directives outside kSettings have no rule lists.
bool SettingOf(int position, Setting& setting) {
    const QString key = At(position).Key();
    for (const Setting s : kSettings)
        if (AnswerFileCheck::SettingKey(s) == key) {
            setting = s;
            return true;
        }
    return false;
}

QStringList Excludes(int position) {
    Setting setting;
    QStringList names;
    if (!SettingOf(position, setting)) return names;
    // Kept apart both ways: refused while the other is on, or refusing it.
    for (const Setting other : kSettings)
        if (RequirementRules::RefusedWhile(setting).contains(other) ||
            RequirementRules::RefusedWhile(other).contains(setting))
            names << RequirementRules::SettingName(other);
    return names;
}

QStringList TurnsOff(int position) {
    Setting setting;
    QStringList names;
    if (!SettingOf(position, setting)) return names;
    // Settings already named by Excludes are skipped, so a setting shows under at most one of the
    // two lists.
    for (const Setting other : RequirementRules::SwitchesOff(setting)) {
        const QString name = RequirementRules::SettingName(other);
        if (!Excludes(position).contains(name)) names << name;
    }
    return names;
}

QStringList Needs(int position) {
    Field field;
    // Directives that are no rules' field get an empty list.
    if (!fieldOf(position, field)) return {};
    // Lists the modes without which the rules leave the field closed to entry.
    return modesNeeded(
        [field](const Record& r) { return RequirementRules::ModeState(field, r).enabled; });
}

QStringList RequiredWith(int position) {
    Field field;
    if (!fieldOf(position, field)) return {};
    // The same test with IsRequired: the modes without which the field is not required.
    return modesNeeded([field](const Record& r) { return RequirementRules::IsRequired(field, r); });
}
}  // namespace Directives
