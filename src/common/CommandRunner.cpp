#include "common/CommandRunner.h"

#include <QProcess>

#include "common/modLogging.h"

QString ProcessRunner::run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted(m_timeoutMs)) {
        modLogging::LogMessage(modLogging::kPlain, modLogging::kFailed,
                               "Unable to start " + program + ": " + process.errorString());
        return {};
    }
    if (!process.waitForFinished(m_timeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        modLogging::LogMessage(modLogging::kPlain, modLogging::kFailed,
                               program + " did not end in time and was stopped.");
        return {};
    }
    return QString::fromUtf8(process.readAll());
}

std::unique_ptr<CommandRunner> CommandRunner::makeReal() {
    return std::make_unique<ProcessRunner>();
}

QString modShell::Execute(const QString& program, const QStringList& arguments) {
    return CommandRunner::current().run(program, arguments);
}
