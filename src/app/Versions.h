#pragma once
// Comparison of version texts such as "3.1.4", "1, 3" or "1.3 beta".
#include <QString>

namespace Versions {
// True when `candidate` is a greater version than `reference`. Fields are
// compared as numbers; text after the first blank is ignored.
bool VersionIsGreater(const QString& candidate, const QString& reference);
// The version a version file publishes after its key "CRYVA_Answer_Version="
// (letter case ignored, at the start of the trimmed text); "" when none.
QString PublishedVersion(const QString& fileText);
}  // namespace Versions
