// Any bytes as what the group tool prints: reading the group and subgroup
// from it must not crash, and changes them only for three lines of output.
#include <QCoreApplication>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "common/CommandRunner.h"
#include "groups/modGrpGlobals.h"

namespace {
// Answers "sw_vers" with a version that picks "cx_groups" and every other
// command (the group tool, chmod) with the fuzzer's bytes.
class ToolOutput : public CommandRunner {
public:
    QString output;
    QString run(const QString& program, const QStringList&) override {
        return program.endsWith(QLatin1StringView("sw_vers")) ? QStringLiteral("10.15.7") : output;
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ToolOutput* tool = [] {
        // The helper folder is found beside the program, which Qt knows only
        // with an application object (without one it warns on every input).
        static int argc = 1;
        static char name[] = "fuzz_group_tool";
        static char* argv[] = {name, nullptr};
        new QCoreApplication(argc, argv);
        auto runner = std::make_unique<ToolOutput>();
        ToolOutput* raw = runner.get();
        CommandRunner::install(std::move(runner));
        return raw;
    }();
    tool->output = QString::fromUtf8(reinterpret_cast<const char*>(data), size);
    QString group = QStringLiteral("unchanged");
    QString subgroup = QStringLiteral("unchanged");
    modGrpGlobals::GetCurrentGroups(group, subgroup);
    if ((group == u"unchanged") != (subgroup == u"unchanged") &&
        !tool->output.contains(u"unchanged"))
        __builtin_trap();
    return 0;
}
