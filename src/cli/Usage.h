#pragma once
// The help texts of cryva-answers: the program's, and each command's.
#include <QString>

namespace Usage {
// The program's help: every command with its usage line.
QString Program();
// The command's help ("" for an unknown command).
QString Command(const QString& command);
// The usage line of a command, e.g. "cryva-answers show FILE".
QString Line(const QString& command);
}  // namespace Usage
