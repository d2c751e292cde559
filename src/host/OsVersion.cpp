/*
 * Reads the OS version by running /usr/bin/sw_vers -productVersion. It splits the trimmed text on
 * dots into major, minor and bug-fix numbers, each taken from the digits at the start of its
 * piece.
 */
#include <exception>

#include "common/CommandRunner.h"
#include "common/modLogging.h"
#include "common/modStrings.h"
#include "host/modInfo.h"

namespace {
// The number a piece begins with; 0 when it does not begin with a digit.
int leadingNumber(const QString& piece) {
    int value = 0;
    for (QChar c : piece) {
        if (c < u'0' || c > u'9') break;
        // The cap keeps value at or below 100,000,000 before the next digit, so value*10+9 stays
        // under the int limit.
        if (value > 100'000'000) break;  // no version number is this long
        // For example, "13abc" gives 13.
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}
}  // namespace

namespace modInfo {
QString GetOSXVersion_sw_vers(int& major, int& minor, int& bugFix) {
    // Zeroed first so the numbers are 0 on the empty and exception returns.
    major = minor = bugFix = 0;
    try {
        const QString output = modShell::Execute(QStringLiteral("/usr/bin/sw_vers"),
                                                 {QStringLiteral("-productVersion")});
        const QString version =
            modStrings::Trim(modStrings::FixShellInitErrors(modStrings::Trim(output)));
        if (version.isEmpty()) return {};
        const QStringList pieces = version.split(u'.');
        int* numbers[] = {&major, &minor, &bugFix};
        // "14.2" fills major 14 and minor 2 and leaves bugFix at 0; any pieces past the third are
        // ignored.
        for (int i = 0; i < 3 && i < pieces.size(); ++i) *numbers[i] = leadingNumber(pieces[i]);
        return version;
    } catch (const std::exception& e) {
        // Logs the exception text and returns an empty version.
        modLogging::LogMessage(0, 3,
                               QStringLiteral("Exception Error in GetOSXVersion_sw_vers: ") +
                                   QString::fromLocal8Bit(e.what()));
        return {};
    }
}
}  // namespace modInfo
