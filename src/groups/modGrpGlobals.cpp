/*
 * Gets the group file's bytes either from the web address in the build configuration or from the
 * copy in the application's resources folder. It also asks a helper program for the machine's
 * current group and subgroup. The helper is chosen by the OS minor version from modInfo, made
 * executable with chmod, then run with the GetGroups argument. Its trimmed output must split into
 * exactly three lines, and the second and third become group and subgroup.
 */
#include "groups/modGrpGlobals.h"

#include <exception>

#include "BuildConfig.h"
#include "common/CommandRunner.h"
#include "common/Folders.h"
#include "common/Guarded.h"
#include "common/SizeBounds.h"
#include "common/modLogging.h"
#include "common/modStrings.h"
#include "host/modInfo.h"
#include "web/modWebComm.h"

namespace modGrpGlobals {
QByteArray GetWebGroupFileBytes() {
    return modWebComm::GetWebBytesUnfiltered(QString::fromUtf8(BuildConfig::kGroupFileUrl), true);
}

QByteArray GetPrivateGroupFileBytes() {
    return Guarded::Call(QStringLiteral("GetPrivateGroupFileBytes"), [&]() -> QByteArray {
        const FileItem file = Folders::current().resources().child(QStringLiteral("cx_groups.txt"));
        // A missing file gives empty bytes and is not logged; only a file that exists but cannot
        // be read is logged.
        if (!file.exists()) return {};
        QString why;
        // The read is limited by SizeBounds::kGroupFile; when it yields nothing, `why` holds the
        // reason that is logged below.
        const std::optional<QByteArray> bytes = file.readAll(SizeBounds::kGroupFile, &why);
        if (!bytes) {
            modLogging::LogMessage(modLogging::kPlain, modLogging::kFailed,
                                   "Unable to read " + file.nativePath() + " (" + why + ")");
            return {};
        }
        return *bytes;
    });
}

void GetCurrentGroups(QString& group, QString& subgroup) {
    Guarded::Call(QStringLiteral("GetCurrentGroups"), [&] {
        int major = 0, minor = 0, bugFix = 0;
        // The minor number picks the tool: version 10.6.8 gives minor 6 and so cx_groups, while
        // 10.5, or a failed lookup that leaves minor at 0, gives CXGroups.com.
        modInfo::GetOSXVersion_sw_vers(major, minor, bugFix);
        const QString toolName =
            minor > 5 ? QStringLiteral("cx_groups") : QStringLiteral("CXGroups.com");
        const QString tool = Folders::current().helperPrograms().child(toolName).nativePath();

        // The path goes to the program as an argument of its own, never through
        // a shell, so no character in it can change what runs.
        modShell::Execute(QStringLiteral("chmod"), {QStringLiteral("u+rwx,g+rx,a+rx"), tool});
        const QString output = modStrings::FixShellInitErrors(
            modStrings::Trim(modShell::Execute(tool, {QStringLiteral("GetGroups")})));
        // Empty output leaves both group and subgroup as the caller passed them.
        if (output.isEmpty()) return;

        // The split uses whatever line ending the output itself has; the first line is skipped.
        const QStringList lines = output.split(modStrings::GetFileEndOfLineString(output));
        // Two lines, four lines or any other count is logged and leaves both outputs unchanged.
        if (lines.size() != 3) {
            modLogging::LogMessage(modLogging::kPlain, modLogging::kNone,
                                   toolName + QStringLiteral(" reported no group."));
            return;
        }
        group = modStrings::StripQuotes(modStrings::Trim(lines[1]));
        subgroup = modStrings::StripQuotes(modStrings::Trim(lines[2]));
    });
}
}  // namespace modGrpGlobals
