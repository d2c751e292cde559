#include "host/SystemFunctions.h"

#include <algorithm>
#include <exception>

#include "common/CommandRunner.h"
#include "common/modLogging.h"
#include "common/modStrings.h"
#include "host/RunningApplications.h"
#include "host/modInfo.h"

namespace SystemFunctions {
QString GetLoggedInUser() {
    try {
        // The Dock runs only inside a graphical login session, so without it
        // nobody is logged in at the console, whatever "users" reports.
        QStringList apps;
        modInfo::GetRunningMacApps(apps);
        const bool dockRunning = std::any_of(apps.cbegin(), apps.cend(), [](const QString& app) {
            return modStrings::Trim(app).compare(QStringLiteral("Dock.app"), Qt::CaseInsensitive) ==
                   0;
        });
        if (!dockRunning) return {};
        const QStringList names = GetAllLoggedInUsersMac();
        if (names.isEmpty()) return {};
        return modStrings::Trim(names.join(QStringLiteral(", ")));
    } catch (const std::exception& e) {
        modLogging::LogMessage(0, 3,
                               QStringLiteral("Exception Error in GetLoggedInUser: ") + e.what());
        return {};
    }
}

QStringList GetAllLoggedInUsersMac() {
    QStringList names;
    try {
        const QString output = modStrings::FixShellInitErrors(
            modStrings::Trim(modShell::Execute(QStringLiteral("users"))));
        if (!output.isEmpty()) names = output.split(u' ');
    } catch (const std::exception& e) {
        modLogging::LogMessage(
            0, 3, QStringLiteral("Exception Error in GetAllLoggedInUsersMac: ") + e.what());
    }
    return names;
}

qint64 GetCurrentProcess() {
    return RunningApplications::current().currentProcess();
}

void BringWindowToTop(qintptr) {
    RunningApplications::current().bringToFront(GetCurrentProcess());
}
}  // namespace SystemFunctions
