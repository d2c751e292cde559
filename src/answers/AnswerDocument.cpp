/*
 * Holds the open answer file and its saved answers, and changes them only through open, save,
 * reset and forgetFile. open reads the file's bytes within the answer-file size bound and decodes
 * them. It turns away text that is all blanks or lacks a key, then reads the text onto a new
 * file's defaults, and only after that replaces the document's members. save adopts the target
 * only when the writer reports that very file written.
 */
#include "answers/AnswerDocument.h"

#include <QFileInfo>
#include <exception>
#include <optional>

#include "common/FileText.h"
#include "common/SizeBounds.h"
#include "common/modFiles.h"
#include "common/modStrings.h"

AnswerDocument::AnswerDocument() {
    reset();
}

void AnswerDocument::reset() {
    m_file = FileItem();
    m_saved = modRuntimeDetails::DefaultRuntimeDetails();
    m_text.clear();
    m_legacyLines.clear();
    m_reading = {};
}

void AnswerDocument::forgetFile() {
    m_file = FileItem();
    m_text.clear();
    m_legacyLines.clear();
    m_reading = {};
}

AnswerDocument::Opening AnswerDocument::open(const FileItem& file,
                                             const AnswerFileCheck::GroupChoices* groups) {
    Opening opening;
    try {
        const std::optional<QByteArray> bytes =
            modFiles::ReadBytes(file, opening.error, SizeBounds::kAnswerFile);
        // opening.error is the one ReadBytes was handed, and the result stays at its default,
        // Unreadable.
        if (!bytes) return opening;
        FileText::Decoded decoded = FileText::Decode(*bytes);
        const QString trimmed = modStrings::Trim(decoded.text);
        if (trimmed.isEmpty()) {
            // Read, but nothing but blanks: the user must still hear why.
            opening.error = QStringLiteral("The file: ") + file.nativePath() +
                            QStringLiteral(" holds no text.");
            // The result stays Unreadable; empty tells this case apart from a failed read.
            opening.empty = true;
            return opening;
        }
        opening.missingKey = modRuntimeDetails::MissingAnswerFileKey(trimmed);
        if (!opening.missingKey.isEmpty()) {
            opening.result = Opening::Result::NotAnswers;
            return opening;
        }
        AnswerFileCheck::Reading reading = AnswerFileCheck::ReadText(
            decoded.text, modRuntimeDetails::DefaultRuntimeDetails(), groups);
        m_file = file;
        m_saved = reading.record;
        m_text = std::move(decoded.text);
        m_legacyLines = std::move(decoded.legacyLines);
        m_reading = std::move(reading);
        opening.result = Opening::Result::Opened;
    } catch (const std::exception&) {
        // A file that cannot be taken in leaves the document as it was.
        opening.result = Opening::Result::Unreadable;
    }
    return opening;
}

void AnswerDocument::recheck(const AnswerFileCheck::GroupChoices* groups) {
    // An empty text means a new or saved document, or one never opened: there is nothing to read
    // again, so the last reading stays as it is.
    if (m_text.isEmpty()) return;
    m_reading =
        AnswerFileCheck::ReadText(m_text, modRuntimeDetails::DefaultRuntimeDetails(), groups);
}

modRuntimeDetails::WriteOutcome AnswerDocument::save(const RuntimeDetailsStruct& record,
                                                     const FileItem& target) {
    const modRuntimeDetails::WriteOutcome outcome =
        modRuntimeDetails::WriteAnswerFile(record, target);
    // The writer may report success for a different file (the machine-wide fallback); that write
    // must not become this document's file or its saved point.
    if (outcome.written && outcome.file == target) {
        m_file = target;
        m_saved = record;
        // The file now holds only what the editor writes.
        m_text.clear();
        m_legacyLines.clear();
        m_reading = {};
    }
    return outcome;
}

QString AnswerDocument::displayName() const {
    if (m_file.isNull()) return QStringLiteral("Untitled");
    return QFileInfo(m_file.nativePath()).fileName();
}
