/*
 * Finds who is logged in at the console and brings this application forward. GetLoggedInUser
 * checks the running applications for Dock.app before it runs the users command through
 * GetAllLoggedInUsersMac. The process calls go through the installed RunningApplications, so tests
 * see them on a fixed list.
 */
#include "host/SystemFunctions.h"

#include <algorithm>
#include <exception>

#include "common/CommandRunner.h"
#include "common/Guarded.h"
#include "common/modLogging.h"
#include "common/modStrings.h"
#include "host/RunningApplications.h"
#include "host/modInfo.h"

namespace SystemFunctions {
QString GetLoggedInUser() {
    return Guarded::Call(QStringLiteral("GetLoggedInUser"), [&]() -> QString {
        // The Dock runs only inside a graphical login session, so without it
        // nobody is logged in at the console, whatever "users" reports.
        QStringList apps;
        modInfo::GetRunningMacApps(apps);
        const bool dockRunning = std::any_of(apps.cbegin(), apps.cend(), [](const QString& app) {
            // The match trims and ignores case, so " dock.APP" counts.
            return modStrings::Trim(app).compare(QStringLiteral("Dock.app"), Qt::CaseInsensitive) ==
                   0;
        });
        if (!dockRunning) return {};
        const QStringList names = GetAllLoggedInUsersMac();
        if (names.isEmpty()) return {};
        // Output "a b a" from users becomes "a, b, a".
        return modStrings::Trim(names.join(QStringLiteral(", ")));
    });
}

QStringList GetAllLoggedInUsersMac() {
    QStringList names;
    Guarded::Call(QStringLiteral("GetAllLoggedInUsersMac"), [&] {
        const QString output = modStrings::FixShellInitErrors(
            modStrings::Trim(modShell::Execute(QStringLiteral("users"))));
        // Splits on single spaces; empty output leaves the list empty.
        if (!output.isEmpty()) names = output.split(u' ');
    });
    return names;
}

qint64 GetCurrentProcess() {
    return RunningApplications::current().currentProcess();
}

void BringWindowToTop(qintptr) {
    // The id passed is always this process's own, so only this application is brought forward.
    RunningApplications::current().bringToFront(GetCurrentProcess());
}
}  // namespace SystemFunctions
