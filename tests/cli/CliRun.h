/*
 * Gives the command-line tests one way to run the built program in a chosen working folder and to
 * read fixture files.
 */
#pragma once
// Runs the real cryva-answers program for the command-line tests.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include "support/TestFiles.h"

namespace CliRun {
inline const QString kProgram = QStringLiteral(CRYVA_ANSWERS_PROGRAM);
inline const QString kFixtures = QStringLiteral(CRYVA_CLI_FIXTURES);

struct Result {
    QByteArray out;
    QByteArray err;
    int status = -1;
};

inline Result RunProgram(const QStringList& args, const QString& folder = kFixtures) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(kProgram, args);
    Result result;
    // A run that takes longer than 60 seconds or crashes returns status -1 with empty output,
    // which fails any status check.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    result.status = process.exitCode();
    return result;
}

inline QByteArray Fixture(const QString& name) {
    return TestFiles::ReadBytes(kFixtures + u'/' + name);
}
}  // namespace CliRun
