/*
 * Records each command and answers it from canned outputs. The exact program-and-arguments key is
 * tried first, then the program's any-arguments entry.
 */
#include "support/FakeCommandRunner.h"

namespace {
QString key(const QString& program, const QStringList& arguments) {
    // The 0x1f separator keeps {"a b"} and {"a", "b"} from making the same key.
    return (QStringList{program} + arguments).join(QChar(0x1f));
}
}  // namespace

void FakeCommandRunner::setOutput(const QString& program, const QString& output,
                                  const QStringList& arguments) {
    m_outputs.insert(key(program, arguments), output);
}

QString FakeCommandRunner::run(const QString& program, const QStringList& arguments) {
    calls << (QStringList{program} + arguments).join(u' ');
    if (auto it = m_outputs.constFind(key(program, arguments)); it != m_outputs.constEnd())
        return *it;
    // Falls back to the output set with no arguments, or to an empty string when there is none.
    return m_outputs.value(key(program, {}));
}
