// Placeholder bodies; the console-user lookup replaces them.
#include "host/SystemFunctions.h"

namespace SystemFunctions {
QString GetLoggedInUser() { return {}; }
QStringList GetAllLoggedInUsersMac() { return {}; }
void BringWindowToTop(qintptr) {}
}  // namespace SystemFunctions
