/*
 * Compares two answer files, or a new answer file's defaults against one, key by key on the values
 * a save would write. Each side is opened as the editor opens it. Lines a save would drop are
 * listed apart and never compared. Output is plain text or indented JSON. The exit code tells
 * whether any key differs, with the unreadable code when either file cannot be opened.
 */
#include "cli/DiffCommand.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "answers/modRuntimeDetails.h"
#include "cli/AnswersCommands.h"
#include "cli/CliText.h"
#include "cli/KeyCaptions.h"
#include "cli/OpenedFile.h"
#include "common/PlainText.h"

namespace DiffCommand {
namespace {
using CliText::Quoted;
using OpenedFile::Opened;

struct Side {
    QString name;  // the path as given, "" for a new answer file
    RuntimeDetailsStruct record;
    QList<OpenedFile::Problem> notKept;  // the lines a save would not keep
};

struct Difference {
    QString key;
    QString a;
    QString b;
    // Set for keys IsSecretKey marks; neither output format then prints their values.
    bool secret = false;
};

// The file as the editor opens it; false with the message written when it
// cannot be compared.
bool load(const QString& path, Side& side, QTextStream& err) {
    Opened opened;
    int status = 0;
    if (!OpenedFile::OpenForCommand(path, opened, status, err)) return false;
    side.name = path;
    side.record = opened.reading.record;
    for (const OpenedFile::Problem& p : OpenedFile::NotKept(opened))
        if (p.line > 0) side.notKept.append(p);
    return true;
}

// Every key whose saved value differs, in the order a save writes them.
QList<Difference> differences(const Side& a, const Side& b) {
    // Key order comes from a's saved lines, and both values are fetched with WrittenValue, so the
    // comparison covers only the keys in those lines.
    QList<Difference> found;
    for (const QString& line : modRuntimeDetails::AnswerTextLines(a.record)) {
        const qsizetype equals = line.indexOf(u'=');
        // Lines without '=' or without a known key before it are skipped.
        if (equals < 0) continue;
        const int key = modRuntimeDetails::FindAnswerKey(line.left(equals + 1));
        if (key < 0) continue;
        const QString valueA = OpenedFile::WrittenValue(a.record, key);
        const QString valueB = OpenedFile::WrittenValue(b.record, key);
        if (valueA == valueB) continue;
        found.append({modRuntimeDetails::AnswerKey(key), valueA, valueB,
                      modRuntimeDetails::IsSecretKey(key)});
    }
    return found;
}

void printPlain(const Side& a, const Side& b, const QList<Difference>& found, QTextStream& out) {
    for (const Difference& d : found) {
        // The caption is empty for a key KeyCaptions has no entry for.
        out << d.key << " (" << KeyCaptions::Of(d.key) << "): ";
        if (d.secret)
            out << "differs";
        else
            out << PlainText::EscapeControls(Quoted(d.a)) << " -> "
                << PlainText::EscapeControls(Quoted(d.b));
        out << '\n';
    }
    // The not-kept section appears only when either side has such lines.
    if (a.notKept.isEmpty() && b.notKept.isEmpty()) return;
    out << "\nLines a save would not keep (not compared):\n";
    for (const Side* side : {&a, &b}) OpenedFile::PrintPlain(side->name, side->notKept, out);
}

QJsonObject json(const Side& a, const Side& b, const QList<Difference>& found) {
    QJsonArray list;
    for (const Difference& d : found) {
        QJsonObject item{{"key", d.key}, {"caption", KeyCaptions::Of(d.key)}, {"secret", d.secret}};
        // A password or PIN is never printed, only that it differs.
        item.insert("a", d.secret ? QJsonValue() : QJsonValue(d.a));
        item.insert("b", d.secret ? QJsonValue() : QJsonValue(d.b));
        list.append(item);
    }
    QJsonArray notKept;
    for (const Side* side : {&a, &b})
        for (const OpenedFile::Problem& p : side->notKept)
            notKept.append(QJsonObject{{"file", side->name},
                                       {"line", p.line},
                                       {"kind", p.kind},
                                       {"message", p.message},
                                       {"text", p.text}});
    // `a` is null for the defaults side, whose name stays empty.
    return {{"a", a.name.isEmpty() ? QJsonValue() : QJsonValue(a.name)},
            {"b", b.name},
            {"same", found.isEmpty()},
            {"differences", list},
            {"notKept", notKept}};
}
}  // namespace

// With defaults, a is never loaded: it keeps an empty name and no not-kept lines.
int Run(const Options& options, QTextStream& out, QTextStream& err) {
    Side a;
    Side b;
    if (options.defaults)
        a.record = modRuntimeDetails::DefaultRuntimeDetails();
    else if (!load(options.a, a, err))
        return AnswersCommands::kUsageOrUnreadable;
    if (!load(options.b, b, err)) return AnswersCommands::kUsageOrUnreadable;
    const QList<Difference> found = differences(a, b);
    if (options.json)
        out << QJsonDocument(json(a, b, found)).toJson(QJsonDocument::Indented);
    else
        printPlain(a, b, found, out);
    out.flush();
    return found.isEmpty() ? AnswersCommands::kAllWell : AnswersCommands::kProblemsFound;
}
}  // namespace DiffCommand
