#pragma once
// Runs operating-system commands. A command is a program and its arguments,
// started directly without a shell, so no path or text passed to it can change
// what runs. Tests install a double with canned outputs.
#include <QString>
#include <QStringList>
#include <memory>

#include "common/Seam.h"

class CommandRunner : public Seam<CommandRunner> {
public:
    virtual ~CommandRunner() = default;
    // Everything the command wrote to standard output and standard error.
    // Empty when the program could not be started or did not end in time.
    virtual QString run(const QString& program, const QStringList& arguments) = 0;

    static std::unique_ptr<CommandRunner> makeReal();
};

// The real runner. A command that has not ended after `timeoutMs`, or that
// prints more than SizeBounds::kCommandOutput bytes, is stopped and counts as
// having printed nothing.
class ProcessRunner : public CommandRunner {
public:
    static constexpr int kDefaultTimeoutMs = 30'000;
    explicit ProcessRunner(int timeoutMs = kDefaultTimeoutMs) : m_timeoutMs(timeoutMs) {}
    QString run(const QString& program, const QStringList& arguments) override;

private:
    int m_timeoutMs;
};

namespace modShell {
// Runs one command through the installed runner and returns its output.
QString Execute(const QString& program, const QStringList& arguments = {});
}  // namespace modShell
