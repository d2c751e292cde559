/*
 * Words what the command-line program prints: the prefix for standard-error messages, and
 * file-helper errors rewritten as `GIVEN: what` sentences about the path as the user typed it.
 */
#include "cli/CliText.h"

#include <QRegularExpression>

namespace CliText {
const QString kProgram = QStringLiteral("cryva-answers: ");

// Strips the helper's parenthesized prefix, swaps the absolute path for `given`, then takes the
// first known sentence start that matches. For example, `Unable to open the file: x.txt file is
// not Writeable or is locked.` becomes `x.txt: cannot read the file (it is not writable or it is
// locked)`. Unmatched text is returned after only those two substitutions.
QString PlainFileError(const QString& error, const QString& absolutePath, const QString& given) {
    QString text = error;
    // "(modFiles.ReadFile) " and "Exception Error in modFiles.ReadFile." are
    // the trace log's words, not the user's.
    static const QRegularExpression prefix(QStringLiteral("^\\([A-Za-z.]+\\) "));
    text.remove(prefix);
    if (!absolutePath.isEmpty()) text.replace(absolutePath, given);
    struct Phrase {
        const char* start;  // the helper's sentence up to the path
        const char* plain;  // what follows "GIVEN: "
    };
    static const Phrase phrases[] = {
        {"The file: ", ""},
        {"Unable to open the file: ", "cannot read the file"},
        {"Unable to write the text to the file: ", "cannot write the file"},
        {"Unable to write to the file: ", "cannot write the file"},
        {"Unable to open a text output stream to the file: ", "cannot write the file"},
        {"Unable to create the file: ", "cannot create the file"},
    };
    for (const Phrase& p : phrases) {
        const QString start = QString::fromLatin1(p.start) + given;
        if (!text.startsWith(start)) continue;
        QString rest = text.mid(start.size()).trimmed();
        if (rest.endsWith(u'.')) rest.chop(1);
        // `does not exist` gives a fixed `no such file` whatever the phrase.
        if (rest == u"does not exist") return given + QStringLiteral(": no such file");
        if (rest == u"file is not Writeable or is locked")
            rest = QStringLiteral("(it is not writable or it is locked)");
        if (rest.startsWith(QStringLiteral("the file does not exist after")))
            rest = QStringLiteral("(it was not there after writing)");
        const QString what = QString::fromLatin1(p.plain);
        // The bare `The file: ` phrase has no plain wording, so only the rest follows the name.
        if (what.isEmpty()) return given + QStringLiteral(": ") + rest;
        return given + QStringLiteral(": ") + what + (rest.isEmpty() ? QString() : u' ' + rest);
    }
    // Trace-log exception text is replaced wholesale rather than shown.
    if (text.startsWith(QStringLiteral("Exception Error in ")))
        return given + QStringLiteral(": the file could not be handled (internal error)");
    return text;
}

QString Quoted(const QString& text) {
    return u'"' + text + u'"';
}
}  // namespace CliText
