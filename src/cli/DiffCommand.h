#pragma once
// `cryva-answers diff`: the settings in which two answer files differ, as
// the editor would save them.
#include <QString>
#include <QTextStream>

namespace DiffCommand {
struct Options {
    QString a;  // "" with `defaults`: a new answer file
    QString b;
    bool defaults = false;
    bool json = false;
};
// 0 the answers are the same, 1 they differ, 2 an error.
int Run(const Options& options, QTextStream& out, QTextStream& err);
}  // namespace DiffCommand
