#pragma once
// The trace log. Every module calls LogMessage at its trace points; an entry
// is written only to the log files whose paths are set, and none is set by
// the editor, so by default the trace points write nothing.
#include <QString>
#include <functional>

namespace modLogging {
enum ActionType {
    kPlain = 0,
    kDo = 1,
    kUndo = 2,
    kError = 3,
    kSuccess = 4,
    kOpenBanner = 5,
    kCloseBanner = 6
};
enum SuccessType { kNone = 0, kFailed = 3, kSucceeded = 4 };

inline bool bDoLog = true;
inline int iActionType = 0;
inline int iSuccessType = 0;
inline bool bPrint = false;
inline QString sLogFile;         // every entry
inline QString sLogFileError;    // entries of success type 3
inline QString sLogFileSuccess;  // entries of success type 4

// Shows an entry to the user when a caller asks for it; the windows install it.
inline std::function<void(const QString&)> ShowEntry;

void LogMessage(int actionType, int successType, const QString& text, bool show = false);
// Writes one entry built from the stored action and success types.
void Log(const QString& text);
// The entry's success marker: "!ERROR--->" for 3, "Success ->" for 4.
QString AddSuccessString(int successType);
// The whole entry line (without line end) for the stored types.
QString FormatEntry(const QString& text);
}  // namespace modLogging
