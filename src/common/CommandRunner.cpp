#include "common/CommandRunner.h"

#include <QProcess>

#include "common/WaitLimits.h"
#include "common/modLogging.h"

namespace {
// Waits for the command within the thread's wait limits: it ends early (and
// counts as not having ended in time) once its step is cancelled or past its
// deadline.
bool waitWithinLimits(QProcess& process, int timeoutMs) {
    WaitLimits* limits = WaitLimits::active();
    if (!limits) return process.waitForFinished(timeoutMs);
    const auto allowed = limits->allowance(std::chrono::milliseconds(timeoutMs));
    const auto end = limits->now() + allowed;
    while (!process.waitForFinished(50))
        if (process.state() == QProcess::NotRunning || limits->expired() || limits->now() >= end)
            return process.state() == QProcess::NotRunning;
    return true;
}
}  // namespace

QString ProcessRunner::run(const QString& program, const QStringList& arguments) {
    if (const WaitLimits* limits = WaitLimits::active(); limits && limits->expired()) return {};
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted(m_timeoutMs)) {
        modLogging::LogMessage(modLogging::kPlain, modLogging::kFailed,
                               "Unable to start " + program + ": " + process.errorString());
        return {};
    }
    if (!waitWithinLimits(process, m_timeoutMs)) {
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
