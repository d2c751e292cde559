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
// The group file, delivered with the program or fetched from the web. A list
// of 100,000 groups with five subgroups each and a network range each takes
// about 9.5 MB; 16 MiB holds some 170,000 such groups, dozens of times what
// an organisation lists, and reads in a fraction of a second in under 3
// bytes of memory per byte.
inline constexpr qint64 kGroupFile = qint64(16) << 20;  // 16 MiB
// The web server's version file (one line).
inline constexpr qint64 kVersionFile = qint64(64) << 10;  // 64 KiB
// All header lines of one web reply together.
inline constexpr qint64 kReplyHeaders = qint64(64) << 10;  // 64 KiB
// What one command prints (standard output and error together).
inline constexpr qint64 kCommandOutput = qint64(1) << 20;  // 1 MiB
}  // namespace SizeBounds
