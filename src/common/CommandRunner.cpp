#include "common/CommandRunner.h"

#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>

#include "common/SizeBounds.h"
#include "common/WaitLimits.h"
#include "common/modLogging.h"

namespace {
void stop(QProcess& process) {
    process.kill();
    process.waitForFinished(1000);
}

// Whether the command has used up its time: its own time-out, or within the
// thread's wait limits its step's allowance (it ends early once its step is
// cancelled or past its deadline).
class Deadline {
public:
    explicit Deadline(int timeoutMs) : m_limits(WaitLimits::active()) {
        m_clock.start();
        m_timeoutMs = timeoutMs;
        if (m_limits)
            m_end = m_limits->now() + m_limits->allowance(std::chrono::milliseconds(timeoutMs));
    }
    bool passed() const {
        if (!m_limits) return m_clock.elapsed() >= m_timeoutMs;
        return m_limits->expired() || m_limits->now() >= m_end;
    }

private:
    WaitLimits* m_limits;
    QElapsedTimer m_clock;
    int m_timeoutMs = 0;
    WaitLimits::TimePoint m_end{};
};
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
    // Read while it runs, so a command that prints without end is stopped at
    // the bound instead of filling the memory until the time-out.
    const Deadline deadline(m_timeoutMs);
    QByteArray output;
    while (true) {
        output += process.readAll();
        if (output.size() > SizeBounds::kCommandOutput) {
            stop(process);
            modLogging::LogMessage(modLogging::kPlain, modLogging::kFailed,
                                   program + " printed more than 1 MB and was stopped.");
            return {};
        }
        if (process.state() == QProcess::NotRunning) break;
        if (deadline.passed()) {
            stop(process);
            modLogging::LogMessage(modLogging::kPlain, modLogging::kFailed,
                                   program + " did not end in time and was stopped.");
            return {};
        }
        if (!process.waitForReadyRead(50) && process.state() != QProcess::NotRunning)
            process.waitForFinished(10);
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
