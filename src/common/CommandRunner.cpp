#include "common/CommandRunner.h"

#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>

#include "common/SizeBounds.h"
#include "common/modLogging.h"

namespace {
void stop(QProcess& process) {
    process.kill();
    process.waitForFinished(1000);
}
}  // namespace

QString ProcessRunner::run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted(m_timeoutMs)) {
        modLogging::LogMessage(0, 3, "Unable to start " + program + ": " + process.errorString());
        return {};
    }
    // Read while it runs, so a command that prints without end is stopped at
    // the bound instead of filling the memory until the time-out.
    QElapsedTimer clock;
    clock.start();
    QByteArray output;
    while (true) {
        output += process.readAll();
        if (output.size() > SizeBounds::kCommandOutput) {
            stop(process);
            modLogging::LogMessage(0, 3, program + " printed more than 1 MB and was stopped.");
            return {};
        }
        if (process.state() == QProcess::NotRunning) break;
        const qint64 left = m_timeoutMs - clock.elapsed();
        if (left <= 0) {
            stop(process);
            modLogging::LogMessage(0, 3, program + " did not end in time and was stopped.");
            return {};
        }
        if (!process.waitForReadyRead(int(std::min<qint64>(left, 200))) &&
            process.state() != QProcess::NotRunning)
            process.waitForFinished(int(std::min<qint64>(left, 20)));
    }
    output += process.readAll();
    if (output.size() > SizeBounds::kCommandOutput) return {};
    return QString::fromUtf8(output);
}

std::unique_ptr<CommandRunner> CommandRunner::makeReal() {
    return std::make_unique<ProcessRunner>();
}

QString modShell::Execute(const QString& program, const QStringList& arguments) {
    return CommandRunner::current().run(program, arguments);
}
