#pragma once
// The work behind the "Generate enrollment.txt file" command that needs no
// window: the stamped enrollment line and writing it to the chosen file.
#include <QDateTime>
#include <QString>

#include "answers/RuntimeDetails.h"
#include "common/FileItem.h"

namespace EnrollmentFile {
// "month/day/year - hour:minute:second", no leading zeros, 24-hour clock:
// 7 March 2016 09:05:03 gives "3/7/2016 - 9:5:3".
QString TimeStamp(const QDateTime& at);

// The enrollment line for `details`, stamped with the clock's current time
// (read once) and the user logged in at the console.
QString BuildStampedLine(const RuntimeDetailsStruct& details);

// Title of the stop box that reports a failed write.
inline const QString kWriteFailureTitle = QStringLiteral("Unable to Write the File");

struct WriteOutcome {
    bool written = false;
    FileItem file;  // the file that was to be written
    QString error;  // the writer's error text; "" when written
    // The stop box's text for a failed write: the file and the error.
    QString failureMessage() const;
};

// Replaces `file`'s content with the stamped line for `details`, with no line
// end. A failed write leaves an existing file's old content in place.
WriteOutcome Write(const FileItem& file, const RuntimeDetailsStruct& details);
}  // namespace EnrollmentFile
