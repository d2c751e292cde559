// The start-up update check: offers the installer of a newer editor.
#include <QString>

#include "BuildConfig.h"
#include "app/App.h"
#include "app/Dialogs.h"
#include "app/Versions.h"
#include "common/SizeBounds.h"
#include "common/modStrings.h"
#include "web/modWebComm.h"

namespace {
QString runningVersion() {
    return QStringLiteral("%1.%2.%3")
        .arg(BuildConfig::kVersionMajor)
        .arg(BuildConfig::kVersionMinor)
        .arg(BuildConfig::kVersionBugFix);
}
}  // namespace

bool App::InstalledVersionOK() {
    return InstalledVersionOK(QString::fromUtf8(BuildConfig::kUpdateInfoUrl),
                              QString::fromUtf8(BuildConfig::kInstallerUrl));
}

bool App::InstalledVersionOK(const QString& updateInfoUrl, const QString& installerUrl) {
    try {
        return OfferUpdate(
            modWebComm::GetWebPageUnfiltered(updateInfoUrl, true, SizeBounds::kVersionFile),
            installerUrl);
    } catch (...) {
        return false;
    }
}

bool App::OfferUpdate(const QString& versionFileText, const QString& installerUrl) {
    try {
        const QString published = Versions::PublishedVersion(versionFileText);
        if (published.isEmpty()) return true;
        const QString running = runningVersion();
        if (!Versions::VersionIsGreater(published, running)) return true;

        const QString eol = QStringLiteral("\n");
        const QString message =
            QStringLiteral(
                "There is a new version of the CRYVA Answer File Editor installer "
                "available.") +
            eol + eol + QStringLiteral("You are running version ") + running +
            QStringLiteral(" but version ") + published + QStringLiteral(" has been released.") +
            eol + eol + QStringLiteral("Do you want to download the new version?");
        if (!Dialogs::current().AskYesNo(nullptr, QStringLiteral("New Installer Available"),
                                         message))
            return true;
        Dialogs::current().OpenUrl(installerUrl);
        return false;
    } catch (...) {
        return false;
    }
}
