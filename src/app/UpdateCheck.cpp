/*
 * Decides at start-up whether the editor carries on or quits so the user can fetch a newer
 * installer. InstalledVersionOK fetches the version file, capped at SizeBounds::kVersionFile, and
 * hands its text to OfferUpdate, which compares versions and asks the user. Both run their work
 * through Guarded::Call with false as its last argument. True means carry on: no published
 * version, none newer, or the offer declined.
 */
#include "app/UpdateCheck.h"

#include "app/Dialogs.h"
#include "common/Guarded.h"
#include "common/SizeBounds.h"
#include "web/Versions.h"
#include "web/modWebComm.h"

namespace UpdateCheck {
bool InstalledVersionOK(const QString& updateInfoUrl, const QString& installerUrl) {
    return Guarded::Call(
        QStringLiteral("UpdateCheck.InstalledVersionOK"),
        [&] {
            return OfferUpdate(
                modWebComm::GetWebPageUnfiltered(updateInfoUrl, true, SizeBounds::kVersionFile),
                installerUrl);
        },
        false);
}

bool OfferUpdate(const QString& versionFileText, const QString& installerUrl) {
    return Guarded::Call(
        QStringLiteral("UpdateCheck.OfferUpdate"),
        [&] {
            const QString published = Versions::PublishedVersion(versionFileText);
            // An empty text (no answer) or one without the key offers nothing.
            if (published.isEmpty()) return true;
            const QString running = Versions::RunningVersion();
            // An equal or older published version is not offered; "3.1.4" published against "3.2"
            // running returns true here.
            if (!Versions::VersionIsGreater(published, running)) return true;

            const QString eol = QStringLiteral("\n");
            const QString message =
                QStringLiteral(
                    "There is a new version of the CRYVA Answer File Editor installer "
                    "available.") +
                eol + eol + QStringLiteral("You are running version ") + running +
                QStringLiteral(" but version ") + Versions::ShownVersion(published) +
                QStringLiteral(" has been released.") + eol + eol +
                QStringLiteral("Do you want to download the new version?");
            if (!Dialogs::current().AskYesNo(nullptr, QStringLiteral("New Installer Available"),
                                             message))
                return true;
            // False is returned whether or not a browser opened; when none did, the address is
            // shown so it can still be used.
            if (!Dialogs::current().OpenUrl(installerUrl))
                Dialogs::current().ShowNotice(
                    nullptr, QStringLiteral("New Installer Available"),
                    QStringLiteral("No web browser could be opened. Download the new version "
                                   "from this address:"),
                    installerUrl);
            return false;
        },
        false);
}
}  // namespace UpdateCheck
