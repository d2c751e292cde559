#pragma once
// A command runner with canned outputs, installed for the object's lifetime.
#include <QHash>
#include <QStringList>

#include "common/CommandRunner.h"

class FakeCommandRunner : public CommandRunner {
public:
    // Canned output for a program; `arguments` empty matches any arguments.
    void setOutput(const QString& program, const QString& output, const QStringList& arguments = {});
    QString run(const QString& program, const QStringList& arguments) override;
    // Every command run, as "program arg1 arg2".
    QStringList calls;

private:
    QHash<QString, QString> m_outputs;
};

// Installs a FakeCommandRunner for the lifetime of the object, then puts back
// the runner that was installed before.
class ScopedFakeRunner {
public:
    ScopedFakeRunner();
    ~ScopedFakeRunner();
    FakeCommandRunner& operator*() { return *m_runner; }
    FakeCommandRunner* operator->() { return m_runner; }

private:
    FakeCommandRunner* m_runner;
    std::unique_ptr<CommandRunner> m_previous;
};
