#pragma once
// The start-up update check: offers the installer of a newer editor.
#include <QString>

namespace UpdateCheck {
// Reads the version file at `updateInfoUrl`; when it publishes a newer version
// than this one, asks whether to download it and opens `installerUrl` on Yes.
// False means the application should quit (the download was chosen, or the
// check failed on an error).
bool InstalledVersionOK(const QString& updateInfoUrl, const QString& installerUrl);
}  // namespace UpdateCheck
