/*
 * Builds and logs the messages that Guarded::Call emits when a guarded body throws; both tracing
 * functions log a failure through modLogging, one with the exception's what() text and one with a
 * fixed "unknown error".
 */
#include "common/Guarded.h"

#include "common/modLogging.h"

namespace Guarded {
QString Describe(const QString& operation, const std::exception& error) {
    return QStringLiteral("Exception Error in %1: %2")
        .arg(operation, QString::fromLocal8Bit(error.what()));
}

void TraceException(const QString& operation, const std::exception& error) {
    modLogging::LogMessage(modLogging::kPlain, modLogging::kFailed, Describe(operation, error));
}

void TraceUnknownException(const QString& operation) {
    modLogging::LogMessage(modLogging::kPlain, modLogging::kFailed,
                           QStringLiteral("Exception Error in %1: unknown error").arg(operation));
}
}  // namespace Guarded
