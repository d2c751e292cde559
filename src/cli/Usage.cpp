/*
 * Keeps each command's help in one table, kHelp, and builds three texts from it. Line gives a
 * command's usage line, Command wraps that line with the command's text and the exit statuses, and
 * Program lists every usage line in the table's order. Commands are found by exact, case-sensitive
 * name, and an unknown command makes Line and Command return an empty string.
 */
#include "cli/Usage.h"

namespace Usage {
namespace {
// The command name is compared as Latin-1, while the usage line and the text are read as UTF-8.
struct Help {
    const char* command;
    const char* usage;  // after the program's name
    const char* text;   // what it does, its options
};

// Named "cryva-answers" wherever it was started from: a usage line shows the
// name a user types, not the path of the program.
constexpr Help kHelp[] = {
    {"check", "check [--groups FILE] [--json] FILE...",
     "Reports every problem the editor would find, one \"file:line: message\" line\n"
     "each: lines a save would not keep, values not understood, a Silent=,\n"
     "Enrollment= or Encryption= key that begins no line (with the value used\n"
     "instead), a file read as Latin-1, required items missing and, with --groups,\n"
     "a group or subgroup not in that group file.\n"
     "\n"
     "  --groups FILE  the group file to check groups and subgroups against\n"
     "  --json         report as JSON\n"},
    {"show", "show FILE", "Prints the text the editor would save for FILE.\n"},
    {"new", "new [--from BASE] [--force] [KEY=VALUE...] -o FILE",
     "Writes a new answer file: the values of a new answer file (or of BASE),\n"
     "changed by the pairs as the window's controls would change them. Keys are\n"
     "written as in an answer file, e.g. RARarID=ab123.\n"
     "\n"
     "  --from BASE  start from BASE; what a save would not keep of it is\n"
     "               reported and not carried over\n"
     "  -o FILE      the file to write (owner-only when it is new)\n"
     "  --force      replace FILE if it exists; one holding a password is made\n"
     "               readable by its owner only\n"},
    {"batch",
     "batch TABLE.csv [--from BASE] [--groups FILE] -o DIR [--dry-run] [--keep-going] [--force]",
     "Writes one answer file per row of a CSV table (as spreadsheets save it). The\n"
     "header row names answer keys, e.g. RARarID or RARarID=, and one column \"file\"\n"
     "the file to write in DIR. Every row is checked first; a refused row is\n"
     "reported as TABLE.csv:LINE: file: problem and then nothing is written.\n"
     "\n"
     "  --from BASE    start every row from BASE instead of a new answer file\n"
     "  --groups FILE  refuse groups and subgroups that are not in FILE\n"
     "  -o DIR         the folder to write the files in (made when missing)\n"
     "  --dry-run      check and report, write nothing\n"
     "  --keep-going   write the rows that pass even when others are refused\n"
     "  --force        replace existing files (they are made owner-only)\n"},
    {"diff", "diff [--json] A B  |  diff [--json] --defaults A",
     "Lists the settings in which A and B differ as the editor would save them, one a\n"
     "line with key, caption and both values; passwords and PINs only as \"differs\".\n"
     "Lines of either file that a save would not keep are listed apart. Exit status\n"
     "0 when the answers are the same, 1 when they differ, 2 on an error.\n"
     "\n"
     "  --defaults  compare A with a new answer file\n"
     "  --json      report as JSON\n"},
    {"enrollment-line", "enrollment-line [--at TIME] FILE",
     "Prints the enrollment line the editor would generate for FILE.\n"
     "\n"
     "  --at TIME  a local date and time such as 2026-03-07T09:05:03 (default: now)\n"},
};

// A linear search by exact name, so "Show" finds nothing and returns null.
const Help* find(const QString& command) {
    for (const Help& h : kHelp)
        if (command == QLatin1StringView(h.command)) return &h;
    return nullptr;
}
}  // namespace

// For "show" this gives "cryva-answers show FILE"; an unknown command gives "".
QString Line(const QString& command) {
    const Help* help = find(command);
    return help ? QStringLiteral("cryva-answers ") + QString::fromUtf8(help->usage) : QString();
}

// The command's help is the usage line, a blank line, the command's text and then the exit
// statuses; an unknown command gives "".
QString Command(const QString& command) {
    const Help* help = find(command);
    if (!help) return {};
    return QStringLiteral("Usage: ") + Line(command) + QStringLiteral("\n\n") +
           QString::fromUtf8(help->text) +
           QStringLiteral(
               "\nExit status: 0 all well, 1 problems found, 2 usage error or "
               "unreadable file.\n");
}

QString Program() {
    QString text = QStringLiteral(
        "Usage: cryva-answers COMMAND [OPTIONS] [ARGUMENTS]\n"
        "Checks, shows, makes and compares CRYVA answer files with the editor's own rules.\n"
        "\n"
        "Commands:\n");
    // Each line is indented by two spaces, in the table's order: check, show, new, batch, diff,
    // enrollment-line.
    for (const Help& h : kHelp)
        text += QStringLiteral("  ") + Line(QString::fromLatin1(h.command)) + u'\n';
    text += QStringLiteral(
        "\n"
        "'cryva-answers COMMAND --help' describes a command; --version prints the version.\n"
        "Exit status: 0 all well, 1 problems found, 2 usage error or unreadable file.\n");
    return text;
}
}  // namespace Usage
