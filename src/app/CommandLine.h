#pragma once
// The editor's command line: `cryva-answer-editor [FILE...]`, `--help`,
// `--version`. It is read before the application object exists, so that
// --help and --version work without a display.
#include <QString>
#include <QStringList>

namespace CommandLine {
struct Request {
    enum class Action { Run, Print, Fail };
    Action action = Action::Run;
    // For Print and Fail: the text for standard output or standard error.
    QString text;
    // For Run: the files named, as given.
    QStringList files;
};

// `arguments` without the program name. --help and --version win over
// everything else; "--" ends the options, an unknown option is an error.
Request Parse(const QStringList& arguments);

// Before the application object is made: prints --help or --version and
// returns 0 to stop there; -1 to go on.
int HandleEarly(int argc, char** argv);
// After the application object has taken its own options out of argv:
// returns 2 after a usage error (told on standard error), -1 to go on, with
// the files named in `files`.
int HandleRest(int argc, char** argv, QStringList& files);

// Shown when more than one file is named (or dropped): only the first one is
// opened.
QString NotOpenedText(const QStringList& rest);
}  // namespace CommandLine
