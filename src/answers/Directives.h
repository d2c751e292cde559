#pragma once
// The catalogue of the answer file's directives: for every key its place in
// the record and in the written file, how it is read and written, its control
// and caption in the window, its kind, the value of a new file, who sets it
// and a short help text. The reader's key table, the writer's line order, the
// new file's values, the command line's key names and the window's help are
// all taken from here, so that a key is described once.
#include <QList>
#include <QString>
#include <QStringList>

#include "answers/RequirementRules.h"
#include "answers/RuntimeDetails.h"
#include "answers/modRuntimeDetails.h"

namespace Directives {
// How a value is held and written.
enum class Kind {
    TrueFalse,  // a boolean, written "True" or "False"
    YesNo,      // a yes/no answer held as the text "Yes" or "No"
    Text,       // a text of at most `width` bytes
    Secret,     // a text of at most `width` bytes never shown in messages
};

// The two forms of a yes/no value in the answer file: a true/false directive
// writes "True" or "False", a yes/no directive holds the text "Yes" or "No".
QString TrueFalseText(bool value);
QString YesNoText(bool value);
// How the reader takes a yes/no value of either form: "1", "True" and "Yes"
// mean yes; "0", "False", "No" and nothing mean no (letter case and
// surrounding blanks ignored). Any other text means neither, and reads as no.
bool MeansYes(const QString& value);
bool MeansNo(const QString& value);

// Who gives the value.
enum class SetBy {
    Administrator,  // a control of the window sets it
    Installer,      // no control: a value the file brings is kept as read
};

using Record = RuntimeDetailsStruct;
using Outcome = modRuntimeDetails::LineReading::Outcome;

struct Directive {
    const char* key;      // as written, equals sign included: "Silent="
    const char* control;  // the window's control; "" when none
    const char* caption;  // the control's caption, or what the value records
    Kind kind;
    int width;  // bytes of a text; 0 for True/False
    SetBy setBy;
    const char* newFile;  // the value a new answer file writes
    const char* help;     // one to three plain sentences
    // Stores a value read from a file as the reader does, and tells how.
    Outcome (*store)(Record& record, const QString& value);
    // The value the writer writes for the record.
    QString (*written)(const Record& record);

    QString Key() const { return QString::fromLatin1(key); }
    // The key without its equals sign: "Silent".
    QString Name() const { return Key().chopped(1); }
    QString Caption() const;
    QString Help() const { return QString::fromUtf8(help); }
    QString NewFileValue() const { return QString::fromLatin1(newFile); }
    bool IsSecret() const { return kind == Kind::Secret; }
    bool HasControl() const { return *control != '\0'; }
};

// The directives in the record's order; positions are the reader's key
// positions (modRuntimeDetails::AnswerKey).
int Count();
const Directive& At(int position);
// The position of a key written with its equals sign (letter case ignored),
// or of its name without it; -1 when there is none.
int Find(const QString& key);
// The position of the directive shown by a control ("chkSilent"); -1 when none.
int FindControl(const QString& control);

// The written file's lines in order: a directive's position, or -1 for an
// empty line. 40 lines.
QList<int> WriterLines();

// "True/False", "Yes/No", "text, 100 bytes", "secret text, 256 bytes".
QString KindName(Kind kind, int width);
QString KindName(const Directive& directive);
// "administrator" or "installer".
QString SetByName(SetBy setBy);

// The record of a new answer file, as the catalogue gives it.
Record NewFileRecord();
// Whether the record writes another value for the directive than a new file.
bool IsChanged(const Record& record, int position);
// Every changed directive, in the record's order.
QList<int> Changed(const Record& record);
// The value as it may be shown: "****" for a secret that holds one.
QString ShownValue(const Directive& directive, const QString& value);

// From the requirement rules, as the captions of the settings: those that a
// directive's setting cannot be on with (either refuses the other)...
QStringList Excludes(int position);
// ...those it turns off when chosen, though they may be turned on again...
QStringList TurnsOff(int position);
// ...those that must be on for its field to be entered...
QStringList Needs(int position);
// ...and those that make its field required when all are on.
QStringList RequiredWith(int position);
// The rules' setting a directive stands for; false when it stands for none.
bool SettingOf(int position, RequirementRules::Setting& setting);
}  // namespace Directives
