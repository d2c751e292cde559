#pragma once
// A command runner with canned outputs.
#include <QHash>
#include <QStringList>

#include "common/CommandRunner.h"
#include "support/ScopedDouble.h"

class FakeCommandRunner : public CommandRunner {
public:
    // Canned output for a program; `arguments` empty matches any arguments.
    void setOutput(const QString& program, const QString& output,
                   const QStringList& arguments = {});
    QString run(const QString& program, const QStringList& arguments) override;
    // Every command run, as "program arg1 arg2".
    QStringList calls;

private:
    QHash<QString, QString> m_outputs;
};

// A FakeCommandRunner installed for the lifetime of the object.
using ScopedFakeRunner = ScopedDouble<CommandRunner, FakeCommandRunner>;
