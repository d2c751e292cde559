#pragma once
// The open answer file: which file it is (none for a new, untitled one), the
// answers as last opened or saved, and what its opening found. It is the one
// owner of these; the window and the command line both work through it.
// Opening reads the file once and hands the same text to the reader, the
// key check and the check for lines a save will not keep.
#include <QList>
#include <QString>

#include "answers/AnswerFileCheck.h"
#include "answers/RuntimeDetails.h"
#include "answers/modRuntimeDetails.h"
#include "common/FileItem.h"

class AnswerDocument {
public:
    // What an attempt to open a file found.
    struct Opening {
        enum class Result {
            Opened,      // the file is an answer file and is now the document
            Unreadable,  // nothing could be read, or only blanks (`error` says why)
            NotAnswers,  // readable, but one of the three keys is missing
        };
        Result result = Result::Unreadable;
        QString error;       // why it could not be read ("" for a readable file)
        bool empty = false;  // Unreadable because it holds nothing but blanks
        QString missingKey;  // the first key the text lacks, for NotAnswers
        bool opened() const { return result == Result::Opened; }
    };

    // A new, untitled document holding the answers of a new file.
    AnswerDocument();

    // Reads `file` once. An answer file becomes the document: its values read
    // onto a new file's, its Latin-1 lines and the lines a save will not keep
    // (checked against `groups` when given). Anything else leaves the
    // document as it was.
    Opening open(const FileItem& file, const AnswerFileCheck::GroupChoices* groups = nullptr);
    // Starts a new, untitled document.
    void reset();
    // Keeps the answers but no file: a document started from a template,
    // which a save must not write back over it.
    void forgetFile();
    // Writes `record` to `target` with the answer-file writer. Only a write to
    // `target` itself makes it the document's file and `record` its saved
    // answers; a failed write, or one that reached the machine-wide fallback
    // instead, changes nothing.
    modRuntimeDetails::WriteOutcome save(const RuntimeDetailsStruct& record,
                                         const FileItem& target);

    // The file; null for an untitled document.
    const FileItem& file() const { return m_file; }
    bool isUntitled() const { return m_file.isNull(); }
    // The answers as last opened or saved.
    const RuntimeDetailsStruct& saved() const { return m_saved; }
    // Moves the saved point to `record` without writing: what the window shows
    // right after opening a file or starting a new one is the unmodified state.
    void setSaved(const RuntimeDetailsStruct& record) { m_saved = record; }
    // Whether `shown` differs from the saved answers.
    bool isModified(const RuntimeDetailsStruct& shown) const { return !(shown == m_saved); }
    // The file's name for titles and questions; "Untitled" for a new document.
    QString displayName() const;

    // What the last open found: the file's text as read, its Latin-1 lines
    // and the lines a save will not keep. Empty for a new or saved document.
    const QString& openedText() const { return m_text; }
    const QList<int>& legacyLines() const { return m_legacyLines; }
    const QList<AnswerFileCheck::LineNote>& notKept() const { return m_reading.notes; }
    // The whole reading of the last open: the record, the notes, the line of
    // each key.
    const AnswerFileCheck::Reading& reading() const { return m_reading; }
    // Checks the opened text again, e.g. once the group list is known; the
    // file is not read again.
    void recheck(const AnswerFileCheck::GroupChoices* groups);

private:
    FileItem m_file;
    RuntimeDetailsStruct m_saved;
    QString m_text;
    QList<int> m_legacyLines;
    AnswerFileCheck::Reading m_reading;
};
