/*
 * Produces the enrollment line for an answer record and writes it to a file. Write calls
 * BuildStampedLine, which translates the record through clsEnrollmentData, fills the time stamp
 * from TimeStamp and the console user, then builds the line. A failed write is logged and handed
 * back in a WriteOutcome.
 */
#include "enrollment/EnrollmentFile.h"

#include "common/Clock.h"
#include "common/modFiles.h"
#include "common/modLogging.h"
#include "enrollment/clsEnrollmentData.h"
#include "host/SystemFunctions.h"

namespace EnrollmentFile {
QString TimeStamp(const QDateTime& at) {
    const QDate date = at.date();
    const QTime time = at.time();
    // QString::number is locale-independent: no digit grouping, ASCII digits.
    return QString::number(date.month()) + u'/' + QString::number(date.day()) + u'/' +
           QString::number(date.year()) + QStringLiteral(" - ") + QString::number(time.hour()) +
           u':' + QString::number(time.minute()) + u':' + QString::number(time.second());
}

QString BuildStampedLine(const RuntimeDetailsStruct& details) {
    const QDateTime now = Clock::current().now();
    const clsEnrollmentData enrollment;
    EnrollmentDataStruct record = enrollment.TranslateRuntimeDetailsToEnrollmentData(details);
    // The translated record has these two fields empty, so they must be set here, before
    // BuildDataFileLine reads them.
    record.CX_SEE_Set_On = TimeStamp(now);
    record.CX_SEE_LoggedInUser = SystemFunctions::GetLoggedInUser();
    return enrollment.BuildDataFileLine(record);
}

QString WriteOutcome::failureMessage() const {
    // A null FileItem is named by a placeholder rather than by its native path.
    const QString name = file.isNull() ? QStringLiteral("(no file chosen)") : file.nativePath();
    return QStringLiteral("The enrollment file could not be written:\n") + name +
           QStringLiteral("\n\n") + error;
}

WriteOutcome Write(const FileItem& file, const RuntimeDetailsStruct& details) {
    WriteOutcome outcome;
    outcome.file = file;
    // WriteFile fills outcome.error through its out parameter. A failure is already logged here,
    // so a caller only has to show failureMessage under kWriteFailureTitle.
    outcome.written = modFiles::WriteFile(file, BuildStampedLine(details), outcome.error);
    if (!outcome.written)
        modLogging::LogMessage(modLogging::kPlain, modLogging::kFailed, outcome.error);
    return outcome;
}
}  // namespace EnrollmentFile
