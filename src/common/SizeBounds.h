#pragma once
// Upper bounds on what the program reads from outside, by kind. Each lies far
// above any real file of its kind (an answer file is about 1 KB, a group file
// a few hundred KB), so only a broken or hostile source reaches it; anything
// larger is refused as a whole, never cut.
#include <QtGlobal>

namespace SizeBounds {
// Answer files, enrollment files and the recent-file list.
inline constexpr qint64 kAnswerFile = qint64(1) << 20;  // 1 MiB
inline constexpr qint64 kRecentList = qint64(1) << 20;  // 1 MiB
// The group file, delivered with the program or fetched from the web.
inline constexpr qint64 kGroupFile = qint64(64) << 20;  // 64 MiB
// The web server's version file (one line).
inline constexpr qint64 kVersionFile = qint64(64) << 10;  // 64 KiB
// All header lines of one web reply together.
inline constexpr qint64 kReplyHeaders = qint64(64) << 10;  // 64 KiB
// What one command prints (standard output and error together).
inline constexpr qint64 kCommandOutput = qint64(1) << 20;  // 1 MiB
}  // namespace SizeBounds
