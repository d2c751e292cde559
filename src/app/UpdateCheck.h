#pragma once
// The start-up update check: offers the installer of a newer editor.
#include <QString>

namespace UpdateCheck {
// Reads the version file at `updateInfoUrl`; when it publishes a newer version
// than this one, asks whether to download it and opens `installerUrl` on Yes.
// False means the application should quit (the download was chosen, or the
// check failed on an error).
bool InstalledVersionOK(const QString& updateInfoUrl, const QString& installerUrl);
// The same check on a version file already fetched ("" when there was no
// answer).
bool OfferUpdate(const QString& versionFileText, const QString& installerUrl);
}  // namespace UpdateCheck
