#pragma once
// Version texts: comparing them ("3.1.4", "1, 3", "1.3 beta"), the version
// that the organisation's version file publishes, and the running editor's.
#include <QString>

namespace Versions {
// True when `candidate` is a greater version than `reference`. Fields are
// compared as numbers; text after the first blank is ignored.
bool VersionIsGreater(const QString& candidate, const QString& reference);
// The version that a version file publishes after its key
// "CRYVA_Answer_Version=" (letter case ignored); "" when it publishes none.
QString PublishedVersion(const QString& fileText);
// A published version as it may be shown to the user: without control or
// format characters (which could reorder or hide the text) and at most
// kShownVersionLength characters, longer ones cut with an ellipsis.
QString ShownVersion(const QString& published);
inline constexpr int kShownVersionLength = 40;
// The version of this build, "major.minor.bugfix".
QString RunningVersion();
}  // namespace Versions
