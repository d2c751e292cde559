#pragma once
// What an answer file holds that a save will not write back as it stands:
// lines the reader ignores or overrides, values it cannot take as written,
// values cut to their field's width or never written, and (given the group
// list) groups and subgroups the pickers do not offer. The reader's own
// decisions (modRuntimeDetails::ReadAnswerLines) are the source; nothing here
// reads the answer format a second way.
#include <QList>
#include <QString>
#include <functional>

#include "answers/RequirementRules.h"
#include "answers/RuntimeDetails.h"
#include "common/FileItem.h"

namespace AnswerFileCheck {
// One line that is not kept, and why.
struct LineNote {
    enum class Kind {
        Comment,
        UnknownKey,
        Duplicate,
        NotUnderstood,
        Cut,
        NotWritten,
        GroupNotListed,
        SubgroupNotListed,
        Conflict,
    };
    int line = 0;  // 1-based line of the file
    QString text;  // the line, trimmed; secret values replaced by "****"
    Kind kind = Kind::UnknownKey;
    QString reason;
};
// A short stable name for a kind ("comment", "unknown-key", ...).
QString KindName(LineNote::Kind kind);

// The group and subgroup names the group pickers offer, compared as the
// pickers compare them.
struct GroupChoices {
    std::function<bool(const QString& group)> hasGroup;
    std::function<bool(const QString& group, const QString& subgroup)> hasSubgroup;
};

struct Reading {
    RuntimeDetailsStruct record;  // `start` with the file's values read onto it
    QList<LineNote> notes;        // in line order
    // 1-based line of the occurrence of each key that the reader kept (indexed
    // by key position; 0 when the key is absent).
    QList<int> keyLines;
    // The keys (by position) that begin no line of the file, in key order:
    // the record holds `start`'s value for them. A key found only inside a
    // longer one ("Encryption=" in "ForceEncryption=") is missing.
    QList<int> missingKeys;
};

// Reads the file's lines onto `start` as the editor reads them and lists the
// lines that a save will not write back. `groups` may be null (no group check).
// Two settings that exclude each other are noted at the line of the one the
// window drops. A file the editor would save back byte for byte gives no notes.
Reading Read(const FileItem& file, const RuntimeDetailsStruct& start,
             const GroupChoices* groups = nullptr);
// The same for a file's text as read (decoded, with its own line ends), so a
// caller that has read the file already reads it no second time.
Reading ReadText(const QString& text, const RuntimeDetailsStruct& start,
                 const GroupChoices* groups = nullptr);

// The answer key of a setting, e.g. "PALIXrun=" for Launched by PALIX.
QString SettingKey(RequirementRules::Setting setting);

// The answer key of a field, e.g. "RARarID="; "" for the user-answers box.
QString FieldKey(RequirementRules::Field field);

// How many lines the notes are about (a line may have several notes).
int LinesNoted(const QList<LineNote>& notes);

// The window's line: "N lines of this file will not be kept when it is saved".
QString NotKeptSummary(int lines);
// "line 3: text — reason" for each note, one per line.
QString NotKeptDetails(const QList<LineNote>& notes);
}  // namespace AnswerFileCheck
