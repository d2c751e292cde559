// Placeholder bodies; the group sources replace them.
#include "groups/modGrpGlobals.h"

namespace modGrpGlobals {
QString GetWebGroupFileContents() { return {}; }
QString GetPrivateGroupFileContents() { return {}; }
void GetCurrentGroups(QString&, QString&) {}
}  // namespace modGrpGlobals
