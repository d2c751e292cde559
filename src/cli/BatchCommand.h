#pragma once
// `cryva-answers batch`: one answer file per row of a table, each row checked
// with the editor's rules before anything is written.
#include <QString>
#include <QTextStream>

namespace BatchCommand {
struct Options {
    QString table;      // the CSV file
    QString base;       // --from: "" for a new answer file's values
    QString groupFile;  // --groups: "" for no group check
    QString outputDir;  // -o
    bool dryRun = false;
    bool keepGoing = false;
    bool force = false;
};
// 0 every row written (or, dry, would be), 1 rows refused, 2 a usage error,
// an unreadable or malformed table or base, or a file that could not be written.
int Run(const Options& options, QTextStream& out, QTextStream& err);
}  // namespace BatchCommand
